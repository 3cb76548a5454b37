// The planform curve functions: a curve's point and position at one span abscissa (through a
// vertical probe line), fitting a drawn curve between two abscissas, and the two small numeric
// helpers of the panel code.
#include <algorithm>
#include <cmath>

#include "drawing/values/Rettangolo.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PolylineReverse.h"
#include "editing/queries/ElementIntersect.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Tolerance.h"
#include "wing/panels/WingPanel.h"

namespace {
// How far (mm) the vertical probe reaches beyond the curve's extents.
constexpr double kProbeMargin = 10.0;

// 0 no hit; 1 the start point; 2 the end point; 3 an intersection (point in out).
int FindAtX(double x, CCadElement& curve, CPunto2D& out) {
  VessaPoint start{0, 0}, end{0, 0};
  if (curve.GetEndPoint(0, start) && std::fabs(start.x - x) < tolerance::kZeroLength) {
    out = CPunto2D{start.x, start.y};
    return 1;
  }
  if (curve.GetEndPoint(1, end) && std::fabs(end.x - x) < tolerance::kZeroLength) {
    out = CPunto2D{end.x, end.y};
    return 2;
  }
  const CRettangolo box = curve.GetExtents();
  CCadElement probe(0);
  if (SetLine(probe, CPunto2D{x, box.top + kProbeMargin}, CPunto2D{x, box.bottom - kProbeMargin}, kTypeLine) == 0)
    return 0;
  CPointList hits;
  if (Intersect(curve, probe, hits, false) == 0) return 0;
  out = CPunto2D{hits[0]->x, hits[0]->y};
  return 3;
}
}  // namespace

int ValoreCurvaInX(double x, CCadElement& curve, CPunto2D& out) {
  CPunto2D p;
  if (!curve.GetCurve(0) || FindAtX(x, curve, p) == 0) return 0;
  out = p;
  out.flag = 1;
  return 1;
}

int PosizioneCurvaInX(double x, CCadElement& curve, int& segment, double& parameter, int& atStart, int& atEnd) {
  atStart = atEnd = 0;
  CPunto2D p;
  const int found = curve.GetCurve(0) ? FindAtX(x, curve, p) : 0;
  if (found == 0) return 0;
  if (found == 1 || found == 2) {
    (found == 1 ? atStart : atEnd) = 1;
    segment = -1;
    parameter = -1.0;
    return 1;
  }
  curve.ProjectPoint(segment, parameter, VessaPoint{p.x, p.y});
  return 1;
}

int AdattaCurvaAEstremi(CCadElement& reference, CCadElement& result, double x1, double x2) {
  if (!reference.GetCurve(1)) return 0;
  result.Copy(reference);
  if (result.GetType() != kTypePolyline && ConvertToPolyline(result) == 0) return 0;
  VessaPoint start{0, 0}, end{0, 0};
  if (!result.GetEndPoint(0, start) || !result.GetEndPoint(1, end)) return 0;
  const bool reversed = !(start.x < end.x);
  if (reversed && !Reverse(result)) return 0;
  int segment = 0, atStart = 0, atEnd = 0;
  double parameter = 0;
  if (!PosizioneCurvaInX(x1, result, segment, parameter, atStart, atEnd)) return 0;
  if (!atStart && !atEnd && TrimStartAt(result, VessaParam{parameter, segment}) == 0) return 0;
  if (!PosizioneCurvaInX(x2, result, segment, parameter, atStart, atEnd)) return 0;
  if (!atStart && !atEnd && TrimEndAt(result, VessaParam{parameter, segment}) == 0) return 0;
  if (reversed && !Reverse(result)) return 0;
  return 1;
}

double InterpolaLineare(double a, double b, double c, double d) {
  return a >= tolerance::kZeroLength ? c + (d - c) * b / a : (c + d) / 2.0;
}

double LimitaValore(double value, double low, double high) { return std::clamp(value, low, high); }
