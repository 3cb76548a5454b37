// Symbol thumbnails: white square, the symbol's elements through a render context mapped about
// the symbol's origin, and the red origin cross drawn the way the system's line drawing leaves
// out each line's last pixel.
#include "annotation/styles/symbols/SymbolThumbnail.h"

#include <algorithm>

#include "annotation/render/CadDC.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/Tolerance.h"
#include "platform/canvas/Canvas.h"

using namespace annotation;

namespace {

constexpr double kCrossBefore = 4;  // cross arm before the origin pixel
constexpr double kCrossAfter = 5;   // and after it (the end pixel is not drawn)
constexpr platform::Rgba kThumbnailBackground{255, 255, 255, 255};
constexpr platform::Rgba kOriginCross{255, 0, 0, 255};

// Half side of the smallest square centred on the origin that holds the symbol's extents.
double HalfSide(CSagoma& symbol) {
  const CRettangolo e = symbol.Curves().GetExtents(false);
  return std::max({e.top, e.right, -e.left, -e.bottom, 0.0});
}

}  // namespace

bool annotation::DrawSymbolThumbnail(const CSagoma& symbol, platform::Canvas& canvas, int cx, int cy, int margin) {
  canvas.SetPen(platform::Pen::None());
  canvas.SetBrush(platform::Brush::Solid(kThumbnailBackground));
  canvas.Rectangle({0, 0, double(cx + 1), double(cy + 1)});
  CSagoma drawn(symbol);  // extents and drawing need a container of their own
  const double h = HalfSide(drawn);
  const double room = double(cx - 2 * margin);
  if (!(h > tolerance::kZeroLength) || !(room > 0)) return false;
  const double s = room / (2 * h);
  CScalaVideo mapping;
  mapping.scaleX = s;
  mapping.scaleY = -s;
  const int gx = cx / 2, gy = cy / 2;  // the origin's pixel
  mapping.originX = -gx / s;
  mapping.originY = gy / s;
  CCadDC dc;
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  if (dc.Begin() != 1) return false;
  drawn.Curves().DrawAll(dc);
  dc.End();
  const double px = gx, py = gy;
  canvas.SetPen(platform::Pen::Solid(kOriginCross));
  canvas.MoveTo({px, py - kCrossBefore});
  canvas.LineTo({px, py + kCrossAfter});
  canvas.MoveTo({px - kCrossBefore, py});
  canvas.LineTo({px + kCrossAfter, py});
  return true;
}
