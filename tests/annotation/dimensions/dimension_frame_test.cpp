// The common frame of dimension payloads, on a minimal kind: storage (kind fields, override, named
// style) and its refusal of cut records, a read dimension that draws on its first paint, copies,
// the element operations, text colour and background, the line pens, the text box and extents.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DimFrameTestKind.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace dimension_frame_test {

using platform::RecordKind;

// Takes the length from the file rather than stopping at a zero byte, which the stored numbers
// contain.
std::string Bytes(const CMioMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

std::unique_ptr<TwoPointDim> SampleDim() {
  auto d = std::make_unique<TwoPointDim>();
  d->a = {1, 2};
  d->b = {11, 2};
  d->lineAngle = 0.25;
  d->textOverride = "<>";
  d->style->name = "Mine";
  d->style->arrowSize = 3.5f;
  d->style->textHeight = 20.0f;  // tall enough to draw as text at one pixel per unit
  return d;
}

TEST(DimensionFrame, StorageRoundTripsByteForByteAndLeavesTheDisplayStale) {
  auto d = SampleDim();
  CMioMemFile f;
  d->Write(f);
  const std::string written = Bytes(f);
  f.SeekToBegin();
  TwoPointDim read;
  ASSERT_TRUE(read.Read(f));
  // The reader has to consume exactly what the writer produced. A byte left over would put
  // whatever follows the record out of step.
  EXPECT_EQ(f.GetPosition(), f.GetLength());
  EXPECT_EQ(read.b.x, 11);
  EXPECT_EQ(read.lineAngle, 0.25);
  EXPECT_EQ(read.textOverride, "<>");
  EXPECT_EQ(read.style->name, "Mine");
  EXPECT_TRUE(read.style->IsEqual(*d->style));
  // A null text box is the mark of a stale display, which tells the first paint to lay the
  // dimension out.
  EXPECT_EQ(read.textBox, nullptr);
  EXPECT_EQ(read.updates, 0);  // nothing is laid out at load time
  CMioMemFile again;
  read.Write(again);
  EXPECT_EQ(Bytes(again), written);
}

// Lengths are sampled at every third byte, starting with an empty record and stopping short of the
// whole one. A new payload is used for each cut, so a partly filled one from an earlier attempt
// cannot influence the result.
TEST(DimensionFrame, ACutRecordIsRefusedAtEveryLength) {
  auto d = SampleDim();
  CMioMemFile f;
  d->Write(f);
  const std::string whole = Bytes(f);
  for (size_t cut = 0; cut < whole.size(); cut += 3) {
    std::string part = whole.substr(0, cut);
    CMioMemFile in(reinterpret_cast<std::uint8_t*>(part.data()), part.size(), 0);
    TwoPointDim read;
    EXPECT_FALSE(read.Read(in)) << cut;
  }
}

// One pixel per unit, so device points read as drawing units.
class FramePassTest : public testing::Test {
 protected:
  // Starts a paint pass, and each caller closes it with End. Earlier ink stays on the canvas, so
  // tests that count ink over several cases clear it themselves first.
  void Open() {
    CScalaVideo mapping;
    dc_.m_pPalette = &palette_;
    dc_.Begin(canvas_, mapping, RenderContext::kNoColour);
    dc_.SetLayerTable(&layers_);
  }
  std::vector<platform::CanvasRecord> Ink(RecordKind kind) const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas_.Drawn())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  // Hands the payload over to a new element with a path between its two points. The points are
  // read before the move, because d is empty afterwards. EXPECT is used since ASSERT cannot return
  // from a function with a result.
  static std::unique_ptr<CCadElement> Element(std::unique_ptr<TwoPointDim> d) {
    auto e = std::make_unique<CCadElement>(1);
    const VessaPoint ends[2] = {d->a, d->b};
    EXPECT_TRUE(e->SetGeometry(kTypeDimLinear, VessaCurvePtr(VessaCurveNewPathFromVertices(ends, 2)), std::move(d)));
    return e;
  }
  // The cast is unchecked, so this is for elements whose payload came from Element or was read
  // through NewTwoPointDim.
  static TwoPointDim& Dim(CCadElement& e) { return *static_cast<TwoPointDim*>(e.GetDimensionData()); }

  platform::RecordingCanvas canvas_;
  CCadDC dc_;
  CDialSelezionaColore palette_;
  CLayerTable layers_;
};

std::unique_ptr<DimensionPayload> NewTwoPointDim(int type) {
  if (type == kTypeDimLinear) return std::make_unique<TwoPointDim>();
  return nullptr;
}

TEST_F(FramePassTest, AReadDimensionDrawsOnItsFirstPaint) {
  auto d = SampleDim();
  // With no override the text has to come from the measurement, which the first paint must
  // therefore work out.
  d->textOverride.clear();
  auto original = Element(std::move(d));
  CMioMemFile f;
  ASSERT_EQ(original->Write(f), 1);
  f.SeekToBegin();
  const NewDimensionPayloadHook previous = GetNewDimensionPayloadHook();
  SetNewDimensionPayloadHook(&NewTwoPointDim);
  CVessaCurves container;
  CCadElement read(2);
  const int result = read.Read(f, container, false);
  // Put back before the result is asserted: a failing ASSERT leaves the test at once and would
  // keep the test kind installed for the tests that follow.
  SetNewDimensionPayloadHook(previous);
  ASSERT_EQ(result, 1);
  TwoPointDim& dim = Dim(read);
  ASSERT_EQ(dim.textBox, nullptr);
  Open();
  dc_.DrawElement(read);
  dc_.End();
  EXPECT_NE(dim.textBox, nullptr);
  EXPECT_EQ(dim.lineBuilds, 1);
  EXPECT_DOUBLE_EQ(dim.measurement, 10.0);
  ASSERT_EQ(dim.parts->GetSize(), 1);
  // Searching backwards from position 0 can only match at the start, so this asks for a text
  // beginning with "10" and leaves open what follows, such as decimals.
  EXPECT_EQ(dim.parts->GetAt(0)->GetTextString().rfind("10", 0), 0u);
  EXPECT_EQ(Ink(RecordKind::LineTo).size(), 1u);
  EXPECT_FALSE(Ink(RecordKind::Text).empty());
  // Later paints reuse the display.
  Open();
  dc_.DrawElement(read);
  dc_.End();
  EXPECT_EQ(dim.lineBuilds, 1);
}

// The measurement is set by hand because nothing here lays the dimension out. The copy must own a
// separate style with equal content, so that changing one dimension leaves the other alone, and
// its missing text box makes it build a display of its own.
TEST(DimensionFrame, CopyTakesStoredFieldsStyleAndPartsButNotTheDisplay) {
  auto d = SampleDim();
  d->measurement = 10;
  d->textBox.reset(VessaCurveNewLine({0, 0}, {1, 1}));
  d->parts->NewElement()->SetLineCurve({0, 0}, {1, 0});
  const auto copy = d->Clone();
  const auto& c = static_cast<const TwoPointDim&>(*copy);
  EXPECT_EQ(c.a.x, 1);
  EXPECT_EQ(c.lineAngle, 0.25);
  EXPECT_EQ(c.textOverride, "<>");
  EXPECT_DOUBLE_EQ(c.measurement, 10);
  EXPECT_NE(c.style.get(), d->style.get());
  EXPECT_TRUE(c.style->IsEqual(*d->style));
  EXPECT_EQ(c.style->name, "Mine");
  EXPECT_EQ(c.parts->GetSize(), 1);
  EXPECT_EQ(c.textBox, nullptr);
}

TEST(DimensionFrame, ElementOperationsMapTheDefinitionScaleTheStyleAndRegenerate) {
  // Being constexpr, it can be read inside the lambdas without a capture. A capture would stop
  // them converting to the plain function pointer in Case.
  constexpr double kPi = std::numbers::pi;
  struct Case {
    const char* name;
    bool (*apply)(DimensionPayload&);
    VessaPoint a, b;
    double angle;
    float scale;
  };
  // Each row starts from a = (1, 2), b = (11, 2), line angle 0.25 and style scale 2, and gives the
  // values after one operation.
  const Case cases[] = {
      {"move", [](DimensionPayload& d) { return d.Move(5, -1); }, {6, 1}, {16, 1}, 0.25, 2},
      {"rotate a quarter about the origin",
       [](DimensionPayload& d) {
         return d.Rotate({0, 0}, kPi / 2);
       },
       {-2, 1},
       {-2, 11},
       0.25 + kPi / 2,
       2},
      {"scale by -3",
       [](DimensionPayload& d) {
         // The second point lies 10 right of the centre and lands 30 left of it, at 1 - 30 = -29.
         // The negative factor turns the angle by half a turn, while the style takes the absolute
         // value: 2 x 3 = 6.
         return d.Scale({1, 2}, -3);
       },
       {1, 2},
       {-29, 2},
       0.25 + kPi,
       6},
      {"mirror in the x axis",
       [](DimensionPayload& d) {
         return d.Mirror({0, 0}, {1, 0});
       },
       {1, -2},
       {11, -2},
       2 * kPi - 0.25,
       2},
      {"scale x by 2 and y by 3",
       [](DimensionPayload& d) {
         // Unequal factors bend the direction, so the angle is found by scaling its cosine by 2
         // and its sine by 3. The style cannot stretch unevenly and takes the single factor passed
         // last, here the root of 2 x 3.
         return d.ScaleXY({0, 0}, 2, 3, std::sqrt(6.0));
       },
       {2, 6},
       {22, 6},
       std::atan2(3 * std::sin(0.25), 2 * std::cos(0.25)),
       float(2 * std::sqrt(6.0))},
      {"general transform",
       [](DimensionPayload& d) {
         // The six numbers are two rows, x + 3 and y + 4, so this is a plain shift. The separate
         // factor 1.0 is what the style scale is multiplied by.
         return d.Transform({1, 0, 3, 0, 1, 4}, 1.0);
       },
       {4, 6},
       {14, 6},
       0.25,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = SampleDim();
    d->style->overallScale = 2;
    // A display is put there by hand, so that finding it null afterwards proves the operation
    // dropped it.
    d->textBox.reset(VessaCurveNewLine({0, 0}, {1, 1}));
    EXPECT_TRUE(c.apply(*d));
    EXPECT_NEAR(d->a.x, c.a.x, 1e-9);
    EXPECT_NEAR(d->a.y, c.a.y, 1e-9);
    EXPECT_NEAR(d->b.x, c.b.x, 1e-9);
    EXPECT_NEAR(d->b.y, c.b.y, 1e-9);
    EXPECT_NEAR(d->lineAngle, c.angle, 1e-9);
    EXPECT_FLOAT_EQ(d->style->overallScale, c.scale);
    EXPECT_EQ(d->textBox, nullptr);
    // Exactly one regeneration per operation.
    EXPECT_EQ(d->updates, 1);
  }
}

TEST_F(FramePassTest, TextColourFollowsTheStyleOrTheElement) {
  struct Case {
    std::int16_t styleColour, elementColour, expected;
  };
  // Style colour -2 takes the element's colour, and other codes are used as they are. The -1 in
  // the last row reaches the text unchanged instead of being looked up in the layer.
  const Case cases[] = {{-2, -1, -1}, {-2, 5, 5}, {3, 5, 3}, {-1, 5, -1}};
  for (const Case& c : cases) {
    auto d = SampleDim();
    d->style->textColour = c.styleColour;
    auto e = Element(std::move(d));
    e->SetColor(c.elementColour);
    Open();
    dc_.DrawElement(*e);
    dc_.End();
    ASSERT_GE(Dim(*e).parts->GetSize(), 1);
    EXPECT_EQ(Dim(*e).parts->GetAt(0)->GetColor(), c.expected) << c.styleColour << " " << c.elementColour;
    // A later colour change of the element reaches the texts through the payload.
    e->SetColor(9);
    // No paint happens in between, so the element has to pass the new colour on at once. Only
    // texts that follow the element change to 9.
    EXPECT_EQ(Dim(*e).parts->GetAt(0)->GetColor(), c.styleColour == -2 ? 9 : c.expected);
  }
}

TEST_F(FramePassTest, TextBackgroundByCode) {
  const annotation::ColourRef screen = annotation::MakeColourRef(40, 40, 40);
  struct Case {
    const char* name;
    std::int16_t code;
    bool printing;
    bool filled;
    annotation::ColourRef colour;
  };
  // The element has colour 1 and its layer colour 4, so the two rows that follow them look up
  // different palette entries. The colour in the row without a background is never compared.
  const Case cases[] = {
      {"drawing background on screen", kDimBackgroundDrawing, false, true, screen},
      {"drawing background prints white", kDimBackgroundDrawing, true, true, kWhite},
      {"none", kDimBackgroundNone, false, false, 0},
      {"palette entry", 3, false, true, palette_.Entries()[3]},
      {"the element's colour", kDimColourByElement, false, true, palette_.Entries()[1]},
      {"the layer's colour", kDimColourByLayer, true, true, palette_.Entries()[4]},
  };
  layers_.GetAt(0)->colour = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = SampleDim();
    d->style->textBackground = c.code;
    auto e = Element(std::move(d));
    e->SetColor(1);
    // Without this the fills of earlier cases would still be counted below.
    canvas_.Clear();
    dc_.m_crSfondo = screen;
    dc_.m_bStampa = c.printing ? 1 : 0;
    Open();
    dc_.DrawElement(*e);
    dc_.End();
    const auto fills = Ink(RecordKind::Polygon);
    if (!c.filled) {
      EXPECT_TRUE(fills.empty());
      continue;
    }
    // The count guards the index that follows and also rules out a second fill behind the same
    // text.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.color, ColourRefToRgba(c.colour));
    EXPECT_FALSE(fills[0].pen.visible);
  }
}

TEST_F(FramePassTest, LinePensResolveTheStyleCodes) {
  layers_.GetAt(0)->colour = 4;
  struct Case {
    std::int16_t styleColour, elementColour, dimLine, extLine;
  };
  // The extension lines keep a by-layer element colour as it is; the dimension line resolves it.
  const Case cases[] = {{-2, 5, 5, 5}, {-2, -1, 4, -1}, {-1, 5, 4, 4}, {6, 5, 6, 6}};
  for (const Case& c : cases) {
    auto d = SampleDim();
    d->style->dimLineColour = d->style->extLineColour = c.styleColour;
    d->style->dimLineLinetypeMode = kDimLinetypeSolid;
    d->style->extLine1LinetypeMode = kDimLinetypeSolid;
    d->style->extLine2LinetypeMode = 0;  // the style's own
    auto e = Element(std::move(d));
    e->SetColor(c.elementColour);
    Open();
    // The pens are asked for inside an open pass because resolving a by-layer colour needs the
    // layer table that Open sets.
    const annotation::DimPen line = Dim(*e).GetDimLinePen(dc_, *e);
    annotation::DimPen ext1, ext2;
    Dim(*e).GetDimExtLinePens(dc_, *e, ext1, ext2);
    dc_.End();
    EXPECT_EQ(line.colour, c.dimLine);
    EXPECT_EQ(line.linetype, nullptr);
    EXPECT_EQ(ext1.colour, c.extLine);
    EXPECT_EQ(ext2.colour, c.extLine);
    EXPECT_EQ(ext1.linetype, nullptr);
    // The pen points into the payload's style instead of holding its own linetype, so it is usable
    // only while that style exists. A solid line is expressed by a null pointer.
    EXPECT_EQ(ext2.linetype, &Dim(*e).style->extLine2Linetype);
  }
}

// The gap 1 becomes 2 under the overall scale and is added on each side. Half the width gives 5 +
// 2 = 7 and half the height 2 + 2 = 4, around the midpoint (10, 0) of the two points.
TEST(DimensionFrame, TextBoxSurroundsTheBlockWithTheScaledGapAndTurnsWithTheText) {
  TwoPointDim d;
  d.a = {0, 0}, d.b = {20, 0};
  d.style->textGap = 1;
  d.style->overallScale = 2;
  annotation::DimTextMetrics m;
  m.widths[kDimMetricTotal] = 10;
  m.heights[kDimMetricTotal] = 4;
  const VessaCurvePtr box = d.MakeTextBox(m);
  ASSERT_NE(box, nullptr);
  EXPECT_DOUBLE_EQ(box->extents.minX, 10 - 7);
  EXPECT_DOUBLE_EQ(box->extents.maxX, 10 + 7);
  EXPECT_DOUBLE_EQ(box->extents.minY, -4);
  EXPECT_DOUBLE_EQ(box->extents.maxY, 4);
}

TEST(DimensionFrame, ExtentsWithoutADisplayLayOutAndMeasureATemporaryBox) {
  // Declared before the dimension that points to it, so it is destroyed after it.
  const annotation::FixedWidthMeasurer fixed(1.0);
  TwoPointDim d;
  d.a = {0, 0}, d.b = {20, 0};
  d.measurer = &fixed;
  d.measurement = 20;
  // With no gap, any growth of the box has to come from the measured text itself.
  d.style->textGap = 0;
  d.style->textHeight = 2;
  // The box starts flat on the dimension line, so growth above and below can each be seen.
  VessaBox box{0, 0, 20, 0};
  d.ExtendExtents(box);
  EXPECT_EQ(d.updates, 1);
  EXPECT_EQ(d.textBox, nullptr);  // the extents never build the display
  EXPECT_GT(box.maxY, 0);
  EXPECT_LT(box.minY, 0);
}

TEST(DimensionFrame, SharedOperationsOnOtherElementsDoNothing) {
  CCadElement line(1);
  line.SetLineCurve({0, 0}, {1, 1});
  // Starts at a value other than 0 so that the check below proves it was written.
  int isAngle = 7;
  EXPECT_EQ(GetDimStyleName(line), "");
  EXPECT_EQ(GetDimStyle(line), nullptr);
  EXPECT_EQ(GetDimTextOverride(line), "");
  // The two setters have no result to check: they only have to accept an element without a
  // dimension payload.
  SetDimTextOverride(line, "x");
  SetDimStyle(line, CStileQuota());
  EXPECT_EQ(GetDimMeasurement(line, isAngle), 0.0);
  EXPECT_EQ(isAngle, 0);
  annotation::DimArrowheadReport first, second;
  GetDimArrowheads(line, first, second);
  EXPECT_EQ(first.kind, -1);
  EXPECT_EQ(second.kind, -1);
}

TEST(DimensionFrame, SetDimStyleCopiesAndRegeneratesWhileTheOverrideAloneDoesNot) {
  auto e = std::make_unique<CCadElement>(1);
  auto payload = SampleDim();
  // Kept for looking inside after the element has taken ownership. It stays valid as long as the
  // element keeps this payload.
  TwoPointDim* d = payload.get();
  const VessaPoint ends[2] = {d->a, d->b};
  ASSERT_TRUE(
      e->SetGeometry(kTypeDimLinear, VessaCurvePtr(VessaCurveNewPathFromVertices(ends, 2)), std::move(payload)));
  // Counted from here, since giving the element its geometry may already have caused updates.
  const int before = d->updates;
  SetDimTextOverride(*e, "new");
  EXPECT_EQ(GetDimTextOverride(*e), "new");
  EXPECT_EQ(d->updates, before);
  CStileQuota other;
  other.name = "Other";
  other.arrowSize = 7;
  SetDimStyle(*e, other);
  EXPECT_EQ(GetDimStyleName(*e), "Other");
  // The addresses must differ because the style passed in is a local of the caller and may go away
  // before the dimension does.
  EXPECT_NE(GetDimStyle(*e), &other);
  EXPECT_EQ(d->updates, before + 1);
}

TEST(DimensionFrame, KindsNotBuiltGetNoPayloadSoTheirRecordsStayRefused) {
  for (int type : {0, 13, 24}) EXPECT_EQ(annotation::NewDimensionPayload(type), nullptr) << type;
}

TEST_F(FramePassTest, DefinitionPointsAreSingleDotsInThePen) {
  struct Case {
    int width;
    RecordKind ink;
  };
  // A pen of width 0 gives a filled rectangle one pixel wide and high, from (12, 34) to (13, 35),
  // in the pen's colour. A wider pen gives a line from the point to itself, leaving the size of
  // the dot to the pen width.
  for (const Case& c : {Case{0, RecordKind::Rectangle}, Case{3, RecordKind::LineTo}}) {
    canvas_.Clear();
    Open();
    dc_.SetPen(kPenSolid, c.width, annotation::MakeColourRef(255, 0, 0));
    annotation::DimensionFrame::DrawDimDefPoint(dc_, {12, 34});
    dc_.End();
    const auto ink = canvas_.Drawn();
    ASSERT_EQ(ink.size(), 1u) << c.width;
    EXPECT_EQ(ink[0].kind, c.ink);
    if (c.ink == RecordKind::LineTo) {
      EXPECT_EQ(ink[0].points, (std::vector<platform::CanvasPoint>{{12, 34}, {12, 34}}));
    } else {
      EXPECT_EQ(ink[0].rect, (platform::CanvasRect{12, 34, 13, 35}));
      EXPECT_EQ(ink[0].brush.color, ColourRefToRgba(annotation::MakeColourRef(255, 0, 0)));
    }
  }
}

}  // namespace dimension_frame_test
