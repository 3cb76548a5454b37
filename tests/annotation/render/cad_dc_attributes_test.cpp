// The render context's attribute rules, seen on the recording canvas: the pen a line is drawn with
// for each combination of background, colour code, lineweight code, layer, block reference,
// printing, overrides and highlight.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "annotation/render/CadDC.h"
#include "annotation/styles/lines/Lineweights.h"
#include "drawing/container/Layer.h"
#include "drawing/element/CadElement.h"
#include "platform/canvas/RecordingCanvas.h"

namespace cad_dc_attributes_test {

// Turns an entry of the default palette into a canvas colour. The index is not checked, so it must
// lie within the palette.
platform::Rgba Entry(int index) { return ColourRefToRgba(DefaultPalette()[static_cast<std::size_t>(index)]); }
constexpr platform::Rgba kWhiteInk{255, 255, 255, 255};
constexpr platform::Rgba kBlackInk{0, 0, 0, 255};
// Zoom at which 2 mm (a lineweight of 200) is 35 pixels in a millimetre drawing.
constexpr double kPixelsPerMm = 17.5;

// The defaults describe a plain line on white paper, on screen, outside a block and without
// overrides, so each case names only what it changes. Designated initialisers must follow the
// order of the fields, so a new field belongs where the cases can still name it in order.
struct AttributeCase {
  const char* name;
  // The turning point lies at half of the largest sum, 3 * 255 = 765: 382 counts as dark and 383
  // as light.
  annotation::ColourRef background = kWhite;
  // A value from 0 up is a palette entry, -1 means by layer and -2 by block.
  std::int16_t colour = 7;
  // Hundredths of a millimetre, or a code: -1 by layer, -2 by block, -3 the default of the
  // lineweight table.
  std::int16_t lineweight = 0;
  int layerColour = 7;
  std::int16_t layerLineweight = 0;
  bool printing = false;
  bool insideBlock = false;
  std::int16_t blockColour = 7;
  std::int16_t blockLineweight = 0;
  int blockLayerColour = 7;
  // -1 stands for no override; otherwise the value is a colour reference held as a signed number.
  std::int32_t overrideColour = -1;
  // -1 leaves the pens alone, while 0 is a real override that makes them hairlines.
  std::int32_t overrideWidth = -1;
  bool highlight = false;
  bool lineweightTable = false;
  // expected pen
  platform::Rgba colourSeen;
  // Pixels, without the fraction: 100 is 1 mm, at 17.5 pixels per millimetre 17.5, expected as 17;
  // the table's 0.25 mm gives 4.375, expected as 4. On screen 20 is the most, on paper there is no
  // such cap at 35.
  double width = 0;
  bool dotted = false;
};

TEST(CadDCAttributes, PenOfEachColourAndLineweightRule) {
  const AttributeCase cases[] = {
      {.name = "RGB sum 382 is dark: entry 7 draws white",
       .background = annotation::MakeColourRef(127, 128, 127),
       .colourSeen = kWhiteInk},
      {.name = "RGB sum 383 is light: entry 7 draws black",
       .background = annotation::MakeColourRef(128, 128, 127),
       .colourSeen = kBlackInk},
      {.name = "by layer takes the layer's entry", .colour = -1, .layerColour = 1, .colourSeen = Entry(1)},
      {.name = "layer colour 300 is out of the palette: black even on a dark background",
       .background = kBlack,
       .colour = -1,
       .layerColour = 300,
       .colourSeen = kBlackInk},
      {.name = "by block outside a reference: entry 7 and lineweight 0",
       .colour = -2,
       .lineweight = -2,
       .colourSeen = kBlackInk,
       .width = 0},
      {.name = "by block inside a reference takes its codes",
       .colour = -2,
       .lineweight = -2,
       .insideBlock = true,
       .blockColour = 3,
       .blockLineweight = 100,
       .colourSeen = Entry(3),
       .width = 17},
      {.name = "by block of a by-layer reference takes the reference's layer",
       .colour = -2,
       .lineweight = -2,
       .insideBlock = true,
       .blockColour = -1,
       .blockLineweight = -1,
       .blockLayerColour = 5,
       .colourSeen = Entry(5),
       .width = 0},
      {.name = "2 mm at 35 px is capped at 20 px on screen", .lineweight = 200, .colourSeen = kBlackInk, .width = 20},
      {.name = "2 mm at 35 px is 35 px on paper",
       .lineweight = 200,
       .printing = true,
       .colourSeen = kBlackInk,
       .width = 35},
      {.name = "by layer lineweight", .lineweight = -1, .layerLineweight = 100, .colourSeen = kBlackInk, .width = 17},
      {.name = "default lineweight code takes the table's default (0.25 mm)",
       .lineweight = -3,
       .lineweightTable = true,
       .colourSeen = kBlackInk,
       .width = 4},
      {.name = "default lineweight code without a table is 0", .lineweight = -3, .colourSeen = kBlackInk, .width = 0},
      {.name = "override colour wins over the palette",
       .colour = 1,
       .overrideColour = static_cast<std::int32_t>(annotation::MakeColourRef(0, 0, 255)),
       .colourSeen = {0, 0, 255, 255}},
      {.name = "override width 0 makes every pen a hairline",
       .lineweight = 200,
       .overrideWidth = 0,
       .colourSeen = kBlackInk,
       .width = 0},
      {.name = "highlight makes a dotted pen of width 0",
       .colour = 1,
       .lineweight = 200,
       .highlight = true,
       .colourSeen = Entry(1),
       .width = 0,
       .dotted = true},
  };
  // Layers, line, canvas and context are made anew for each case, so no setting carries over to
  // the next one.
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLayerTable layers;
    CLayer layer("L");
    layer.colour = c.layerColour;
    layer.lineweight = c.layerLineweight;
    // The layer's colour and lineweight are set before it is added, and the returned index is what
    // the line refers to.
    const int layerIndex = layers.Add(layer, false);
    ASSERT_GE(layerIndex, 0);
    // This layer never enters the table; the context reaches it through the pointer in
    // blockAttributes, so it must live until the element is drawn.
    CLayer blockLayer("B");
    blockLayer.colour = c.blockLayerColour;
    CDialSpessoriLinea table;

    CCadElement line(1);
    line.SetLineCurve({0, 0}, {10, 10});
    line.SetCurve(line.DetachCurve(), kTypeLine);
    line.SetColor(c.colour);
    line.SetLineweight(c.lineweight);
    line.SetLayer(static_cast<std::int16_t>(layerIndex));

    platform::RecordingCanvas canvas;
    CCadDC dc;
    dc.m_crSfondo = c.background;
    dc.m_bStampa = c.printing ? 1 : 0;
    dc.m_bEvidenzia = c.highlight ? 1 : 0;
    dc.m_nSpessoreForzato = c.overrideWidth;
    if (c.lineweightTable) dc.m_pSpessori = &table;
    CScalaVideo mapping;
    mapping.scaleX = kPixelsPerMm;
    // The negative scale turns the picture over, since y grows upwards in the drawing and
    // downwards on the canvas.
    mapping.scaleY = -kPixelsPerMm;
    dc.Begin(canvas, mapping, c.overrideColour);
    dc.SetLayerTable(&layers);
    if (c.insideBlock) {
      // In order: inside a reference, its colour, linetype and lineweight codes, and its layer,
      // which is used when those codes are by layer.
      dc.blockAttributes = {true, c.blockColour, kLinetypeSolid, c.blockLineweight, &blockLayer};
    }
    dc.DrawElement(line);
    dc.End();

    const auto drawn = canvas.Drawn();
    // This must stop the test when nothing was drawn, because front() on an empty list is
    // undefined.
    ASSERT_FALSE(drawn.empty());
    const platform::Pen& pen = drawn.front().pen;
    EXPECT_EQ(pen.color, c.colourSeen);
    EXPECT_EQ(pen.dotted, c.dotted);
    if (!c.dotted) {
      EXPECT_EQ(pen.width, c.width);
    }
  }
}

// Asks the context for the index directly instead of drawing. The element's layer has linetype 4
// and the reference's layer 6, so the result tells which of the two was followed.
TEST(CadDCAttributes, LinetypeCodesResolveThroughLayerAndBlock) {
  CLayerTable layers;
  CLayer layer("L");
  layer.linetype = 4;
  const int layerIndex = layers.Add(layer, false);
  ASSERT_GE(layerIndex, 0);
  CLayer blockLayer("B");
  blockLayer.linetype = 6;
  CCadElement e(1);
  e.SetLayer(static_cast<std::int16_t>(layerIndex));
  platform::RecordingCanvas canvas;
  CCadDC dc;
  dc.Begin(canvas, CScalaVideo{}, -1);
  dc.SetLayerTable(&layers);
  // An empty block means the element lies outside a reference, and an overrideIndex of -1 means no
  // override.
  struct Case {
    const char* name;
    std::int16_t element;
    std::optional<RenderContext::BlockAttributes> block;
    std::int16_t overrideIndex;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"by layer", -1, std::nullopt, -1, 4},
      {"by block outside a reference is solid", -2, std::nullopt, -1, kLinetypeSolid},
      {"by block takes the reference's index", -2, RenderContext::BlockAttributes{true, 7, 2, 0, &blockLayer}, -1, 2},
      {"by block of a by-layer reference", -2, RenderContext::BlockAttributes{true, 7, -1, 0, &blockLayer}, -1, 6},
      {"by block of a by-block reference is solid", -2, RenderContext::BlockAttributes{true, 7, -2, 0, &blockLayer}, -1,
       kLinetypeSolid},
      {"an index stands", 9, std::nullopt, -1, 9},
      {"the override wins", 9, std::nullopt, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.SetLinetype(c.element);
    // One context serves all cases, so the block attributes are written every time; a case without
    // a block gets inactive ones, or the previous case's reference would still apply.
    dc.blockAttributes = c.block.value_or(RenderContext::BlockAttributes{false, 7, kLinetypeSolid, 0, nullptr});
    dc.m_nTipoLineaForzato = c.overrideIndex;
    EXPECT_EQ(dc.GetElementLinetypeIndex(e), c.expected);
  }
  // Without a linetype table no index finds a linetype.
  EXPECT_EQ(dc.GetLinetype(0), nullptr);
  dc.End();
}

}  // namespace cad_dc_attributes_test
