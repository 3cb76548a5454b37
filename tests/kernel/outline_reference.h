// Shared by the Boolean and offset robustness tests: outlines given as bulge vertices (the truth
// the kernel's answers are judged by), their kernel chains and regions, exact distances from an
// outline's lines and arcs, sampled points of kernel results, and, when the polygon-clipping
// library is linked in, its union, difference and round offset of the same outlines flattened
// finely.
#pragma once
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "BulgeSegments.h"
#include "chain_test_support.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/splines/Spline.h"

#ifdef HALVANE_TEST_CLIPPER
#include <clipper.hpp>
#endif

namespace outline_reference {

// One vertex and the bulge of the segment that leaves it (0: a line).
struct Vertex {
  double x, y, bulge = 0.0;
};
using Outline = std::vector<Vertex>;

using bulge_segments::Distance;
using bulge_segments::PointAt;
using bulge_segments::Segment;

inline Segment SegmentOf(const Vertex& v, const Vertex& w) {
  return bulge_segments::SegmentOf({v.x, v.y}, v.bulge, {w.x, w.y});
}

inline std::vector<Segment> SegmentsOf(const Outline& o, bool closed) {
  std::vector<Segment> out;
  const std::size_t n = o.size();
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) out.push_back(SegmentOf(o[i], o[(i + 1) % n]));
  return out;
}

// The outline's segments filed by their boxes: the distance from a point to the nearest segment
// within `reach` of it (infinity when none is).
class NearSegments {
 public:
  explicit NearSegments(std::vector<Segment> segments) : segments_(std::move(segments)), index_(Boxes(segments_)) {}
  double Distance(const VessaPoint& q, double reach) const {
    index_.Query(VessaBox{q.x, q.y, q.x, q.y}, reach, near_);
    double nearest = HUGE_VAL;
    for (int i : near_)
      nearest = std::min(nearest, bulge_segments::Distance(segments_[static_cast<std::size_t>(i)], q));
    return nearest;
  }

 private:
  static std::vector<VessaBox> Boxes(const std::vector<Segment>& segments) {
    std::vector<VessaBox> boxes;
    for (const Segment& s : segments) {
      VessaBox b{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)};
      if (s.radius > 0)
        b = {s.centre.x - s.radius, s.centre.y - s.radius, s.centre.x + s.radius, s.centre.y + s.radius};
      boxes.push_back(b);
    }
    return boxes;
  }
  std::vector<Segment> segments_;
  VessaBoxIndex index_;
  mutable std::vector<int> near_;
};

// The outline as a chain of forward lines and arcs.
inline VessaChain* ChainOf(const Outline& o, bool closed) {
  VessaList* curves = VessaListNew();
  const std::size_t n = o.size();
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const Vertex &v = o[i], &w = o[(i + 1) % n];
    const VessaPoint a{v.x, v.y}, b{w.x, w.y};
    VessaListAppend(curves,
                    std::fabs(v.bulge) < 1e-12 ? VessaCurveNewLine(a, b) : VessaCurveNewArcBulge(a, b, v.bulge));
  }
  return chain_test::ChainOfCurves(curves);
}

inline VessaChainSet* RegionOf(const Outline& o) { return VessaChainSetFromChain(ChainOf(o, true)); }

inline double SetArea(const VessaChainSet* set) {
  double a = 0.0;
  for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c))
    a += VessaChainArea(static_cast<VessaChain*>(VessaListData(c)));
  return a;
}

// The signed area of regions (VessaChainSet*) or of chains (VessaChain*).
inline double RegionsArea(const VessaList* regions) {
  double a = 0.0;
  for (VessaListNode* n = VessaListFirst(regions); n; n = VessaListNext(n))
    a += SetArea(static_cast<const VessaChainSet*>(VessaListData(n)));
  return a;
}
inline double ChainsArea(const VessaList* chains) {
  double a = 0.0;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n))
    a += VessaChainArea(static_cast<const VessaChain*>(VessaListData(n)));
  return a;
}

inline double Perimeter(const Outline& o) {
  double p = 0.0;
  for (const Segment& s : SegmentsOf(o, true))
    p += s.radius == 0 ? std::hypot(s.b.x - s.a.x, s.b.y - s.a.y) : s.radius * std::fabs(s.sweep);
  return p;
}

// Points along every edge of the chain: both ends and `perEdge` steps between.
inline void SampleChain(const VessaChain* chain, int perEdge, std::vector<VessaPoint>& out) {
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    const VessaCurve* c = static_cast<const VessaEdge*>(VessaListData(n))->curve;
    for (int k = 0; k <= perEdge; ++k) {
      VessaParam at{c->start.t + (c->end.t - c->start.t) * k / perEdge, c->start.segment};
      VessaCurveParamSegment(c, at);
      VessaPoint q{};
      if (VessaCurvePointAt(c, at, q)) out.push_back(q);
    }
  }
}

#ifdef HALVANE_TEST_CLIPPER
// 1 nm units; arcs flattened to chords within kFlatness of the arc (the library slows down sharply
// with finer input, and the area this loses is far below the working tolerance along the outline).
constexpr double kScale = 1e6;
constexpr double kFlatness = 1e-4;

inline ClipperLib::IntPoint ToInt(const VessaPoint& p) {
  return {static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
          static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))};
}

inline ClipperLib::Path Flatten(const Outline& o, bool closed) {
  ClipperLib::Path path;
  const std::vector<Segment> segments = SegmentsOf(o, closed);
  for (const Segment& s : segments) {
    int steps = 1;
    if (s.radius > 0) {
      const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - kFlatness / s.radius));
      steps = std::max(1, static_cast<int>(std::ceil(std::fabs(s.sweep) / step)));
    }
    for (int k = 0; k < steps; ++k) path.push_back(ToInt(PointAt(s, static_cast<double>(k) / steps)));
  }
  if (!closed && !segments.empty()) path.push_back(ToInt(segments.back().b));
  return path;
}

inline double Area(const ClipperLib::Paths& paths) {
  double a = 0.0;
  for (const ClipperLib::Path& p : paths) a += ClipperLib::Area(p);
  return a / (kScale * kScale);
}

inline ClipperLib::Paths Boolean(const Outline& a, const Outline& b, bool isUnion) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(Flatten(a, true), ClipperLib::ptSubject, true);
  clipper.AddPath(Flatten(b, true), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(isUnion ? ClipperLib::ctUnion : ClipperLib::ctDifference, out, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  return out;
}

// The outer loops (counter-clockwise, positive area) among the library's answer.
inline int OuterCount(const ClipperLib::Paths& paths) {
  return static_cast<int>(
      std::count_if(paths.begin(), paths.end(), [](const ClipperLib::Path& p) { return ClipperLib::Area(p) > 0; }));
}

// Round offset by d (positive grows a counter-clockwise outline).
inline ClipperLib::Paths Offset(const Outline& o, double d) {
  ClipperLib::ClipperOffset offset(2.0, kFlatness * kScale);
  offset.AddPath(Flatten(o, true), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  offset.Execute(out, d * kScale);
  return out;
}
#endif

}  // namespace outline_reference
