// CCadElement::BreakAtPoints and the pieces the drawing model cuts itself: lines, arcs, circles
// and polylines between sorted curve parameters. The editing library installs the full routine
// (splines, ellipses, regions and its break options) through ElementBreakHooks.
#include <cmath>
#include <vector>

#include "drawing/container/ContainerBreak.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/SortedArray.h"
#include "drawing/values/SortedSearch.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Parameters closer than this are one position (curve parameters, not lengths).
constexpr double kParamEps = 1e-9;

VessaPoint PointAt(const VessaCurve* c, double t) {
  VessaParam p{t, c->kind == kVessaPath ? static_cast<int>(std::floor(t + kParamEps)) : 0};
  VessaPoint q{0, 0};
  VessaCurvePointAt(c, p, q);
  return q;
}

// Appends the stretch a..b (a < b, within one pass of the main outline) to piece, made at P(a)
// when empty. Arc segments stay arcs: each part of one is rebuilt through its middle point.
bool AppendPathStretch(const VessaCurve* c, double a, double b, VessaCurvePtr& piece) {
  if (!piece) piece.reset(VessaCurveNewPathAtPoint(PointAt(c, a)));
  if (!piece) return false;
  double u = a;
  while (u < b - kParamEps) {
    const int segment = static_cast<int>(std::floor(u + kParamEps));
    const double v = std::min(b, static_cast<double>(segment + 1));
    bool isArc = false;
    VessaPoint centre{0, 0}, end{0, 0};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 0;
    VessaCurveGetPathSegment(c, segment, &isArc, &centre, &end, &radius, &startAngle, &sweep, &orientation);
    const bool ok = isArc ? VessaCurvePathArcTo(piece.get(), PointAt(c, 0.5 * (u + v)), PointAt(c, v)) != nullptr
                          : VessaCurvePathLineTo(piece.get(), PointAt(c, v)) != nullptr;
    if (!ok) return false;
    u = v;
  }
  return true;
}

// An arc through the points at a, the middle and b; b may exceed the end of a circle (wrapping).
VessaCurvePtr ArcPiece(const VessaCurve* c, double a, double b, double period) {
  double mid = 0.5 * (a + b);
  if (period > 0 && mid >= period) mid -= period;
  const double endParam = (period > 0 && b >= period) ? b - period : b;
  return VessaCurvePtr(VessaCurveNewArc3Points(PointAt(c, a), PointAt(c, mid), PointAt(c, endParam)));
}

}  // namespace

int BreakElementGeometry(CCadElement& element, CVessaCurves& container, const CParamArrayOrdinato& params) {
  const VessaCurve* c = element.GetCurve();
  const int type = element.GetType();
  if (!c) return 0;
  if (type != kTypeLine && type != kTypeArc && type != kTypeCircle && type != kTypePolyline) return 0;
  const double start = c->start.t;
  const double end = c->end.t;
  std::vector<double> cuts;
  for (const auto& entry : params.Entries())
    if (entry->parameter > start + kParamEps && entry->parameter < end - kParamEps) cuts.push_back(entry->parameter);
  const bool closed = type == kTypeCircle || (type == kTypePolyline && element.IsClosed());
  if (cuts.empty() || (closed && cuts.size() < 2)) return 0;

  // Stretches between the cuts; a closed element's last one runs over its start to the first cut.
  struct Stretch {
    double a, b;
    bool wraps;
  };
  std::vector<Stretch> stretches;
  if (!closed) stretches.push_back({start, cuts.front(), false});
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) stretches.push_back({cuts[i], cuts[i + 1], false});
  if (closed)
    stretches.push_back({cuts.back(), cuts.front(), true});
  else
    stretches.push_back({cuts.back(), end, false});

  const std::int16_t pieceType = type == kTypeCircle ? static_cast<std::int16_t>(kTypeArc) : element.GetType();
  int made = 0;
  for (const Stretch& s : stretches) {
    VessaCurvePtr piece;
    if (type == kTypeLine) {
      piece.reset(VessaCurveNewLine(PointAt(c, s.a), PointAt(c, s.b)));
    } else if (type == kTypeArc || type == kTypeCircle) {
      const double period = end - start;
      piece = ArcPiece(c, s.a, s.wraps ? s.b + period : s.b, type == kTypeCircle ? period : 0.0);
    } else {
      bool ok = AppendPathStretch(c, s.a, s.wraps ? end : s.b, piece);
      if (ok && s.wraps) ok = AppendPathStretch(c, start, s.b, piece);
      if (!ok) piece.reset();
    }
    // A stretch of no length (two cuts on one point) is no piece.
    if (!piece || VessaCurveLength(piece.get()) <= kDrawingZero) continue;
    VessaCurveUpdateExtents(piece.get());
    CCadElement* out = container.NewElement(nullptr);
    out->CopyAttributes(element);
    out->SetGeometry(pieceType, std::move(piece), std::monostate{});
    ++made;
  }
  return made;
}

int CCadElement::BreakAtPoints(CVessaCurves& container, const CParamArrayOrdinato& params, int option) {
  if (const auto hook = GetElementBreakHooks().breakAtPoints) return hook(*this, container, params, option);
  return BreakElementGeometry(*this, container, params);
}
