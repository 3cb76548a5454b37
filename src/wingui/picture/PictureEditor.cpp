// The picture edit dialog's model: loading, display copy, edits, click modes, OK and Cancel; see
// PictureEditor.h.
#include "wingui/picture/PictureEditor.h"

#include <algorithm>
#include <utility>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/FileExceptionMessage.h"
#include "wingui/picture/PictureFromDrawing.h"

namespace picture {
namespace {

// Keeps two images: picture_, which the edits change and OK writes, and display_, the faded copy
// that MakeDisplay derives from it after each change. Click modes run in pairs: StartMode enters
// the first step, the first Click is stored in pending_, and the second does the work and returns
// to idle. Calibration points are pixel positions in picture_, so an edit must either move them or
// drop them. Problems are reported to the user from here, and Cancel and Accept tell the dialog
// whether it may close.
void ShowError(int id) {
  platform::ShowMessage(id, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

// Moves a channel towards 255 by level/255; adding half of 255 before dividing rounds to nearest.
// Value 100 at level 128 gives (12700 + 32640 + 127) / 255 = 178. Level 0 returns the value
// unchanged and level 255 gives white.
std::uint8_t Fade(std::uint8_t value, int level) {
  constexpr int kFull = 255;
  return std::uint8_t((value * (kFull - level) + kFull * level + kFull / 2) / kFull);
}

// The picture laid over white, then a white veil of the given opacity over all of it.
platform::Image FadedOverWhite(const platform::Image& picture, int level) {
  constexpr int kFull = 255;
  platform::Image out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const platform::Rgba c = picture.pixel(x, y);
      // Laying a pixel over white is the same sum, with the missing opacity as the level: alpha 0
      // becomes white and alpha 255 keeps its colour.
      const platform::Rgba over{Fade(c.r, kFull - c.a), Fade(c.g, kFull - c.a), Fade(c.b, kFull - c.a), kFull};
      out.setPixel(x, y, {Fade(over.r, level), Fade(over.g, level), Fade(over.b, level), kFull});
    }
  }
  return out;
}

}  // namespace

bool PictureEditor::Load(const std::filesystem::path& path) {
  // Both images are emptied first, so a failed load leaves no picture instead of the previous one.
  picture_ = platform::Image();
  display_ = platform::Image();
  if (IsDrawingFile(path)) {
    // A drawing is already black on white: it is taken as it is, never turned to grey.
    std::optional<platform::Image> rendered = RasterizeDrawingFile(path);
    // No message here, because RasterizeDrawingFile has already shown one.
    if (!rendered) return false;
    picture_ = std::move(*rendered);
  } else {
    platform::ImageResult loaded = platform::LoadImage(path);
    if (!loaded || loaded.image->empty()) {
      ShowError(platform::kStrPictureUnreadable);
      return false;
    }
    SetPicture(std::move(*loaded.image));
    return true;
  }
  // Only the first picture gets the default fade; later ones keep the level the user has set.
  if (transparency_ < 0) transparency_ = kDefaultTransparency;
  MakeDisplay();
  return true;
}

// Eight colours are kept and nine turn grey. The conversion changes the picture itself, so OK
// writes the grey version.
void PictureEditor::SetPicture(platform::Image picture) {
  // The decoders hand back RGBA whatever the file held, so the palette rule becomes a colour
  // count: a drawing or a few-colour sketch keeps its colours, photos go grey.
  if (platform::CountColours(picture, kMaxKeptColours) > kMaxKeptColours) picture = platform::ToGreyLevels(picture);
  picture_ = std::move(picture);
  if (transparency_ < 0) transparency_ = kDefaultTransparency;
  MakeDisplay();
}

void PictureEditor::SetTransparency(int level) {
  // The display is rebuilt from picture_, so successive fades do not add up and the written
  // picture is never faded.
  transparency_ = std::clamp(level, 0, kOpaqueWhite);
  MakeDisplay();
}

void PictureEditor::MakeDisplay() {
  display_ = platform::Image();
  if (!HasPicture()) return;
  if (picture_.width() < kMinPictureSide || picture_.height() < kMinPictureSide) {
    ShowError(platform::kStrPictureUnreadable);
    return;
  }
  bool told = false;
  // This halves picture_ itself, so the smaller picture is also what OK writes. 12000 x 8000 is 96
  // million pixels, over the budget of 33.5 million; one halving to 6000 x 4000 is enough. Both
  // sides must be at least 20, so neither falls below 10, and a long thin strip may therefore stay
  // over the budget. The 64-bit product avoids overflow.
  while (std::uint64_t(picture_.width()) * std::uint64_t(picture_.height()) > displayBudget_ &&
         picture_.width() >= 2 * kMinPictureSide && picture_.height() >= 2 * kMinPictureSide) {
    // One message, however many halvings follow.
    if (!told) {
      platform::ShowMessage(platform::kStrPictureResampled, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                            platform::MessageIcon::Information);
      told = true;
    }
    picture_ = platform::Resample(picture_, picture_.width() / 2, picture_.height() / 2, platform::ResampleFilter::Box);
  }
  // An unset transparency is -1, outside the range Fade works with, so it counts as no fade.
  display_ = FadedOverWhite(picture_, std::max(transparency_, 0));
}

void PictureEditor::AfterTurn(platform::Image turned) {
  picture_ = std::move(turned);
  // The points belong to the old orientation and would mark other places in the turned picture.
  calibrated_ = false;
  MakeDisplay();
}

void PictureEditor::Rotate(double degreesClockwise) {
  if (!HasPicture()) return;
  // A turn that is not a multiple of 90 degrees uncovers corners the old picture did not reach;
  // they become opaque white like paper.
  constexpr platform::Rgba kWhiteCorners{255, 255, 255, 255};
  AfterTurn(platform::RotateDegrees(picture_, degreesClockwise, kWhiteCorners));
}

void PictureEditor::Mirror() {
  if (HasPicture()) AfterTurn(platform::MirrorLeftRight(picture_));
}

void PictureEditor::Flip() {
  if (HasPicture()) AfterTurn(platform::FlipTopBottom(picture_));
}

void PictureEditor::Crop(PixelPoint corner1, PixelPoint corner2) {
  if (!HasPicture()) return;
  // The corners may come in any order. Clicks at (50, 80) and (10, 20) give left 10, top 20, width
  // 40 and height 60; right and bottom are exclusive.
  int left = std::max(std::min(corner1.x, corner2.x), 0);
  int top = std::max(std::min(corner1.y, corner2.y), 0);
  const int right = std::min(std::max(corner1.x, corner2.x), picture_.width());
  const int bottom = std::min(std::max(corner1.y, corner2.y), picture_.height());
  if (right <= left || bottom <= top) return;
  picture_ = platform::Crop(picture_, {left, top, right - left, bottom - top});
  // The points move with the new origin, so their distance stays the same: with left 10 and top
  // 20, (30, 25) becomes (20, 5).
  if (calibrated_) {
    calibration1_ = {calibration1_.x - left, calibration1_.y - top};
    calibration2_ = {calibration2_.x - left, calibration2_.y - top};
  }
  MakeDisplay();
}

void PictureEditor::StartMode(ClickMode mode) {
  // Second steps are ignored, since they need a stored first click. Starting a mode while another
  // runs replaces it.
  if (mode == ClickMode::kCropCorner1 || mode == ClickMode::kCalibration1 || mode == ClickMode::kRotation1) {
    mode_ = mode;
  }
}

ClickEffect PictureEditor::Click(PixelPoint at) {
  switch (mode_) {
    case ClickMode::kNone:
      return ClickEffect::kNothing;
    case ClickMode::kCropCorner1:
    case ClickMode::kCalibration1:
    case ClickMode::kRotation1:
      pending_ = at;
      // Relies on the enum listing each second step directly after its first one.
      mode_ = ClickMode(int(mode_) + 1);
      return ClickEffect::kNothing;
    case ClickMode::kCropCorner2:
      // The mode ends before the work, so a second click that achieves nothing still returns to
      // idle.
      mode_ = ClickMode::kNone;
      Crop(pending_, at);
      return ClickEffect::kRefit;
    case ClickMode::kCalibration2:
      mode_ = ClickMode::kNone;
      // The tip must lie right of the root: the millimetres per pixel divide by their x distance,
      // and a left half wing would give a mirrored plan.
      if (pending_.x < at.x) {
        calibration1_ = pending_;
        calibration2_ = at;
        calibrated_ = true;
      } else {
        // Equal x counts as invalid too. OK stays disabled until a new calibration succeeds.
        calibrated_ = false;
        ShowError(platform::kStrPictureRightHalfWing);
      }
      return ClickEffect::kRefit;
    case ClickMode::kRotation2:
      mode_ = ClickMode::kNone;
      // The first click is the trailing edge, the second the leading edge. With the leading edge
      // straight above, the angle is 0; with it straight to the right, it is -90, a quarter turn
      // counterclockwise that brings it to the top.
      Rotate(RibRotationDegrees(pending_, at));
      calibrated_ = false;
      return ClickEffect::kRefit;
  }
  return ClickEffect::kNothing;
}

int PictureEditor::PromptId() const {
  switch (mode_) {
    case ClickMode::kNone:
      return calibrated_ ? platform::kStrPictureReady : platform::kStrPictureMustCalibrate;
    case ClickMode::kCropCorner1:
      return platform::kStrPicturePromptCrop1;
    case ClickMode::kCropCorner2:
      return platform::kStrPicturePromptCrop2;
    case ClickMode::kCalibration1:
      return platform::kStrPicturePromptCalibration1;
    case ClickMode::kCalibration2:
      return platform::kStrPicturePromptCalibration2;
    case ClickMode::kRotation1:
      return platform::kStrPicturePromptRib1;
    case ClickMode::kRotation2:
      return platform::kStrPicturePromptRib2;
  }
  return platform::kStrPictureMustCalibrate;
}

CancelAction PictureEditor::Cancel() {
  if (mode_ != ClickMode::kNone) {
    mode_ = ClickMode::kNone;
    return CancelAction::kLeaveClickMode;
  }
  // The mode is idle here, so this asks only when a calibration would be lost.
  if (OkEnabled()) {
    const platform::MessageAnswer answer =
        platform::ShowMessage(platform::kStrExitWithoutSaving, platform::MessageButtons::YesNo,
                              platform::MessageAnswer::No, platform::MessageIcon::Question);
    if (answer != platform::MessageAnswer::Yes) return CancelAction::kStayOpen;
  }
  return CancelAction::kClose;
}

bool PictureEditor::Accept(const std::filesystem::path& target, PictureEditResult* result) {
  if (!OkEnabled()) return false;
  // Checked before the write: a refused OK followed by Cancel must find the caller's picture
  // still matching the caller's calibration.
  if (calibration2_.x - calibration1_.x <= kMinCalibrationSpan) {
    // A span of exactly 4 is refused: x 100 and 104 fail, 100 and 105 pass.
    ShowError(platform::kStrPicturePointsTooNear);
    return false;
  }
  if (!HasPicture()) {
    ShowError(platform::kStrPictureUnreadable);
    return false;
  }
  // Writes the unfaded picture. The result is filled only after this succeeds, so a failure leaves
  // the caller's result as it was.
  const platform::WriteResult written = platform::SaveImage(picture_, target);
  if (!written) {
    platform::ShowMessage(app::FileExceptionText(target.string(), 0) + written.error, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    return false;
  }
  *result = {
      true, calibration1_.x, calibration1_.y, calibration2_.x, calibration2_.y, picture_.width(), picture_.height()};
  return true;
}

}  // namespace picture
