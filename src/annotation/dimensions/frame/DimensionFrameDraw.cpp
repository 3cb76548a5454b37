// The dimension frame on the device: the display build that the missing text box triggers, the
// draw of lines, text frame and texts, the generated text parts with their colour and background,
// the pens of dimension and extension lines, and definition points as single dots.
#include <cmath>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/text/DimTextBlock.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Four corners plus the first one again, so the outline closes through its own vertices.
constexpr int kTextBoxVertices = 5;
constexpr int kPathStride = 3;  // x, y, bulge per path vertex

// Null when the drawing context has no layer table. The callers settle that case themselves: the
// foreground colour, no linetype, or no text background.
const CLayer* LayerOf(const CCadDC& dc, const CCadElement& element) {
  const CLayerTable* layers = dc.GetLayerTable();
  return layers ? layers->LayerAt(element.GetLayer()) : nullptr;
}

// The layer's colour index; without a layer table the contrasting foreground.
std::int16_t LayerColour(const CCadDC& dc, const CCadElement& element) {
  const CLayer* layer = LayerOf(dc, element);
  return static_cast<std::int16_t>(layer ? layer->colour : kColourBlackWhite);
}

// The context's own palette wins over the current one, and the default palette is the last resort,
// so a colour index can be resolved even when neither of the others is set.
const ColourRef* PaletteFor(const CCadDC& dc) {
  if (dc.m_pPalette) return dc.m_pPalette->Entries().data();
  if (const ColourRef* current = GetCurrentPalette()) return current;
  return DefaultPalette().data();
}

// One of the four linetype modes of the style, or the style's own linetype.
const CTipoLinea* ResolveLinetype(CCadDC& dc, const CCadElement& element, std::int16_t mode, const CTipoLinea& own) {
  // A null result stands for a solid line, and by layer without a layer ends there too. The
  // default case returns the address of own, so that pointer lasts only as long as the style it
  // came from.
  switch (mode) {
    case kDimLinetypeSolid:
      return nullptr;
    case kDimLinetypeByElement:
      return dc.GetElementLinetype(element);
    case kDimLinetypeByLayer: {
      const CLayer* layer = LayerOf(dc, element);
      return layer ? dc.GetLinetype(layer->linetype) : nullptr;
    }
    default:
      return &own;
  }
}

// The colour behind the texts, false when they stay on a transparent background.
bool TextBackground(CCadDC& dc, const CCadElement& element, std::int16_t code, ColourRef& out) {
  // The special codes have to be sorted out before the palette lookup at the end, because what is
  // left is taken as a colour index.
  if (code == kDimBackgroundNone) return false;
  if (code == kDimBackgroundDrawing) {
    out = dc.IsPrinting() ? kWhite : dc.m_crSfondo;  // paper is white whatever the screen shows
    return true;
  }
  if (code == kDimColourByElement) {
    out = dc.GetElementColour(element);
    return true;
  }
  int index = code;
  if (code == kDimColourByLayer) {
    const CLayer* layer = LayerOf(dc, element);
    // With no layer to ask, the text stays transparent and out keeps its old value.
    if (!layer) return false;
    index = layer->colour;
  }
  out = ResolvePaletteColour(PaletteFor(dc), index, dc.m_bSfondoScuro != 0);
  return true;
}

// Fills the outline of a text's own curve. It has to run before that text is drawn, or the fill
// would cover the letters. A text without a path curve, or a context without a canvas, is left
// unfilled.
void FillTextCell(CCadDC& dc, const CCadElement& text, ColourRef colour) {
  const VessaCurve* c = text.GetCurve();
  platform::Canvas* canvas = dc.GetCanvas();
  if (!c || c->kind != kVessaPath || !canvas) return;
  const VessaVertexArray& v = VessaCurvePath(c)->main;
  std::vector<platform::CanvasPoint> pixels;
  const CScalaVideo& m = dc.GetMapping();
  // The vertices lie flat in one array, so vertex 2 has its x at index 6 and its y at index 7. The
  // bulge at index 8 is passed over, which makes every side of the cell straight.
  for (int i = 0; i < v.count; ++i)
    pixels.push_back({double(m.WorldToScreenX(v.vertices[kPathStride * i])),
                      double(m.WorldToScreenY(v.vertices[kPathStride * i + 1]))});
  // The null pen keeps the polygon from getting an outline of its own.
  dc.SetPen(kPenNull, 0, colour);
  dc.SelectSecondBrush(colour);
  canvas->Polygon(pixels);
}

}  // namespace

// Measures the text for the value held in measurement, so that field has to be current before the
// call.
DimTextMetrics annotation::DimensionFrame::MeasureBlock() const {
  return style->MeasureText(*measurer, textOverride, measurement, MeasuresAngle());
}

// Builds the box about the text position, widened by the scaled gap on each side, and then turns
// it by the text angle. A text 10 wide and 4 high with gap 0.5 and overall scale 2 gives half
// sizes 6 and 3, a box of 12 by 6. The corners run counter-clockwise, which the inside test in the
// angular dimension's hit test depends on.
VessaCurvePtr annotation::DimensionFrame::MakeTextBox(const DimTextMetrics& metrics) const {
  const VessaPoint c = TextPosition();
  const double a = TextAngle();
  const double gap = double(style->textGap) * double(style->overallScale);
  const double hw = gap + metrics.widths[kDimMetricTotal] / 2, hh = gap + metrics.heights[kDimMetricTotal] / 2;
  const VessaPoint corners[kTextBoxVertices] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}};
  VessaPoint turned[kTextBoxVertices];
  const double cs = std::cos(a), sn = std::sin(a);
  for (int i = 0; i < kTextBoxVertices; ++i)
    turned[i] = {c.x + corners[i].x * cs - corners[i].y * sn, c.y + corners[i].x * sn + corners[i].y * cs};
  VessaCurvePtr box(VessaCurveNewPathFromVertices(turned, kTextBoxVertices));
  if (box) VessaCurveUpdateExtents(box.get());
  return box;
}

// An existing text box means the display is current and nothing is built. Code that changes the
// geometry or the text must reset textBox, as the Update methods do, or the old display is drawn
// again.
int annotation::DimensionFrame::BuildDisplay(CCadDC& dc, const CCadElement& element) {
  if (textBox) return 1;
  // The measurement comes first because MeasureBlock reads it, and the box size comes from that.
  measurement = ComputeMeasurement();
  textBox = MakeTextBox(MeasureBlock());
  // The old texts are removed first, otherwise each rebuild would add another set on top of them.
  if (parts) {
    parts->RemoveAll();
    AddDimTextBlock(TextPosition(), TextAngle(), element);
  }
  BuildLines(dc, element);
  return 1;
}

// The order decides what covers what: lines first, then the frame, then the texts. A text with an
// opaque background therefore hides the piece of line running behind it.
int annotation::DimensionFrame::Draw(CCadDC& dc, CCadElement& element) {
  if (!BuildDisplay(dc, element)) return 0;
  DrawLines(dc, element);
  if (textBox && style->textFrame == 1) dc.DrawPath(textBox.get());
  DrawDimTexts(dc, element);
  return 1;
}

// Generates one text element per laid-out piece. An angle has no alternate value, so alternate
// stays empty for it. The caller empties parts beforehand and makes sure that it exists.
void annotation::DimensionFrame::AddDimTextBlock(VessaPoint p, double a, const CCadElement& element) {
  DimTextPieces primary, alternate;
  if (MeasuresAngle()) {
    style->BuildAngleText(textOverride, measurement, primary);
  } else {
    style->BuildLinearText(textOverride, measurement, primary);
    style->BuildAlternateText(textOverride, measurement, alternate);
  }
  for (const DimTextPiece& piece : LayoutDimTextBlock(*style, primary, alternate, MeasureBlock(), p, a)) {
    CTextProperties properties;
    properties.text = piece.text;
    properties.insertion.x = piece.at.x;
    properties.insertion.y = piece.at.y;
    properties.angle = a;
    properties.height = piece.height;
    properties.alignment = piece.alignment;
    properties.style = style->textStyle;
    CCadElement* text = parts->NewElement();
    text->SetText(properties);
    // The texts take the dimension's layer, so a by-layer text colour resolves to the same layer
    // as the dimension.
    text->SetLayer(element.GetLayer());
  }
  ApplyDimTextColour(element.GetColor());
}

// Only by element is replaced here, since a part cannot know the dimension's colour. By layer and
// plain indexes go to the parts as they are.
void annotation::DimensionFrame::ApplyDimTextColour(std::int16_t elementColour) {
  if (!parts) return;
  const std::int16_t colour = style->textColour == kDimColourByElement ? elementColour : style->textColour;
  for (int i = 0; i < parts->GetSize(); ++i)
    if (CCadElement* part = parts->GetAt(i); part && part->GetType() == kTypeText) part->SetColor(colour);
}

void annotation::DimensionFrame::DrawDimTexts(CCadDC& dc, const CCadElement& element) {
  if (!parts) return;
  ColourRef background = 0;
  // Worked out once for all the texts; background is read only when this is true.
  const bool opaque = TextBackground(dc, element, style->textBackground, background);
  for (int i = 0; i < parts->GetSize(); ++i) {
    CCadElement* part = parts->GetAt(i);
    if (!part || part->IsErased()) continue;
    part->Select(element.IsSelected(), 0);  // a selected dimension shows its texts highlighted
    if (opaque) FillTextCell(dc, *part, background);
    // Drawn one by one so that by-layer texts resolve through the drawing's layers, not the
    // parts container's own table.
    dc.DrawElement(*part);
  }
}

// The two tests run one after the other on purpose: by element may yield an element colour that is
// itself by layer, and the second test then resolves it. An element by layer on a layer of colour
// 3 gives pen colour 3.
DimPen annotation::DimensionFrame::GetDimLinePen(CCadDC& dc, const CCadElement& element) const {
  DimPen pen;
  pen.colour = style->dimLineColour;
  if (pen.colour == kDimColourByElement) pen.colour = element.GetColor();
  if (pen.colour == kDimColourByLayer) pen.colour = LayerColour(dc, element);
  pen.linetype = ResolveLinetype(dc, element, style->dimLineLinetypeMode, style->dimLineLinetype);
  return pen;
}

// Both extension lines share one colour, while each has its own linetype mode and linetype.
void annotation::DimensionFrame::GetDimExtLinePens(CCadDC& dc, const CCadElement& element, DimPen& first,
                                                   DimPen& second) const {
  std::int16_t colour = style->extLineColour;
  // By element keeps the element's index as it is, by layer included: the display list then
  // draws it in the element's resolved colour.
  if (colour == kDimColourByElement)
    colour = element.GetColor();
  else if (colour == kDimColourByLayer)
    colour = LayerColour(dc, element);
  first.colour = second.colour = colour;
  first.linetype = ResolveLinetype(dc, element, style->extLine1LinetypeMode, style->extLine1Linetype);
  second.linetype = ResolveLinetype(dc, element, style->extLine2LinetypeMode, style->extLine2Linetype);
}

void annotation::DimensionFrame::DrawDimDefPoint(CCadDC& dc, VessaPoint p) {
  platform::Canvas* canvas = dc.GetCanvas();
  if (!canvas) return;
  const CScalaVideo& m = dc.GetMapping();
  const platform::CanvasPoint at{double(m.WorldToScreenX(p.x)), double(m.WorldToScreenY(p.y))};
  // A pen with a width marks the point by a line of no length. For a pen without one, a rectangle
  // one pixel wide and high is drawn in the pen's colour instead.
  if (dc.GetPenWidth() > 0) {
    canvas->MoveTo(at);
    canvas->LineTo(at);
  } else {
    dc.SelectBrush(dc.GetPenColour());
    canvas->Rectangle({at.x, at.y, at.x + 1, at.y + 1});
  }
}
