// PictureEditor: what the picture edit dialog does to its picture, without a window. It holds the
// picture (grey levels unless it has few colours), its faded display copy, the click modes that
// crop, straighten a rib and calibrate, and the dialog's way out: OK checks the calibration before
// it writes the picture, through the safe writer, and Cancel writes nothing.
#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/images/Image.h"
#include "wingui/picture/PictureMath.h"

namespace picture {

// 0 none; the buttons enter the odd modes, the first click goes on to the next one and the
// second click does the work and returns to kNone.
enum class ClickMode { kNone, kCropCorner1, kCropCorner2, kCalibration1, kCalibration2, kRotation1, kRotation2 };

// What a click leaves the window to do: kRefit after the picture or its calibration changed.
enum class ClickEffect { kNothing, kRefit };
// Cancel or Esc: leave the click mode, stay (the user said No to losing the calibration), close.
enum class CancelAction { kLeaveClickMode, kStayOpen, kClose };

inline constexpr int kTransparencyUnset = -1;
inline constexpr int kDefaultTransparency = 128;
inline constexpr int kOpaqueWhite = 255;
// A picture narrower or lower than this cannot be shown or calibrated.
inline constexpr int kMinPictureSide = 10;
// OK needs the calibration points more than this many picture pixels apart in x.
inline constexpr int kMinCalibrationSpan = 4;
// Pictures with more colours than this are turned to grey levels when loaded.
inline constexpr int kMaxKeptColours = 8;
// The display copy is halved until it holds no more pixels than this (128 MiB of RGBA).
inline constexpr std::uint64_t kDisplayPixelBudget = std::uint64_t{1} << 25;

// What OK hands back: picture pixels, y downwards.
struct PictureEditResult {
  bool accepted = false;         // OK pressed and the picture written
  int point1X = 0, point1Y = 0;  // calibration point 1 (root of the trailing edge)
  int point2X = 0, point2Y = 0;  // calibration point 2 (tip)
  int width = 0, height = 0;     // the written picture's size
};

class PictureEditor {
 public:
  // ---- The picture
  // Reads a raster file, or renders a ".dxf" or ".kw1" drawing. A file that cannot be read
  // shows the open/view message and leaves no picture.
  bool Load(const std::filesystem::path& path);
  // Takes a picture as loading does (grey levels unless few colours) and rebuilds the display.
  void SetPicture(platform::Image picture);
  bool HasPicture() const { return !picture_.empty(); }
  const platform::Image& Picture() const { return picture_; }
  app::ScrollSize PictureSize() const { return {picture_.width(), picture_.height()}; }
  // The picture over white, faded by the transparency; empty when there is none to show.
  const platform::Image& Display() const { return display_; }
  int Transparency() const { return transparency_; }
  // Sets the fade (0 none .. 255 white) and rebuilds the display.
  void SetTransparency(int level);
  // Past this many pixels the picture itself is halved before it is shown (tests lower it).
  void SetDisplayPixelBudget(std::uint64_t pixels) { displayBudget_ = pixels; }

  // ---- Edits (nothing without a picture). Turning, mirroring and flipping lose the calibration.
  void Rotate(double degreesClockwise);
  void Mirror();
  void Flip();
  // Crops to the rectangle the two corners span, clipped to the picture; a calibration moves with
  // it. A rectangle outside the picture changes nothing.
  void Crop(PixelPoint corner1, PixelPoint corner2);

  // ---- Click modes
  ClickMode Mode() const { return mode_; }
  // The Crop, RotateFine and Calib buttons: kCropCorner1, kRotation1, kCalibration1.
  void StartMode(ClickMode mode);
  // A click at a picture pixel in the current mode.
  ClickEffect Click(PixelPoint at);
  bool Calibrated() const { return calibrated_; }
  PixelPoint CalibrationPoint1() const { return calibration1_; }
  PixelPoint CalibrationPoint2() const { return calibration2_; }
  // The first click of the running mode (crop corner, rotation or calibration point 1).
  PixelPoint PendingPoint() const { return pending_; }

  // ---- The dialog around it
  // The prompt's string id for the mode; OK is enabled only while idle and calibrated.
  int PromptId() const;
  bool OkEnabled() const { return mode_ == ClickMode::kNone && calibrated_; }
  // Esc or Cancel; asks before dropping a calibration.
  CancelAction Cancel();
  // OK: refuses points too near (message 64098) before anything is written, then writes the
  // picture to target through the safe writer; a failed write is reported and the dialog stays.
  // True, with the result filled, only when target now holds the picture.
  bool Accept(const std::filesystem::path& target, PictureEditResult* result);

 private:
  void MakeDisplay();
  void AfterTurn(platform::Image turned);

  platform::Image picture_;
  platform::Image display_;
  int transparency_ = kTransparencyUnset;
  std::uint64_t displayBudget_ = kDisplayPixelBudget;
  ClickMode mode_ = ClickMode::kNone;
  bool calibrated_ = false;
  // The first click is kept aside: a calibration changes only when its second click is valid,
  // so Esc between the two clicks keeps the old points together.
  PixelPoint pending_;
  PixelPoint calibration1_, calibration2_;
};

}  // namespace picture
