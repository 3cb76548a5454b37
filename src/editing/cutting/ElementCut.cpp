// Cutting an element into pieces at positions on its curve, by type. Circles and ellipses are cut
// into arcs of their own curve between cyclically consecutive cuts; paths (and the display paths
// of splines, shapes and regions) into polylines, a closed one's last piece running on over its
// start to the first cut.
#include "editing/cutting/ElementCut.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/container/ContainerBreak.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/SortedArray.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathParts.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/transforms/TransformSupport.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kGripSelection = 1;

// Two cut points are one when |dx| + |dy| stays within the geometric zero.
bool Differ(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) > tolerance::kZeroLength;
}

std::vector<VessaParam> PositionsOf(const CParamArrayOrdinato& list) {
  std::vector<VessaParam> out;
  for (const auto& entry : list.Entries()) out.push_back(VessaParam{entry->parameter, entry->piece});
  return out;
}

// A new element of container with the source's style, for the caller to give its geometry.
CCadElement& NewPiece(CVessaCurves& container, const CCadElement& source) {
  CCadElement& piece = *container.NewElement(nullptr);
  piece.CopyAttributes(source);
  return piece;
}

void FinishPiece(CCadElement& piece, const CCadElement& source, int select) {
  piece.CopyAttributes(source);  // the builders may reset what NewPiece gave
  piece.Select(select != 0, kGripSelection);
}

int CutLine(CCadElement& line, CVessaCurves& container, const std::vector<VessaParam>& positions, int select) {
  const VessaCurve* c = line.GetCurve();
  VessaPoint cut{0, 0}, end{0, 0};
  if (!VessaCurveStartPoint(c, cut) || !VessaCurveEndPoint(c, end)) return 0;
  int made = 0;
  auto addLine = [&](const VessaPoint& to) {
    CCadElement& piece = NewPiece(container, line);
    piece.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(cut, to)), ElementPayload{});
    FinishPiece(piece, line, select);
    ++made;
    cut = to;
  };
  for (VessaParam at : positions) {
    VessaPoint p{0, 0};
    if (VessaCurvePointAt(c, at, p) && Differ(p, cut)) addLine(p);
  }
  if (Differ(end, cut)) addLine(end);
  return made;
}

// Arcs of the circle from each cut to the next, the last one closing to the first.
int CutCircle(CCadElement& circle, CVessaCurves& container, const std::vector<VessaParam>& positions, int select) {
  const VessaCurve* c = circle.GetCurve();
  VessaPoint centre{0, 0};
  if (!VessaCurveGetArcCentre(c, centre)) return 0;
  const std::size_t n = positions.size();
  int made = 0;
  for (std::size_t i = 0; i < n; ++i) {
    VessaParam from = positions[i], to = positions[(i + 1) % n];
    VessaPoint a{0, 0}, b{0, 0};
    if (!VessaCurvePointAt(c, from, a) || !VessaCurvePointAt(c, to, b)) return 0;
    CCadElement& piece = NewPiece(container, circle);
    if (!SetArcCentreStartEnd(piece, xform::ToPunto(a), xform::ToPunto(centre), xform::ToPunto(b))) {
      container.RemoveById(piece.GetId());
      continue;
    }
    FinishPiece(piece, circle, select);
    ++made;
  }
  return made;
}

struct EllipseFrame {
  VessaPoint centre{0, 0};
  double a = 0, b = 0, rotation = 0;
};

// The ellipse parameter (eccentric angle, radians) of a point on the ellipse: its angle seen
// from the centre in the axis frame, with the axes scaled to a circle.
double ParameterOf(const EllipseFrame& e, const VessaPoint& p) {
  const double dx = p.x - e.centre.x, dy = p.y - e.centre.y;
  const double c = std::cos(e.rotation), s = std::sin(e.rotation);
  return std::atan2((-dx * s + dy * c) / e.b, (dx * c + dy * s) / e.a);
}

// The parameters of the cut points in list order; false when a point cannot be computed.
bool CutParameters(CCadElement& element, const EllipseFrame& frame, const std::vector<VessaParam>& positions,
                   std::vector<double>& out) {
  for (VessaParam at : positions) {
    VessaPoint p{0, 0};
    if (!VessaCurvePointAt(element.GetCurve(), at, p)) return false;
    out.push_back(ParameterOf(frame, p));
  }
  return true;
}

bool AddEllipticalPiece(CCadElement& source, CVessaCurves& container, const EllipseFrame& e, double from, double to,
                        int select) {
  // Two cuts on one point of the ellipse leave nothing between them.
  if (std::fabs(std::remainder(to - from, kTwoPi)) < tolerance::kZeroAngle) return false;
  CCadElement& piece = NewPiece(container, source);
  piece.SetEllipticalArc(EllipticalArcArgs{e.centre, e.a, e.b, e.rotation, from, to, true, true});
  FinishPiece(piece, source, select);
  return true;
}

// Type 8: elliptical arcs between cyclically consecutive cuts; type 9: from the arc's start
// through the cuts that lie on it (in the arc's direction) to its end.
int CutEllipse(CCadElement& element, CVessaCurves& container, const std::vector<VessaParam>& positions, int select) {
  EllipseFrame e;
  if (!element.GetEllipseDefinition(e.centre, e.a, e.b, e.rotation) || e.a <= 0 || e.b <= 0) return 0;
  std::vector<double> cuts;
  if (!CutParameters(element, e, positions, cuts)) return 0;
  int made = 0;
  if (element.GetType() == kTypeEllipse) {
    for (std::size_t i = 0; i < cuts.size(); ++i)
      made += AddEllipticalPiece(element, container, e, cuts[i], cuts[(i + 1) % cuts.size()], select);
    return made;
  }
  const CEllipticalArcData* arc = element.GetEllipticalArcData();
  if (!arc) return 0;
  // The cuts are positions on the whole ellipse: only those inside the arc cut it, in its order.
  std::vector<double> inside;
  for (double u : cuts) {
    const double along = arc->start + std::fmod(std::fmod(u - arc->start, kTwoPi) + kTwoPi, kTwoPi);
    if (along > arc->start + tolerance::kZeroAngle && along < arc->end - tolerance::kZeroAngle) inside.push_back(along);
  }
  if (inside.empty()) return 0;
  std::sort(inside.begin(), inside.end());
  double from = arc->start;
  for (double u : inside) {
    made += AddEllipticalPiece(element, container, e, from, u, select);
    from = u;
  }
  made += AddEllipticalPiece(element, container, e, from, arc->end, select);
  return made;
}

// Positions on the element's curve as positions on its display path: the same when the element
// draws its own curve, else each cut point's foot on the display path (splines).
std::vector<VessaParam> OnDisplayPath(CCadElement& element, const VessaCurve* display,
                                      const std::vector<VessaParam>& positions) {
  const VessaCurve* own = element.GetCurve();
  if (!own || own == display) return positions;
  std::vector<VessaParam> out;
  for (VessaParam at : positions) {
    VessaPoint p{0, 0}, foot{0, 0};
    VessaParam there{0, 0};
    if (VessaCurvePointAt(own, at, p) && (VessaCurveProject(display, p, &there, foot) || std::isfinite(there.t)))
      out.push_back(there);
  }
  std::sort(out.begin(), out.end(), [](const VessaParam& x, const VessaParam& y) { return x.t < y.t; });
  return out;
}

// A piece of a path is a polyline; a piece of an arc (a path of one arc segment) stays an arc.
int AddPathPiece(CCadElement& source, CVessaCurves& container, VessaCurvePtr piece, int select) {
  if (!piece) return 0;
  RemovePathDuplicateVertices(piece.get());
  VessaCurveUpdateExtents(piece.get());
  if (VessaCurveLength(piece.get()) <= tolerance::kZeroLength) return 0;
  const std::int16_t type = source.GetType() == kTypeArc ? kTypeArc : kTypePolyline;
  CCadElement& out = NewPiece(container, source);
  out.SetGeometry(type, std::move(piece), ElementPayload{});
  FinishPiece(out, source, select);
  return 1;
}

int CutPath(CCadElement& element, CVessaCurves& container, const std::vector<VessaParam>& given, int select) {
  const VessaCurve* display = element.GetCurve(0);
  if (!display || display->kind != kVessaPath) return 0;
  const std::vector<VessaParam> at = OnDisplayPath(element, display, given);
  const bool closed = element.IsClosed();
  if (at.size() < (closed ? 2u : 1u)) return 0;
  VessaCurvePtr head = PathPartTo(display, at.front());
  int made = 0;
  if (!closed) made += AddPathPiece(element, container, std::move(head), select);
  for (std::size_t i = 0; i + 1 < at.size(); ++i)
    made += AddPathPiece(element, container, PathPartBetween(display, at[i], at[i + 1]), select);
  VessaCurvePtr tail = PathPartFrom(display, at.back());
  if (closed && head) {
    // The stretch before the first cut continues the one after the last: one piece over the start.
    if (tail) {
      CCadElement::AppendCurveToPath(head.get(), tail.get());
    } else {
      tail = std::move(head);
    }
  }
  made += AddPathPiece(element, container, std::move(tail), select);
  return made;
}

using Cutter = int (*)(CCadElement& element, CVessaCurves& container, const std::vector<VessaParam>& at, int select);

int CutNothing(CCadElement&, CVessaCurves&, const std::vector<VessaParam>&, int) { return 0; }

constexpr drawing::PerTypeTable<Cutter> kCutters{
    {
        {{kTypeLine}, CutLine},
        {{kTypeCircle}, CutCircle},
        {{kTypeEllipse, kTypeEllipticalArc}, CutEllipse},
        {{kTypeConstructionLine, kTypeRay, kTypeArc, kTypePolyline, kTypeSpline, kTypePoint, kTypeSmartShape,
          kTypeRegion},
         CutPath},
        {{kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeAttribute, kTypePrintArea}, CutNothing},
        // The curve of a dimension or a reference is a frame, not what it draws: cut into polylines
        // the element would be lost (a break at crossings drops what it cut).
        {{kTypeBlockRef, kTypeXRef}, CutNothing},
        {drawing::kDimensionTypes, CutNothing},
    },
    CutPath};

}  // namespace

int BreakAtPoints(CCadElement& element, CVessaCurves& container, const CParamArrayOrdinato& positions, int select) {
  if (!element.GetCurve()) return 0;
  const std::vector<VessaParam> at = PositionsOf(positions);
  const int type = element.GetType();
  // An elliptical arc keeps the whole ellipse as its curve: it is open whatever that curve says.
  const bool closed = type == kTypeCircle || type == kTypeEllipse ||
                      (type != kTypeLine && type != kTypeEllipticalArc && element.IsClosed());
  if (at.size() < (closed ? 2u : 1u)) return 0;
  return kCutters[type](element, container, at, select);
}

void editing::InstallElementCut() {
  ElementBreakHooks hooks = GetElementBreakHooks();
  hooks.breakAtPoints = &BreakAtPoints;
  SetElementBreakHooks(hooks);
}
