// The picture edit dialog's model without a window: the click-mode machine and its prompts, the
// right-half-wing and too-near refusals, OK that checks before it writes and reports a failed
// write, Cancel, cropping partly outside, calibration shifted by a crop and lost by a turn, and
// loading (grey levels, fade, halving).
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/picture/PictureEditor.h"

namespace picture_editor_test {

using picture::ClickMode;
using picture::PictureEditor;
using picture::PixelPoint;

constexpr platform::Rgba kWhite{255, 255, 255, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};

// Two colours, so loading keeps them: white with one black pixel at (x, y).
platform::Image MarkedPicture(int width, int height, PixelPoint mark) {
  // The single black pixel lets a test follow one known position through crops and turns, and
  // check content as well as size.
  platform::Image image(width, height, kWhite);
  image.setPixel(mark.x, mark.y, kBlack);
  return image;
}

PictureEditor EditorWith(platform::Image image) {
  PictureEditor editor;
  editor.SetPicture(std::move(image));
  return editor;
}

// Goes through the same two clicks as a user. The result depends on the points: when p2 is not to
// the right of p1, the editor refuses them and is left uncalibrated.
void Calibrate(PictureEditor& editor, PixelPoint p1, PixelPoint p2) {
  editor.StartMode(ClickMode::kCalibration1);
  editor.Click(p1);
  editor.Click(p2);
}

// Reduces the recorded messages to their texts in order, so one comparison checks both the wording
// and the number of messages.
std::vector<std::string> Texts(const platform::RecordingMessageSink& sink) {
  std::vector<std::string> texts;
  for (const auto& entry : sink.Messages()) texts.push_back(entry.text);
  return texts;
}

TEST(PictureEditor, ClickModesStepThroughTheirPromptsAndOkFollowsTheCalibration) {
  platform::ScopedRecordingSink sink;
  struct Step {
    ClickMode start;  // kNone: a click; otherwise the button that enters the mode
    PixelPoint click;
    ClickMode mode;
    int prompt;
    bool ok;
  };
  // The rows run in sequence on one editor, so each depends on the state left by those before it.
  // While a click mode is active OK is disabled even though the calibration is still held, which
  // is why it returns after the crop. The rib clicks end in a turn and lose it. The last row asks
  // to start at the second crop corner, which StartMode ignores, leaving mode and prompt as they
  // were.
  const Step steps[] = {
      {ClickMode::kNone, {5, 5}, ClickMode::kNone, platform::kStrPictureMustCalibrate, false},  // idle click
      {ClickMode::kCalibration1, {}, ClickMode::kCalibration1, platform::kStrPicturePromptCalibration1, false},
      {ClickMode::kNone, {10, 40}, ClickMode::kCalibration2, platform::kStrPicturePromptCalibration2, false},
      {ClickMode::kNone, {90, 42}, ClickMode::kNone, platform::kStrPictureReady, true},
      {ClickMode::kCropCorner1, {}, ClickMode::kCropCorner1, platform::kStrPicturePromptCrop1, false},
      {ClickMode::kNone, {5, 5}, ClickMode::kCropCorner2, platform::kStrPicturePromptCrop2, false},
      {ClickMode::kNone, {95, 55}, ClickMode::kNone, platform::kStrPictureReady, true},  // a crop keeps it
      {ClickMode::kRotation1, {}, ClickMode::kRotation1, platform::kStrPicturePromptRib1, false},
      {ClickMode::kNone, {20, 20}, ClickMode::kRotation2, platform::kStrPicturePromptRib2, false},
      {ClickMode::kNone, {20, 5}, ClickMode::kNone, platform::kStrPictureMustCalibrate, false},    // a turn loses it
      {ClickMode::kCropCorner2, {}, ClickMode::kNone, platform::kStrPictureMustCalibrate, false},  // not a button
  };
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {1, 1}));
  int index = 0;
  for (const Step& s : steps) {
    // A row whose start is kNone sends its click. The other rows press a button, and their click
    // field is unused.
    if (s.start == ClickMode::kNone)
      editor.Click(s.click);
    else
      editor.StartMode(s.start);
    EXPECT_EQ(editor.Mode(), s.mode) << "step " << index;
    EXPECT_EQ(editor.PromptId(), s.prompt) << "step " << index;
    EXPECT_EQ(editor.OkEnabled(), s.ok) << "step " << index;
    ++index;
  }
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(PictureEditor, PointTwoNotRightOfPointOneIsRefusedAndDropsTheCalibration) {
  struct Case {
    int x1, x2;
    bool calibrated;
  };
  // The x values alone decide: 10 is left of 50 and 50 is level with it, so both are refused,
  // while 51 is one pixel to the right and is accepted. The y values differ in each case and do
  // not matter.
  const Case cases[] = {{50, 10, false}, {50, 50, false}, {50, 51, true}};
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    PictureEditor editor = EditorWith(MarkedPicture(100, 60, {1, 1}));
    Calibrate(editor, {10, 10}, {80, 12});  // a valid calibration first: a refused one must not keep it
    Calibrate(editor, {c.x1, 30}, {c.x2, 35});
    EXPECT_EQ(editor.Calibrated(), c.calibrated) << c.x1 << " -> " << c.x2;
    EXPECT_EQ(editor.OkEnabled(), c.calibrated);
    if (c.calibrated) {
      EXPECT_TRUE(sink->Messages().empty());
      EXPECT_EQ(editor.CalibrationPoint2(), (PixelPoint{c.x2, 35}));
    } else {
      // A refusal shows exactly one error message, raised by the second click itself and not left
      // until OK.
      ASSERT_EQ(sink->Messages().size(), 1u);
      EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrPictureRightHalfWing));
      EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
    }
  }
}

TEST(PictureEditor, EscapeBetweenTheCalibrationClicksKeepsTheOldPointsTogether) {
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {1, 1}));
  Calibrate(editor, {10, 10}, {80, 12});
  // Starting again does not erase the finished calibration. The new first point is held apart
  // until a second click completes the pair.
  editor.StartMode(ClickMode::kCalibration1);
  editor.Click({70, 40});  // a new first point, then Esc
  // Inside a click mode Cancel just ends the mode and asks nothing. Had the new point already been
  // stored, (70, 40) would now be paired with the old (80, 12).
  EXPECT_EQ(editor.Cancel(), picture::CancelAction::kLeaveClickMode);
  EXPECT_TRUE(editor.OkEnabled());
  EXPECT_EQ(editor.CalibrationPoint1(), (PixelPoint{10, 10}));
  EXPECT_EQ(editor.CalibrationPoint2(), (PixelPoint{80, 12}));
}

class PictureEditorOk : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshDir("picture_ok");
    target_ = folder_ / "View.gif";
    // The target already holds a file, so a test can tell an untouched target from one that was
    // overwritten or removed.
    testsupport::WriteFileBytes(target_, kPrevious);
  }
  // The fault hook is set through a free function and outlives the test that set it. Clearing it
  // here keeps later writes from failing.
  void TearDown() override { platform::SetSafeWriteFaultHook(nullptr); }
  static constexpr const char* kPrevious = "the caller's previous picture";
  std::filesystem::path folder_, target_;
};

TEST_F(PictureEditorOk, PointsFourPixelsApartOrLessAreRefusedBeforeAnythingIsWritten) {
  // 1 is the smallest span the click check accepts and 4 the largest that Accept refuses. The next
  // test covers 5, the first that passes.
  for (int span : {1, 4}) {
    platform::ScopedRecordingSink sink;
    PictureEditor editor = EditorWith(MarkedPicture(100, 60, {1, 1}));
    Calibrate(editor, {20, 30}, {20 + span, 30});
    // OK is enabled because point 2 lies to the right of point 1. The distance is not checked
    // until Accept.
    ASSERT_TRUE(editor.OkEnabled());
    picture::PictureEditResult result;
    EXPECT_FALSE(editor.Accept(target_, &result)) << span;
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(Texts(*sink), std::vector<std::string>{platform::LoadString(platform::kStrPicturePointsTooNear)});
    // Cancel after the refusal: the caller's picture still matches the caller's calibration.
    sink->QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_EQ(editor.Cancel(), picture::CancelAction::kClose);
    EXPECT_EQ(testsupport::ReadFileBytes(target_), kPrevious) << span;
  }
}

TEST_F(PictureEditorOk, FivePixelsApartWritesThePictureAndHandsBackPointsAndSize) {
  platform::ScopedRecordingSink sink;
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {3, 4}));
  // The points lie 5 pixels apart across and 1 down, about 5.1 in a straight line, just over the
  // limit of 4.
  Calibrate(editor, {20, 30}, {25, 31});
  picture::PictureEditResult result;
  ASSERT_TRUE(editor.Accept(target_, &result));
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(
      (std::vector<int>{result.point1X, result.point1Y, result.point2X, result.point2Y, result.width, result.height}),
      (std::vector<int>{20, 30, 25, 31, 100, 60}));
  // Reads the file back from disk, which proves that the edited pixels were written and not merely
  // that Accept returned true.
  const platform::ImageResult written = platform::LoadImage(target_);
  ASSERT_TRUE(written) << written.error;
  EXPECT_EQ(written.image->width(), 100);
  EXPECT_EQ(written.image->pixel(3, 4), kBlack);
}

TEST_F(PictureEditorOk, AFailedWriteIsReportedAndKeepsTheDialogAndTheOldFile) {
  platform::ScopedRecordingSink sink;
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {3, 4}));
  Calibrate(editor, {20, 30}, {80, 31});
  // The hook returns false for the step named "rename" and true for the others, so the write fails
  // at that step. The old content must survive.
  platform::SetSafeWriteFaultHook([](std::string_view step) { return step != "rename"; });
  picture::PictureEditResult result;
  EXPECT_FALSE(editor.Accept(target_, &result));
  EXPECT_FALSE(result.accepted);
  ASSERT_EQ(sink->Messages().size(), 1u);
  // The text must name the target path, so the user can see which file could not be written.
  EXPECT_NE(sink->Messages()[0].text.find(target_.string()), std::string::npos);
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(testsupport::ReadFileBytes(target_), kPrevious);
  EXPECT_TRUE(editor.OkEnabled());  // the user may try again
}

TEST(PictureEditor, CancelAsksOnlyBeforeDroppingACalibration) {
  platform::ScopedRecordingSink sink;
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {1, 1}));
  EXPECT_EQ(editor.Cancel(), picture::CancelAction::kClose);
  EXPECT_TRUE(sink->Messages().empty());
  Calibrate(editor, {10, 10}, {80, 12});
  // The first Cancel found no calibration and asked nothing. From here each call asks once and
  // uses up one queued answer.
  sink->QueueAnswer(platform::MessageAnswer::No);
  EXPECT_EQ(editor.Cancel(), picture::CancelAction::kStayOpen);
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  EXPECT_EQ(editor.Cancel(), picture::CancelAction::kClose);
  // Two questions for three Cancel calls confirm that the first one was silent.
  EXPECT_EQ(Texts(*sink), std::vector<std::string>(2, platform::LoadString(platform::kStrExitWithoutSaving)));
  EXPECT_EQ(sink->Messages()[0].buttons, platform::MessageButtons::YesNo);
}

TEST(PictureEditor, CropIsClippedToThePictureAndShiftsTheCalibration) {
  struct Case {
    PixelPoint corner1, corner2;
    app::ScrollSize size;
    PixelPoint markAfter;  // where the black pixel at (30, 20) ends up
  };
  // The size is the difference between the clipped corners: 50 - 10 = 40 by 45 - 5 = 40 in the
  // first row. The mark moves by the top-left corner, (30 - 10, 20 - 5) = (20, 15). In the third
  // row the corner is clipped to (0, 0), so nothing shifts. In the last, 100 - 25 = 75 and 60 - 15
  // = 45.
  const Case cases[] = {
      {{10, 5}, {50, 45}, {40, 40}, {20, 15}},     // inside
      {{50, 45}, {10, 5}, {40, 40}, {20, 15}},     // corners in the other order
      {{-20, -10}, {40, 30}, {40, 30}, {30, 20}},  // sticks out at the top-left
      {{25, 15}, {500, 500}, {75, 45}, {5, 5}},    // sticks out at the bottom-right
  };
  for (const Case& c : cases) {
    PictureEditor editor = EditorWith(MarkedPicture(100, 60, {30, 20}));
    // Point 1 sits on the black pixel, so markAfter serves as the expected position for both.
    Calibrate(editor, {30, 20}, {90, 25});
    editor.StartMode(ClickMode::kCropCorner1);
    editor.Click(c.corner1);
    EXPECT_EQ(editor.Click(c.corner2), picture::ClickEffect::kRefit);
    EXPECT_EQ(editor.PictureSize(), c.size) << c.corner1.x << "," << c.corner1.y;
    EXPECT_EQ(editor.Picture().pixel(c.markAfter.x, c.markAfter.y), kBlack);
    EXPECT_TRUE(editor.Calibrated());
    EXPECT_EQ(editor.CalibrationPoint1(), c.markAfter);
    // Point 2 must move by the same amount as point 1. In the first row the shift is (10, 5),
    // which takes (90, 25) to (80, 20). That is outside the 40 x 40 picture, yet the calibration
    // is kept.
    const PixelPoint shift{30 - c.markAfter.x, 20 - c.markAfter.y};
    EXPECT_EQ(editor.CalibrationPoint2(), (PixelPoint{90 - shift.x, 25 - shift.y}));
  }
  // Wholly outside: nothing to keep, the picture stays.
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {30, 20}));
  // Calls Crop directly, without the click modes. The rectangle shares no pixel with the picture,
  // so the crop does nothing instead of leaving an empty picture.
  editor.Crop({200, 200}, {300, 300});
  EXPECT_EQ(editor.PictureSize(), (app::ScrollSize{100, 60}));
}

TEST(PictureEditor, TurnsMirrorAndFlipDropTheCalibration) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*edit)(PictureEditor&);
    app::ScrollSize size;
    PixelPoint mark;  // where the black pixel at (0, 0) ends up
  };
  // In a 100 x 60 picture a clockwise quarter turn takes (x, y) to (60 - 1 - y, x), so (0, 0)
  // lands on (59, 0). Three quarter turns take it to (y, 100 - 1 - x) = (0, 99). The half turn,
  // mirror and flip keep the size.
  const Case cases[] = {
      {"rotate 90", [](PictureEditor& e) { e.Rotate(90); }, {60, 100}, {59, 0}},
      {"rotate 270", [](PictureEditor& e) { e.Rotate(270); }, {60, 100}, {0, 99}},
      {"rotate 180", [](PictureEditor& e) { e.Rotate(180); }, {100, 60}, {99, 59}},
      {"mirror", [](PictureEditor& e) { e.Mirror(); }, {100, 60}, {99, 0}},
      {"flip", [](PictureEditor& e) { e.Flip(); }, {100, 60}, {0, 59}},
  };
  for (const Case& c : cases) {
    PictureEditor editor = EditorWith(MarkedPicture(100, 60, {0, 0}));
    // Each case calibrates first, so the check after the edit sees a calibration being dropped and
    // not one that was never there.
    Calibrate(editor, {10, 10}, {80, 12});
    c.edit(editor);
    EXPECT_FALSE(editor.Calibrated()) << c.what;
    EXPECT_EQ(editor.PictureSize(), c.size) << c.what;
    EXPECT_EQ(editor.Picture().pixel(c.mark.x, c.mark.y), kBlack) << c.what;
  }
  // Any other angle turns onto a larger canvas with white corners.
  PictureEditor editor = EditorWith(platform::Image(100, 60, kBlack));
  // The turned picture needs about 100 * cos 30 + 60 * sin 30 = 117 pixels of width. The source is
  // all black, so a white corner can come from nothing but the fill.
  editor.Rotate(30);
  EXPECT_GT(editor.PictureSize().cx, 100);
  EXPECT_EQ(editor.Picture().pixel(0, 0), kWhite);
}

TEST(PictureEditor, TheRibClicksTurnTheRibUpright) {
  // A horizontal rib, trailing edge left: a quarter turn counter-clockwise puts its leading edge
  // on top, so the picture's top-right corner goes to the top-left.
  PictureEditor editor = EditorWith(MarkedPicture(100, 60, {99, 0}));
  editor.StartMode(ClickMode::kRotation1);
  // The first click is the trailing edge and the second the leading edge. From (10, 30) to (60,
  // 30) the rib is exactly level, so the turn is a clean 90 degrees without resampled edges to
  // blur the mark.
  editor.Click({10, 30});
  EXPECT_EQ(editor.Click({60, 30}), picture::ClickEffect::kRefit);
  EXPECT_EQ(editor.PictureSize(), (app::ScrollSize{60, 100}));
  EXPECT_EQ(editor.Picture().pixel(0, 0), kBlack);
}

TEST(PictureEditor, PhotosTurnGreyFewColoursStayAndTheDisplayIsFaded) {
  platform::Image photo(20, 20);
  // Red grows with x and blue with y, giving 400 different colours, far from the two-colour sketch
  // below. Pixel (10, 5) starts as (120, 0, 60), so equal channels prove the conversion.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) photo.setPixel(x, y, {std::uint8_t(x * 12), 0, std::uint8_t(y * 12), 255});
  const PictureEditor grey = EditorWith(photo);
  const platform::Rgba c = grey.Picture().pixel(10, 5);
  EXPECT_TRUE(c.r == c.g && c.g == c.b) << int(c.r) << "," << int(c.g) << "," << int(c.b);

  platform::Image sketch(20, 20, kWhite);
  sketch.setPixel(2, 2, {255, 0, 0, 255});
  PictureEditor kept = EditorWith(sketch);
  EXPECT_EQ(kept.Picture().pixel(2, 2), (platform::Rgba{255, 0, 0, 255}));
  // Loading sets the fade to half way; 0 shows the picture as it is, 255 all white.
  EXPECT_EQ(kept.Transparency(), picture::kDefaultTransparency);
  struct Fade {
    int level;
    platform::Rgba red;
  };
  // Each channel moves towards white by level / 255. At 128 the red pixel's green and blue rise
  // from 0 to 128, while its red is already at 255 and stays there.
  for (const Fade& f : {Fade{0, {255, 0, 0, 255}}, Fade{128, {255, 128, 128, 255}}, Fade{255, kWhite}}) {
    kept.SetTransparency(f.level);
    EXPECT_EQ(kept.Display().pixel(2, 2), f.red) << f.level;
    EXPECT_EQ(kept.Picture().pixel(2, 2), (platform::Rgba{255, 0, 0, 255}));  // only the display fades
  }
}

TEST(PictureEditor, LoadingRefusesUnreadableAndTinyPicturesAndHalvesHugeOnes) {
  platform::ScopedRecordingSink sink;
  const std::filesystem::path folder = testsupport::FreshDir("picture_load");
  // The bytes begin with a GIF signature but hold no image, so recognising the format is not
  // enough for Load to succeed.
  testsupport::WriteFileBytes(folder / "broken.gif", "GIF89a and nothing more");
  PictureEditor editor;
  EXPECT_FALSE(editor.Load(folder / "broken.gif"));
  EXPECT_FALSE(editor.HasPicture());
  EXPECT_EQ(Texts(*sink), std::vector<std::string>{platform::LoadString(platform::kStrPictureUnreadable)});

  sink->Clear();
  // SetPicture returns nothing to the caller here, so the refusal shows in the empty display and
  // the recorded message.
  editor.SetPicture(platform::Image(9, 40, kWhite));  // too narrow to show
  EXPECT_TRUE(editor.Display().empty());
  EXPECT_EQ(Texts(*sink), std::vector<std::string>{platform::LoadString(platform::kStrPictureUnreadable)});

  sink->Clear();
  PictureEditor huge;
  // The budget has to be set before the picture, because halving happens while the picture is
  // being taken in.
  huge.SetDisplayPixelBudget(100 * 100);
  // 400 x 200 is 80000 pixels and 200 x 100 is 20000, both over the budget of 10000. 100 x 50 is
  // 5000 and fits.
  huge.SetPicture(platform::Image(400, 200, kWhite));  // halved twice: 200 x 100, then 100 x 50
  // The working picture itself is reduced, not just the display, so clicks and calibration points
  // refer to the halved size.
  EXPECT_EQ(huge.PictureSize(), (app::ScrollSize{100, 50}));
  EXPECT_EQ(huge.Display().width(), 100);
  // The user is told once, however many halvings were needed.
  EXPECT_EQ(Texts(*sink), std::vector<std::string>{platform::LoadString(platform::kStrPictureResampled)});
}

}  // namespace picture_editor_test
