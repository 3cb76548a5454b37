// The drawing viewer's zoom, fit and measure arithmetic; see ViewerMath.h.
#include "wingui/viewer/ViewerMath.h"

#include <cmath>
#include <cstdio>

namespace viewer {
namespace {

// Truncation toward zero, as the canvas sizes and scroll positions are whole pixels.
int Trunc(double value) { return static_cast<int>(value); }

std::string Format(const char* format, double a, const char* unitA, double b, const char* unitB) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, a, unitA, b, unitB);
  return buffer;
}

const char* UnitName(bool inches) { return inches ? "in" : "mm"; }
double InUnit(double millimetres, bool inches) { return inches ? millimetres * kMillimetresToInches : millimetres; }

}  // namespace

ZoomPlan PlanZoom(const ZoomRequest& r) {
  ZoomPlan plan;
  const app::ScrollSize next{Trunc(r.canvas.cx * r.factor), Trunc(r.canvas.cy * r.factor)};
  // Smaller than the window first: a zoom-out never leaves a canvas that does not fill the view.
  if (next.cx < r.window.cx || next.cy < r.window.cy) {
    plan.action = ZoomAction::kFit;
    return plan;
  }
  if (next.cx >= kCanvasLimit || next.cy >= kCanvasLimit) return plan;
  plan.action = ZoomAction::kResize;
  plan.canvas = next;
  plan.scroll = ZoomScroll(r);
  return plan;
}

app::ScrollPoint ZoomScroll(const ZoomRequest& r) {
  if (r.anchor == ZoomAnchor::kCursor) {
    // The canvas point under the cursor stays under it.
    return {Trunc((r.scroll.x + r.cursor.x) * r.factor) - r.cursor.x,
            Trunc((r.scroll.y + r.cursor.y) * r.factor) - r.cursor.y};
  }
  // The window's half-size picks the point, the client's half-size places it: the two differ
  // by the frame, which the old placement kept.
  return {Trunc((r.scroll.x + r.window.cx / 2) * r.factor) - r.client.cx / 2,
          Trunc((r.scroll.y + r.window.cy / 2) * r.factor) - r.client.cy / 2};
}

app::ScrollSize FitCanvas(app::ScrollSize window, bool readoutBandShown) {
  app::ScrollSize canvas{window.cx - kFitBorder, window.cy - kFitBorder};
  if (readoutBandShown) canvas.cy -= kReadoutBand;
  return canvas;
}

int MappingMargin(bool readoutBandShown) { return readoutBandShown ? kReadoutMargin : 0; }

double WheelFactor(int delta) { return delta > 0 ? kZoomInFactor : kWheelZoomOutFactor; }

WorldPoint MeasureEnd(WorldPoint start, WorldPoint pointer, bool ortho) {
  if (!ortho) return pointer;
  if (std::fabs(pointer.y - start.y) >= std::fabs(pointer.x - start.x)) {
    pointer.x = start.x;
  } else {
    pointer.y = start.y;
  }
  return pointer;
}

std::string MeasureText(WorldPoint start, WorldPoint end, bool inches) {
  const double dx = InUnit(end.x - start.x, inches);
  const double dy = InUnit(end.y - start.y, inches);
  const char* unit = UnitName(inches);
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "dx = %.2f %s, dy = %.2f %s, d = %.2f %s, alpha = %.2f\u00b0", dx, unit, dy,
                unit, std::sqrt(dx * dx + dy * dy), unit, std::atan2(dy, dx) * kDegreesPerRadian);
  return buffer;
}

std::string CoordinateText(WorldPoint pointer, WorldPoint origin, bool inches) {
  const char* unit = UnitName(inches);
  return Format("x = %.2f %s, y = %.2f %s", InUnit(pointer.x - origin.x, inches), unit,
                InUnit(pointer.y - origin.y, inches), unit);
}

void MeasureTool::Click(WorldPoint world) {
  if (measuring_) {
    measuring_ = false;
    return;
  }
  measuring_ = true;
  start_ = end_ = world;
}

void MeasureTool::Move(WorldPoint world, bool ortho, bool inches) {
  if (!measuring_) return;
  end_ = MeasureEnd(start_, world, ortho);
  text_ = MeasureText(start_, end_, inches);
}

}  // namespace viewer
