// Drawings built byte by byte from the documented layouts, not by the writers under test: one
// element of every type that has a record loads with the values written; a drawing of plain
// records saves back to the same bytes; records this build cannot hold are refused, not misread.
#include <gtest/gtest.h>

#include <cmath>

#include "../DocumentTestSupport.h"
#include "HandBuiltDocument.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/xrefs/XRefData.h"
#include "drawing/text/RichTextData.h"
#include "drawing/text/TextData.h"
#include "kernel/curves/Curve.h"

using namespace handbuilt;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Block table "v1.00" with one definition "Bolt": kind flags 0, a geometry stream (shared tables:
// header, count, records) holding one line, base point (0, 0), an empty second stream, texts 1
// and 2, factors A and B, flag C, texts 3 to 5, value D, flags E and F.
std::string BoltBlockTable() {
  ByteWriter w;
  w.Text("v1.00").I32(1);
  w.Text("v1.00").Text("Bolt").I16(0);
  ContainerHeader(w, "", "");
  w.I32(1);
  LineElement(w, 1, 0, 0, 4, 0);
  w.F64(0).F64(0);
  ContainerHeader(w, "", "");
  w.I32(0);
  w.Text("").Text("").F64(1.0).F64(1.0).U8(0).Text("").Text("").Text("").I32(0).U8(0).U8(0);
  return w.Bytes();
}

TextStyle MirroredStyle() {
  TextStyle s;
  s.name = "Labels";
  s.kind = 1;
  s.height = 5.0f;
  s.mirrorX = 1;
  s.widthFactor = 0.75f;
  return s;
}

// Types 1 to 16 in order, ids 1 to 16.
void GeometryElements(ByteWriter& w) {
  LineElement(w, 1, 0, 0, 10, 5, 1, 1, 3);
  LineElement(w, 2, 1, 1, 2, 3, 2);
  LineElement(w, 3, -1, 0, 0, 4, 3);
  ElementHeader(w, 4, 4);  // arc: a path of one half-circle segment (bulge 1)
  PathRecord(w, {{10, 0, 1}, {-10, 0, 0}});
  ElementHeader(w, 5, 5);  // circle: centre, radius, start, sweep, orientation (ignored)
  w.F64(5).F64(5).F64(2.5).F64(0).F64(2 * kPi).I32(-1);
  ElementHeader(w, 6, 6, 0, 7, 2.5f);  // polyline with one arc segment
  PathRecord(w, {{0, 0, 0}, {20, 0, 0.5}, {20, 10, 0}, {0, 10, 0}});
  ElementHeader(w, 7, 7);  // spline: fit points, has tangents, closed, the two tangents
  w.I32(4).F64(0).F64(0).F64(10).F64(5).F64(20).F64(-3).F64(30).F64(2);
  w.I32(0).I32(0).F64(0).F64(0).F64(0).F64(0);
  ElementHeader(w, 8, 8);  // ellipse: centre, semi-axes, rotation
  w.F64(50).F64(50).F64(20).F64(10).F64(0.3);
  ElementHeader(w, 9, 9);  // elliptical arc: the ellipse, start and end parameters
  w.F64(50).F64(50).F64(20).F64(10).F64(0.3).F64(0.5).F64(2.5);
  ElementHeader(w, 10, 10);  // point: position, kind, style, scale, value, symbol name
  w.F64(7).F64(-7).I32(1).I32(3).F64(2).F64(4.5).Text("Bolt");
  ElementHeader(w, 11, 11);  // smart shape: kind, then x, y, radius A, radius B per corner
  w.I32(5);
  const double corners[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
  for (int i = 0; i < 4; ++i) w.F64(corners[i][0]).F64(corners[i][1]).F64(i + 1).F64(i + 0.5);
  RegionElement(w, 12);
  ElementHeader(w, 13, 13);  // text: frame, text, insertion, base point, angle, width, alignment, style
  RectanglePath(w, 10, 20, 30, 25);
  w.Text("Halvane").F64(10).F64(20).F64(10).F64(20).F64(0).F64(0).I32(2);
  TextStyleRecord(w, MirroredStyle());
  ElementHeader(w, 14, 14);  // text along a curve: the curve as its path, then the same payload
  PathRecord(w, {{0, 50, 0}, {60, 50, 0}});
  w.Text("Along").F64(0).F64(50).F64(0).F64(0).F64(0).F64(60).I32(0);
  TextStyleRecord(w, TextStyle{});
  ElementHeader(w, 15, 15);            // rich text: frame, RTF size and bytes, insertion, size, angle,
  RectanglePath(w, 80, 90, 120, 110);  // scale, margin, white background, transform
  const std::string rtf = "{\\rtf1 Hi}";
  w.U32(static_cast<std::uint32_t>(rtf.size())).Raw(rtf);
  w.F64(100).F64(100).F64(40).F64(20).F64(0).F64(1).F64(2).I32(0);
  IdentityTransform(w);
  ElementHeader(w, 16, 16);  // raster image: frame, insertion, size, angle, file, embedded, reserved
  RectanglePath(w, 185, 190, 215, 210);
  w.F64(200).F64(200).F64(30).F64(20).F64(0).Text("no-such-picture.png").I32(0).I32(0);
  IdentityTransform(w);
}

// Types 25 to 28, ids 17 to 20; the reference names the file the external reference loads.
void PlacementElements(ByteWriter& w, const std::string& referencedFile) {
  ElementHeader(w, 17, 25);  // block reference: frame, name, offsets, unit scale, transform, attributes
  RectanglePath(w, 300, 0, 304, 0);
  w.Text("Bolt").F64(0).F64(0).F64(1.0);
  w.U8(0).F64(1).F64(0).F64(300).F64(0).F64(1).F64(0);  // translation by (300, 0)
  ContainerHeader(w, "", "");
  w.I32(0);
  ElementHeader(w, 18, 26);          // attribute: frame, tag, prompt, value, five flags, format, option,
  RectanglePath(w, 400, 0, 412, 3);  // position, base point, angle, text width, alignment, style
  w.Text("ITEM").Text("Item number?").Text("A-7").U8(1).U8(0).U8(1).U8(0).U8(0).I16(1).I16(0);
  w.F64(400).F64(0).F64(400).F64(0).F64(0).F64(12).I32(2);
  TextStyleRecord(w, TextStyle{});
  ElementHeader(w, 19, 27);      // external reference: frame, file, path kind, unloaded, offsets,
  RectanglePath(w, 0, 0, 1, 1);  // unit scale, transform, layer states (an empty layer table)
  w.Text(referencedFile).I16(0).I16(0).F64(0).F64(0).F64(1.0);
  IdentityTransform(w);
  w.Text("v1.00").I32(0).I32(0);
  PrintAreaElement(w, 20);
}

// Types 1 to 11: the values of their records.
void ExpectGeometryValues(CVessaCurves& c) {
  VessaPoint end;
  ASSERT_TRUE(c.GetAt(0)->GetEndPoint(1, end));
  EXPECT_EQ(end.x, 10);
  EXPECT_EQ(end.y, 5);
  EXPECT_EQ(c.GetAt(0)->GetLayer(), 1);
  EXPECT_EQ(c.GetAt(0)->GetColor(), 3);
  const VessaVertexArray& arc = VessaCurvePath(c.GetAt(3)->GetCurve())->main;
  ASSERT_EQ(arc.count, 2);
  EXPECT_EQ(arc.vertices[2], 1.0);
  EXPECT_EQ(c.GetAt(5)->GetLinetypeScale(), 2.5f);
  EXPECT_EQ(VessaCurvePath(c.GetAt(5)->GetCurve())->main.vertices[5], 0.5);
  EXPECT_EQ(c.GetAt(6)->GetSplineData()->points.GetSize(), 4);
  VessaPoint centre;
  double a = 0, b = 0, rotation = 0;
  ASSERT_TRUE(c.GetAt(7)->GetEllipseDefinition(centre, a, b, rotation));
  EXPECT_NEAR(a, 20, 1e-9);
  EXPECT_NEAR(rotation, 0.3, 1e-9);
  EXPECT_NEAR(c.GetAt(8)->GetEllipticalArcData()->end, 2.5, 1e-12);
  const CPointData* point = c.GetAt(9)->GetPointData();
  EXPECT_EQ(point->kind, 1);
  EXPECT_EQ(point->style, 3);
  EXPECT_EQ(point->value, 4.5);
  EXPECT_EQ(point->symbolName, "Bolt");
  EXPECT_EQ(c.GetAt(10)->GetSmartShapeData()->shapeKind, 5);
  EXPECT_EQ(c.GetAt(10)->GetSmartShapeData()->radiusB[3], 3.5);
}

// Region, texts, rich text and raster image: their payloads as stored.
void ExpectPayloadValues(CVessaCurves& c) {
  const CRegionData* region = c.GetAt(11)->GetRegionData();
  EXPECT_EQ(region->fillColour, 4);
  EXPECT_EQ(region->transparency, 40);
  EXPECT_EQ(region->hatchStyle, 0x0105);
  EXPECT_EQ(region->hatchScale, 2.0);
  EXPECT_EQ(region->hatchAngle, 0.25);
  ASSERT_EQ(c.GetAt(11)->GetHoleCount(), 1);
  EXPECT_EQ(c.GetAt(11)->GetHole(0)->GetType(), kTypePolyline);
  EXPECT_EQ(VessaCurvePath(c.GetAt(11)->GetCurve())->main.count, 5);

  const CTextData* text = c.GetAt(12)->GetTextData();
  EXPECT_EQ(text->text, "Halvane");
  EXPECT_EQ(text->alignment, 2);
  EXPECT_EQ(text->style.name, "Labels");
  EXPECT_EQ(text->style.kind, 1);
  EXPECT_EQ(text->style.widthFactor, 0.75f);
  EXPECT_EQ(text->style.upsideDown, 1) << "the fifth byte mirrors left to right";
  EXPECT_EQ(text->style.backwards, 0);
  EXPECT_EQ(c.GetAt(13)->GetTextData()->text, "Along");
  const CRichTextData* rich = c.GetAt(14)->GetRichTextData();
  EXPECT_EQ(rich->text, "{\\rtf1 Hi}");
  EXPECT_EQ(rich->margin, 2.0);
  EXPECT_EQ(rich->whiteBackground, 0);
  EXPECT_EQ(c.GetAt(15)->GetRasterImageData()->fileName, "no-such-picture.png");
  EXPECT_EQ(c.GetAt(15)->GetRasterImageData()->width, 30.0);
}

// Block reference, attribute, external reference and print area.
void ExpectPlacementValues(CVessaCurves& c) {
  const CBlockRefData* block = c.GetAt(16)->GetBlockRefData();
  EXPECT_EQ(block->blockName, "Bolt");
  EXPECT_EQ(block->transform->GetAt(0, 2), 300.0);
  const CAttributeData* attribute = c.GetAt(17)->GetAttributeData();
  EXPECT_EQ(attribute->tag, "ITEM");
  EXPECT_EQ(attribute->value, "A-7");
  EXPECT_EQ(attribute->valueSet, 1);
  EXPECT_EQ(attribute->preset, 1);
  EXPECT_EQ(attribute->format, 1);
  const CXRefData* xref = c.GetAt(18)->GetXRefData();
  EXPECT_EQ(xref->loaded, 1);
  ASSERT_NE(xref->GetContainer(), nullptr);
  EXPECT_EQ(xref->GetContainer()->GetSize(), 1);
  const CPrintAreaData* area = c.GetAt(19)->GetPrintAreaData();
  EXPECT_EQ(area->name, "Sheet A");
  EXPECT_EQ(area->formatName, "A4");
  EXPECT_EQ(area->overlapY, 4.0);
  EXPECT_EQ(area->rasterDpi, 300);
  EXPECT_EQ(static_cast<unsigned char>(area->printerSettings[147]), static_cast<unsigned char>(147 * 7));
}

std::unique_ptr<CDisegno> LoadBytes(const fs::path& file, const std::string& bytes, int& result) {
  testsupport::WriteFileBytes(file, bytes);
  auto d = std::make_unique<CDisegno>();
  d->Initialize("", nullptr);
  result = d->Load(file.string(), true, false);
  return d;
}

}  // namespace

TEST(HandBuiltDrawing, EveryTypeWithARecordLoadsWithItsValues) {
  const fs::path dir = testsupport::FreshDir("handbuilt-every");
  DocumentSections referenced;
  referenced.elementCount = 1;
  {
    ByteWriter line;
    LineElement(line, 1, 0, 0, 7, 3);
    referenced.elements = line.Bytes();
  }
  testsupport::WriteFileBytes(dir / "referenced.kw1", Document(referenced));

  ByteWriter elements;
  GeometryElements(elements);
  PlacementElements(elements, (dir / "referenced.kw1").string());
  DocumentSections sections;
  sections.blocks = BoltBlockTable();
  sections.elementCount = 20;
  sections.elements = elements.Bytes();

  platform::ScopedRecordingSink sink;
  int result = 0;
  auto d = LoadBytes(dir / "every.kw1", Document(sections), result);
  ASSERT_EQ(result, 1);
  EXPECT_TRUE(sink->Messages().empty());
  CVessaCurves& c = *d->GetContainer();
  const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 25, 26, 27, 28};
  ASSERT_EQ(c.GetSize(), 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(c.GetAt(i)->GetType(), types[i]) << i;
    EXPECT_EQ(c.GetAt(i)->GetId(), i + 1) << i;
  }
  EXPECT_EQ(c.GetLayerTable()->FindByName("walls"), 1);
  ASSERT_NE(c.GetBlockTable()->FindByName("Bolt"), nullptr);
  EXPECT_EQ(c.GetBlockTable()->FindByName("Bolt")->Geometry().GetSize(), 1);

  ExpectGeometryValues(c);
  ExpectPayloadValues(c);
  ExpectPlacementValues(c);

  EXPECT_EQ(d->Content().workRect.right, 110);
  EXPECT_EQ(d->Content().palette[200], FixturePaletteEntry(200));
  EXPECT_EQ(d->Content().viewLimits.top, 105);
  EXPECT_EQ(d->Content().viewLimitsOn, 1);
}

// Lines, a region with a hole and a print area: records the reader keeps as stored, so saving
// the loaded drawing must give back every byte, the empty records of the tables and the tail
// sections included.
TEST(HandBuiltDrawing, PlainRecordsSaveBackByteForByte) {
  ByteWriter elements;
  LineElement(elements, 1, 0, 0, 100, 100, 1, 1, 3);
  LineElement(elements, 2, 10, 90, 90, 10, 2);
  RegionElement(elements, 3);
  PrintAreaElement(elements, 4);
  DocumentSections sections;
  sections.elementCount = 4;
  sections.elements = elements.Bytes();
  const std::string original = Document(sections);

  const fs::path dir = testsupport::FreshDir("handbuilt-bytes");
  int result = 0;
  auto d = LoadBytes(dir / "plain.kw1", original, result);
  ASSERT_EQ(result, 1);
  ASSERT_TRUE(d->Save((dir / "saved.kw1").string(), false));
  const std::string saved = testsupport::ReadFileBytes(dir / "saved.kw1");
  ASSERT_EQ(saved.size(), original.size());
  EXPECT_EQ(saved, original);
}

struct Unholdable {
  const char* name;
  void (*change)(DocumentSections& p);
};

class HandBuiltRefusal : public ::testing::TestWithParam<Unholdable> {};

// A drawing holding a record with content this build has no place for is refused with the
// unknown-format message, and the drawing loaded into keeps what it had.
TEST_P(HandBuiltRefusal, IsRefusedWithTheFormatMessage) {
  DocumentSections sections;
  sections.elementCount = 1;
  ByteWriter line;
  LineElement(line, 1, 0, 0, 10, 10);
  sections.elements = line.Bytes();
  GetParam().change(sections);

  const fs::path dir = testsupport::FreshDir("handbuilt-refused");
  testsupport::WriteFileBytes(dir / "refused.kw1", Document(sections));
  auto d = dtest::SampleDrawing(2);
  const std::string before = dtest::StreamOf(*d);
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(d->Load((dir / "refused.kw1").string(), true, false), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  // The file named, the section at fault, and what the record reader said.
  const std::string told = sink->Messages()[0].text;
  EXPECT_EQ(told.rfind("The file '" + (dir / "refused.kw1").string() + "' cannot be opened: its ", 0), 0u) << told;
  EXPECT_NE(told.find(" section"), std::string::npos) << told;
  EXPECT_NE(told.find("\n" + platform::LoadString(platform::kStrUnknownFileFormat)), std::string::npos) << told;
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(dtest::StreamOf(*d), before);
}

namespace {

// A one-entry list: "v1.00", count 1, then an entry the test does not need to be readable.
std::string OneEntryList(std::string_view entry) {
  ByteWriter w;
  w.Text("v1.00").I32(1).Raw(entry);
  return w.Bytes();
}

// A text style with its name, as an entry of the text-style table holds it.
std::string TextStyleEntry() {
  ByteWriter w;
  TextStyleRecord(w, TextStyle{});
  return w.Bytes();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Records, HandBuiltRefusal,
    ::testing::Values(
        Unholdable{"Linetypes", [](DocumentSections& p) { p.linetypes = OneEntryList("v1.00"); }},
        Unholdable{"HatchPatterns", [](DocumentSections& p) { p.hatches = OneEntryList("v1.00"); }},
        Unholdable{"TextStyles", [](DocumentSections& p) { p.textStyles = OneEntryList(TextStyleEntry()); }},
        Unholdable{"DimensionStyles", [](DocumentSections& p) { p.dimStyles = OneEntryList("v1.00"); }},
        Unholdable{"Symbols", [](DocumentSections& p) { p.symbols = OneEntryList("v1.00"); }},
        Unholdable{"NamedViews",
                   [](DocumentSections& p) {
                     ByteWriter view;
                     view.Text("Front").F64(0).F64(0).F64(10).F64(10);
                     p.namedViews = OneEntryList(view.Bytes());
                   }},
        Unholdable{"Lineweights",
                   [](DocumentSections& p) {
                     // The default lineweight (after the 4-byte units) is 35 instead of 25.
                     const std::size_t at = p.lineweights.size() - 4 - 4 - 2;
                     p.lineweights[at] = 35;
                   }},
        Unholdable{"LayerCategories", [](DocumentSections& p) { p.layerCategories = OneEntryList("v1.00"); }},
        Unholdable{"UnknownElementType",
                   [](DocumentSections& p) {
                     p.elements[4] = 29;  // the type code of the only element record
                   }}),
    [](const auto& info) { return std::string(info.param.name); });
