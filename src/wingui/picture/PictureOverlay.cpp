// The picture window's overlay shapes; see PictureOverlay.h.
#include "wingui/picture/PictureOverlay.h"

namespace picture {
namespace {

// The corners lie kMarkHalfSide from the centre on both axes, so a centre at (10, 10) gives (7, 7)
// and (13, 13) at any scale.
OverlayShape Square(PixelPoint centre, platform::Rgba colour) {
  return {OverlayShape::Kind::kRectangle,
          colour,
          {{centre.x - kMarkHalfSide, centre.y - kMarkHalfSide}, {centre.x + kMarkHalfSide, centre.y + kMarkHalfSide}}};
}

// From a up (or down) to b's height, then across to b: how the root-to-tip distance is shown.
OverlayShape Elbow(PixelPoint a, PixelPoint b, platform::Rgba colour) {
  // The bend takes a's x and b's y: a at (10, 10) and b at (50, 80) meet at (10, 80).
  return {OverlayShape::Kind::kPolyline, colour, {a, {a.x, b.y}, b}};
}

}  // namespace

std::vector<OverlayShape> PictureOverlays(const PictureEditor& editor, double scale, const PixelPoint* pointer) {
  std::vector<OverlayShape> shapes;
  if (!editor.HasPicture()) return shapes;
  if (editor.Calibrated()) {
    // No scroll position is passed, so the points stay in canvas pixels, the same space as
    // pointer.
    const PixelPoint p1 = PictureToClient(editor.CalibrationPoint1(), scale);
    const PixelPoint p2 = PictureToClient(editor.CalibrationPoint2(), scale);
    shapes.push_back(Square(p1, kMarkRed));
    shapes.push_back(Square(p2, kMarkRed));
    shapes.push_back(Elbow(p1, p2, kMarkRed));
  }
  // Without a pointer the calibration marks are still returned; just the band is left out.
  if (pointer == nullptr) return shapes;
  // Converted for every mode, but used only in the three cases that wait for a second click.
  const PixelPoint first = PictureToClient(editor.PendingPoint(), scale);
  switch (editor.Mode()) {
    case ClickMode::kCropCorner2:
      shapes.push_back({OverlayShape::Kind::kRectangle, kCropYellow, {first, *pointer}});
      break;
    case ClickMode::kCalibration2:
      shapes.push_back(Square(first, kMarkRed));
      shapes.push_back(Elbow(first, *pointer, kBandCyan));
      break;
    case ClickMode::kRotation2:
      shapes.push_back(Square(first, kMarkRed));
      shapes.push_back({OverlayShape::Kind::kPolyline, kBandCyan, {first, *pointer}});
      break;
    default:
      break;
  }
  return shapes;
}

}  // namespace picture
