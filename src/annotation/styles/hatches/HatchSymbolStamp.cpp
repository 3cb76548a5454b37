// Stamping a hatch pattern's symbols at one point of a region: a grid's symbol at a lattice point,
// or the symbol a line family's linetype places along its lines. A copy of the symbol's elements
// is scaled and turned about the symbol's origin, moved to the point and drawn through the
// region's render context, so the region's clip and colour rules apply to it as to its lines.
#include <cmath>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/element/RenderContext.h"

using namespace annotation;

namespace {

const HatchStyle* PatternOf(const IHatchLibrary& library, int pattern) {
  const auto* hatches = dynamic_cast<const CLibreriaTratteggi*>(&library);
  return hatches ? hatches->GetAt(pattern) : nullptr;
}

bool DrawPlaced(RenderContext& context, const CSagoma& symbol, const VessaPoint& at, double factor, double rotation) {
  if (symbol.GetName().empty() || !std::isfinite(factor) || !std::isfinite(rotation)) return false;
  CSagoma placed(symbol);
  CPunto2D origin;
  placed.Curves().ScaleAll(origin, factor);
  placed.Curves().RotateAll(origin, rotation);
  placed.Curves().TranslateAll(at.x, at.y);
  placed.Curves().DrawAll(context);
  return true;
}

template <typename T>
const T* Item(const std::vector<T>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

bool annotation::StampHatchGridSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int grid,
                                      const VessaPoint& at, double factor, double rotation) {
  const HatchStyle* style = PatternOf(library, pattern);
  const HatchSymbolGrid* g = style ? Item(style->symbols, grid) : nullptr;
  return g && DrawPlaced(context, g->symbol, at, factor, rotation);
}

bool annotation::StampHatchLineSymbolOf(RenderContext& context, const IHatchLibrary& library, int pattern, int family,
                                        int placement, const VessaPoint& at, double factor, double rotation) {
  const HatchStyle* style = PatternOf(library, pattern);
  const HatchLineFamily* line = style ? Item(style->lines, family) : nullptr;
  const CSagomaTipoLinea* p = line ? Item(line->linetype.symbols, placement) : nullptr;
  return p && DrawPlaced(context, p->symbol, at, factor, rotation);
}
