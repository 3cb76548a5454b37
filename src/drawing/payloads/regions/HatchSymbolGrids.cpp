// The symbols of a hatch pattern: the grids' symbols on a skewed lattice anchored at the grid
// origin, and the symbols a line family's linetype places along each of the family's lines. Both
// walk a lattice over the region's extents; each point inside the region gets its symbol, which
// the symbol library (annotation) stamps through the hatch stamp hooks. Every walk is capped.
#include <algorithm>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/HatchPattern.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "kernel/Tolerance.h"

namespace {

// A scaled row or column spacing below one unit is drawn one unit apart.
constexpr double kMinGridSpacing = 1.0;
// Hatch lines closer than this are drawn this far apart; symbols along a line likewise.
constexpr double kMinLineSpacing = 0.1;
// Lattice points visited for one grid or one placement: a spacing far below the region's size
// stops here.
constexpr long kMaxGridPoints = 200000;
// Lattice indexes are kept within this, so a huge region cannot overflow a row or column number.
constexpr double kMaxLatticeIndex = 1e12;

// Points origin + i * (rowStep * normal + shift * dir) + j * columnStep * dir.
struct Lattice {
  VessaPoint origin;
  VessaPoint dir, normal;  // unit vectors along the rows and across them
  double rowStep = 1, columnStep = 1, shift = 0;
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

long LatticeIndex(double t) { return static_cast<long>(std::clamp(t, -kMaxLatticeIndex, kMaxLatticeIndex)); }

// Calls stamp(p) for every lattice point that can fall in box, at most kMaxGridPoints of them.
template <typename Stamp>
void WalkLattice(const CRettangolo& box, const Lattice& g, Stamp stamp) {
  double rowLo = 0, rowHi = 0;
  CornerRange(box, g.origin, g.normal, rowLo, rowHi);  // in units of the normal
  const long firstRow = LatticeIndex(std::floor(rowLo / g.rowStep));
  const long lastRow = LatticeIndex(std::ceil(rowHi / g.rowStep));
  long visited = 0;
  for (long i = firstRow; i <= lastRow && visited < kMaxGridPoints; ++i) {
    const double across = static_cast<double>(i) * g.rowStep, along = static_cast<double>(i) * g.shift;
    const VessaPoint rowStart{g.origin.x + across * g.normal.x + along * g.dir.x,
                              g.origin.y + across * g.normal.y + along * g.dir.y};
    double lo = 0, hi = 0;
    CornerRange(box, rowStart, g.dir, lo, hi);
    const long first = LatticeIndex(std::floor(lo / g.columnStep)), last = LatticeIndex(std::ceil(hi / g.columnStep));
    for (long j = first; j <= last && visited < kMaxGridPoints; ++j, ++visited)
      stamp(VessaPoint{rowStart.x + static_cast<double>(j) * g.columnStep * g.dir.x,
                       rowStart.y + static_cast<double>(j) * g.columnStep * g.dir.y});
  }
}

VessaPoint Turned(const VessaPoint& p, double cosine, double sine) {
  return {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
}

}  // namespace

int StampRegionSymbolGrids(CCadElement& region, RenderContext& context, const IHatchLibrary& library, int patternIndex,
                           const CTratteggio& pattern, double cosine, double sine) {
  const CRegionData* r = region.GetRegionData();
  if (!r) return 0;
  // Sizes follow the pattern's and the region's hatch scales only, not the element's linetype
  // scale nor the view's pattern scale: a symbol keeps its size in the drawing.
  const double s = pattern.scale * r->hatchScale;
  if (!std::isfinite(s) || std::fabs(s) < tolerance::kZeroLength) return 0;
  const double turn = r->hatchAngle + pattern.angle;
  const double drawTurn = std::atan2(sine, cosine);
  const CRettangolo box = region.GetExtents();
  int stamped = 0;
  for (const CElementoTratteggio& tile : pattern.tiles) {
    Lattice g;
    g.rowStep = std::max(std::fabs(s * tile.rowSpacing), kMinGridSpacing);
    g.columnStep = std::max(std::fabs(s * tile.columnSpacing), kMinGridSpacing);
    const double a = turn + tile.angle;
    g.dir = {std::cos(a), std::sin(a)};
    g.normal = {-g.dir.y, g.dir.x};
    g.origin = Turned({s * tile.originX, s * tile.originY}, std::cos(turn), std::sin(turn));
    g.shift = std::tan(tile.slant) * g.rowStep;
    WalkLattice(box, g, [&](const VessaPoint& p) {
      if (!region.IsInsideRegion(p)) return;
      if (StampHatchSymbol(context, library, patternIndex, tile.block, Turned(p, cosine, sine), s * tile.symbolScale,
                           turn + tile.symbolRotation + drawTurn))
        ++stamped;
    });
  }
  return stamped;
}

int StampRegionLineSymbols(CCadElement& region, RenderContext& context, const IHatchLibrary& library, int patternIndex,
                           const CTratteggio& pattern, double cosine, double sine) {
  const CRegionData* r = region.GetRegionData();
  if (!r) return 0;
  const double turn = r->hatchAngle + pattern.angle;
  const double drawTurn = std::atan2(sine, cosine);
  const CRettangolo box = region.GetExtents();
  int stamped = 0;
  for (std::size_t f = 0; f < pattern.lines.size(); ++f) {
    const CLineaTratteggio& line = pattern.lines[f];
    if (line.linetype.symbols.empty()) continue;
    // The scale, lines and origin of GenerateHatchLines, so the symbols sit on the drawn lines.
    const double s = region.GetLinetypeScale() * line.linetype.scale * r->hatchScale * pattern.scale *
                     RegionHatchContextScale(context.regionFill);
    if (!std::isfinite(s) || std::fabs(s) < tolerance::kZeroLength) continue;
    const double a = turn + line.angle;
    Lattice g;
    g.dir = {std::cos(a), std::sin(a)};
    // A negative spacing steps to the other side: the lattice then runs along the other normal,
    // each step still shifted forward by the stagger.
    const double side = line.spacing < 0 ? -1.0 : 1.0;
    g.normal = {-side * g.dir.y, side * g.dir.x};
    g.rowStep = std::max(std::fabs(s * line.spacing), kMinLineSpacing);
    g.shift = s * line.stagger;
    const VessaPoint lineOrigin = Turned({s * line.originX, s * line.originY}, std::cos(turn), std::sin(turn));
    for (const CSimboloTratteggio& placement : line.linetype.symbols) {
      const double start = s * placement.offset;
      g.origin = {lineOrigin.x + start * g.dir.x, lineOrigin.y + start * g.dir.y};
      g.columnStep = std::max(std::fabs(s * placement.spacing), kMinLineSpacing);
      const double rotation = placement.angle + (placement.relativeAngle ? a : 0.0) + drawTurn;
      WalkLattice(box, g, [&](const VessaPoint& p) {
        if (!region.IsInsideRegion(p)) return;
        if (StampHatchLineSymbol(context, library, patternIndex, static_cast<int>(f), placement.symbol,
                                 Turned(p, cosine, sine), s * placement.scale, rotation))
          ++stamped;
      });
    }
  }
  return stamped;
}
