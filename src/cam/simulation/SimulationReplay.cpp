// The replay: the grid set up from the job's own cell counts and carved again, point after point,
// by the tool that carved each range of points; a cell never shows below the job's carved
// height, so the last step and every step before agree with the bytes.
#include "cam/simulation/SimulationReplay.h"

#include <algorithm>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/Triangolo3D.h"

namespace cam {

namespace {

// Shows a finished job at any of its steps by carving a second grid up to the step's point and
// combining it with the stored heights. The constructor sets up that grid and goes to step 0, and
// each later step either carves on from the points already done or starts again from the full
// block. The result is kept as the shown heights, which the height lookup and the triangle surface
// both read, so they follow the last step chosen.
CRettangolo BlockOf(const SimulationJobData& job) {
  CRettangolo r;
  r.Set(job.left, job.bottom, job.right, job.top);
  return r;
}

void AddTriangle(CArrayOggetti3D& out, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D* t = out.AggiungiNuovo();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
  t->Invalida();
}

// The quad a b c d (counter-clockwise seen from outside) as two triangles.
void AddQuad(CArrayOggetti3D& out, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, const CPunto3D& d) {
  // Both triangles share the diagonal a to c and keep the quad's turning direction, so they face
  // the same way.
  AddTriangle(out, a, b, c);
  AddTriangle(out, a, c, d);
}

}  // namespace

SimulationReplay::SimulationReplay(SimulationJobData job, std::vector<SimulationTool> tools)
    : job_(std::move(job)), tools_(std::move(tools)) {
  // Reads the member, since the parameter has been moved from. Using the job's cell counts instead
  // of a density avoids a rounding that could give a grid of another size.
  grid_.SetupCells(BlockOf(job_), job_.topZ, job_.columns, job_.rows);
  GoToStep(0);
}

// At least 1, so the clamp in GoToStep has a valid range even for a job without step indices.
int SimulationReplay::StepCount() const { return std::max<int>(1, static_cast<int>(job_.stepIndices.size())); }

// Carves the points from carved_ up to count, the end not included. The search for the tool
// restarts at the first entry on each call and then only moves forward, which relies on the tools
// being in point order. With ranges 50 to 200 and 200 to 300, point 200 belongs to the second
// tool.
void SimulationReplay::CarveTo(int count) {
  std::size_t tool = 0;
  for (int i = carved_; i < count; ++i) {
    const SimulationJobData::Point& p = job_.points[static_cast<std::size_t>(i)];
    // Rapid moves remove no material.
    if (p.rapid == 1) continue;
    while (tool < tools_.size() && tools_[tool].endPoint <= i) ++tool;
    // Points before the range of the next tool, such as those of pre-drilling, have no tool and
    // are passed over.
    if (tool >= tools_.size() || tools_[tool].firstPoint > i || !tools_[tool].shape) continue;
    // The tool is set again only when it changes, because the grid builds its profile anew on the
    // first carve after SetTool.
    if (toolSet_ != static_cast<int>(tool)) {
      grid_.SetTool(*tools_[tool].shape, tools_[tool].diameter, tools_[tool].flat);
      toolSet_ = static_cast<int>(tool);
    }
    grid_.CarveAt(p.x, p.y, p.z);
  }
  carved_ = std::max(carved_, count);
}

void SimulationReplay::GoToStep(int step) {
  step = std::clamp(step, 0, StepCount() - 1);
  step_ = step;
  const int points = static_cast<int>(job_.points.size());
  // A job with a single step counts as being at its start, so it shows the uncarved block and not
  // the finished one.
  const bool last = step == StepCount() - 1 && step > 0;
  int count = 0;
  if (last) {
    count = points;
  } else if (step > 0) {
    // The step index names a point that is itself included, hence the + 1: index 3 means 4 points,
    // 0 to 3.
    count = std::min(points, job_.stepIndices[static_cast<std::size_t>(step)] + 1);
  }
  pointsShown_ = count;
  // The last step takes the stored heights without carving. The grid and carved_ stay as they
  // were, so a later step back can still build on them.
  if (last) {
    shown_ = job_.heights;
    return;
  }
  // Carving only lowers cells, so going back means starting from a full block and carving the
  // points again.
  if (count < carved_) {
    grid_.SetupCells(BlockOf(job_), job_.topZ, job_.columns, job_.rows);
    carved_ = 0;  // the tool set stays: setting the cells up keeps it
  }
  CarveTo(count);
  const std::vector<float>& carved = grid_.Heights();
  shown_.resize(job_.heights.size());
  // Taking the higher value keeps a cell from dropping below its final height. If the grid could
  // not be set up, the stored height is used alone.
  for (std::size_t i = 0; i < shown_.size(); ++i)
    shown_[i] = i < carved.size() ? std::max(carved[i], job_.heights[i]) : job_.heights[i];
}

bool SimulationReplay::HeightAt(double x, double y, float& z) const {
  // Written as negated comparisons so that a NaN edge is refused too, before the cell sizes are
  // divided out.
  if (job_.columns <= 0 || job_.rows <= 0 || !(job_.right > job_.left) || !(job_.top > job_.bottom)) return false;
  if (x < job_.left || x > job_.right || y < job_.bottom || y > job_.top) return false;
  const double cw = (job_.right - job_.left) / job_.columns;
  const double ch = (job_.top - job_.bottom) / job_.rows;
  // A point on the right edge would fall one past the end: for 0 to 100 in 50 columns, x = 100
  // gives 50 and is held at 49. The row is limited the same way.
  const int c = std::min(job_.columns - 1, static_cast<int>(std::floor((x - job_.left) / cw)));
  const int r = std::min(job_.rows - 1, static_cast<int>(std::floor((y - job_.bottom) / ch)));
  const std::size_t at =
      static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(job_.columns);
  if (at >= shown_.size()) return false;
  z = shown_[at];
  return true;
}

void SimulationReplay::BuildSurface(int maxSide, CArrayOggetti3D& out, CArrayOggetti3D& cut) const {
  out.RemoveAll();
  cut.RemoveAll();
  if (job_.columns <= 0 || job_.rows <= 0 || shown_.empty() || maxSide < 1) return;
  // Each quad covers span x span cells; its height is the lowest of them.
  const int span = std::max(1, (std::max(job_.columns, job_.rows) + maxSide - 1) / maxSide);
  // Rounded up so a partial quad covers the remaining cells: 1001 columns with maxSide 300 give a
  // span of 4 and 251 quads, the last one a single cell wide.
  const int qc = (job_.columns + span - 1) / span;
  const int qr = (job_.rows + span - 1) / span;
  // Starts at the top of the block, and the loop below lowers each quad to its lowest cell, so a
  // narrow cut stays visible at a coarse span.
  std::vector<float> z(static_cast<std::size_t>(qc) * static_cast<std::size_t>(qr), static_cast<float>(job_.topZ));
  for (int r = 0; r < job_.rows; ++r)
    for (int c = 0; c < job_.columns; ++c) {
      float& q =
          z[static_cast<std::size_t>(c / span) + static_cast<std::size_t>(r / span) * static_cast<std::size_t>(qc)];
      q = std::min(
          q,
          shown_[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(job_.columns)]);
    }
  const double w = (job_.right - job_.left) / job_.columns * span;
  const double h = (job_.top - job_.bottom) / job_.rows * span;
  // Limited to the block's edge because the last quad may be partial: 251 quads of 4 cells would
  // reach 1004 where the block ends at 1001.
  const auto x = [&](int c) { return std::min(job_.right, job_.left + c * w); };
  const auto y = [&](int r) { return std::min(job_.top, job_.bottom + r * h); };
  const auto at = [&](int c, int r) {
    return static_cast<double>(
        z[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(qc)]);
  };
  // An upper bound: a quad adds at most its top and two walls, which is 6 triangles, and the
  // bottom adds 2.
  out.Reserve(static_cast<std::size_t>(qc) * qr * 6 + static_cast<std::size_t>(qc + qr) * 8 + 2);
  for (int r = 0; r < qr; ++r)
    for (int c = 0; c < qc; ++c) {
      const double top = at(c, r);
      // The flat top of the quad, then the walls down to the lower neighbours on the right and above.
      AddQuad(top < job_.topZ ? cut : out, {x(c), y(r), top}, {x(c + 1), y(r), top}, {x(c + 1), y(r + 1), top},
              {x(c), y(r + 1), top});
      // Looking only right and above handles each shared edge once. Equal heights need no wall.
      if (c + 1 < qc && at(c + 1, r) != top) {
        const double n = at(c + 1, r);
        AddQuad(cut, {x(c + 1), y(r), std::min(top, n)}, {x(c + 1), y(r + 1), std::min(top, n)},
                {x(c + 1), y(r + 1), std::max(top, n)}, {x(c + 1), y(r), std::max(top, n)});
      }
      if (r + 1 < qr && at(c, r + 1) != top) {
        const double n = at(c, r + 1);
        AddQuad(cut, {x(c), y(r + 1), std::min(top, n)}, {x(c + 1), y(r + 1), std::min(top, n)},
                {x(c + 1), y(r + 1), std::max(top, n)}, {x(c), y(r + 1), std::max(top, n)});
      }
    }
  // The four sides of the block and its bottom at Z 0.
  for (int c = 0; c < qc; ++c) {
    // The outer sides rise to the height of the quad beside them, not to the block's top, so they
    // meet the carved surface along the edge.
    AddQuad(out, {x(c), y(0), 0}, {x(c + 1), y(0), 0}, {x(c + 1), y(0), at(c, 0)}, {x(c), y(0), at(c, 0)});
    AddQuad(out, {x(c + 1), y(qr), 0}, {x(c), y(qr), 0}, {x(c), y(qr), at(c, qr - 1)},
            {x(c + 1), y(qr), at(c, qr - 1)});
  }
  for (int r = 0; r < qr; ++r) {
    AddQuad(out, {x(0), y(r + 1), 0}, {x(0), y(r), 0}, {x(0), y(r), at(0, r)}, {x(0), y(r + 1), at(0, r)});
    AddQuad(out, {x(qc), y(r), 0}, {x(qc), y(r + 1), 0}, {x(qc), y(r + 1), at(qc - 1, r)},
            {x(qc), y(r), at(qc - 1, r)});
  }
  // The corners run the other way round than on the top quads, so the bottom faces downwards.
  AddQuad(out, {x(0), y(0), 0}, {x(0), y(qr), 0}, {x(qc), y(qr), 0}, {x(qc), y(0), 0});
}

}  // namespace cam
