// The height grid: its cells over the block, the tool's radial profile sampled once per tool
// from the profile drawing, and the carving of one tool position.
#include "cam/simulation/HeightGrid.h"

#include <algorithm>
#include <cmath>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementIntersect.h"

// Keeps the material left in a block as one float height per cell and lowers the cells that a tool
// passes over. Setup or SetupCells lays the cells out at the top height, SetTool takes the tool's
// shape, and each CarveAt cuts one tool position; GetHeight and Write give the result out. The
// tool's profile is a table built on demand: SetTool empties it and the next CarveAt fills it,
// using the cell width for its step. Cells and tool must therefore both be set before carving, and
// CarveAt does nothing until they are.
CHeightGrid::CHeightGrid() = default;
CHeightGrid::~CHeightGrid() = default;

int CHeightGrid::Setup(const CRettangolo& block, double topZ, double cellsPerUnit) {
  SetupCells(block, topZ, 0, 0);  // no cells until they are known to fit
  // Cell counts round to the nearest whole number: a width of 10.2 at one cell per unit gives 10
  // columns.
  const double w = std::floor(block.Width() * cellsPerUnit + 0.5);
  const double h = std::floor(block.Height() * cellsPerUnit + 0.5);
  if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(topZ)) return 0;
  // A block too small for a single cell counts as success with an empty grid, unlike the 0
  // returned for a grid that is too large or not finite.
  if (w <= 0 || h <= 0) return 1;
  // The product is compared as doubles before the casts, so huge counts are refused here instead
  // of overflowing an int.
  if (w * h > static_cast<double>(kMaxSimulationCells)) return 0;
  return SetupCells(block, topZ, static_cast<int>(w), static_cast<int>(h));
}

int CHeightGrid::SetupCells(const CRettangolo& block, double topZ, int columns, int rows) {
  heights_.clear();
  heights_.shrink_to_fit();
  // Everything is reset before the checks, so each early return leaves an empty grid, for which
  // GetHeight returns false and CarveAt returns at once.
  columns_ = rows_ = 0;
  cellW_ = cellH_ = 0;
  block_ = block;
  topZ_ = topZ;
  if (columns < 0 || rows < 0 || !std::isfinite(topZ)) return 0;
  if (static_cast<long long>(columns) * rows > kMaxSimulationCells) return 0;
  if (columns == 0 || rows == 0) return 1;
  if (!(block.Width() > 0) || !(block.Height() > 0) || !std::isfinite(block.Width()) || !std::isfinite(block.Height()))
    return 0;  // cells over no width could not be found again from a position
  columns_ = columns;
  rows_ = rows;
  heights_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), static_cast<float>(topZ));
  // The cell size comes from the final count, not from the requested density, so the cells cover
  // the block exactly: 10.2 over 10 columns gives 1.02.
  cellW_ = block.Width() / columns_;
  cellH_ = block.Height() / rows_;
  return 1;
}

double CHeightGrid::CellWidth() const { return cellW_; }

void CHeightGrid::SetTool(const CCadElement& shape, double diameter, bool flat) {
  shape_ = std::make_unique<CCadElement>(0);
  shape_->Copy(shape);
  toolDiameter_ = diameter;
  flat_ = flat;
  ++toolsSet_;
  // An empty profile is the sign for CarveAt to sample the new shape; leaving the old one would
  // carve with the previous tool.
  profile_.clear();
  sampleStep_ = 0;
}

void CHeightGrid::BuildToolProfile() {
  profile_.clear();
  if (!shape_ || !(toolDiameter_ > 0) || !(cellW_ > 0)) return;
  const double above = kToolProfileAbove * toolDiameter_;
  // Five samples per cell width of the diameter, spread over the radius, make a step of a tenth of
  // a cell: diameter 6 and cell 0.5 give 60 samples and a step of 0.05, unless the cap is lower.
  // The cap is applied before the cast so that the int cannot overflow.
  int n = static_cast<int>(std::min(5.0 * toolDiameter_ / cellW_, static_cast<double>(kMaxToolProfileSamples)));
  n = std::max(n, 1);
  sampleStep_ = toolDiameter_ / 2 / n;
  // The loop runs to n inclusive, so that the rim at exactly the radius has its own sample.
  for (int i = 0; i <= n; ++i) {
    const double x = i * sampleStep_;
    CCadElement probe(0);
    // Where the probe line meets nothing, the sample keeps this height above the tip. The shape is
    // read with its axis at x = 0, and of several crossings the lowest one counts, as that is the
    // surface that cuts.
    double lowest = above;
    if (SetLine(probe, CPunto2D{x, -1.0}, CPunto2D{x, above}, kTypeLine)) {
      CPointList points;
      Intersect(*shape_, probe, points, false);
      for (int k = 0; k < points.GetSize(); ++k) lowest = std::min(lowest, points.GetAt(k)->y);
    }
    profile_.push_back(static_cast<float>(lowest));
  }
}

double CHeightGrid::ProfileAt(double r) const {
  if (profile_.empty() || !(sampleStep_ > 0)) return kToolProfileAbove * toolDiameter_;
  // Rounding down picks the sample at or just inside r: with a step of 0.05, r = 0.12 reads sample
  // 2, taken at 0.10.
  const double i = std::floor(r / sampleStep_);
  if (i >= static_cast<double>(profile_.size())) return kToolProfileAbove * toolDiameter_;
  return profile_[static_cast<std::size_t>(i)];
}

void CHeightGrid::CarveAt(double x, double y, double z) {
  if (heights_.empty() || !shape_) return;
  const double radius = toolDiameter_ / 2;
  if (x < block_.left - radius || x > block_.right + radius || y < block_.bottom - radius || y > block_.top + radius)
    return;
  if (profile_.empty()) BuildToolProfile();
  // Still empty after building means that the diameter or the cell width is not above 0.
  if (profile_.empty()) return;
  // The ranges are the square around the tool, clipped to the grid, so a tool hanging over the
  // edge stays within the array.
  const int c0 = std::max(0, static_cast<int>(std::floor((x - radius - block_.left) / cellW_)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((x + radius - block_.left) / cellW_)));
  const int r0 = std::max(0, static_cast<int>(std::floor((y - radius - block_.bottom) / cellH_)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((y + radius - block_.bottom) / cellH_)));
  for (int r = r0; r <= r1; ++r) {
    const double cy = block_.bottom + (r + 0.5) * cellH_;
    for (int c = c0; c <= c1; ++c) {
      const double cx = block_.left + (c + 0.5) * cellW_;
      const double d = std::hypot(cx - x, cy - y);
      // This cuts the square down to the tool's circle, measured at cell centres.
      if (d > radius) continue;
      float& h =
          heights_[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_)];
      // Heights only ever fall, so passing the same place again changes nothing. With z = -2 and a
      // profile height of 0.5 a cell at 0 drops to -1.5, and a later cut at -1 leaves it there.
      h = std::min(h, static_cast<float>(z + ProfileAt(d)));
    }
  }
}

bool CHeightGrid::GetHeight(int column, int row, float& value) const {
  // Outside the grid value is left untouched, so the caller must check the result first.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  value =
      heights_[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)];
  return true;
}

void CHeightGrid::Write(CFile& f) const {
  WriteByteString(f, "v1.00");
  WriteInt32(f, columns_);
  WriteInt32(f, rows_);
  WriteDouble(f, topZ_);
  WriteDouble(f, block_.left);
  WriteDouble(f, block_.right);
  WriteDouble(f, block_.bottom);
  WriteDouble(f, block_.top);
  // Heights follow row by row from the bottom edge, columns running fastest. Their number is not
  // written separately: it is columns times rows from the header.
  for (float h : heights_) WriteFloat(f, h);
}
