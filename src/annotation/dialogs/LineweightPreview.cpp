// The lineweight preview: one line element through a render context at scale 1, y upward.
#include "annotation/dialogs/LineweightPreview.h"

#include "annotation/render/CadDC.h"
#include "annotation/styles/lines/Lineweights.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"

namespace annotation {
namespace {

constexpr double kPreviewLineweightScale = 5.0;

}  // namespace

void DrawLineweightPreview(const CDialSpessoriLinea& table, int value, platform::Canvas& canvas, int width,
                           int height) {
  CVessaCurves line;
  CCadElement* e = line.NewElement();
  e->SetLineCurve({0, double(height / 2)}, {double(width), double(height / 2)});
  e->SetCurve(e->DetachCurve(), kTypeLine);
  e->SetLineweight(static_cast<std::int16_t>(value));  // drawn in the override colour, black
  CScalaVideo mapping;
  mapping.scaleX = 1.0;
  mapping.scaleY = -1.0;
  mapping.originX = 0.0;
  mapping.originY = height;
  CCadDC dc;
  dc.m_pSpessori = &table;
  dc.m_dScalaTipiLinea = 1.0;
  dc.m_dScalaSpessori = kPreviewLineweightScale;
  dc.Begin(canvas, mapping, 0);
  line.DrawAll(dc);
  dc.End();
}

}  // namespace annotation
