// The polygon-clipping peer's side of the side-by-side measurement: the kernel's chains flattened
// within 0.01 mm into integer polygons, then offset with round joins or united, timed per call.
// Built only when the peer library is found (a benchmark-only dependency).
#include <clipper.hpp>

#include <algorithm>
#include <cmath>

#include "../VersusPeer.h"
#include "../VersusRows.h"
#include "kernel/List.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace versus {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// 10 nm units: coordinates up to about 10 m stay within the peer's fast 30-bit range.
constexpr double kScale = 1e5;
// A curve is first cut into this many equal parameter steps to estimate how many it needs.
constexpr int kProbeSteps = 8;
// Halvings of one step at most while a chord still strays too far (bounds the work).
constexpr int kMaxHalvings = 12;

struct Sample {
  double t;
  VessaPoint point;
  VessaPoint middle;  // curve point halfway (in parameter) to the next sample
};

bool PointAt(const VessaCurve* c, double t, VessaPoint& out) {
  VessaParam p{t, 0};
  VessaCurveParamSegment(c, p);
  return VessaCurvePointAt(c, p, out);
}

double ChordDistance(const VessaPoint& a, const VessaPoint& b, const VessaPoint& p) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len == 0.0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// Samples from t0 to t1 (t1 itself left out) whose chords stay within the tolerance at their
// middles, halving a step while it does not.
void Refine(const VessaCurve* c, double t0, const VessaPoint& p0, double t1, const VessaPoint& p1, int depth,
            std::vector<Sample>& out) {
  const double tm = 0.5 * (t0 + t1);
  VessaPoint pm;
  if (!PointAt(c, tm, pm)) pm = VessaPoint{0.5 * (p0.x + p1.x), 0.5 * (p0.y + p1.y)};
  if (depth < kMaxHalvings && ChordDistance(p0, p1, pm) > kFlattenTolerance) {
    Refine(c, t0, p0, tm, pm, depth + 1, out);
    Refine(c, tm, pm, t1, p1, depth + 1, out);
    return;
  }
  out.push_back(Sample{t0, p0, pm});
}

// How many equal parameter steps bring the chords' middles within the tolerance: a chord's
// distance from a smooth curve shrinks with the square of the step.
int StepsNeeded(const VessaCurve* c, double a, double b) {
  double worst = 0.0;
  VessaPoint p0;
  if (!PointAt(c, a, p0)) return 1;
  for (int i = 1; i <= kProbeSteps; ++i) {
    VessaPoint p1, pm;
    const double t1 = a + (b - a) * i / kProbeSteps, tm = a + (b - a) * (i - 0.5) / kProbeSteps;
    if (!PointAt(c, t1, p1) || !PointAt(c, tm, pm)) return kProbeSteps;
    worst = std::max(worst, ChordDistance(p0, p1, pm));
    p0 = p1;
  }
  return std::max(1, static_cast<int>(std::ceil(kProbeSteps * std::sqrt(worst / kFlattenTolerance))));
}

// The samples of one edge in its direction, its last point left out (the next edge starts there).
void FlattenEdge(const VessaEdge* e, std::vector<Sample>& out) {
  const VessaCurve* c = e->curve;
  const double a = c->start.t, b = c->end.t;
  std::vector<Sample> edge;
  if (c->kind == kVessaLine) {
    VessaPoint p0, p1;
    PointAt(c, a, p0);
    PointAt(c, b, p1);
    edge.push_back(Sample{a, p0, {0.5 * (p0.x + p1.x), 0.5 * (p0.y + p1.y)}});
    edge.push_back(Sample{b, p1, p1});
  } else {
    const int steps = StepsNeeded(c, a, b);
    double t0 = a;
    VessaPoint p0;
    PointAt(c, a, p0);
    for (int i = 1; i <= steps; ++i) {
      const double t1 = i == steps ? b : a + (b - a) * i / steps;
      VessaPoint p1;
      PointAt(c, t1, p1);
      Refine(c, t0, p0, t1, p1, 0, edge);
      t0 = t1;
      p0 = p1;
    }
    edge.push_back(Sample{b, p0, p0});
  }
  if (e->direction < 0) {
    // Walking backwards each chord's middle belongs to the sample at its other end.
    std::reverse(edge.begin(), edge.end());
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) edge[i].middle = edge[i + 1].middle;
  }
  edge.pop_back();
  out.insert(out.end(), edge.begin(), edge.end());
}

// A closed polygon within the tolerance of the loop that keeps its area: a polygon of chords alone
// lies inside every curve and loses two thirds of sagitta times length (0.13 % of a 10 mm circle
// at 0.01 mm), so each vertex moves out by two thirds of its chords' sagittas, which leaves every
// point within two thirds of a sagitta of the curve.
Path Flatten(const VessaChain* chain) {
  std::vector<Sample> samples;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n))
    FlattenEdge(static_cast<const VessaEdge*>(VessaListData(n)), samples);
  const std::size_t count = samples.size();
  Path path;
  path.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    VessaPoint shift{0.0, 0.0};
    for (std::size_t k : {(i + count - 1) % count, i}) {
      const VessaPoint& a = samples[k].point;
      const VessaPoint& b = samples[(k + 1) % count].point;
      shift.x += (samples[k].middle.x - 0.5 * (a.x + b.x)) / 3.0;
      shift.y += (samples[k].middle.y - 0.5 * (a.y + b.y)) / 3.0;
    }
    const VessaPoint& p = samples[i].point;
    path.push_back(IntPoint{static_cast<ClipperLib::cInt>(std::llround((p.x + shift.x) * kScale)),
                            static_cast<ClipperLib::cInt>(std::llround((p.y + shift.y) * kScale))});
  }
  return path;
}

double AreaOf(const Paths& paths) {
  double sum = 0.0;
  for (const Path& p : paths) sum += ClipperLib::Area(p);
  return std::fabs(sum) / (kScale * kScale);
}

}  // namespace

void PeerOffset(benchmark::State& state, const VessaChain* source, double d) {
  const Path path = Flatten(source);
  // The kernel offsets to the right of the direction of travel; the peer grows outer loops.
  const double delta = (ClipperLib::Orientation(path) ? d : -d) * kScale;
  Paths out;
  for (auto _ : state) {
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = kFlattenTolerance * kScale;
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    out.clear();
    offset.Execute(out, delta);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters[kAreaCounter] = AreaOf(out);
}

void PeerUnion(benchmark::State& state, const std::vector<VessaChainSet*>& regions) {
  Paths in;
  for (const VessaChainSet* set : regions) {
    for (VessaListNode* n = VessaListFirst(set->chains); n; n = VessaListNext(n))
      in.push_back(Flatten(static_cast<const VessaChain*>(VessaListData(n))));
  }
  Paths out;
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(in, ClipperLib::ptSubject, true);
    out.clear();
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters[kAreaCounter] = AreaOf(out);
}

}  // namespace versus
