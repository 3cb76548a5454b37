// Grips of rich-text boxes, pictures and print areas: a corner resizes the box with the opposite
// corner fixed, an edge handle stretches one side, the centre handle moves it and the rotation
// handle turns it. A box placed by a further transform, and a print area of a standard paper
// format, are only translated by their corners (and a box by its edges).
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/text/RichTextData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/grips/GripMoveSupport.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"

namespace {

using gripmove::Attempt;
using gripmove::ToPunto;
using gripmove::ToVessa;

constexpr int kCornerCount = 4;
// Handles: 0-3 the edge middles, 4 the centre, 5 the rotation.
constexpr int kCentreHandle = 4;
constexpr int kRotationHandle = 5;

// The placement fields the two payloads share.
struct Box {
  CPunto2D* centre = nullptr;
  double* width = nullptr;
  double* height = nullptr;
  double* angle = nullptr;
  bool placed = false;  // a further transform places the box
  bool picture = false;
};

bool BoxOf(CCadElement& e, Box& b) {
  if (CRichTextData* t = e.GetRichTextData()) {
    b = {&t->insertion, &t->width, &t->height, &t->angle, !t->transform.IsIdentity(), false};
    return true;
  }
  if (CRasterImageData* p = e.GetRasterImageData()) {
    b = {&p->insertion, &p->width, &p->height, &p->angle, !p->transform.IsIdentity(), true};
    return true;
  }
  return false;
}

void Reframe(CCadElement& e, const Box& b) {
  if (b.picture) {
    e.UpdateImageFrame();
  } else {
    e.UpdateRichTextFrame();
  }
}

bool TranslateBy(CCadElement& e, const VessaPoint& from, const VessaPoint& to) {
  if (VessaSameVertex(from, to)) return false;
  Move(e, to.x - from.x, to.y - from.y);
  return true;
}

// A size the frame can be drawn and picked at.
bool Usable(double size) { return std::fabs(size) >= GetModelTolerance(); }

bool Finish(CCadElement& e, const Box& b, Attempt& attempt) {
  if (!Usable(*b.width) || !Usable(*b.height)) return attempt.Refuse();
  Reframe(e, b);
  return e.GetCurve() ? attempt.Keep() : attempt.Refuse();
}

}  // namespace

namespace gripmove {

bool MoveFrameCorner(CCadElement& e, const VessaPoint& cursor, int grip) {
  Box b;
  CPointList corners;
  if (grip >= kCornerCount || !BoxOf(e, b) || !e.GetVertices(corners, e.GetCurve()) ||
      corners.GetSize() < kCornerCount) {
    return false;
  }
  const VessaPoint at = ToVessa(*corners[grip]);
  if (b.placed) return TranslateBy(e, at, cursor);
  if (VessaSameVertex(at, cursor)) return false;
  const VessaPoint opposite = ToVessa(*corners[(grip + 2) % kCornerCount]);
  Attempt attempt(e);
  const VessaPoint centre{(opposite.x + cursor.x) / 2, (opposite.y + cursor.y) / 2};
  const double h = VessaPointDistance(centre, cursor);
  const double a = std::atan2(cursor.y - centre.y, cursor.x - centre.x) - *b.angle;
  double width = std::fabs(2 * h * std::cos(a)), height = std::fabs(2 * h * std::sin(a));
  if (b.picture) {
    // A picture's corner dragged across the opposite one mirrors it: corner 0 sits at (-w, h),
    // 1 at (w, h), 2 at (w, -h), 3 at (-w, -h) of its own frame.
    static constexpr int kWidthSign[kCornerCount] = {-1, 1, 1, -1};
    static constexpr int kHeightSign[kCornerCount] = {1, 1, -1, -1};
    width = kWidthSign[grip] * 2 * h * std::cos(a);
    height = kHeightSign[grip] * 2 * h * std::sin(a);
  }
  *b.centre = ToPunto(centre);
  *b.width = width;
  *b.height = height;
  return Finish(e, b, attempt);
}

bool MovePrintAreaCorner(CCadElement& e, const VessaPoint& cursor, int grip) {
  CPrintAreaData* area = e.GetPrintAreaData();
  CPointList corners;
  // An area that fits itself to the drawing has no corners of its own to drag; the drawing-extent
  // grips beyond the corners are not dragged either.
  if (!area || area->printAll == 1 || grip >= kCornerCount || !e.GetVertices(corners, e.GetCurve()) ||
      corners.GetSize() < kCornerCount) {
    return false;
  }
  const VessaPoint at = ToVessa(*corners[grip]);
  // A standard paper format fixes the area's size: its corners move it whole.
  if (!area->formatName.empty()) return TranslateBy(e, at, cursor);
  if (VessaSameVertex(at, cursor)) return false;
  const VessaPoint opposite = ToVessa(*corners[(grip + 2) % kCornerCount]);
  const VessaPoint centre{(opposite.x + cursor.x) / 2, (opposite.y + cursor.y) / 2};
  const double h = VessaPointDistance(centre, cursor);
  const double a = std::atan2(cursor.y - centre.y, cursor.x - centre.x) - area->rotation;
  // The frame's corners run (-w, h), (w, h), (w, -h), (-w, -h) like a picture's; sizes are paper
  // millimetres.
  static constexpr int kWidthSign[kCornerCount] = {-1, 1, 1, -1};
  static constexpr int kHeightSign[kCornerCount] = {1, 1, -1, -1};
  const double width = area->WorldToPaper(kWidthSign[grip] * 2 * h * std::cos(a));
  const double height = area->WorldToPaper(kHeightSign[grip] * 2 * h * std::sin(a));
  if (!Usable(area->ScaleLength(width)) || !Usable(area->ScaleLength(height))) return false;
  Attempt attempt(e);
  area->centre = ToPunto(centre);
  area->width = width;
  area->height = height;
  e.BuildPrintAreaFrame(nullptr, nullptr);
  return e.GetCurve() ? attempt.Keep() : attempt.Refuse();
}

bool MoveFrameHandle(CCadElement& e, const VessaPoint& cursor, const VessaPoint& handle, int grip) {
  Box b;
  if (grip > kRotationHandle || !BoxOf(e, b)) return false;
  const VessaPoint centre = ToVessa(*b.centre);
  if (grip == kRotationHandle) {
    if (VessaSameVertex(cursor, centre)) return false;
    Attempt attempt(e);
    *b.angle = std::atan2(cursor.y - centre.y, cursor.x - centre.x);
    return Finish(e, b, attempt);
  }
  if (b.placed || grip == kCentreHandle) return TranslateBy(e, handle, cursor);
  // The displacement along the box's own axis for the side the handle stands on: handles 0 and
  // 2 stand on the edges across the height, 1 and 3 on those across the width.
  const double c = std::cos(*b.angle), s = std::sin(*b.angle);
  const VessaPoint axis = grip % 2 == 0 ? VessaPoint{-s, c} : VessaPoint{c, s};
  const double shift = (cursor.x - handle.x) * axis.x + (cursor.y - handle.y) * axis.y;
  if (std::fabs(shift) < tolerance::kZeroLength) return false;
  Attempt attempt(e);
  // Boxes and pictures list their edges from different corners: the side the handle stands on
  // says whether a shift along the axis grows the box or shrinks it.
  const double side = (handle.x - centre.x) * axis.x + (handle.y - centre.y) * axis.y;
  const double outwards = side >= 0 ? 1.0 : -1.0;
  double& size = grip % 2 == 0 ? *b.height : *b.width;
  size += outwards * shift;
  b.centre->x += shift / 2 * axis.x;
  b.centre->y += shift / 2 * axis.y;
  return Finish(e, b, attempt);
}

}  // namespace gripmove
