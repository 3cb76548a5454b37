// Offsetting one element by type, and the two path offsets: the kernel's curve offset keeping the
// longest piece, and the chain offset with its repair and tolerance ladder.
#include "editing/offsets/ElementOffset.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/ChainConversion.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/splines/Spline.h"

namespace {

// The tolerances chain offsets run under: working = 10 x base, base 1e-6 first.
constexpr double kChainToleranceFactor = 10.0;
constexpr double kChainBaseTolerance = 1e-6;
// When the repairs did not help either: finer bases first (joints the kernel found too far apart),
// then a coarser one (near-coincident pieces it could not order).
constexpr double kChainRetryBases[] = {1e-7, 1e-8, 1e-5};
// Arcs meeting a straight segment more smoothly than this (radians) are shrunk a little before a
// retry: tangent joints are where the kernel's crossing search is least sure.
constexpr double kShrinkBulgeAngle = 0.016;

enum class PathMethod { KeepLongest, ByChains };

// Frees a list of chains with the chains in it.
struct ChainListOwner {
  VessaList* list = nullptr;
  ~ChainListOwner() { Reset(nullptr); }
  void Reset(VessaList* l) {
    VessaListFreeAll(list, VessaChainFreeData);
    list = l;
  }
  bool Empty() const { return VessaListCount(list) == 0; }
};

// Offsets a fresh chain of path into chains; empty when the kernel refuses.
void OffsetChainOf(const VessaCurve* path, double d, ChainListOwner& out) {
  VessaChain* chain = VessaChainFromPath(nullptr, path);
  if (!chain) return;
  out.Reset(VessaOffsetChain(chain, d, nullptr, nullptr));
  VessaChainFree(chain);
}

// A polyline copy of the path to repair; the repair says whether it changed anything.
bool RepairedCopy(const VessaCurve* path, bool (*repair)(CCadElement&), CCadElement& copy) {
  return SetPolylineCurve(copy, path) && repair(copy);
}

bool Simplify(CCadElement& e) { return SimplifyPolyline(e, GetModelTolerance()); }
bool WithoutSpikes(CCadElement& e) { return RemoveSpikes(e, GetModelTolerance()); }
bool ShrinkBulges(CCadElement& e) { return ShrinkTangentBulges(e, kShrinkBulgeAngle); }

// A piece of the curve offset is sampled at least this often per offset distance of its length
// (and at both ends of every segment): a piece that strays inside |d| of the source does so over
// a stretch about as long as |d|.
constexpr double kSamplesPerDistance = 4.0;
// ... and at most this often per segment.
constexpr int kMostSamplesPerSegment = 64;

// The path's segments with their boxes filed: distances are measured to the path as it is drawn.
class SourceSegments {
 public:
  explicit SourceSegments(const VessaCurve* path) : index_(Boxes(path)) {}
  ~SourceSegments() {
    for (VessaCurve* c : curves_) VessaCurveFree(c);
  }
  SourceSegments(const SourceSegments&) = delete;
  SourceSegments& operator=(const SourceSegments&) = delete;

  bool Empty() const { return curves_.empty(); }

  // Whether some segment comes closer to q than `least`.
  bool Closer(const VessaPoint& q, double least) const {
    index_.Query(VessaBox{q.x, q.y, q.x, q.y}, least, near_);
    for (int i : near_) {
      const VessaCurve* c = curves_[static_cast<std::size_t>(i)];
      VessaPoint foot{}, start{}, end{};
      VessaParam at{};
      if (VessaCurveProject(c, q, &at, foot) && VessaPointDistance(q, foot) < least) return true;
      if (VessaCurveStartPoint(c, start) && VessaPointDistance(q, start) < least) return true;
      if (VessaCurveEndPoint(c, end) && VessaPointDistance(q, end) < least) return true;
    }
    return false;
  }

 private:
  std::vector<VessaBox> Boxes(const VessaCurve* path) {
    VessaList* segments = VessaCurveExplodePath(path, nullptr);
    std::vector<VessaBox> boxes;
    for (VessaListNode* n = VessaListFirst(segments); n; n = VessaListNext(n)) {
      curves_.push_back(static_cast<VessaCurve*>(VessaListData(n)));
      boxes.push_back(curves_.back()->extents);
    }
    VessaListFree(segments);
    return boxes;
  }

  std::vector<VessaCurve*> curves_;
  VessaBoxIndex index_;
  mutable std::vector<int> near_;
};

// Whether every sampled point of the piece lies at |d| from the source (within the working
// tolerance): an offset that comes closer belongs to some other stretch of the source, and one
// that strays farther (a collapsed arc's offset bridging a gap) is no offset at all.
bool KeepsTheDistance(const SourceSegments& source, const VessaCurve* piece, double d) {
  const double distance = std::fabs(d), least = distance - g_vessaWorkingTolerance;
  const double most = distance + g_vessaWorkingTolerance;
  VessaList* segments = VessaCurveExplodePath(piece, nullptr);
  bool keeps = segments != nullptr;
  for (VessaListNode* n = VessaListFirst(segments); n && keeps; n = VessaListNext(n)) {
    const auto* c = static_cast<const VessaCurve*>(VessaListData(n));
    const double samples = std::ceil(kSamplesPerDistance * VessaCurveLength(c) / distance);
    const int count = static_cast<int>(std::clamp(samples, 1.0, static_cast<double>(kMostSamplesPerSegment)));
    for (int k = 0; k <= count && keeps; ++k) {
      VessaParam at{c->start.t + (c->end.t - c->start.t) * k / count, c->start.segment};
      VessaPoint q{};
      VessaCurveParamSegment(c, at);
      keeps = !VessaCurvePointAt(c, at, q) || (!source.Closer(q, least) && source.Closer(q, most));
    }
  }
  VessaListFreeAll(segments, VessaCurveFreeData);
  return keeps;
}

// The longest chain of the path's chain offset as a new polyline of the container, for a curve
// offset whose every piece strays inside |d| of the path: its raw offset crosses itself (a loop
// round a concave corner, a narrow neck) and only cutting at those crossings finds the offset.
// Runs under the chain offsets' tolerances; true when an element was added.
bool KeepLongestChain(const VessaCurve* path, CVessaCurves& container, double d) {
  VessaToleranceScope keep;
  SetToleranceFactor(kChainToleranceFactor);
  SetBaseTolerance(kChainBaseTolerance);
  ChainListOwner result;
  OffsetChainOf(path, d, result);
  const VessaChain* longest = nullptr;
  double length = 0.0;
  for (VessaListNode* n = VessaListFirst(result.list); n; n = VessaListNext(n)) {
    const auto* chain = static_cast<const VessaChain*>(VessaListData(n));
    const double l = VessaChainLength(chain, nullptr, nullptr);
    if (!longest || l > length) {
      longest = chain;
      length = l;
    }
  }
  if (!longest) return false;
  CCadElement* e = container.NewElement();
  if (SetFromChain(longest, *e)) return true;
  container.RemoveById(e->GetId());
  return false;
}

bool IsPathWithSegments(const VessaCurve* path) {
  return path && path->kind == kVessaPath && VessaCurvePath(path)->main.count >= 2;
}

int OffsetPath(const VessaCurve* path, CVessaCurves& container, double d, PathMethod method) {
  return method == PathMethod::ByChains ? OffsetPathByChains(path, container, d)
                                        : OffsetPathKeepLongest(path, container, d);
}

// Both defining points moved by d along the right-hand normal of the direction; the type stays.
int OffsetInfiniteLine(CCadElement& element, CVessaCurves& container, double d) {
  const VessaCurve* c = element.GetCurve(1);
  if (!c || c->kind != kVessaLine) return 0;
  const VessaLine& l = *VessaCurveLine(c);
  if (std::fabs(l.x1 - l.x0) <= kOffsetDistinctPoints && std::fabs(l.y1 - l.y0) <= kOffsetDistinctPoints) return 0;
  const double a = std::atan2(l.y1 - l.y0, l.x1 - l.x0);
  const double nx = -d * std::cos(a + std::numbers::pi / 2), ny = -d * std::sin(a + std::numbers::pi / 2);
  const int index = container.AddCopy(element, nullptr, CVessaCurves::kCurrentLayer);
  CCadElement* copy = container.GetAt(index);
  // The copy keeps its type code: the line setter leaves it to the caller.
  copy->SetLineCurve({l.x0 + nx, l.y0 + ny}, {l.x1 + nx, l.y1 + ny});
  return 1;
}

bool CircleOf(CCadElement& element, VessaPoint& centre, double& radius) {
  double start = 0, sweep = 0;
  if (element.GetCircleDefinition(centre, radius, start, sweep)) return true;
  const VessaCurve* c = element.GetCurve(1);
  if (!c || c->kind != kVessaArc) return false;
  return VessaArcGetData(VessaArcGeomOf(*VessaCurveArc(c)), &centre, nullptr, &radius, nullptr, nullptr, nullptr);
}

int OffsetCircle(CCadElement& element, CVessaCurves& container, double d) {
  VessaPoint centre{};
  double radius = 0;
  if (!CircleOf(element, centre, radius) || radius + d <= kOffsetSmallestRadius) return 0;
  return SetCircle(*container.NewElement(), centre, radius + d);
}

// The boundary by d, then each hole by d, or by -d when it runs the same way round as the
// boundary (so that every hole moves away from the material as the boundary does).
int OffsetRegionLoops(CCadElement& region, CVessaCurves& container, double d) {
  const VessaCurve* boundary = region.GetCurve(1);
  if (!OffsetPathKeepLongest(boundary, container, d)) return 0;
  const bool boundaryClockwise = IsPathClockwise(boundary);
  for (int i = 0; i < region.GetHoleCount(); ++i) {
    const VessaCurve* hole = region.GetHole(i) ? region.GetHole(i)->GetCurve(1) : nullptr;
    const double di = hole && IsPathClockwise(hole) == boundaryClockwise ? -d : d;
    if (!OffsetPathKeepLongest(hole, container, di)) return 0;
  }
  return 1;
}

using OffsetRule = int (*)(CCadElement& element, CVessaCurves& container, double d, PathMethod method);

int NoOffset(CCadElement&, CVessaCurves&, double, PathMethod) { return 0; }

// The shown curve offset as a path.
int OffsetShownCurve(CCadElement& element, CVessaCurves& container, double d, PathMethod method) {
  return OffsetPath(element.GetCurve(0), container, d, method);
}

constexpr drawing::PerTypeTable<OffsetRule> kElementOffsets{
    {
        {{kTypeLine},
         [](CCadElement& element, CVessaCurves& container, double d, PathMethod method) {
           VessaPoint a{}, b{};
           if (!element.GetEndPoint(0, a) || !element.GetEndPoint(1, b)) return 0;
           CCadElement line(0);
           StartPolyline(line, a.x, a.y);
           line.AddVertex(b);
           return OffsetPath(line.GetCurve(1), container, d, method);
         }},
        {{kTypeConstructionLine, kTypeRay},
         [](CCadElement& element, CVessaCurves& container, double d, PathMethod) {
           return OffsetInfiniteLine(element, container, d);
         }},
        {{kTypeCircle},
         [](CCadElement& element, CVessaCurves& container, double d, PathMethod) {
           return OffsetCircle(element, container, d);
         }},
        {{kTypeArc, kTypePolyline, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape, kTypeText,
          kTypeRichText, kTypeRasterImage, kTypeAttribute},
         OffsetShownCurve},
        {{kTypeRegion},
         [](CCadElement& element, CVessaCurves& container, double d, PathMethod method) {
           return method == PathMethod::ByChains ? OffsetRegionToRegions(element, container, -d, false)
                                                 : OffsetRegionLoops(element, container, d);
         }},
        {{kTypePoint, kTypeCurveText, kTypeBlockRef, kTypeXRef, kTypePrintArea}, NoOffset},
        {drawing::kDimensionTypes, NoOffset},
    },
    NoOffset};

int OffsetElement(CCadElement& element, CVessaCurves& container, double d, bool clear, PathMethod method) {
  if (!std::isfinite(d)) return 0;  // refused before the container is touched
  if (clear) container.RemoveAll();
  return kElementOffsets[element.GetType()](element, container, d, method);
}

}  // namespace

int OffsetToContainer(CCadElement& element, CVessaCurves& container, double d, bool clear) {
  return OffsetElement(element, container, d, clear, PathMethod::KeepLongest);
}

int OffsetToContainerByChains(CCadElement& element, CVessaCurves& container, double d, bool clear) {
  return OffsetElement(element, container, d, clear, PathMethod::ByChains);
}

int OffsetPathKeepLongest(const VessaCurve* path, CVessaCurves& container, double d) {
  if (!IsPathWithSegments(path)) return 0;
  VessaList* pieces = VessaListNew();
  if (!pieces) return 0;
  VessaCurveOffsetToList(path, d, pieces);
  const SourceSegments source(path);
  CCadElement* kept = nullptr;
  for (VessaListNode* n = VessaListFirst(pieces); n; n = VessaListNext(n)) {
    const auto* piece = static_cast<const VessaCurve*>(VessaListData(n));
    if (!source.Empty() && !KeepsTheDistance(source, piece, d)) continue;
    if (!kept) {
      kept = container.NewElement();
      SetPolylineCurve(*kept, piece);
      continue;
    }
    CCadElement candidate(0);
    if (SetPolylineCurve(candidate, piece) && GetLength(candidate) > GetLength(*kept)) kept->Copy(candidate);
  }
  VessaListFreeAll(pieces, VessaCurveFreeData);
  if (!kept) KeepLongestChain(path, container, d);
  return 1;
}

int OffsetPathByChains(const VessaCurve* path, CVessaCurves& container, double d) {
  if (!IsPathWithSegments(path)) return 0;
  const VessaBox& box = path->extents;
  const double tolerance = GetModelTolerance();
  if (box.maxX - box.minX < tolerance && box.maxY - box.minY < tolerance) return 0;

  VessaToleranceScope keep;
  SetToleranceFactor(kChainToleranceFactor);
  SetBaseTolerance(kChainBaseTolerance);
  ChainListOwner result;
  OffsetChainOf(path, d, result);
  // Each repair runs on a fresh copy and only when it changed something.
  for (bool (*repair)(CCadElement&) : {&Simplify, &WithoutSpikes, &ShrinkBulges}) {
    if (!result.Empty()) break;
    CCadElement copy(0);
    if (RepairedCopy(path, repair, copy)) OffsetChainOf(copy.GetCurve(1), d, result);
  }
  for (double base : kChainRetryBases) {
    if (!result.Empty()) break;
    SetBaseTolerance(base);
    OffsetChainOf(path, d, result);
  }
  if (result.Empty()) return 0;
  for (VessaListNode* n = VessaListFirst(result.list); n; n = VessaListNext(n)) {
    CCadElement* e = container.NewElement();
    if (!SetFromChain(static_cast<const VessaChain*>(VessaListData(n)), *e)) container.RemoveById(e->GetId());
  }
  return 1;
}

int SetCircle(CCadElement& element, const VessaPoint& centre, double radius) {
  element.Reset(false, false);
  if (!(radius >= kOffsetSmallestRadius)) return 0;
  element.SetCircleCurve(centre, radius);
  return 1;
}
