// Samplers of lines, bulge segments, arcs and paths: a bulge segment is cut into equal angular
// steps whose count follows from the sagitta allowed by the chord tolerance; arcs and paths are
// walks over bulge segments that write each shared point once.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/evaluation/Sample.h"
#include "kernel/evaluation/SampleWriter.h"

namespace {

using vessa_sample::Writer;

// NaN fails this test too, so it cannot start an endless or meaningless walk.
bool UsableChordTolerance(double d) { return d > 0.0; }

bool UsableArrays(const VessaPoint* points, int capacity, int index) {
  return points && capacity > 0 && index >= 0 && index <= capacity;
}

// Chords needed so that none deviates more than d from the arc of bulge b and chord w.
int PieceCount(double b, double w, double d) {
  if (w <= g_vessaWorkingTolerance) return 1;
  const double theta = std::fabs(VessaBulgeToAngle(b));
  double pieces;
  if (d / 2.0 >= w * std::fabs(b)) {
    pieces = std::sqrt((b * b + 1.0) * theta * w / (2.0 * d)) + 1.0;
  } else {
    const double B = std::sqrt(2.0 * d * std::fabs(b) / ((b * b + 1.0) * w));
    const double F = B > 1.0 ? 1.570796326794897 : std::asin(B);
    pieces = theta / (2.0 * F) + 1.0;
  }
  // A tiny d would ask for more chords than an int holds; the cap bounds the work instead.
  if (!(pieces < kVessaSampleMaxArcPieces)) return kVessaSampleMaxArcPieces;
  return static_cast<int>(pieces);
}

// The whole segment; positions segmentIndex + local parameter.
bool SampleWholeSegment(const VessaArcGeom& g, int segmentIndex, double d, bool forward, Writer& out) {
  const double b = g.bulge;
  const int pieces = PieceCount(b, VessaPointDistance(g.start, g.end), d);
  const VessaPoint& first = forward ? g.start : g.end;
  const VessaPoint& last = forward ? g.end : g.start;
  const double firstT = forward ? segmentIndex : segmentIndex + 1.0;
  const double lastT = forward ? segmentIndex + 1.0 : segmentIndex;
  out.stop = VessaParam{firstT, segmentIndex};
  if (!out.Put(first, firstT, segmentIndex)) return false;
  if (pieces > 1) {
    const double phi = VessaBulgeToAngle(b) / pieces;
    VessaPoint centre;
    VessaArcCentre(g, centre);
    VessaPoint radius;
    VessaPointSubtract(first, centre, radius);
    for (int k = 1; k < pieces; ++k) {
      // Each point turned from the first radius directly, so rounding does not accumulate.
      VessaPoint p;
      VessaPointRotate(radius, forward ? k * phi : -k * phi, p);
      p.x += centre.x;
      p.y += centre.y;
      const double s = VessaArcParamAtAngle(k * phi, b);
      if (!out.Put(p, forward ? segmentIndex + s : segmentIndex + 1.0 - s, segmentIndex)) return false;
    }
  }
  return out.Put(last, lastT, segmentIndex);
}

}  // namespace

bool VessaLineSample(const VessaLine& line, double a, double b, VessaPoint* points, VessaParam* positions, int capacity,
                     int& index, VessaParam& stop) {
  stop = VessaParam{a, 1};
  if (!UsableArrays(points, capacity, index)) return false;
  Writer out{points, positions, capacity, index, stop};
  const double base = g_vessaBaseTolerance;
  auto at = [&](double t) {
    if (std::fabs(t) <= base) return VessaPoint{line.x0, line.y0};
    if (std::fabs(t - 1.0) <= base) return VessaPoint{line.x1, line.y1};
    return VessaPoint{(1.0 - t) * line.x0 + t * line.x1, (1.0 - t) * line.y0 + t * line.y1};
  };
  return out.Put(at(a), a, 1) && out.Put(at(b), b, 1);
}

bool VessaBulgeSegmentSample(const VessaArcGeom& segment, double u0, double u1, int segmentIndex, double d,
                             bool forward, VessaPoint* points, VessaParam* positions, int capacity, int& index,
                             VessaParam& stop) {
  stop = VessaParam{forward ? segmentIndex + u0 : segmentIndex + u1, segmentIndex};
  if (!UsableChordTolerance(d) || !UsableArrays(points, capacity, index)) return false;
  Writer out{points, positions, capacity, index, stop};
  // A window is "the whole segment" only when its ends are the segment's ends as parameters
  // (base tolerance). A length tolerance here would start a 1000 mm segment's window 0.005 at
  // its vertex, 5 mm away from where it was asked to start.
  const double base = g_vessaBaseTolerance;
  if (std::fabs(u0) <= base && std::fabs(u1 - 1.0) <= base)
    return SampleWholeSegment(segment, segmentIndex, d, forward, out);

  VessaArcGeom piece;
  VessaArcPiece(segment, u0, u1, piece);
  const int firstWritten = index;
  const bool done = SampleWholeSegment(piece, 0, d, forward, out);
  // The piece was sampled in its own parameter; bring every written position back to the segment's.
  auto back = [&](VessaParam& p) {
    p = VessaParam{segmentIndex + VessaArcBlendParam(segment.bulge, p.t, u0, u1), segmentIndex};
  };
  if (positions) {
    for (int i = firstWritten; i < index; ++i) back(positions[i]);
  }
  back(stop);
  return done;
}

bool VessaArcSample(const VessaArc& arc, double a, double b, double d, bool forward, VessaPoint* points,
                    VessaParam* positions, int capacity, int& index, VessaParam& stop) {
  stop = VessaParam{forward ? a : b, (forward ? a : b) > 1.0 ? 1 : 0};
  if (!UsableChordTolerance(d) || !UsableArrays(points, capacity, index)) return false;
  Writer out{points, positions, capacity, index, stop};
  const VessaArcGeom stored = VessaArcGeomOf(arc);
  if (arc.degenerate) {
    VessaPoint centre;
    VessaArcCentre(stored, centre);
    const int second = b > 1.0 ? 1 : 0;
    if (forward) return out.Put(centre, a, 0) && out.Put(centre, b, second);
    return out.Put(centre, b, second) && out.Put(centre, a, 0);
  }
  VessaArcGeom rest;
  const bool hasRest = VessaArcComplement(stored, rest);
  if (!hasRest) b = std::fmin(b, 1.0);  // a straight record has no complement to run onto
  auto part = [&](const VessaArcGeom& g, double u0, double u1, int segmentIndex) {
    return VessaBulgeSegmentSample(g, u0, u1, segmentIndex, d, forward, points, positions, capacity, index, stop);
  };
  const double base = g_vessaBaseTolerance;
  if (b <= 1.0 + base) return part(stored, a, std::fmin(b, 1.0), 0);
  if (a >= 1.0 - base) return part(rest, std::fmax(a - 1.0, 0.0), b - 1.0, 1);
  // The point at parameter 1 ends one part and starts the other: the second overwrites it.
  if (forward) {
    if (!part(stored, a, 1.0, 0)) return false;
    --index;
    return part(rest, 0.0, b - 1.0, 1);
  }
  if (!part(rest, 0.0, b - 1.0, 1)) return false;
  --index;
  return part(stored, a, 1.0, 0);
}

namespace {

// One outline of n >= 2 vertices over its local window lo..hi (0 <= lo <= hi <= n - 1).
bool SampleOutline(const VessaVertexArray& array, int offset, double lo, double hi, double d, bool forward,
                   VessaPoint* points, VessaParam* positions, int capacity, int& index, VessaParam& stop) {
  const double base = g_vessaBaseTolerance;
  const int last = array.count - 2;
  auto clampSegment = [&](double t) { return std::max(0, std::min(static_cast<int>(std::trunc(t)), last)); };
  // Forward, a window ending exactly on a vertex belongs to the segment before it; backward, a
  // window starting on a vertex does.
  const int first = clampSegment(lo);
  const int end = forward ? clampSegment(hi) : clampSegment(hi - base);
  bool wrote = false;
  for (int k = 0; k <= end - first; ++k) {
    const int i = forward ? first + k : end - k;
    const double u0 = i == first ? lo - i : 0.0;
    const double u1 = i == end ? hi - i : 1.0;
    if (first != end) {
      if (forward && i == end && u1 <= base) continue;
      if (!forward && i == first && u0 >= 1.0 - base) continue;
    }
    if (wrote) --index;  // the shared vertex is written once, by the segment that starts there
    if (!VessaBulgeSegmentSample(vessa_eval::SegmentOf(array, i), u0, u1, offset + i, d, forward, points, positions,
                                 capacity, index, stop)) {
      return false;
    }
    wrote = true;
  }
  return true;
}

}  // namespace

bool VessaPathSample(const VessaPath& path, double a, double b, double d, bool forward, VessaPoint* points,
                     VessaParam* positions, int capacity, int& index, VessaParam& stop) {
  stop = VessaParam{forward ? a : b, static_cast<int>(std::trunc(forward ? a : b))};
  if (!UsableChordTolerance(d) || !UsableArrays(points, capacity, index)) return false;
  struct Outline {
    const VessaVertexArray* array;
    int offset;
  };
  std::vector<Outline> outlines;
  vessa_eval::ForEachOutline(&path, [&](const VessaVertexArray& array, int offset) {
    outlines.push_back(Outline{&array, offset});
    return false;
  });
  const double base = g_vessaBaseTolerance;
  const bool emptyWindow = b - a <= base;
  const int count = static_cast<int>(outlines.size());
  bool done = true;
  for (int step = 0; step < count && done; ++step) {
    const Outline& ol = outlines[forward ? step : count - 1 - step];
    const VessaVertexArray& array = *ol.array;
    if (array.count <= 0) continue;
    const double span = array.count - 1.0;
    if (b < ol.offset - base || a > ol.offset + span + base) continue;
    const double lo = std::fmax(a - ol.offset, 0.0), hi = std::fmin(b - ol.offset, span);
    if (array.count == 1) {
      Writer out{points, positions, capacity, index, stop};
      done = out.Put(vessa_eval::VertexOf(array, 0), ol.offset + lo, ol.offset);
      continue;
    }
    // An outline the window only touches at its first or last vertex adds nothing: that point
    // is the neighbouring outline's (each outline starts at the last vertex of the one before).
    if (hi - lo <= base && !emptyWindow) continue;
    done = SampleOutline(array, ol.offset, lo, std::fmax(lo, hi), d, forward, points, positions, capacity, index, stop);
  }
  return done;
}
