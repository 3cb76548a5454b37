// The geometry of one printed page of a print area: which tile of the grid it is, its world
// rectangle, the device rectangle and mapping, the assembly markers, the clip, the rotation and
// the world rectangle elements are culled against. Plain maths; the page drawing applies it.
#pragma once
#include <optional>
#include <vector>

#include "docwindows/print/PrintTiling.h"
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"

struct CPrintAreaData;

namespace print {

// Device pixels per millimetre at one dot per inch.
inline constexpr double kPixelsPerMmAtOneDpi = 0.03937007874015748;
// The visible world rectangle is the page grown by this percentage on each side.
inline constexpr double kVisibleGrowthPercent = 5.0;
// Palette colour of "Force line color to Black".
inline constexpr int kForceBlackColour = 7;

// trunc(mm * dpi * 0.03937007874015748 + 0.5), kept within int.
int MmToPixels(double mm, double dpi);

// The printer's printable page as the tiling reads it.
struct PrinterPage {
  double width = 100, height = 100;  // mm
  int landscape = 1;
  double dpiX = 600, dpiY = 600;  // LOGPIXELSX, LOGPIXELSY
};

// The grid of the area over pages of that printer (the area's overlaps, continuous sheet,
// centring and margins).
CPrintTiling MakePrintTiling(const CPrintAreaData& area, const PrinterPage& page);

struct PageGeometry {
  int column = 0, row = 0;  // row 0 is the bottom row of the area
  CRettangolo areaRect;     // world
  CRettangolo pageRect;     // world
  PixelRect deviceRect;     // (0, 0) to the page in device pixels
  CScalaVideo mapping;      // the page rectangle onto the device rectangle
  bool rotated = false;
  // The render context's turn of the device (pixel rows grow downwards, so turning the pixels by
  // the area's own rotation is what brings the area upright on paper).
  double rotationAngle = 0;
  double rotationCentreX = 0, rotationCentreY = 0;  // device pixels
  PixelRect clip;                                   // device pixels
  CRettangolo visible;                              // world, elements outside are skipped
  int colourOverride = -1;                          // palette index, -1 none
  bool markers = false;                             // markers are drawn on this page
  CScalaVideo markerMapping;
  CPointList markerPoints;      // world
  double markerHalfLength = 0;  // world
};

// The geometry of page pageNumber (1-based) of a job of pageCount pages. Columns run left to right;
// rows from the top down when the area's first tile is at the top left, else from the bottom up.
PageGeometry ComputePageGeometry(const CPrintAreaData& area, const CPrintTiling& tiling, const PrinterPage& page,
                                 int pageNumber, int pageCount);

// The bounding box of r turned by angle (radians) about (cx, cy).
CRettangolo RotatedBounds(const CRettangolo& r, double cx, double cy, double angle);

}  // namespace print
