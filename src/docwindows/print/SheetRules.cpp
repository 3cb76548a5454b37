// The print options sheet's arithmetic (see SheetRules.h).
#include "docwindows/print/SheetRules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "docwindows/print/RasterFileTypes.h"
#include "docwindows/print/RasterOutput.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace print {

// Does the sheet's sums on plain values and the print area: reading a DPI text, fitting the area
// to a page and sizing its raster. StoredDpi reads leading digits only, so "300 dpi" gives 300 and
// text without them counts as 0.
int StoredDpi(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  long value = 0;
  // Stopping once the value reaches 100000 keeps a long run of digits from overflowing before the
  // cap at 32767.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000)
    value = value * 10 + (text[i++] - '0');
  if (value < kLowestDpiKept) return kLowestDpi;
  return static_cast<int>(std::min(value, 32767L));
}

bool ScaleToFullPage(CPrintAreaData& area, double pageWidth, double pageHeight) {
  if (!(pageWidth > 0) || !(pageHeight > 0)) return false;
  const double old = area.scale;
  const double sx = area.ScaleLength(area.width) / pageWidth * area.unitsFactor;
  const double sy = area.ScaleLength(area.height) / pageHeight * area.unitsFactor;
  // The larger ratio is taken so that both sides fit the page.
  const double scale = std::max(sx, sy);
  if (!(scale > 0) || !std::isfinite(scale)) return false;
  area.scale = scale;
  // Width times scale stays constant: 400 at scale 100 becomes 200 at scale 200.
  area.width *= old / scale;
  area.height *= old / scale;
  return true;
}

RasterSize ComputeRasterSize(const CPrintAreaData& area) {
  RasterSize r;
  int w = 0, h = 0, mx = 0, my = 0;
  area.GetPixelSizes(w, h, mx, my);
  // Must stay the same sum as in CalcRasterMapping, or the size reported would differ from the
  // raster rendered.
  r.width = w + 2 * mx;
  r.height = h + 2 * my;
  r.bitsPerPixel = CRasterFileTypes::BitsPerPixel(area.rasterColours);
  r.bytes = RasterBytes(r.width, r.height, area.rasterColours);
  return r;
}

}  // namespace print
