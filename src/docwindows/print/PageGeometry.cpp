// Page geometry of a printout (see PageGeometry.h): tile position, world and device rectangles,
// markers in the overlap bands, clip, rotation and culling rectangle.
#include "docwindows/print/PageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/values/ModelTolerances.h"

namespace print {

// Rounds to the nearest pixel: 210 mm at 600 dpi is 4960.63, which gives 4961.
int MmToPixels(double mm, double dpi) {
  const double v = mm * dpi * kPixelsPerMmAtOneDpi + 0.5;
  // Written as a negated test so that NaN also ends as 0, along with zero and negative sizes.
  if (!(v > 0)) return 0;
  // Converting a double beyond the int range is undefined, so large values stop at the largest
  // int.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

CPrintTiling MakePrintTiling(const CPrintAreaData& area, const PrinterPage& page) {
  PrintTilingInput in;
  in.centreX = area.centre.x;
  in.centreY = area.centre.y;
  in.paperWidth = area.width;
  in.paperHeight = area.height;
  in.pageWidth = page.width;
  in.pageHeight = page.height;
  in.landscape = page.landscape;
  in.overlapX = area.overlapX;
  in.overlapY = area.overlapY;
  in.continuousSheet = area.fanfold != 0;
  in.centred = area.centred != 0;
  // The margins go in with their sign turned, as offsets of the grid rather than distances inside
  // the area.
  in.offsetX = -area.marginLeft;
  in.offsetY = -area.marginBottom;
  return CPrintTiling(in);
}

// All four corners are turned and their extremes taken, so the result is upright and can be larger
// than r: a 100 by 50 box turned a quarter about its centre gives 50 by 100.
CRettangolo RotatedBounds(const CRettangolo& r, double cx, double cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double xs[4] = {r.left, r.right, r.right, r.left}, ys[4] = {r.bottom, r.bottom, r.top, r.top};
  CRettangolo out;
  for (int i = 0; i < 4; ++i) {
    const double dx = xs[i] - cx, dy = ys[i] - cy;
    const double x = cx + dx * c - dy * s, y = cy + dx * s + dy * c;
    if (i == 0) {
      // The first corner sets all four edges, so the starting values of out cannot widen the box.
      out.left = out.right = x;
      out.bottom = out.top = y;
    } else {
      out.left = std::min(out.left, x);
      out.right = std::max(out.right, x);
      out.bottom = std::min(out.bottom, y);
      out.top = std::max(out.top, y);
    }
  }
  return out;
}

namespace {

CPunto2D Point(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

// Each page corner that is not an outer corner of the whole grid, set in by (mx, my) towards the
// page centre: the middle of the overlap band the neighbouring page shares.
void AddMarkers(PageGeometry& g, const CPrintTiling& t, double mx, double my) {
  // With two pages side by side, the left page gets its two right-hand markers and the right page
  // its two left-hand ones, so both sheets carry the same join.
  const CRettangolo& p = g.pageRect;
  const int lastCol = t.GetPagesX() - 1, lastRow = t.GetPagesY() - 1;
  if (g.column > 0 || g.row > 0) g.markerPoints.Add(Point(p.left + mx, p.bottom + my));
  if (g.column < lastCol || g.row > 0) g.markerPoints.Add(Point(p.right - mx, p.bottom + my));
  if (g.column > 0 || g.row < lastRow) g.markerPoints.Add(Point(p.left + mx, p.top - my));
  if (g.column < lastCol || g.row < lastRow) g.markerPoints.Add(Point(p.right - mx, p.top - my));
}

}  // namespace

PageGeometry ComputePageGeometry(const CPrintAreaData& area, const CPrintTiling& t, const PrinterPage& page,
                                 int pageNumber, int pageCount) {
  PageGeometry g;
  const int columns = std::max(1, t.GetPagesX()), rows = std::max(1, t.GetPagesY());
  const int i = std::max(0, pageNumber - 1);
  g.column = i % columns;
  // Row 0 is at the bottom, so top-down numbering is mirrored: in a grid of 3 columns and 2 rows
  // page 2 is column 1, row 1, and page 4 is column 0, row 0.
  g.row = area.firstTileTopLeft ? rows - 1 - i / columns : i / columns;
  const double cx = area.centre.x, cy = area.centre.y;
  const double halfW = area.ScaleLength(area.width / 2), halfH = area.ScaleLength(area.height / 2);
  g.areaRect.left = cx - halfW;
  g.areaRect.right = cx + halfW;
  g.areaRect.bottom = cy - halfH;
  g.areaRect.top = cy + halfH;
  // Sizes and steps of the tiling are paper lengths; ScaleLength brings them to world units before
  // they are added to the area's edges.
  g.pageRect.left = g.areaRect.left + area.ScaleLength(t.GetOffsetX()) + g.column * area.ScaleLength(t.GetStepX());
  g.pageRect.right = g.pageRect.left + area.ScaleLength(t.GetPageWidth());
  g.pageRect.bottom = g.areaRect.bottom + area.ScaleLength(t.GetOffsetY()) + g.row * area.ScaleLength(t.GetStepY());
  g.pageRect.top = g.pageRect.bottom + area.ScaleLength(t.GetPageHeight());
  g.deviceRect = PixelRect{0, 0, MmToPixels(t.GetPageWidth(), page.dpiX), MmToPixels(t.GetPageHeight(), page.dpiY)};
  g.mapping.ZoomToRect(g.deviceRect, g.pageRect, 0, 0);
  g.colourOverride = area.blackLines ? kForceBlackColour : -1;

  if (area.tileMarkers && pageCount > 1) {
    g.markers = true;
    // Copied before the rotation branch remaps the page, because DrawMarkers draws on the unturned
    // device.
    g.markerMapping = g.mapping;
    const double mx = area.ScaleLength(t.GetOverlapX() / 2), my = area.ScaleLength(t.GetOverlapY() / 2);
    g.markerHalfLength = std::max(mx, my);
    AddMarkers(g, t, mx, my);
  }

  g.clip = g.deviceRect;
  if (!area.printAll && area.clipToArea) {
    const PixelRect a = g.mapping.WorldToScreenRect(g.areaRect);
    // Each pair of edges is sorted with min and max, as world y grows upwards and device y
    // downwards and the mapped rectangle may come back inverted.
    g.clip.left = std::max(g.clip.left, std::min(a.left, a.right));
    g.clip.right = std::min(g.clip.right, std::max(a.left, a.right));
    g.clip.top = std::max(g.clip.top, std::min(a.top, a.bottom));
    g.clip.bottom = std::min(g.clip.bottom, std::max(a.top, a.bottom));
    // A page wholly outside the area would give crossed edges; the clip then shrinks to zero size
    // instead.
    if (g.clip.right < g.clip.left) g.clip.right = g.clip.left;
    if (g.clip.bottom < g.clip.top) g.clip.bottom = g.clip.top;
  }

  g.rotated = std::fabs(area.rotation) > kPrintRotationZero;
  if (!g.rotated) {
    g.visible = g.pageRect;
  } else {
    // The centre must be read while the mapping is still the unshifted one. The device rectangle
    // then moves by its whole pixels to bring the turning point to the origin: X = 2480.6 turns 0
    // to 4961 into -2480 to 2481.
    const double X = g.mapping.WorldToScreenX(cx), Y = g.mapping.WorldToScreenY(cy);
    PixelRect shifted = g.deviceRect;
    shifted.left -= static_cast<int>(X);
    shifted.right -= static_cast<int>(X);
    shifted.top -= static_cast<int>(Y);
    shifted.bottom -= static_cast<int>(Y);
    g.mapping.ZoomToRect(shifted, g.pageRect, 0, 0);
    g.rotationAngle = area.rotation;
    g.rotationCentreX = X;
    g.rotationCentreY = Y;
    // Elements are culled in unturned world coordinates, so the turned page needs its larger
    // bounding box or corner elements would be lost.
    g.visible = RotatedBounds(g.pageRect, cx, cy, area.rotation);
  }
  g.visible.InflatePercent(kVisibleGrowthPercent);
  return g;
}

}  // namespace print
