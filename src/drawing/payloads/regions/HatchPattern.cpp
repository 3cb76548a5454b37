// The drawing's reading of hatch patterns: which patterns need the region's clip, and the hatch
// face of annotation's library behind a style table.
#include "drawing/payloads/regions/HatchPattern.h"

bool CTratteggio::NeedsClip() const {
  if (backgroundFill || !tiles.empty()) return true;
  for (const CLineaTratteggio& line : lines)
    if (!line.linetype.symbols.empty()) return true;
  return false;
}

const IHatchLibrary* AsHatchLibrary(const IStyleTable* table) { return dynamic_cast<const IHatchLibrary*>(table); }
