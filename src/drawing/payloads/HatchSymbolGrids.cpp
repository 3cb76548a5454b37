// The symbol grids of a hatch pattern: a skewed lattice of rows anchored at the grid origin,
// walked over the region's extents; each point inside the region gets the symbol, which the
// symbol library (annotation) stamps through StampHatchSymbol. Every walk is capped.
#include <algorithm>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/payloads/HatchPattern.h"
#include "drawing/payloads/RegionData.h"
#include "drawing/payloads/RegionFill.h"

namespace {

// A scaled row or column spacing below one unit is drawn one unit apart.
constexpr double kMinGridSpacing = 1.0;
// Lattice points visited for one grid: a spacing far below the region's size stops here.
constexpr long kMaxGridPoints = 200000;
constexpr double kZero = 1e-7;

struct Lattice {
  VessaPoint origin, row, column;  // origin, step between rows, step along a row
};

// The lattice index range [lo, hi] whose points can fall in the box, along one step with the
// other step's contribution bounded by the caller.
void CornerRange(const CRettangolo& box, const VessaPoint& o, const VessaPoint& axis, double& lo, double& hi) {
  const double len2 = axis.x * axis.x + axis.y * axis.y;
  lo = 1e300, hi = -1e300;
  for (double x : {box.left, box.right})
    for (double y : {box.bottom, box.top}) {
      const double t = ((x - o.x) * axis.x + (y - o.y) * axis.y) / len2;
      lo = std::min(lo, t), hi = std::max(hi, t);
    }
}

}  // namespace

int StampRegionSymbolGrids(CCadElement& region, RenderContext& context, const IHatchLibrary& library, int patternIndex,
                           const CTratteggio& pattern, double cosine, double sine) {
  const CRegionData* r = region.GetRegionData();
  if (!r) return 0;
  // Sizes follow the pattern's and the region's hatch scales only, not the element's linetype
  // scale nor the view's pattern scale: a symbol keeps its size in the drawing.
  const double s = pattern.scale * r->hatchScale;
  if (!std::isfinite(s) || std::fabs(s) < kZero) return 0;
  const double turn = r->hatchAngle + pattern.angle;
  const double drawTurn = std::atan2(sine, cosine);
  const CRettangolo box = region.GetExtents();
  int stamped = 0;
  for (const CElementoTratteggio& tile : pattern.tiles) {
    const double rowStep = std::max(std::fabs(s * tile.rowSpacing), kMinGridSpacing);
    const double columnStep = std::max(std::fabs(s * tile.columnSpacing), kMinGridSpacing);
    const double a = turn + tile.angle;
    const VessaPoint dir{std::cos(a), std::sin(a)}, normal{-dir.y, dir.x};
    const double ct = std::cos(turn), st = std::sin(turn);
    Lattice g;
    g.origin = {s * (tile.originX * ct - tile.originY * st), s * (tile.originX * st + tile.originY * ct)};
    const double skew = std::tan(tile.slant) * rowStep;
    g.row = {rowStep * normal.x + skew * dir.x, rowStep * normal.y + skew * dir.y};
    g.column = {columnStep * dir.x, columnStep * dir.y};
    double rowLo = 0, rowHi = 0;
    CornerRange(box, g.origin, normal, rowLo, rowHi);  // in units of the normal: rows are rowStep apart
    const long firstRow = static_cast<long>(std::floor(rowLo / rowStep)), lastRow = static_cast<long>(std::ceil(rowHi / rowStep));
    long visited = 0;
    for (long i = firstRow; i <= lastRow && visited < kMaxGridPoints; ++i) {
      const VessaPoint rowStart{g.origin.x + i * g.row.x, g.origin.y + i * g.row.y};
      double lo = 0, hi = 0;
      CornerRange(box, rowStart, dir, lo, hi);
      const long first = static_cast<long>(std::floor(lo / columnStep)), last = static_cast<long>(std::ceil(hi / columnStep));
      for (long j = first; j <= last && visited < kMaxGridPoints; ++j, ++visited) {
        const VessaPoint p{rowStart.x + j * g.column.x, rowStart.y + j * g.column.y};
        if (!region.IsInsideRegion(p)) continue;
        const VessaPoint at{p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
        if (StampHatchSymbol(context, library, patternIndex, tile.block, at, s * tile.symbolScale,
                             turn + tile.symbolRotation + drawTurn))
          ++stamped;
      }
    }
  }
  return stamped;
}
