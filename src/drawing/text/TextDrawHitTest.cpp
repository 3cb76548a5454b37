// Hit test of texts: does the text's ink come within a tolerance square? The text is judged as it
// would be drawn at a resolution tied to the tolerance: too small to read there, by its frame or
// curve; otherwise by its glyph outlines.
#include <algorithm>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/Tessellate.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/Records.h"

namespace {

// The pixel height under which the hit test sees a text as its frame, as the screen would.
constexpr double kHitTestSmallestText = 8.0;
// The longest side of the test image, pixels.
constexpr double kHitTestMaxPixels = 400.0;

bool SegmentTouchesBox(VessaPoint a, VessaPoint b, double x0, double y0, double x1, double y1) {
  // Liang-Barsky clipping of a-b against the box.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
      if (t0 > t1) return false;
    }
  }
  return true;
}

int WindingNumber(const std::vector<VessaPoint>& ring, double x, double y) {
  int w = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const VessaPoint& a = ring[i];
    const VessaPoint& b = ring[i + 1];
    const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    if (a.y <= y) {
      if (b.y > y && cross > 0) ++w;
    } else if (b.y <= y && cross < 0) {
      --w;
    }
  }
  return w;
}

bool CurveTouchesBox(const VessaCurve* curve, double x0, double y0, double x1, double y1, double tolerance) {
  if (!curve) return false;
  VessaCurvePtr path = TessellateCurve(curve, tolerance);
  if (!path || path->kind != kVessaPath) return false;
  const VessaVertexArray& main = VessaCurvePath(path.get())->main;
  for (int i = 0; i + 1 < main.count; ++i) {
    const VessaPoint a{main.vertices[3 * i], main.vertices[3 * i + 1]};
    const VessaPoint b{main.vertices[3 * i + 3], main.vertices[3 * i + 4]};
    if (SegmentTouchesBox(a, b, x0, y0, x1, y1)) return true;
  }
  return false;
}

}  // namespace

bool CCadElement::HitTestText(double x, double y, double tolerance) {
  CTextData* t = GetTextData();
  if (!t || !curve || !(tolerance >= 0)) return false;
  const double x0 = x - tolerance, x1 = x + tolerance, y0 = y - tolerance, y1 = y + tolerance;
  const CRettangolo box = GetExtents();
  const double L = std::max(box.Width(), box.Height());
  double pixelsPerUnit = kHitTestMaxPixels;
  if (L > 0)
    pixelsPerUnit = (tolerance > 0 ? std::min(L / tolerance * 10.0, kHitTestMaxPixels) : kHitTestMaxPixels) / L;
  const double fine = 0.5 / pixelsPerUnit;  // half a pixel of the test image
  if (t->style.height * pixelsPerUnit < kHitTestSmallestText) return CurveTouchesBox(curve.get(), x0, y0, x1, y1, fine);
  const TextRings rings = TextInkRings(*this, fine);
  int winding = 0;
  for (const auto& ring : rings) {
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
      if (SegmentTouchesBox(ring[i], ring[i + 1], x0, y0, x1, y1)) return true;
    winding += WindingNumber(ring, x, y);
  }
  return winding != 0;
}
