// World rectangles and the world-to-pixel mapping of views, pages and off-screen pictures.
#include "drawing/values/Rettangolo.h"

#include <algorithm>
#include <cmath>

#include "drawing/document/records/MioMemFile.h"

// Keeps world rectangles, whose larger y is the top, and maps world points to pixels by (world -
// origin) * scale on each axis. ZoomToRect works out the origins and scales from a pixel and a
// world rectangle, and the WorldToScreen functions apply them. A scale may be negative, as on a
// device whose rows count downward, so rectangle conversions sort the rows again. Set orders the
// edges; the tests and combinations take them as ordered.
CRettangolo& CRettangolo::Set(double x1, double y1, double x2, double y2) {
  left = std::min(x1, x2);
  right = std::max(x1, x2);
  top = std::max(y1, y2);
  bottom = std::min(y1, y2);
  return *this;
}

CRettangolo& CRettangolo::SetFromPoints(const CPunto2D& p1, const CPunto2D& p2) { return Set(p1.x, p1.y, p2.x, p2.y); }

CPunto2D CRettangolo::GetCenter() const {
  CPunto2D c;
  c.x = (left + right) / 2;
  c.y = (top + bottom) / 2;
  return c;
}

bool CRettangolo::IsEmpty() const { return std::fabs(Width()) < 0.00001 && std::fabs(Height()) < 0.00001; }

// Looks at position, not size: a point at (5, 5) is empty but not zero.
bool CRettangolo::IsZero() const {
  return std::fabs(left) < 0.00001 && std::fabs(top) < 0.00001 && std::fabs(right) < 0.00001 &&
         std::fabs(bottom) < 0.00001;
}

bool CRettangolo::Contains(double x, double y) const {
  return left - 0.001 < x && x < right + 0.001 && bottom - 0.001 < y && y < top + 0.001;
}

bool CRettangolo::ContainsRect(const CRettangolo& r) const {
  return Contains(r.left, r.bottom) && Contains(r.right, r.top);
}

bool CRettangolo::Overlaps(const CRettangolo& r) const {
  const double l = std::max(r.left, left), rt = std::min(r.right, right);
  const double t = std::min(r.top, top), b = std::max(r.bottom, bottom);
  // Touching edges overlap, and so does a gap below 0.0001: right 5 against left 5.00005 gives
  // -0.00005.
  return rt - l > -0.0001 && t - b > -0.0001;
}

int CRettangolo::SetIntersection(const CRettangolo& a, const CRettangolo& b) {
  const double l = std::max(a.left, b.left), r = std::min(a.right, b.right);
  const double t = std::min(a.top, b.top), bt = std::max(a.bottom, b.bottom);
  // Assigned only after all four are known, so a or b may be this rectangle.
  left = l;
  right = r;
  top = t;
  bottom = bt;
  if (r - l > -0.0001 && t - bt > -0.0001) return 1;
  SetEmpty();
  return 0;
}

void CRettangolo::SetUnion(const CRettangolo& a, const CRettangolo& b) {
  const double l = std::min(a.left, b.left), r = std::max(a.right, b.right);
  const double t = std::max(a.top, b.top), bt = std::min(a.bottom, b.bottom);
  left = l;
  right = r;
  top = t;
  bottom = bt;
}

void CRettangolo::Inflate(double dx, double dy) {
  left -= dx;
  right += dx;
  top += dy;
  bottom -= dy;
}

// p counts for each side: 10 on a width of 200 adds 20 left and right, 240 in all.
void CRettangolo::InflatePercent(double p) { Inflate(Width() * p * 0.01, Height() * p * 0.01); }

void CRettangolo::Offset(double dx, double dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

int CRettangolo::Write(CFile& f) const {
  WriteDouble(f, left);
  WriteDouble(f, right);
  WriteDouble(f, bottom);
  WriteDouble(f, top);
  return 1;
}

int CRettangolo::Read(CFile& f) {
  double l, r, b, t;
  // Read into locals first, so data that ends early leaves the rectangle unchanged.
  if (!ReadDouble(f, l) || !ReadDouble(f, r) || !ReadDouble(f, b) || !ReadDouble(f, t)) return 0;
  left = l;
  right = r;
  bottom = b;
  top = t;
  return 1;
}

namespace {

// Truncation toward zero into an int. Deep zooms put far points beyond any int, where a plain
// conversion is undefined; such points are clamped well outside every device instead.
int TruncateToPixel(double v) {
  constexpr double kLimit = 1.0e9;
  // std::clamp would pass NaN on, since each comparison with it is false.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

int CScalaVideo::WorldToScreenX(double x) const { return TruncateToPixel((x - originX) * scaleX + 0.49999); }
int CScalaVideo::WorldToScreenY(double y) const { return TruncateToPixel((y - originY) * scaleY + 0.49999); }

int CScalaVideo::WorldToScreenLength(double length) const {
  // The half follows the sign of the scale, as truncation goes toward zero: length 2.6 at scale -1
  // becomes -3.0999, then -3.
  return TruncateToPixel(length * scaleX + (scaleX >= 0 ? 0.4999 : -0.4999));
}

int CScalaVideo::WorldToScreenLengthY(double length) const {
  return TruncateToPixel(length * scaleY + (scaleY >= 0 ? 0.4999 : -0.4999));
}

PixelRect CScalaVideo::WorldToScreenRect(const CRettangolo& r) const {
  const int y1 = WorldToScreenY(r.bottom), y2 = WorldToScreenY(r.top);
  return PixelRect{WorldToScreenX(r.left), std::min(y1, y2), WorldToScreenX(r.right), std::max(y1, y2)};
}

CRettangolo CScalaVideo::ScreenToWorldRect(const PixelRect& pixels) const {
  CRettangolo r;
  r.Set(ScreenToWorldX(pixels.left), ScreenToWorldY(pixels.bottom), ScreenToWorldX(pixels.right),
        ScreenToWorldY(pixels.top));
  return r;
}

void CScalaVideo::ZoomToRect(const PixelRect& pixels, CRettangolo world, int uniform, int offsetRows) {
  if (world.Width() == 0.0 && world.Height() == 0.0) return;
  if (world.Width() == 0.0) {
    const double h = world.Height();
    world.left -= h / 2;
    world.right += h / 2;
  }
  if (world.Height() == 0.0) {
    const double w = world.Width();
    world.bottom -= w / 2;
    world.top += w / 2;
  }
  double sx = (pixels.right - pixels.left) / world.Width();
  double sy = (pixels.top - pixels.bottom) / world.Height();
  if (uniform) {
    // A device of no width or height (a minimised window) has no scale to keep both axes at:
    // dividing by it would leave infinite origins, so the mapping stays as it was.
    if (std::min(std::fabs(sx), std::fabs(sy)) < 0.00000001) return;
    // The smaller scale serves both axes so that the whole world rectangle fits. 800 by 600 pixels
    // on a 100 by 100 world, rows counting down, give 8 and -6: sx becomes 6 and m is 16.67, which
    // leaves 100 pixels free on either side.
    if (std::fabs(sx) > std::fabs(sy)) {
      sx = std::copysign(std::fabs(sy), sx);
      const double m = (std::fabs((pixels.right - pixels.left) / sx) - std::fabs(world.Width())) / 2;
      originX = world.left - pixels.left / sx - m;
      // offsetRows shifts the picture by that many pixel rows: world bottom lands on pixels.bottom
      // + offsetRows.
      originY = world.bottom - pixels.bottom / sy - offsetRows / sy;
    } else {
      sy = std::copysign(std::fabs(sx), sy);
      const double v = (std::fabs((pixels.top - pixels.bottom) / sy) - std::fabs(world.Height())) / 2;
      originX = world.left - pixels.left / sx;
      originY = world.bottom - pixels.bottom / sy - v;
    }
  } else {
    // An axis without pixels borrows the other's scale, y with a minus so that larger y still
    // means a smaller row.
    if (std::fabs(sx) < 0.00000001) sx = std::fabs(sy);
    if (std::fabs(sy) < 0.00000001) sy = -std::fabs(sx);
    if (sx == 0.0 || sy == 0.0) return;  // both sizes zero: nothing to map onto
    originX = world.left - pixels.left / sx;
    originY = world.bottom - pixels.bottom / sy;
  }
  scaleX = sx;
  scaleY = sy;
}
