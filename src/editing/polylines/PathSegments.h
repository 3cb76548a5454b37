// The straight and arc pieces of a path's main outline as plain records (ends and bulge), read in
// one pass, and the element-side replacement of a path rebuilt from them. Clean-up and fitting
// work on these instead of asking the kernel for one segment at a time.
#pragma once
#include <vector>

#include "drawing/values/OwnedCurve.h"
#include "kernel/Records.h"

class CCadElement;

namespace editing {
struct PathPiece {
  VessaPoint start;
  VessaPoint end;
  double bulge;  // 0 for a straight piece; tan(sweep/4) for an arc
};
}  // namespace editing

namespace editing {
// The kernel's own rule: a piece is an arc when |4*bulge| is above the base tolerance.
bool IsArcBulge(double bulge);
inline bool IsStraightPiece(const editing::PathPiece& piece) { return !IsArcBulge(piece.bulge); }
}  // namespace editing
namespace editing {
double PieceLength(const editing::PathPiece& piece);
}  // namespace editing

namespace editing {
// The pieces of a path's main outline; false (empty) for any other kind.
bool ReadPathPieces(const VessaCurve* path, std::vector<editing::PathPiece>& pieces);
// A path that starts at the first piece's start and runs to the end of each piece in turn with
// its bulge (a piece whose start moved keeps its bulge). Empty for no pieces.
VessaCurvePtr PathFromPieces(const std::vector<editing::PathPiece>& pieces);
// Installs a rebuilt path: a region's boundary is replaced (type and holes stay), any other
// element becomes a polyline. Marks the element changed.
void ReplaceElementPath(CCadElement& element, VessaCurvePtr path);
}  // namespace editing
