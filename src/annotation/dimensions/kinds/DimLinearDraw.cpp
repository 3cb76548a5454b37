// A linear dimension on the device: the display lists of the dimension line (with its leader) and
// the extension lines in their pens and linetypes, the definition points, the arrowheads in the
// dimension line's colour, and the arrowhead report of the exchange export.
#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/element/CadElement.h"

using namespace annotation;

namespace {

// The palette the dimension's colour indices resolve in: the context's, else the current one.
const ColourRef* PaletteOf(const CCadDC& dc) {
  if (dc.m_pPalette) return dc.m_pPalette->Entries().data();
  if (const ColourRef* current = GetCurrentPalette()) return current;
  return DefaultPalette().data();
}

}  // namespace

void CDimLinearData::BuildLines(CCadDC& dc, const CCadElement& element) {
  geo.length = DimDistance(geo.x1, geo.x2);
  if (!dimLineList) dimLineList = std::make_unique<CLinePattern>();
  if (!extLineList) extLineList = std::make_unique<CLinePattern>();
  const LinearDimStyleValues values = StyleValues();

  const DimPen pen = GetDimLinePen(dc, element);
  // Dashes are laid at the element's pattern scale; extension lines share the dimension line's.
  const double scale = pen.linetype ? element.GetLinetypeScale() * pen.linetype->scale * dc.m_dScalaTipiLinea /
                                          dc.m_dMmPerUnita * dc.m_dScalaSpessori
                                    : 1.0;
  dimLineList->RemoveAll();
  for (const DimSegment& s : LinearDimLineSegments(geo, values))
    dimLineList->AddLineWithLinetype(s.a, s.b, pen.linetype, scale, pen.colour);

  DimPen first, second;
  GetDimExtLinePens(dc, element, first, second);
  extLineList->RemoveAll();
  const auto extension = LinearDimExtensionSegments(geo, values);
  if (extension[0])
    extLineList->AddLineWithLinetype(extension[0]->a, extension[0]->b, first.linetype, scale, first.colour);
  if (extension[1])
    extLineList->AddLineWithLinetype(extension[1]->a, extension[1]->b, second.linetype, scale, second.colour);
}

void CDimLinearData::DrawLines(CCadDC& dc, const CCadElement& element) {
  const std::int32_t savedHighlight = dc.m_bEvidenzia;
  const std::int32_t savedWidth = dc.m_nSpessoreForzato;
  if (element.IsSelected()) dc.m_bEvidenzia = 1;
  dc.m_crColoreFisso = dc.GetElementColour(element);

  // The style's lineweights apply only where the caller forces no width of its own.
  if (savedWidth == -1 && style->extLineLineweight >= 0)
    dc.m_nSpessoreForzato = dc.LineweightToPixels(style->extLineLineweight);
  if (extLineList) extLineList->Draw(dc, &element);
  DrawDimDefPoint(dc, geo.p0);
  DrawDimDefPoint(dc, geo.p1);

  dc.m_nSpessoreForzato = -1;
  dc.SetPenForElement(element);
  if (savedWidth == -1 && style->dimLineLineweight >= 0)
    dc.m_nSpessoreForzato = dc.LineweightToPixels(style->dimLineLineweight);
  if (dimLineList) dimLineList->Draw(dc, &element);

  const DimPen pen = GetDimLinePen(dc, element);
  const ColourRef fill = ResolvePaletteColour(PaletteOf(dc), pen.colour, dc.m_bSfondoScuro != 0);
  const double size = double(style->overallScale) * double(style->arrowSize);
  for (const auto& arrow : LinearDimArrowheads(geo, StyleValues())) {
    if (arrow) DrawArrowhead(dc, arrow->kind, size, arrow->tip, arrow->angle, fill);
  }
  dc.m_nSpessoreForzato = savedWidth;
  dc.m_bEvidenzia = savedHighlight;
}

void CDimLinearData::GetArrowheads(DimArrowheadReport& first, DimArrowheadReport& second) const {
  DimArrowheadReport* reports[2] = {&first, &second};
  const double size = double(style->overallScale) * double(style->arrowSize);
  const auto arrows = LinearDimArrowheads(geo, StyleValues());
  for (int i = 0; i < 2; ++i) {
    *reports[i] = DimArrowheadReport{};
    reports[i]->size = size;
    if (!arrows[i]) continue;
    reports[i]->kind = arrows[i]->kind;
    reports[i]->tip = arrows[i]->tip;
    reports[i]->angle = arrows[i]->angle;
  }
}
