// Rich-text boxes: the payload record inside a container stream (byte-exact round trip, the
// one-byte identity transform, damaged records), the frame, copies, and drawing with and without
// a rich-text engine (frame-only boxes, the picture cache per zoom, the selection highlight).
#include <gtest/gtest.h>

#include <cmath>

#include "../ContainerTestSupport.h"
#include "drawing/element/RenderContext.h"
#include "drawing/text/RichTextEngine.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Records.h"
#include "platform/canvas/RecordingCanvas.h"

namespace rich_text_test {

using namespace ctest;
using platform::RecordKind;

// A small document with one font, 12 point text (RTF counts sizes in half points) and one
// paragraph break. It is 57 bytes long, and the test of damaged records derives its offsets from
// that length.
const char* const kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0\\fs24 Hello\\par World}";

// The insertion point is the centre of the box, not a corner. Later checks rely on the fixed
// values, such as the scale of 2 that turns a box width of 40 into a page width of 20.
RichTextArgs Box(double x, double y, double w, double h, double angle = 0) {
  RichTextArgs args;
  args.text = kRtf;
  args.insertion.x = x;
  args.insertion.y = y;
  args.width = w;
  args.height = h;
  args.angle = angle;
  args.scale = 2.0;
  args.margin = 3.0;
  args.whiteBackground = 0;
  return args;
}

// Vertices lie in one flat array with three values per point, so point i starts at 3 * i and its
// third value is skipped. An element without a path gives an empty list, so callers assert the
// size before indexing.
std::vector<VessaPoint> FrameCorners(const CCadElement& e) {
  std::vector<VessaPoint> out;
  const VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& a = VessaCurvePath(c)->main;
  for (int i = 0; i < a.count; ++i) out.push_back({a.vertices[3 * i], a.vertices[3 * i + 1]});
  return out;
}

std::vector<std::uint8_t> WriteStream(CVessaCurves& c) {
  CMioMemFile f;
  // Set before writing, as on the files that the tests below write directly.
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  return Bytes(f);
}

// An engine that counts its renders and paints the whole picture black.
struct CountingEngine : RichTextEngine {
  // Counts real renders, which tells a picture drawn from the cache apart from a new one.
  int renders = 0;
  double lastPageWidth = 0;
  double Measure(std::string_view, double) override { return 10; }
  platform::Image RenderImage(std::string_view, double pageWidthMm, double, int width, int height) override {
    ++renders;
    lastPageWidth = pageWidthMm;
    return platform::Image(width, height, platform::Rgba{0, 0, 0, 255});
  }
};

// Installs an engine for one block and puts the previous one back. Declare it after the engine it
// installs: it is then destroyed first, and the slot never keeps a pointer to an engine that is
// gone.
struct EngineScope {
  explicit EngineScope(RichTextEngine* engine) : previous(SetRichTextEngine(engine)) {}
  ~EngineScope() { SetRichTextEngine(previous); }
  RichTextEngine* previous;
};

// A mapping of pixelsPerUnit with y up, world origin at pixel (0, 200).
CScalaVideo Mapping(double pixelsPerUnit) {
  CScalaVideo m;
  m.scaleX = pixelsPerUnit;
  m.scaleY = -pixelsPerUnit;
  m.originX = 0;
  // Dividing by the scale keeps the world origin at pixel 200 for each zoom. At 2 pixels per unit
  // this is 100, and (0 - 100) * -2 = 200; at 1 pixel per unit, world y 50 lands on (50 - 200) *
  // -1 = 150.
  m.originY = 200 / pixelsPerUnit;
  return m;
}

// Does not clear the canvas, so the records of several draws add up unless the test clears them in
// between.
void Draw(CCadElement& e, platform::RecordingCanvas& canvas, double pixelsPerUnit) {
  RenderContext context;
  context.Begin(canvas, Mapping(pixelsPerUnit), RenderContext::kNoColour);
  e.DrawRichText(context);
  context.End();
}

TEST(RichText, SetterBuildsTheTurnedFrameAroundTheInsertionPoint) {
  CCadElement e(1);
  e.SetRichText(Box(10, 20, 40, 10, M_PI / 2));
  EXPECT_EQ(e.GetType(), kTypeRichText);
  EXPECT_TRUE(e.IsModified());
  ASSERT_NE(e.GetRichTextData(), nullptr);
  EXPECT_TRUE(e.GetRichTextData()->transform.IsIdentity());
  const auto corners = FrameCorners(e);
  ASSERT_EQ(corners.size(), 5u);
  // (-20, -5) turned a quarter turn is (5, -20), then moved to (10, 20).
  EXPECT_NEAR(corners[0].x, 15, 1e-9);
  EXPECT_NEAR(corners[0].y, 0, 1e-9);
  // The fifth point repeats the first, which closes the frame.
  EXPECT_NEAR(corners[4].x, corners[0].x, 1e-12);
  EXPECT_NEAR(corners[4].y, corners[0].y, 1e-12);
}

TEST(RichText, NegligibleSizesBecomeTenGeometricZeros) {
  ModelToleranceScope keep;
  // Ten of these make 0.01, the side length expected below.
  SetGeometricZero(1e-3);
  // The list covers zero, tiny sizes of either sign and NaN, which compares false with everything
  // and would slip through a plain less-than test.
  for (double size : {0.0, 5e-8, -5e-8, std::nan("")}) {
    CCadElement e(1);
    e.SetRichText(Box(0, 0, size, size));
    const auto corners = FrameCorners(e);
    ASSERT_EQ(corners.size(), 5u) << size;
    EXPECT_NEAR(corners[2].x - corners[0].x, 0.01, 1e-12) << size;
    EXPECT_NEAR(corners[2].y - corners[0].y, 0.01, 1e-12) << size;
  }
}

TEST(RichText, CopiesHaveTheirOwnTextAndNoPictureCache) {
  CCadElement a(1), b(2);
  a.SetRichText(Box(0, 0, 50, 20));
  // Planted by hand, so the copy has a cached picture that it must leave behind.
  a.GetRichTextData()->metafile = std::make_unique<platform::Image>(4, 4);
  a.GetRichTextData()->metafileWidth = 4;
  b.Copy(a);
  ASSERT_NE(b.GetRichTextData(), nullptr);
  EXPECT_EQ(b.GetRichTextData()->metafile, nullptr);
  EXPECT_EQ(b.GetRichTextData()->metafileWidth, 0);
  a.GetRichTextData()->text[0] = 'X';
  EXPECT_EQ(b.GetRichTextData()->text, kRtf);
}

TEST(RichText, RecordRoundTripsInsideAContainerStream) {
  CVessaCurves original;
  AddLine(original, 0, 0, 5, 5);
  CCadElement* box = original.NewElement();
  box->SetRichText(Box(3, 4, 60, 25, 0.3));
  // A transform other than the identity forces the long stored form. The data is changed directly
  // here, so the frame has to be rebuilt by the call that follows.
  box->GetRichTextData()->transform.ScaleAbout(0, 0, 2, 1);
  box->UpdateRichTextFrame();
  box->GetRichTextData()->text += std::string("\0\xff", 2);  // the block is bytes, not a C string
  AddLine(original, 1, 1, 2, 2);
  const auto bytes = WriteStream(original);

  CVessaCurves copy;
  auto f = FileWith(bytes, 1);
  ASSERT_EQ(copy.ReadFile(*f, nullptr, true, false, false), 1);
  ASSERT_EQ(copy.GetSize(), 3);
  const CRichTextData* read = copy.GetAt(1)->GetRichTextData();
  ASSERT_NE(read, nullptr);
  const CRichTextData& given = *box->GetRichTextData();
  EXPECT_EQ(read->text, given.text);
  EXPECT_EQ(read->insertion.x, 3);
  EXPECT_EQ(read->insertion.y, 4);
  EXPECT_EQ(read->width, 60);
  EXPECT_EQ(read->height, 25);
  EXPECT_EQ(read->angle, 0.3);
  EXPECT_EQ(read->scale, 2.0);
  EXPECT_EQ(read->margin, 3.0);
  EXPECT_EQ(read->whiteBackground, 0);
  EXPECT_EQ(read->transform.m00, 2);
  EXPECT_EQ(copy.GetAt(2)->GetType(), kTypeLine);  // the stream goes on after the box
  // Writing the copy again and comparing all bytes also covers whatever the field checks above do
  // not name.
  EXPECT_EQ(WriteStream(copy), bytes);
}

TEST(RichText, IdentityTransformTakesOneByteAndOthersFortyNine) {
  CCadElement plain(1), turned(2);
  plain.SetRichText(Box(0, 0, 10, 10));
  turned.SetRichText(Box(0, 0, 10, 10));
  turned.GetRichTextData()->transform.Translate(1, 0);
  CMioMemFile a, b;
  a.m_bDocumento = b.m_bDocumento = 1;
  plain.Write(a);
  turned.Write(b);
  // The two records differ only in the transform, so the lengths differ by 49 - 1 = 48.
  EXPECT_EQ(b.GetLength() - a.GetLength(), 48u);
  const auto stored = Bytes(a);
  ASSERT_FALSE(stored.empty());
  // The transform closes the record, so for an identity the last byte is its one-byte form.
  EXPECT_EQ(int(stored.at(stored.size() - 1)), 1);
}

TEST(RichText, DamagedRecordsAreReportedBrokenWithoutAllocatingTheirClaims) {
  CVessaCurves c;
  CCadElement box(1);
  box.SetRichText(Box(0, 0, 10, 10));
  CMioMemFile whole;
  whole.m_bDocumento = 1;
  box.Write(whole);
  const auto bytes = Bytes(whole);
  // Counts back from the end: 4 bytes of text size, 57 of text, seven doubles for position, size,
  // angle, scale and margin, 4 for the background flag and 1 for the identity transform, 122 in
  // all. It holds only while the box is untransformed.
  const std::size_t payload = bytes.size() - (4 + std::string(kRtf).size() + 7 * 8 + 4 + 1);
  // The cuts fall just before the payload, inside the text size, inside the text and just before
  // the final transform byte.
  for (std::size_t keep : {payload - 1, payload + 2, payload + 10, bytes.size() - 1}) {
    auto f = FileWith({bytes.begin(), bytes.begin() + static_cast<long>(keep)}, 1);
    CCadElement e(0);
    EXPECT_EQ(e.Read(*f, c, false), CCadElement::kRecordBroken) << keep;
  }
  // A text size far beyond the data.
  auto forged = bytes;
  // All four size bytes become FF, which reads as 4294967295 unsigned or -1 signed; neither can be
  // met by the data.
  for (int i = 0; i < 4; ++i) forged[payload + i] = 0xFF;
  auto f = FileWith(forged, 1);
  CCadElement e(0);
  EXPECT_EQ(e.Read(*f, c, false), CCadElement::kRecordBroken);
}

TEST(RichText, WithoutAnEngineABoxDrawsBackgroundAndFrameOnly) {
  EngineScope none(nullptr);
  CCadElement e(1);
  RichTextArgs args = Box(50, 50, 40, 20);
  args.whiteBackground = 1;
  e.SetRichText(args);
  platform::RecordingCanvas canvas;
  Draw(e, canvas, 1.0);
  EXPECT_EQ(canvas.Count(RecordKind::Image), 0u);
  ASSERT_EQ(canvas.Count(RecordKind::Polygon), 1u);
  ASSERT_EQ(canvas.Count(RecordKind::Polyline), 1u);
  for (const auto& r : canvas.Records()) {
    if (r.kind != RecordKind::Polygon) continue;
    EXPECT_EQ(r.brush.color, (platform::Rgba{255, 255, 255, 255}));
    // Centre (50, 50) is pixel (50, 150); the box spans 40 x 20 pixels.
    EXPECT_NEAR(r.points[0].x, 30, 1e-9);
    EXPECT_NEAR(r.points[0].y, 140, 1e-9);
    EXPECT_NEAR(r.points[2].x, 70, 1e-9);
    EXPECT_NEAR(r.points[2].y, 160, 1e-9);
  }
}

TEST(RichText, PictureIsRenderedOncePerZoomAndNotForTinyBoxes) {
  CountingEngine engine;
  EngineScope scope(&engine);
  CCadElement e(1);
  e.SetRichText(Box(50, 50, 40, 20));
  platform::RecordingCanvas canvas;

  Draw(e, canvas, 0.1);  // 4 x 2 pixels
  EXPECT_EQ(engine.renders, 0);
  EXPECT_EQ(canvas.Count(RecordKind::Image), 0u);
  EXPECT_EQ(canvas.Count(RecordKind::Polyline), 1u);

  canvas.Clear();
  Draw(e, canvas, 1.0);
  EXPECT_EQ(engine.renders, 1);
  // The page is the box size divided by the scale, in pixels: 40 / 2.
  EXPECT_EQ(engine.lastPageWidth, 20);
  EXPECT_EQ(canvas.Count(RecordKind::Image), 1u);
  EXPECT_EQ(canvas.Count(RecordKind::Polyline), 0u);  // the text stands for the frame
  for (const auto& r : canvas.Records()) {
    if (r.kind != RecordKind::Image) continue;
    // Three percent of the box inside each edge.
    EXPECT_NEAR(r.rect.left, 30 + 1.2, 1e-9);
    EXPECT_NEAR(r.rect.top, 140 + 0.6, 1e-9);
  }
  // Same zoom and same text, so the cached picture serves and the count stays at 1.
  Draw(e, canvas, 1.0);
  EXPECT_EQ(engine.renders, 1);
  Draw(e, canvas, 2.0);
  EXPECT_EQ(engine.renders, 2);

  // New text at the same zoom is rendered again.
  e.SetRichText(Box(50, 50, 40, 20));
  Draw(e, canvas, 2.0);
  EXPECT_EQ(engine.renders, 3);
}

TEST(RichText, TurnedBoxesDrawTheirTextTurned) {
  CountingEngine engine;
  EngineScope scope(&engine);
  CCadElement e(1);
  e.SetRichText(Box(100, 100, 60, 20, M_PI / 2));
  platform::RecordingCanvas canvas;
  Draw(e, canvas, 1.0);
  ASSERT_EQ(canvas.Count(RecordKind::Image), 1u);
  for (const auto& r : canvas.Records()) {
    if (r.kind != RecordKind::Image) continue;
    // A quarter turn: the picture is upright on the device, 20 wide and 60 high less the margins.
    EXPECT_NEAR(r.rect.width(), 19, 1.01);
    // Three percent off each end leaves 18.8 by 56.4 pixels; the tolerance of 1.01 leaves room for
    // rounding to whole pixels.
    EXPECT_NEAR(r.rect.height(), 57, 1.01);
    EXPECT_NEAR((r.rect.left + r.rect.right) / 2, 100, 1.0);
  }
}

TEST(RichText, SelectedBoxesAreInvertedAndFramed) {
  CountingEngine engine;
  EngineScope scope(&engine);
  CCadElement e(1);
  e.SetRichText(Box(50, 50, 40, 20));
  e.Select(true, 0);
  platform::RecordingCanvas canvas;
  Draw(e, canvas, 1.0);
  bool inverted = false;
  for (const auto& r : canvas.Records())
    if (r.kind == RecordKind::Polygon && r.rop == platform::RasterOp::Xor) {
      inverted = true;
      // Xor with 96 turns black 0 into 96 and white 255 into 159, so the highlight shows on both.
      EXPECT_EQ(r.brush.color, (platform::Rgba{96, 96, 96, 255}));
    }
  EXPECT_TRUE(inverted);
  // An unselected box with a picture draws no frame, so this one comes from the selection.
  EXPECT_EQ(canvas.Count(RecordKind::Polyline), 1u);
}

}  // namespace rich_text_test
