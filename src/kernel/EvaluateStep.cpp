// Step-along sampling: points of a curve from a position towards a target whose chords stay
// within a chord tolerance, written into a caller's small fixed buffer and resumable from the
// position reached. Each call writes its starting point first; later pieces skip their first
// point, which repeats the last one written. Work is proportional to the points written.
#include <cmath>
#include <vector>

#include "kernel/Arc.h"
#include "kernel/Evaluate.h"
#include "kernel/EvaluateInternal.h"
#include "kernel/Point.h"
#include "kernel/Spline.h"

using namespace vessa_eval;

namespace {

// VessaCurveStepAlong turns the current position and the goal into an ascending range a..b and
// hands it to the sampler for the curve's kind. The arc, path and spline samplers cut the range
// into pieces, list the parameters of a piece in ascending order and read that list backwards for
// a backward walk. Points pass through one Sink, which fills the caller's arrays and remembers the
// last position written. A full Sink answers false, the sampler stops at once, and the position is
// taken from the Sink so that the next call can go on from there.
struct Sink {
  VessaPoint* points;
  VessaParam* positions;
  int capacity;
  int count = 0;
  double lastT = 0.0;
  int lastSegment = 0;

  // Writes one point; false when the buffer is already full. A joint (first point of a later
  // piece) is skipped once something has been written.
  bool Put(const VessaPoint& p, double t, int segment, bool joint) {
    if (joint && count > 0) return true;
    if (count >= capacity) return false;
    points[count] = p;
    if (positions) positions[count] = VessaParam{t, segment};
    lastT = t;
    lastSegment = segment;
    ++count;
    return true;
  }
};

// Number of chords of an arc of bulge b and chord w so that each deviates at most d.
int ChordCount(double b, double w, double d) {
  if (w <= g_vessaWorkingTolerance || d <= 0.0) return 1;
  const double theta = std::fabs(VessaBulgeToAngle(b));
  // Nearly straight: F would tend to zero here and theta / F to 0 / 0. A straight segment has
  // theta 0 and gives exactly 1.
  if (d / 2.0 >= w * std::fabs(b)) return static_cast<int>(std::sqrt((b * b + 1.0) * theta * w / (2.0 * d)) + 1.0);
  // B is sqrt(d / diameter), and a chord may turn by 2F. A semicircle of radius 1 (b = 1, w = 2)
  // with d = 0.02 has B = 0.1 and theta / 2F = 15.7, so 16 chords.
  const double B = std::sqrt(2.0 * d * std::fabs(b) / ((b * b + 1.0) * w));
  const double F = B > 1.0 ? 1.570796326794897 : std::asin(B);
  return static_cast<int>(theta / (2.0 * F) + 1.0);
}

// Local parameters (ascending, both ends included) of one bulge segment between u0 and u1.
void SegmentParams(const VessaArcGeom& g, double u0, double u1, double d, std::vector<double>& out) {
  out.clear();
  const bool whole = std::fabs(u0) <= g_vessaWorkingTolerance && std::fabs(u1 - 1.0) <= g_vessaWorkingTolerance;
  VessaArcGeom sub = g;
  if (!whole) VessaArcPiece(g, u0, u1, sub);
  const double w = VessaPointDistance(sub.start, sub.end);
  const int pieces = ChordCount(sub.bulge, w, d);
  const double phi = VessaBulgeToAngle(sub.bulge) / pieces;
  out.push_back(whole ? 0.0 : u0);
  // A bulge of zero gives one piece, so this loop never calls VessaArcParamAtAngle with it, which
  // would divide by zero.
  for (int k = 1; k < pieces; ++k) {
    const double s = VessaArcParamAtAngle(k * phi, sub.bulge);
    // s runs along the cut piece; the blend turns it back into a parameter of g.
    out.push_back(whole ? s : VessaArcBlendParam(g.bulge, s, u0, u1));
  }
  out.push_back(whole ? 1.0 : u1);
}

// Samples one bulge segment over local u0..u1 (u0 <= u1); global parameter = base + u.
bool SampleSegment(const VessaArcGeom& g, double u0, double u1, double base, double d, bool forward, Sink& sink,
                   std::vector<double>& work) {
  SegmentParams(g, u0, u1, d, work);
  const int n = static_cast<int>(work.size());
  for (int j = 0; j < n; ++j) {
    const double u = work[forward ? j : n - 1 - j];
    VessaPoint p;
    VessaArcPointTangent(g, u, &p, nullptr);
    const double t = base + u;
    // Truncation gives a segment's end the next number: base 3 with u = 1 is stored as t = 4,
    // segment 4.
    if (!sink.Put(p, t, static_cast<int>(std::trunc(t)), j == 0)) return false;
  }
  return true;
}

bool SampleArc(const VessaCurve* c, double a, double b, double d, bool forward, Sink& sink) {
  const VessaArc& arc = *VessaCurveArc(c);
  // Both positions are written at the centre, the second not as a joint, so the caller still gets
  // a start and an end.
  if (arc.degenerate) {
    VessaPoint centre;
    VessaArcCentre(VessaArcGeomOf(arc), centre);
    const double first = forward ? a : b, second = forward ? b : a;
    return sink.Put(centre, first, static_cast<int>(first), false) &&
           sink.Put(centre, second, static_cast<int>(second), false);
  }
  std::vector<double> work;
  const VessaArcGeom stored = VessaArcGeomOf(arc);
  VessaArcGeom rest;
  const bool hasRest = b > 1.0 && VessaArcComplement(stored, rest);
  const double lo = std::fmax(0.0, a), hi = hasRest ? std::fmin(b, 2.0) : std::fmin(b, 1.0);
  if (!hasRest || hi <= 1.0) return SampleSegment(stored, lo, hi, 0.0, d, forward, sink, work);
  if (lo >= 1.0) return SampleSegment(rest, lo - 1.0, hi - 1.0, 1.0, d, forward, sink, work);
  // The range crosses 1, where the complement takes over. Forward from 0.5 to 1.25, stored gives
  // 0.5..1 and rest gives 0..0.25 with base 1; the point at 1 is written once, because the second
  // piece starts with a joint.
  if (forward) {
    return SampleSegment(stored, lo, 1.0, 0.0, d, true, sink, work) &&
           SampleSegment(rest, 0.0, hi - 1.0, 1.0, d, true, sink, work);
  }
  return SampleSegment(rest, 0.0, hi - 1.0, 1.0, d, false, sink, work) &&
         SampleSegment(stored, lo, 1.0, 0.0, d, false, sink, work);
}

bool SamplePath(const VessaCurve* c, double a, double b, double d, bool forward, Sink& sink) {
  const VessaPath* path = VessaCurvePath(c);
  struct Outline {
    const VessaVertexArray* array;
    int offset;
  };
  std::vector<Outline> outlines;
  ForEachOutline(path, [&](const VessaVertexArray& array, int offset) {
    outlines.push_back(Outline{&array, offset});
    return false;
  });
  std::vector<double> work;
  const int count = static_cast<int>(outlines.size());
  for (int o = 0; o < count; ++o) {
    const Outline& ol = outlines[forward ? o : count - 1 - o];
    const VessaVertexArray& array = *ol.array;
    const int s = SegmentCount(array);
    // The range in the outline's own parameters; an outline wholly outside it ends up with hi < lo
    // and is passed over.
    const double lo = std::fmax(a - ol.offset, 0.0), hi = std::fmin(b - ol.offset, static_cast<double>(s));
    if (array.count == 1 && lo <= g_vessaBaseTolerance && hi >= -g_vessaBaseTolerance) {
      if (!sink.Put(VertexOf(array, 0), ol.offset + lo, ol.offset, true)) return false;
      continue;
    }
    if (s == 0 || hi < lo) continue;
    // The end parameter s has no segment of its own: with s = 4, hi = 4 becomes u = 1 on segment
    // 3.
    const int first = std::min(static_cast<int>(lo), s - 1);
    const int last = std::min(static_cast<int>(hi), s - 1);
    for (int k = 0; k <= last - first; ++k) {
      const int i = forward ? first + k : last - k;
      const double u0 = std::fmax(lo - i, 0.0), u1 = std::fmin(hi - i, 1.0);
      // A range that ends just on a joint would add an empty piece of the next segment. A range
      // within one segment is kept even when empty, so its points are still written.
      if (u1 - u0 <= g_vessaBaseTolerance && !(first == last)) continue;
      if (!SampleSegment(SegmentOf(array, i), u0, u1, ol.offset + i, d, forward, sink, work)) return false;
    }
  }
  return true;
}

// Flat when three inner points of the piece stay within d of the chord.
bool Flat(const VessaSpline& s, VessaParam& p, double a, double b, const VessaPoint& pa, const VessaPoint& pb,
          double d) {
  const VessaPoint chord{pb.x - pa.x, pb.y - pa.y};
  const double len = VessaVectorLength(chord);
  for (int j = 1; j <= 3; ++j) {
    VessaPoint q;
    // Three probes, since an S-shaped piece can cross its chord at the middle and look flat there.
    // p keeps its segment but loses its t, so callers must set t again.
    p.t = a + (b - a) * j / 4.0;
    if (!VessaSplineEvaluate(&s, p, 0, &q)) return true;
    const VessaPoint r{q.x - pa.x, q.y - pa.y};
    // When the ends coincide the chord has no direction to divide by, so the distance from the
    // first end is used.
    const double dist = len > g_vessaBaseTolerance ? std::fabs(VessaVectorCross(chord, r)) / len : VessaVectorLength(r);
    if (dist > d) return false;
  }
  return true;
}

// Appends the parameters after a (ascending, b included) of the flat pieces of a..b.
void SplineParams(const VessaSpline& s, VessaParam& p, double a, double b, const VessaPoint& pa,
                  const VessaPoint& pb, double d, int depth, std::vector<double>& out) {
  // The depth limit ends the halving where pieces never become flat; at 24 halvings a piece is
  // 2^-24 of the range first passed in.
  if (depth <= 0 || Flat(s, p, a, b, pa, pb, d)) {
    out.push_back(b);
    return;
  }
  const double m = 0.5 * (a + b);
  VessaPoint pm;
  p.t = m;
  if (!VessaSplineEvaluate(&s, p, 0, &pm)) {
    out.push_back(b);
    return;
  }
  // Lower half first keeps the list ascending. Each finished piece adds only its end, as its start
  // is already listed.
  SplineParams(s, p, a, m, pa, pm, d, depth - 1, out);
  SplineParams(s, p, m, b, pm, pb, d, depth - 1, out);
}

bool SampleSpline(const VessaCurve* c, double a, double b, double d, bool forward, Sink& sink) {
  const VessaSpline& s = *VessaCurveSpline(c);
  const double lo = std::fmax(a, s.knots[s.order - 1]), hi = std::fmin(b, s.knots[s.count]);
  if (hi < lo) return true;
  VessaParam pl{lo, c->start.segment}, ph{hi, c->end.segment};
  if (!VessaSplineFindSpan(s.count, s.order, s.knots, pl) || !VessaSplineFindSpan(s.count, s.order, s.knots, ph)) {
    return false;
  }
  std::vector<double> params;
  const int spans = ph.segment - pl.segment + 1;
  for (int k = 0; k < spans; ++k) {
    const int i = forward ? pl.segment + k : ph.segment - k;
    const double u0 = std::fmax(lo, s.knots[i]), u1 = std::fmin(hi, s.knots[i + 1]);
    // Repeated knots make empty spans. A lone span stays, so a range of zero length still yields
    // its points.
    if (u1 - u0 <= g_vessaBaseTolerance && spans > 1) continue;
    VessaParam p{u0, i};
    VessaPoint p0, p1;
    if (!VessaSplineEvaluate(&s, p, 0, &p0)) return false;
    p.t = u1;
    if (!VessaSplineEvaluate(&s, p, 0, &p1)) return false;
    // SplineParams leaves out its starting parameter, so the list has to begin with it.
    params.assign(1, u0);
    SplineParams(s, p, u0, u1, p0, p1, d, 24, params);
    const int n = static_cast<int>(params.size());
    for (int j = 0; j < n; ++j) {
      p.t = params[forward ? j : n - 1 - j];
      VessaPoint q;
      if (!VessaSplineEvaluate(&s, p, 0, &q)) return false;
      if (!sink.Put(q, p.t, p.segment, j == 0)) return false;
    }
  }
  return true;
}

}  // namespace

// A missing position means the end the walk sets out from. With no curve either, out keeps its
// value.
void VessaCurveParamOrEnd(const VessaCurve* c, const VessaParam* position, VessaParam& out, bool forward) {
  if (position) out = *position;
  else if (c) out = forward ? c->start : c->end;
}

// Returns true once the goal is reached. False means that the buffer filled up or a spline step
// failed; after a full buffer, call again with the updated position. Capacity must be at least 2
// to make headway, as the first slot goes to the starting point.
bool VessaCurveStepAlong(const VessaCurve* c, const double* target, VessaParam& position, double chordTolerance,
                         bool forward, VessaPoint* points, VessaParam* positions, int capacity, int& count) {
  count = 0;
  if (!c || !c->geometry || !points) return false;
  if (c->kind == kVessaCorner) return true;
  const double goal = target ? *target : (forward ? c->end.t : c->start.t);
  const double a = forward ? position.t : goal, b = forward ? goal : position.t;
  Sink sink{points, positions, capacity};
  bool done = true;
  switch (c->kind) {
    case kVessaLine: {
      const VessaLine& l = *VessaCurveLine(c);
      const double first = position.t, second = goal;
      const VessaPoint p0{(1 - first) * l.x0 + first * l.x1, (1 - first) * l.y0 + first * l.y1};
      const VessaPoint p1{(1 - second) * l.x0 + second * l.x1, (1 - second) * l.y0 + second * l.y1};
      done = sink.Put(p0, first, 1, false) && sink.Put(p1, second, 1, false);
      break;
    }
    case kVessaArc: done = SampleArc(c, a, b, chordTolerance, forward, sink); break;
    case kVessaPath: done = SamplePath(c, a, b, chordTolerance, forward, sink); break;
    default: done = SampleSpline(c, a, b, chordTolerance, forward, sink); break;
  }
  count = sink.count;
  if (done) {
    position.t = goal;
    VessaCurveParamSegment(c, position);
    return true;
  }
  // With nothing written the position stays as it was. Chord counts are worked out anew for the
  // remaining range, so a resumed walk may place inner points differently from one long call.
  if (sink.count > 0) position = VessaParam{sink.lastT, sink.lastSegment};
  const double base = g_vessaBaseTolerance;
  // A buffer that fills just as the goal is reached counts as finished, within the base tolerance.
  return forward ? position.t >= goal - base : position.t <= goal + base;
}
