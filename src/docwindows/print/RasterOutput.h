// Raster file output of a print area: the bitmap of the area at its DPI with white margins, in the
// area's colour mode, written through the platform's image writers with the DPI recorded.
#pragma once
#include <optional>
#include <string>

#include "docwindows/print/PageGeometry.h"
#include "docwindows/print/PagePrinter.h"
#include "platform/images/Image.h"

class QWidget;

namespace print {

// CalcRasterMapping: the raster size (area plus two margins, pixels) and the area's mapping into
// it, with the clip (none for a full-drawing area or without clipping) and the rotation about the
// bitmap centre. The colour override comes from the area ("Force line color to Black") each time.
struct RasterGeometry {
  int width = 0, height = 0;  // the whole raster, pixels
  PageGeometry page;          // mapping, clip, rotation and culling of the area
};
RasterGeometry CalcRasterMapping(const CPrintAreaData& area);

// The bytes of a raster of that size and colour mode (1, 8, 8 or 24 bits a pixel).
double RasterBytes(int width, int height, int colourMode);
// "%i x %i pixels\n%.0lf bytes" (Kbytes from 9999 bytes, Mbytes from 9999999).
std::string RasterSizeText(int width, int height, double bytes);

// The rendered raster in the area's colour mode; nothing when the picture cannot be made.
std::optional<platform::Image> RenderRasterImage(CCadDC& dc, const PrintSource& source);

// PrintToRasterFile: asks for the file (the area's stored name first), renders and saves it with
// the area's DPI. Messages for a raster too large and a file not written. True when written.
bool PrintToRasterFile(QWidget* parent, CCadDC& dc, const PrintSource& source);
// The same without the file dialog: writes to fileName; false (and *error) on failure.
bool WriteRasterFile(CCadDC& dc, const PrintSource& source, const std::string& fileName, std::string* error);

}  // namespace print
