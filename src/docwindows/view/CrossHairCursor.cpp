// The cross-hair cursor's shape (see CrossHairCursor.h).
#include "docwindows/view/CrossHairCursor.h"

namespace docwindows {

namespace {

// Paints before this many leave the cursor undrawn (the view is still being set up).
constexpr int kPaintsBeforeCursor = 2;

}  // namespace

CrossHairShape CrossHairShapeFor(const CrossHairInput& in) {
  double d = in.lineLength;
  double e = in.objectPick ? in.aperture : in.pickBox;
  if (in.ctrlDown && in.objectPick && in.extendedIntersection) {
    d *= in.magnify;
    e *= in.magnify;
  }
  const double x = in.x, y = in.y, c = in.cosine, s = in.sine;
  CrossHairShape shape;
  shape.line1 = {{{x + d * s, y + d * c}, {x - d * s, y - d * c}}};
  shape.line2 = {{{x + d * c, y - d * s}, {x - d * c, y + d * s}}};
  if (in.objectPick) {
    shape.box = {{{x + e, y + e}, {x - e, y + e}, {x - e, y - e}, {x + e, y - e}, {x + e, y + e}}};
  } else {
    shape.box = {{{x + e, y}, {x, y + e}, {x - e, y}, {x, y - e}, {x + e, y}}};
  }
  return shape;
}

bool CrossHairShown(int cursorDrawingAllowed, bool quickPaintShown, bool viewActive, int paintCount) {
  return cursorDrawingAllowed == 1 && !quickPaintShown && viewActive && paintCount >= kPaintsBeforeCursor;
}

}  // namespace docwindows
