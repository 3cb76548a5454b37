// Chains back into polylines and regions. Edges are read through their used range and direction,
// so a trimmed or backward edge gives exactly the stretch the chain runs along.
#include "editing/offsets/ChainConversion.h"

#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/Tessellate.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/polylines/PolylineCleanup.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// A short, flat arc edge (both below these) is appended as its chord: offsets of tiny joints
// leave such slivers, and as arcs they would only carry rounding noise (the sagitta stays below
// 0.5 x 0.1 / 8 mm).
constexpr double kShortArcLength = 0.5;  // mm, |radius * sweep|
constexpr double kShortArcSweep = 0.1;   // radians

// The point at a fraction of the edge curve's used parameter range.
bool PointAtFraction(const VessaCurve* curve, double fraction, VessaPoint& point) {
  VessaParam at{curve->start.t + fraction * (curve->end.t - curve->start.t), 0};
  return VessaCurvePointAt(curve, at, point);
}

// One arc from the last vertex through middle to end, by the chord-or-arc rule.
void AddArcPiece(PathVertexList& out, const VessaPoint& middle, const VessaPoint& end) {
  VessaArcGeom geom{};
  VessaArcFrom3Points(out.Last(), middle, end, geom);
  const double sweep = 4.0 * std::atan(geom.bulge);
  const double radius = VessaArcRadius(geom);
  if (std::fabs(radius * sweep) < kShortArcLength && std::fabs(sweep) < kShortArcSweep) {
    out.AddPoint(end);
  } else if (std::fabs(sweep) > tolerance::kZeroAngle) {
    out.AddBulge(end, geom.bulge);
  }
}

// An arc edge in its direction: one arc through its middle, or two halves for a whole circle
// (three points cannot describe an arc that comes back to its start).
void AddArcEdge(PathVertexList& out, const VessaEdge* edge) {
  VessaPoint p[5];
  for (int k = 0; k <= 4; ++k)
    if (!PointAtFraction(edge->curve, 0.25 * k, p[k])) return;
  if (edge->direction < 0) {
    std::swap(p[0], p[4]);
    std::swap(p[1], p[3]);
  }
  if (out.IsEmpty()) out.AddPoint(p[0], false);
  if (VessaSameVertex(p[0], p[4])) {
    AddArcPiece(out, p[1], p[2]);
    AddArcPiece(out, p[3], p[4]);
  } else {
    AddArcPiece(out, p[2], p[4]);
  }
}

// The vertices of a path (the main outline), or of the tessellation of any other curve, in the
// edge's direction.
void AddPathVertices(PathVertexList& out, const VessaCurve* path, bool backwards) {
  PathVertexList vertices;
  if (!vertices.ReadFrom(path) || vertices.IsEmpty()) return;
  const int n = vertices.GetCount();
  if (out.IsEmpty()) out.AddPoint(vertices.Point(backwards ? n - 1 : 0), false);
  for (int i = 1; i < n; ++i) {
    if (backwards) {
      // Segment n-1-i runs from vertex n-1-i to n-i; walked backwards its bulge changes sign.
      out.AddBulge(vertices.Point(n - 1 - i), -vertices[n - 1 - i].bulge);
    } else {
      out.AddBulge(vertices.Point(i), vertices[i - 1].bulge);
    }
  }
}

void AddEdge(PathVertexList& out, const VessaEdge* edge) {
  const VessaCurve* curve = edge->curve;
  if (!curve) return;
  const bool backwards = edge->direction < 0;
  switch (curve->kind) {
    case kVessaLine: {
      VessaPoint a{}, b{};
      if (!VessaEdgeStartPoint(edge, a) || !VessaEdgeEndPoint(edge, b)) return;
      if (out.IsEmpty()) out.AddPoint(a, false);
      out.AddPoint(b);
      return;
    }
    case kVessaArc:
      AddArcEdge(out, edge);
      return;
    case kVessaPath:
      AddPathVertices(out, curve, backwards);
      return;
    default: {
      VessaCurvePtr flat = TessellateCurve(curve, GetModelTolerance());
      if (flat) AddPathVertices(out, flat.get(), backwards);
      return;
    }
  }
}

}  // namespace

int SetFromChain(const VessaChain* chain, CCadElement& target) {
  PathVertexList vertices;
  if (chain)
    for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n))
      AddEdge(vertices, static_cast<const VessaEdge*>(VessaListData(n)));
  if (vertices.GetCount() < 2) {
    target.Reset(false, false);
    return 0;
  }
  VessaCurvePtr path = vertices.ToCurve();
  if (path && chain->closed) {
    // Joints are matched within a tolerance: the closing vertex goes exactly onto the start.
    VessaVertexArray& main = VessaCurvePath(path.get())->main;
    const int last = main.count - 1;
    main.vertices[3 * last] = main.vertices[0];
    main.vertices[3 * last + 1] = main.vertices[1];
    VessaCurveUpdateExtents(path.get());
  }
  if (!SetPolylineCurve(target, std::move(path))) return 0;
  RemoveDuplicateVertices(target);
  return 1;
}

int AddRegionsFromChains(CVessaCurves& container, const VessaList* chainSets) {
  int added = 0;
  for (VessaListNode* s = VessaListFirst(chainSets); s; s = VessaListNext(s)) {
    const auto* set = static_cast<const VessaChainSet*>(VessaListData(s));
    // The chains made into elements, with whether each is closed.
    std::vector<std::pair<std::unique_ptr<CCadElement>, bool>> pieces;
    for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c)) {
      const auto* chain = static_cast<const VessaChain*>(VessaListData(c));
      auto element = std::make_unique<CCadElement>(0);
      if (SetFromChain(chain, *element)) pieces.emplace_back(std::move(element), chain->closed != 0);
    }
    if (pieces.empty()) continue;
    CCadElement* region = nullptr;
    if (pieces.front().second) {
      region = container.NewElement();
      if (!region->SetRegion(*pieces.front().first, false, false, 0)) {
        container.RemoveById(region->GetId());
        region = nullptr;
      }
    }
    std::size_t next = 0;
    if (region) {
      const CLayerTable* layers = container.GetLayerTable();
      region->SetLayer(static_cast<std::int16_t>(layers ? layers->GetCurrentIndex() : 0));
      ++added;
      next = 1;
    }
    for (std::size_t i = next; i < pieces.size(); ++i) {
      if (region && pieces[i].second) {
        region->AddHole(*pieces[i].first, false, false, 0);
      } else {
        container.AddCopy(*pieces[i].first, nullptr, CVessaCurves::kCurrentLayer);
        ++added;
      }
    }
  }
  return added;
}

double editing::ClosedChainsArea(const VessaChainSet* set) {
  double sum = 0;
  for (VessaListNode* c = VessaListFirst(set ? set->chains : nullptr); c; c = VessaListNext(c)) {
    const auto* chain = static_cast<const VessaChain*>(VessaListData(c));
    if (chain->closed) sum += VessaChainArea(chain);
  }
  return sum;
}

double ChainSetArea(const VessaList* chainSets) {
  double total = 0;
  for (VessaListNode* s = VessaListFirst(chainSets); s; s = VessaListNext(s))
    total += std::fabs(ClosedChainsArea(static_cast<const VessaChainSet*>(VessaListData(s))));
  return std::fabs(total);
}

double ChainSetClosedLength(const VessaList* chainSets) {
  double total = 0;
  for (VessaListNode* s = VessaListFirst(chainSets); s; s = VessaListNext(s)) {
    const auto* set = static_cast<const VessaChainSet*>(VessaListData(s));
    for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c)) {
      const auto* chain = static_cast<const VessaChain*>(VessaListData(c));
      if (chain->closed) total += VessaChainLength(chain, nullptr, nullptr);
    }
  }
  return total;
}

void editing::FreeChainSetList(VessaList* chainSets) {
  if (!chainSets) return;
  for (VessaListNode* s = VessaListFirst(chainSets); s; s = VessaListNext(s))
    VessaChainSetFree(static_cast<VessaChainSet*>(VessaListData(s)));
  VessaListFree(chainSets);
}
