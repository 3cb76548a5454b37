// The cross-hair cursor a drawing view draws at the mouse: two lines through the point, turned by
// the cursor angle, and a square pick box in object-pick mode or a diamond otherwise. The shape
// without a window (CrossHairShape) and when it is drawn at all (CrossHairShown).
#pragma once
#include <array>

namespace docwindows {

struct CrossHairPoint {
  double x = 0.0, y = 0.0;
  friend bool operator==(const CrossHairPoint&, const CrossHairPoint&) = default;
};

struct CrossHairInput {
  double x = 0.0, y = 0.0;  // the point in pixels
  int lineLength = 2000;    // "LenLineeCursor": half the length of each line
  int pickBox = 4;          // "PickBoxSizePixel"
  int aperture = 10;        // "AperturSizePixel"
  int magnify = 1;          // "MagnifyFactor"
  double cosine = 1.0;      // "CosCursor"
  double sine = 0.0;        // "SinCursor"
  bool objectPick = false;  // the view is in object-pick mode
  bool ctrlDown = false;
  bool extendedIntersection = false;  // snap mode bit 0x100 is on
};

struct CrossHairShape {
  std::array<CrossHairPoint, 2> line1, line2;
  std::array<CrossHairPoint, 5> box;  // closed: the last point is the first
};

// The lines from (x + d s, y + d c) to (x - d s, y - d c) and from (x + d c, y - d s) to
// (x - d c, y + d s); the box half size e is the pick box, or the aperture in object-pick mode;
// CTRL in object-pick mode with Extended intersection on multiplies d and e by the magnify factor.
CrossHairShape CrossHairShapeFor(const CrossHairInput& in);

// Drawn only while the program allows cursor drawing, no quick picture shows, the view is active
// and has been painted at least twice.
bool CrossHairShown(int cursorDrawingAllowed, bool quickPaintShown, bool viewActive, int paintCount);

}  // namespace docwindows
