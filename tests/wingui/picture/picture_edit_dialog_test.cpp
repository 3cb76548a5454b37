// The picture edit dialog offscreen: a small picture cropped, turned and calibrated through the
// buttons and mouse clicks on the picture window, the rubber band repainted and gone after Esc,
// OK writing the picture with the results, and the replaceable modal run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "TestSupport.h"
#include "app/controls/IconButtons.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/picture/PictureOverlay.h"
#include "wingui/picture/PictureWnd.h"

namespace {

constexpr platform::Rgba kWhite{255, 255, 255, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};

void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_wingui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // kept until exit: Qt dislikes a late teardown
}

class PictureEditDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    folder_ = testsupport::FreshDir("picture_dialog");
    // 200 x 100, two colours; a black pixel at (150, 60) to follow through the edits.
    platform::Image image(200, 100, kWhite);
    image.setPixel(150, 60, kBlack);
    source_ = folder_ / "wing.gif";
    ASSERT_TRUE(platform::SaveImage(image, source_));
    target_ = folder_ / "View.gif";
  }
  void TearDown() override { wingui::SetPictureEditRunner(nullptr); }

  // A left click released on the picture pixel p of the dialog's picture window.
  static void ClickPicture(CDialImmagine& dialog, picture::PixelPoint p) {
    CPictureWnd& window = dialog.PictureWindow();
    const picture::PixelPoint client = picture::PictureToClient(p, window.Scale(), window.GetDeviceScrollPosition());
    const QPoint at(client.x, client.y);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(window.viewport()->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.viewport(), &release);
  }
  static void MovePointer(CDialImmagine& dialog, QPoint at) {
    QWidget* viewport = dialog.PictureWindow().viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  static void Press(CDialImmagine& dialog, int id) {
    auto* button = dialog.findChild<CHoverButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  static int CountColour(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
  }

  std::filesystem::path folder_, source_, target_;
};

TEST_F(PictureEditDialogTest, CropTurnAndCalibrateThenOkWritesThePicture) {
  platform::ScopedRecordingSink sink;
  CDialImmagine dialog(1, source_, target_);
  dialog.resize(640, 480);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), platform::LoadString(platform::kStrPictureTitleSide));
  CPictureWnd& window = dialog.PictureWindow();
  ASSERT_TRUE(window.Editor().HasPicture());
  EXPECT_FALSE(dialog.OkEnabled());

  // Crop: the corners in either order, the second one past the picture's bottom-right.
  Press(dialog, 1015);
  EXPECT_EQ(dialog.PromptText().toStdString(), platform::LoadString(platform::kStrPicturePromptCrop1));
  ClickPicture(dialog, {100, 20});
  ClickPicture(dialog, {230, 130});
  EXPECT_EQ(window.Editor().PictureSize(), (app::ScrollSize{100, 80}));
  EXPECT_EQ(window.Editor().Picture().pixel(50, 40), kBlack);
  // The fit follows the new size: the whole picture in the window, undistorted.
  const app::ScrollSize canvas = window.GetTotalSize();
  EXPECT_NEAR(double(canvas.cx) / canvas.cy, 100.0 / 80.0, 0.02);

  // Rotate 90 clockwise: (50, 40) of 100 x 80 goes to (80 - 1 - 40, 50).
  Press(dialog, 1010);
  EXPECT_EQ(window.Editor().PictureSize(), (app::ScrollSize{80, 100}));
  EXPECT_EQ(window.Editor().Picture().pixel(39, 50), kBlack);

  // Calibrate, with the rubber band repainted from the first point to the pointer.
  Press(dialog, 1009);
  ClickPicture(dialog, {10, 90});
  const picture::PixelPoint first = picture::PictureToClient({10, 90}, window.Scale(), {});
  MovePointer(dialog, QPoint(first.x + 120, first.y - 150));
  const QColor cyan = render::ToQColor(picture::kBandCyan);
  EXPECT_GT(CountColour(window.viewport()->grab().toImage(), cyan), 100);
  ClickPicture(dialog, {70, 12});
  EXPECT_TRUE(dialog.OkEnabled());
  EXPECT_EQ(dialog.PromptText().toStdString(), platform::LoadString(platform::kStrPictureReady));
  // The pointer leaves (its cross-hair would invert the red marks to cyan): no band is left over.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&window, &leave);
  EXPECT_EQ(CountColour(window.viewport()->grab().toImage(), cyan), 0);
  EXPECT_GT(CountColour(window.viewport()->grab().toImage(), render::ToQColor(picture::kMarkRed)), 20);

  // Esc in a click mode only leaves the mode; the band goes with it.
  Press(dialog, 1015);
  ClickPicture(dialog, {5, 5});
  MovePointer(dialog, QPoint(first.x + 100, first.y - 100));
  EXPECT_GT(CountColour(window.viewport()->grab().toImage(), render::ToQColor(picture::kCropYellow)), 50);
  dialog.reject();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(window.Editor().Mode(), picture::ClickMode::kNone);
  EXPECT_EQ(CountColour(window.viewport()->grab().toImage(), render::ToQColor(picture::kCropYellow)), 0);

  dialog.OnOK();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(sink->Messages().empty());
  const PictureEditResult& result = dialog.Result();
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(
      (std::vector<int>{result.point1X, result.point1Y, result.point2X, result.point2Y, result.width, result.height}),
      (std::vector<int>{10, 90, 70, 12, 80, 100}));
  const platform::ImageResult written = platform::LoadImage(target_);
  ASSERT_TRUE(written) << written.error;
  EXPECT_EQ(written.image->width(), 80);
  EXPECT_EQ(written.image->pixel(39, 50), kBlack);
}

TEST_F(PictureEditDialogTest, TheModalRunCanBeReplacedAndTheTopKindHasItsTitle) {
  PictureEditResult fixed;
  fixed.accepted = true;
  fixed.point2X = 42;
  wingui::SetPictureEditRunner(
      [&](int kind, const std::filesystem::path& source, const std::filesystem::path& target, QWidget*) {
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(source, source_);
        EXPECT_EQ(target, target_);
        return fixed;
      });
  EXPECT_EQ(wingui::RunPictureEditDialog(1, source_, target_, nullptr).point2X, 42);

  CDialImmagine top(0, source_, target_);
  EXPECT_EQ(top.windowTitle().toStdString(), platform::LoadString(platform::kStrPictureTitleTop));
  EXPECT_FALSE(std::filesystem::exists(target_));
}

}  // namespace
