// Sampling of tool moves: straight moves along their 3-D length, paths segment by segment (arcs
// by chord tolerance for the simulator, by length for carving), and the carving loops.
#include "cam/moves/MoveSampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cam/CamUnits.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/simulation/HeightGrid.h"
#include "cam/tools/Tool.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "kernel/evaluation/Evaluate.h"
#include "wing/geometry3d/ArrayPunti3D.h"

namespace cam {

// Points are spaced from the start, so the last gap is whatever remains: length 10 and step 4 give
// points at 0, 4 and 8, then the end at 10. The end is appended from its own coordinates, not
// computed from t.
void SampleStraight(CArrayPunti3D& out, double ax, double ay, double az, double bx, double by, double bz, double step,
                    unsigned char flag) {
  const double d = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay) + (bz - az) * (bz - az));
  // This test also keeps a move of zero length out of the division by d, and a step of zero or
  // less out of an endless loop.
  if (step > 0 && step <= d) {
    for (double s = 0; s < d; s += step) {
      const double t = s / d;
      out.AggiungiXYZ(ax + t * (bx - ax), ay + t * (by - ay), az + t * (bz - az), flag);
    }
  }
  out.AggiungiXYZ(bx, by, bz, flag);
}

}  // namespace cam

namespace movesampling {

struct Move {
  double startZ = 0, endZ = 0;
  int rapid = 0, link = 0;
};

bool ReadMove(CCadElement& e, Move& m) { return cam::GetMoveRecord(e, m.startZ, m.endZ, m.rapid, m.link) != 0; }

bool IsStraight(const CCadElement& e) { return e.GetType() == kTypeLine || e.GetType() == kTypePoint; }
bool HasPath(const CCadElement& e) { return !IsStraight(e) && VessaCurveGetPathVertexCount(e.GetCurve()) > 1; }

// Each segment of the path from its start: straight ones to sampleLine, arcs to sampleArc.
template <typename Line, typename Arc>
void ForEachSegment(const CCadElement& e, Line sampleLine, Arc sampleArc) {
  const VessaCurve* curve = e.GetCurve();
  const int segments = VessaCurveGetPathVertexCount(curve) - 1;
  VessaPoint from{0, 0};
  if (!const_cast<CCadElement&>(e).GetEndPoint(0, from)) return;
  for (int i = 0; i < segments; ++i) {
    bool arc = false;
    VessaPoint centre{0, 0}, end{0, 0};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 0;
    if (!VessaCurveGetPathSegment(curve, i, &arc, &centre, &end, &radius, &startAngle, &sweep, &orientation)) break;
    // An arc of radius zero goes to the line sampler, because the arc samplers divide by the
    // radius or by the arc length.
    if (arc && radius > 0) {
      sampleArc(centre, radius, startAngle, sweep, end);
    } else {
      sampleLine(from, end);
    }
    from = end;
  }
}

void StartPoint(const CCadElement& e, CArrayPunti3D& out, double z, unsigned char flag) {
  VessaPoint p{0, 0};
  if (const_cast<CCadElement&>(e).GetEndPoint(0, p)) out.AggiungiXYZ(p.x, p.y, z, flag);
}

}  // namespace movesampling

namespace cam {

using movesampling::Move;

int SampleMoveForSimulator(CCadElement& e, CArrayPunti3D& out, double workingStep, double rapidStep,
                           double chordTolerance) {
  Move m;
  if (!movesampling::ReadMove(e, m)) return 0;
  const double step = m.rapid ? rapidStep : workingStep;
  const unsigned char flag = m.rapid ? 1 : 0;
  if (movesampling::IsStraight(e)) {
    VessaPoint a{0, 0}, b{0, 0};
    if (e.GetEndPoint(0, a) && e.GetEndPoint(1, b))
      SampleStraight(out, a.x, a.y, m.startZ, b.x, b.y, m.endZ, step, flag);
    return 1;
  }
  if (!movesampling::HasPath(e)) return 1;
  const double z = m.startZ;
  // Needed because the arc sampler below starts at k = 1 and a straight segment shorter than the
  // step gives only its end; without it the path's first point could be missing.
  movesampling::StartPoint(e, out, z, flag);
  movesampling::ForEachSegment(
      e, [&](const VessaPoint& a, const VessaPoint& b) { SampleStraight(out, a.x, a.y, z, b.x, b.y, z, step, flag); },
      [&](const VessaPoint& c, double r, double a0, double sweep, const VessaPoint& end) {
        // Chords within the tolerance: each spans at most 2 acos(1 - tol / r).
        const double tol = std::clamp(chordTolerance, 1e-6 * r, r);
        // The clamp above keeps the cosine between 0 and 1 - 1e-6, so span is above zero and at
        // most pi. With r = 10 and tol = 0.1 span is about 0.283, and a half turn (3.1416 / 0.283
        // = 11.1) takes 12 chords.
        const double span = 2 * std::acos(1 - tol / r);
        const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / span)), 1, 100000);
        for (int k = 1; k < n; ++k) {
          const double a = a0 + sweep * k / n;
          out.AggiungiXYZ(c.x + r * std::cos(a), c.y + r * std::sin(a), z, flag);
        }
        out.AggiungiXYZ(end.x, end.y, z, flag);
      });
  return 1;
}

int SampleMove(CCadElement& e, CArrayPunti3D& out, double step) {
  Move m;
  if (!movesampling::ReadMove(e, m)) return 0;
  // Returning 1 marks a skipped move as handled; 0 is kept for a missing record. Lineweight
  // carries the pass marker written by FinishMove, 1 on the final pass.
  if (m.rapid || e.GetLineweight() != 1) return 1;
  if (movesampling::IsStraight(e)) {
    VessaPoint a{0, 0}, b{0, 0};
    if (e.GetEndPoint(0, a) && e.GetEndPoint(1, b)) SampleStraight(out, a.x, a.y, m.startZ, b.x, b.y, m.endZ, step, 0);
    return 1;
  }
  if (!movesampling::HasPath(e)) return 1;
  const double z = m.startZ;
  movesampling::StartPoint(e, out, z, 0);
  movesampling::ForEachSegment(
      e, [&](const VessaPoint& a, const VessaPoint& b) { SampleStraight(out, a.x, a.y, z, b.x, b.y, z, step, 0); },
      [&](const VessaPoint& c, double r, double a0, double sweep, const VessaPoint& end) {
        const double length = r * std::fabs(sweep);
        if (step > 0 && step <= length)
          for (double s = 0; s < length; s += step) {
            // The sign of sweep gives the direction while s runs over the positive length: for r =
            // 2 and sweep -pi, length is 6.28 and step 2 puts points at s = 0, 2, 4 and 6.
            const double a = a0 + sweep * (s / length);
            out.AggiungiXYZ(c.x + r * std::cos(a), c.y + r * std::sin(a), z, 0);
          }
        out.AggiungiXYZ(end.x, end.y, z, 0);
      });
  return 1;
}

int CarveMove(CCadElement& e, CHeightGrid& grid, const std::function<bool()>& cancelled) {
  Move m;
  if (!movesampling::ReadMove(e, m)) return 0;
  // Tested before the point branch, so vertical moves with pass marker 0 do not carve either.
  if (m.rapid || e.GetLineweight() == 0) return 1;
  if (e.GetType() == kTypePoint) {
    VessaPoint p{0, 0};
    // A vertical move from 10 to 4 carves once, at 4, instead of at each height on the way.
    if (e.GetEndPoint(0, p)) grid.CarveAt(p.x, p.y, std::min(m.startZ, m.endZ));
    return 1;
  }
  double step = grid.CellWidth();
  if (grid.FlatTool()) {
    const double r = grid.ToolDiameter() / 2;
    const double alpha = std::acos(r / (r + step));
    // A flat tool may take a longer step, which grows with its radius: cell width 1 and diameter 8
    // give cos alpha = 4 / 5, sin alpha = 0.6 and step 4 * 0.6 / 2 = 1.2. For diameter 2 the
    // result 0.43 is below the cell width, which is kept.
    step = std::max(step, r * std::sin(alpha) / 2);
  }
  CArrayPunti3D points;
  SampleMove(e, points, step);
  // The progress display is asked (and pumps its messages) every n / 50 + 1 points.
  const int every = points.GetSize() / 50 + 1;
  for (int i = 0; i < points.GetSize(); ++i) {
    // Cancelling leaves the grid carved up to this point. With 120 points every is 3, so cancelled
    // is asked 40 times.
    if (i % every == 0 && cancelled && cancelled()) return 0;
    const CPunto3D& p = *points.GetAt(i);
    if (p.z > grid.TopZ()) continue;
    grid.CarveAt(p.x, p.y, p.z);
  }
  return 1;
}

int SampleMovesForSimulator(CVessaCurves& moves, CArrayPunti3D& out, double workingStep, double rapidStep,
                            double chordTolerance) {
  for (int i = 0; i < moves.GetSize(); ++i) {
    CCadElement* e = moves.GetAt(i);
    if (!e || e->IsErased()) continue;
    if (!SampleMoveForSimulator(*e, out, workingStep, rapidStep, chordTolerance)) return 0;
  }
  return 1;
}

int CarveMaterialBlock(CVessaCurves& moves, CHeightGrid& grid, const CTool& tool, bool inch,
                       const std::function<bool()>& cancelled) {
  CVessaCurves shape;
  tool.DrawShape(shape);
  CCadElement* first = shape.GetSize() > 0 ? shape.GetAt(0) : nullptr;
  if (!first) return 1;
  double diameter = tool.diameter;
  if (inch) {
    // The tool's sizes are in millimetres; the profile and the diameter are scaled alike so that
    // both match an inch drawing.
    ScaleElement(*first, CPunto2D{0, 0}, cam::kInchesPerMillimetre);
    diameter *= cam::kInchesPerMillimetre;
  }
  grid.SetTool(*first, diameter, tool.type == kToolSlotDrill);
  for (int i = 0; i < moves.GetSize(); ++i) {
    CCadElement* e = moves.GetAt(i);
    if (!e || e->IsErased()) continue;
    if (!CarveMove(*e, grid, cancelled)) return 0;
  }
  return 1;
}

}  // namespace cam
