// Reading a path into pieces and writing pieces back as a path.
#include "editing/polylines/PathSegments.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "editing/polylines/PathVertexList.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"

using namespace editing;

// A sweep is 4 * atan(bulge), so for small bulges 4 * bulge is nearly the sweep in radians; a NaN
// bulge compares false and counts as straight.
bool editing::IsArcBulge(double bulge) { return std::fabs(4.0 * bulge) > GetBaseTolerance(); }

double editing::PieceLength(const PathPiece& piece) {
  if (IsStraightPiece(piece)) return std::hypot(piece.end.x - piece.start.x, piece.end.y - piece.start.y);
  return VessaArcLength({piece.start, piece.bulge, piece.end});
}

bool editing::ReadPathPieces(const VessaCurve* path, std::vector<PathPiece>& pieces) {
  pieces.clear();
  PathVertexList vertices;
  if (!vertices.ReadFrom(path)) return false;
  // Without the guard, an empty outline would ask for -1 pieces, which becomes a huge unsigned
  // size.
  if (vertices.GetCount() > 1) pieces.reserve(static_cast<std::size_t>(vertices.GetCount() - 1));
  for (int i = 0; i + 1 < vertices.GetCount(); ++i) {
    pieces.push_back({vertices.Point(i), vertices.Point(i + 1), vertices[i].bulge});
  }
  // A path of one vertex also gives true, with no pieces, so callers must still test for an empty
  // list.
  return true;
}

VessaCurvePtr editing::PathFromPieces(const std::vector<PathPiece>& pieces) {
  if (pieces.empty()) return {};
  PathVertexList vertices;
  vertices.Reserve(static_cast<int>(pieces.size()) + 1);
  vertices.AddPoint(pieces.front().start, false);
  // Nothing is skipped here: n pieces always give n + 1 vertices, even where a piece has no
  // length.
  for (const PathPiece& piece : pieces) vertices.AddBulge(piece.end, IsArcBulge(piece.bulge) ? piece.bulge : 0.0);
  return vertices.ToCurve();
}

void editing::ReplaceElementPath(CCadElement& element, VessaCurvePtr path) {
  // An empty result from PathFromPieces ends here, and the element keeps its old path.
  if (!path) return;
  if (element.GetType() == kTypeRegion) {
    element.SetCurve(std::move(path), -1);
    element.SetModifiedFlag(true);
  } else {
    element.SetGeometry(kTypePolyline, std::move(path), ElementPayload{});
  }
}
