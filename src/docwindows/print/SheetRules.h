// The print options sheet's rules that are plain arithmetic: the DPI typed or chosen, "Scale to
// full page", and the raster size a page shows.
#pragma once
#include <string>

struct CPrintAreaData;

namespace print {

// The lowest DPI a raster keeps; below kLowestDpiKept it becomes kLowestDpi.
inline constexpr int kLowestDpi = 72;
inline constexpr int kLowestDpiKept = 73;

// The number at the start of the text (0 without one), then the lowest-DPI rule.
int StoredDpi(const std::string& text);

// "Scale to full page" for a printable page of pageWidth x pageHeight mm: the new scale
// denominator is the larger of width * N / pageWidth and height * N / pageHeight; the paper size
// shrinks by N_old / N_new so the same drawing region is covered. False (nothing changed) for a
// page without size.
bool ScaleToFullPage(CPrintAreaData& area, double pageWidth, double pageHeight);

struct RasterSize {
  int width = 0, height = 0;  // with the margins
  int bitsPerPixel = 24;
  double bytes = 0;
};
RasterSize ComputeRasterSize(const CPrintAreaData& area);

}  // namespace print
