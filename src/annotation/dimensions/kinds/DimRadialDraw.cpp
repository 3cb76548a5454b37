// A radius or diameter dimension on the device: the display lists of the dimension line and of
// the centre mark in their pens and linetypes, the one arrowhead in the dimension line's colour,
// and the arrowhead report of the exchange export.
#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/frame/DimDrawSupport.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "drawing/element/CadElement.h"

using namespace annotation;

void CDimRadialData::BuildLines(CCadDC& dc, const CCadElement& element) {
  if (!dimLineList) dimLineList = std::make_unique<CLinePattern>();
  if (!centreMarkList) centreMarkList = std::make_unique<CLinePattern>();

  const DimPen pen = GetDimLinePen(dc, element);
  // The centre mark is laid at the dimension line's pattern scale, with its own linetype.
  const double scale = DimListLinetypeScale(dc, element, pen.linetype);
  dimLineList->RemoveAll();
  for (const DimSegment& s : RadialDimLineSegments(geo))
    dimLineList->AddLineWithLinetype(s.a, s.b, pen.linetype, scale, pen.colour);

  DimPen first, second;
  GetDimExtLinePens(dc, element, first, second);
  centreMarkList->RemoveAll();
  const double size = double(style->centreMarkSize) * double(style->overallScale);
  for (const DimSegment& s : DimCentreMarkSegments(geo.centre, geo.radius, style->centreMarkKind, size))
    centreMarkList->AddLineWithLinetype(s.a, s.b, first.linetype, scale, first.colour);
}

void CDimRadialData::DrawLines(CCadDC& dc, const CCadElement& element) {
  DimLineDrawState state(dc, element);
  state.UseLineweight(style->extLineLineweight);
  if (centreMarkList) centreMarkList->Draw(dc, &element);

  state.UseElementPen(element);
  state.UseLineweight(style->dimLineLineweight);
  if (dimLineList) dimLineList->Draw(dc, &element);

  const DimArrowheadPlace arrow = RadialDimArrowhead(geo, style->arrow1Kind);
  const double size = double(style->overallScale) * double(style->arrowSize);
  DrawArrowhead(dc, arrow.kind, size, arrow.tip, arrow.angle, DimPaletteColour(dc, GetDimLinePen(dc, element).colour));
}

void CDimRadialData::GetArrowheads(DimArrowheadReport& first, DimArrowheadReport& second) const {
  const double size = double(style->overallScale) * double(style->arrowSize);
  first = DimArrowheadReport{};
  second = DimArrowheadReport{};
  first.size = second.size = size;
  const DimArrowheadPlace arrow = RadialDimArrowhead(geo, style->arrow1Kind);
  first.kind = arrow.kind;
  first.tip = arrow.tip;
  first.angle = arrow.angle;
}

int BuildRadialDimDisplay(CCadElement& element, CCadDC& dc) {
  CDimRadialData* d = GetRadialDimData(element);
  return d ? d->BuildDisplay(dc, element) : 0;
}

int DrawRadialDim(CCadElement& element, CCadDC& dc) {
  CDimRadialData* d = GetRadialDimData(element);
  return d ? d->Draw(dc, element) : 0;
}
