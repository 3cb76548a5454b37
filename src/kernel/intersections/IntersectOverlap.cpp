// Common stretches of two pieces of one carrier (collinear lines, arcs of one circle): the window
// ends of each piece that lie inside the other, classified as the end of a common stretch (-2) or
// a point where the pieces only touch end to end (-1).
#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/intersections/IntersectPrim.h"

namespace {

bool SamePoint(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) <= g_vessaWorkingTolerance && std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

// One piece on its carrier: point at a parameter, and the parameter of a point of the carrier
// inside the piece's window (false when outside it by more than the working tolerance).
struct LinePiece {
  VessaLine line;
  double start, end;
  void PointAt(double t, VessaPoint& out) const {
    out = VessaPoint{line.x0 + t * (line.x1 - line.x0), line.y0 + t * (line.y1 - line.y0)};
  }
  bool Inside(const VessaPoint& p, double& t) const {
    const VessaPoint a{line.x0, line.y0}, b{line.x1, line.y1};
    const double len = VessaPointDistance(a, b);
    if (!(len > 0.0)) return false;
    t = VessaPointProjectOnLine(a, b, p, nullptr);
    const double g = g_vessaWorkingTolerance / len;
    if (t < start - g || t > end + g) return false;
    t = std::clamp(t, start, end);
    return true;
  }
};

struct ArcPiece {
  VessaArcGeom arc;
  double start, end;
  void PointAt(double t, VessaPoint& out) const { VessaArcPointWholeCircle(arc, t, out); }
  bool Inside(const VessaPoint& p, double& t) const {
    VessaPoint e;
    PointAt(start, e);
    if (SamePoint(p, e)) return t = start, true;
    PointAt(end, e);
    if (SamePoint(p, e)) return t = end, true;
    double u;
    if (!VessaArcProjectWholeCircle(arc, p, u, nullptr)) return false;
    for (double cand : {u, u + 2.0, u - 2.0}) {  // a window may run through the circle's start
      if (cand >= start && cand <= end) return t = cand, true;
    }
    return false;
  }
};

struct Candidate {
  double t1, t2;
  VessaPoint point;
  bool end1, end2;  // the point is an end of the first / second window
};

// Shared by both carrier kinds. A point that is an end of both windows touches end to end (-1)
// unless the stretch beside it, towards the next result inside the first window, is common.
template <class Piece>
int Overlap(const Piece& p1, const Piece& p2, bool bothWhole, double* params1, double* params2, VessaPoint* points,
            int* codes) {
  Candidate cand[4];
  int n = 0;
  auto add = [&](const Candidate& c) {
    for (int i = 0; i < n; ++i) {
      // The two ends of a full circle are one point but two results.
      if (SamePoint(cand[i].point, c.point) && std::fabs(cand[i].t1 - c.t1) < 1.0) {
        if (c.end1) cand[i].t1 = c.t1, cand[i].end1 = true;
        if (c.end2) cand[i].t2 = c.t2, cand[i].end2 = true;
        return;
      }
    }
    cand[n++] = c;
  };
  for (double t : {p1.start, p1.end}) {
    Candidate c{t, 0.0, {}, true, false};
    p1.PointAt(t, c.point);
    if (p2.Inside(c.point, c.t2)) add(c);
  }
  for (double t : {p2.start, p2.end}) {
    Candidate c{0.0, t, {}, false, true};
    p2.PointAt(t, c.point);
    if (p1.Inside(c.point, c.t1)) add(c);
  }
  for (int i = 1; i < n; ++i) {  // at most four: insertion sort by the first parameter
    for (int j = i; j > 0 && cand[j].t1 < cand[j - 1].t1; --j) std::swap(cand[j], cand[j - 1]);
  }
  int out = 0;
  for (int i = 0; i < n && out < 2; ++i) {
    int code = -2;
    if (!bothWhole && cand[i].end1 && cand[i].end2) {
      const bool atStart = std::fabs(cand[i].t1 - p1.start) <= std::fabs(cand[i].t1 - p1.end);
      const double next = atStart ? (i + 1 < n ? cand[i + 1].t1 : p1.end) : (i > 0 ? cand[i - 1].t1 : p1.start);
      VessaPoint mid;
      double ignored;
      p1.PointAt((cand[i].t1 + next) / 2.0, mid);
      const bool common = std::fabs(next - cand[i].t1) > 0.0 && p2.Inside(mid, ignored);
      if (!common) code = -1;
    }
    params1[out] = cand[i].t1;
    params2[out] = cand[i].t2;
    points[out] = cand[i].point;
    codes[out] = code;
    ++out;
  }
  return VessaOverlapKeep(params1, params2, points, codes, out);
}

}  // namespace

int VessaLineLineOverlap(const VessaLine& line1, double start1, double end1, const VessaLine& line2, double start2,
                         double end2, double* params1, double* params2, VessaPoint* points, int* codes) {
  const LinePiece p1{line1, std::fmin(start1, end1), std::fmax(start1, end1)};
  const LinePiece p2{line2, std::fmin(start2, end2), std::fmax(start2, end2)};
  return Overlap(p1, p2, false, params1, params2, points, codes);
}

int VessaArcArcOverlap(const VessaArcGeom& arc1, double start1, double end1, const VessaArcGeom& arc2, double start2,
                       double end2, double* params1, double* params2, VessaPoint* points, int* codes) {
  const double base = g_vessaBaseTolerance;
  const ArcPiece p1{arc1, std::fmin(start1, end1), std::fmax(start1, end1)};
  const ArcPiece p2{arc2, std::fmin(start2, end2), std::fmax(start2, end2)};
  const bool whole = p1.end - p1.start >= 2.0 - base && p2.end - p2.start >= 2.0 - base;
  return Overlap(p1, p2, whole, params1, params2, points, codes);
}

int VessaOverlapKeep(double* params1, double* params2, VessaPoint* points, int* codes, int n) {
  const double base = g_vessaBaseTolerance;
  auto same = [base](double a, double b) {
    const double d = std::fabs(a - b);
    return d <= base || std::fabs(d - 2.0) <= base;
  };
  int out = 0;
  for (int i = 0; i < n; ++i) {
    bool drop = false;
    if (codes[i] == -1) {
      for (int j = 0; j < out && !drop; ++j) drop = same(params1[i], params1[j]) && same(params2[i], params2[j]);
    }
    if (drop) continue;
    params1[out] = params1[i];
    params2[out] = params2[i];
    points[out] = points[i];
    codes[out] = codes[i];
    ++out;
  }
  return out;
}
