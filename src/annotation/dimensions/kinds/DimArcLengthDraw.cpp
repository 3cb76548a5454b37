// An arc-length dimension on the device: the display lists of the dimension arc (with its leader)
// and the extension lines in their pens and linetypes, the centre and definition points, the
// arrowheads at the dimension arc's ends, and the arrowhead report of the exchange export.
#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/frame/DimDrawSupport.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "drawing/element/CadElement.h"

using namespace annotation;

// Splits the drawing in two steps that share two pattern lists: one step lays the arc pieces and
// extension segments into the lists, the other replays them on the device. The lists are created
// on the first build and kept, and the draw skips a list that does not exist yet. Arrowheads are
// not stored; they are worked out afresh for the draw and for the report, so both follow the same
// rule.
void CDimArcLengthData::BuildLines(CCadDC& dc, const CCadElement& element) {
  if (!dimLineList) dimLineList = std::make_unique<CLinePattern>();
  if (!extLineList) extLineList = std::make_unique<CLinePattern>();
  const LinearDimStyleValues values = StyleValues();

  const DimPen pen = GetDimLinePen(dc, element);
  // Extension lines are laid at the dimension line's pattern scale, each with its own linetype.
  const double scale = DimListLinetypeScale(dc, element, pen.linetype);
  // The lists outlive a build, so each is emptied before filling; otherwise the pieces of the
  // previous layout would stay beside the new ones.
  dimLineList->RemoveAll();
  for (const ArcLengthDimPiece& p : ArcLengthDimLinePieces(geo, values)) {
    if (p.arc)
      dimLineList->AddArcWithLinetype(p.centre, p.radius, p.start, p.sweep, pen.linetype, scale, pen.colour);
    else
      dimLineList->AddLineWithLinetype(p.a, p.b, pen.linetype, scale, pen.colour);
  }

  DimPen first, second;
  GetDimExtLinePens(dc, element, first, second);
  extLineList->RemoveAll();
  // Either side may be absent and then adds nothing. The index ties the segment to its pen, so the
  // second line keeps the second pen even when the first is missing.
  const auto extension = ArcLengthDimExtensionSegments(geo, values);
  if (extension[0])
    extLineList->AddLineWithLinetype(extension[0]->a, extension[0]->b, first.linetype, scale, first.colour);
  if (extension[1])
    extLineList->AddLineWithLinetype(extension[1]->a, extension[1]->b, second.linetype, scale, second.colour);
}

void CDimArcLengthData::DrawLines(CCadDC& dc, const CCadElement& element) {
  DimLineDrawState state(dc, element);
  state.UseLineweight(style->extLineLineweight);
  if (extLineList) extLineList->Draw(dc, &element);
  DrawDimDefPoint(dc, geo.centre);
  DrawDimDefPoint(dc, ArcLengthDimDefPoint1(geo));
  DrawDimDefPoint(dc, ArcLengthDimDefPoint2(geo));

  // The extension lines and definition points are done by now; the dimension line needs the
  // element's pen and its own lineweight.
  state.UseElementPen(element);
  state.UseLineweight(style->dimLineLineweight);
  if (dimLineList) dimLineList->Draw(dc, &element);

  const std::uint32_t fill = DimPaletteColour(dc, GetDimLinePen(dc, element).colour);
  // An overall scale of 2 and an arrow size of 2.5 give arrowheads of size 5.
  const double size = double(style->overallScale) * double(style->arrowSize);
  for (const auto& arrow : Arrowheads()) {
    if (arrow) DrawArrowhead(dc, arrow->kind, size, arrow->tip, arrow->angle, fill);
  }
}

void CDimArcLengthData::GetArrowheads(DimArrowheadReport& first, DimArrowheadReport& second) const {
  DimArrowheadReport* reports[2] = {&first, &second};
  const double size = double(style->overallScale) * double(style->arrowSize);
  const auto arrows = Arrowheads();
  for (int i = 0; i < 2; ++i) {
    *reports[i] = DimArrowheadReport{};
    // Set before the test for a missing arrowhead, so that end still reports the size while its
    // other fields keep their defaults.
    reports[i]->size = size;
    if (!arrows[i]) continue;
    reports[i]->kind = arrows[i]->kind;
    reports[i]->tip = arrows[i]->tip;
    reports[i]->angle = arrows[i]->angle;
  }
}

int BuildArcLengthDimDisplay(CCadElement& element, CCadDC& dc) {
  CDimArcLengthData* d = GetArcLengthDimData(element);
  return d ? d->BuildDisplay(dc, element) : 0;
}

int DrawArcLengthDim(CCadElement& element, CCadDC& dc) {
  CDimArcLengthData* d = GetArcLengthDimData(element);
  return d ? d->Draw(dc, element) : 0;
}
