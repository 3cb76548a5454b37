// Stamping a hatch pattern's grid symbol at one lattice point of a region: a copy of the symbol's
// elements scaled and turned about the symbol's origin, moved to the point and drawn through the
// region's render context, so the region's clip and colour rules apply to it as to its lines.
#include <cmath>

#include "annotation/styles/HatchPatterns.h"
#include "drawing/element/RenderContext.h"

bool StampHatchGridSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int grid,
                          const VessaPoint& at, double factor, double rotation) {
  const auto* hatches = dynamic_cast<const CLibreriaTratteggi*>(&library);
  if (!hatches || !std::isfinite(factor) || !std::isfinite(rotation)) return false;
  const HatchStyle* style = hatches->GetAt(pattern);
  if (!style || grid < 0 || grid >= static_cast<int>(style->symbols.size())) return false;
  const CSagoma& symbol = style->symbols[static_cast<std::size_t>(grid)].symbol;
  if (symbol.GetName().empty()) return false;
  CSagoma placed(symbol);
  CPunto2D origin;
  placed.Curves().ScaleAll(origin, factor);
  placed.Curves().RotateAll(origin, rotation);
  placed.Curves().TranslateAll(at.x, at.y);
  placed.Curves().DrawAll(context);
  return true;
}
