// Tests of TEXT and MTEXT in the DXF import: heights from the DXF cap height (and from the text
// style when the entity gives none), the style's face and switches, alignment codes and points,
// the entity's layer and colour, blank texts, texts between two points, and paragraph texts
// wrapped in their reference width (the ezdxf-written fixture text_layout.dxf).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../DxfImportSupport.h"
#include "TestSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/text/TextData.h"
#include "dxf/convert/DxfTextScale.h"

namespace dxf_import_text_test {

using namespace dxftest;

class DxfImportText : public DxfImportTest {
 protected:
  const Groups tables = JoinGroups({Table("LAYER", JoinGroups({LayerEntry("0", 7), LayerEntry("Notes", 3)})),
                                    Table("STYLE", JoinGroups({StyleEntry("Label", 2.5, "romans.shx")}))});
};

Groups Text(const std::string& text, const std::string& height, const std::string& style = "") {
  Groups g{{0, "TEXT"}, {8, "Notes"}, {62, "4"}, {10, "1"}, {20, "2"}, {40, height}, {1, text}};
  if (!style.empty()) g.push_back({7, style});
  return g;
}

TEST_F(DxfImportText, HeightIsTheDxfHeightTimesTheFactorOrTheStyles) {
  struct Case {
    const char* height;
    const char* style;
    double expected;
  };
  for (const Case& c :
       {Case{"0", "Label", 3.0}, Case{"2", "Label", 2.0 * dxf::kDxfTextHeightFactor}, Case{"5", "", 6.0}}) {
    auto d = Import(Text("Rib 4", c.height, c.style), tables);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    ASSERT_NE(e[0]->GetTextData(), nullptr);
    EXPECT_NEAR(e[0]->GetTextData()->style.height, c.expected, 1e-6) << c.height << " " << c.style;
  }
}

// Texts are elements like the others: their DXF layer and colour come with them.
TEST_F(DxfImportText, TextKeepsItsLayerColourAndStyle) {
  auto d = Import(Text("Spar \xB0 %%c8", "2", "Label"), tables);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetType(), kTypeText);
  EXPECT_EQ(e[0]->GetLayer(), d->GetContainer()->GetLayerTable()->FindByName("Notes"));
  EXPECT_GT(e[0]->GetLayer(), 0);
  EXPECT_EQ(e[0]->GetColor(), 4);
  const CTextData& t = *e[0]->GetTextData();
  EXPECT_EQ(t.style.name, "Label");
  EXPECT_EQ(t.style.faceName, "romans");
  // Windows-1252 in the file, UTF-8 in the drawing; the "%%" code as the program's own sign.
  std::string expected = "Spar \xC2\xB0 %%c8";
  ExpandTextControlCodes(expected);
  EXPECT_EQ(t.text, expected);
  EXPECT_EQ(t.text.find("%%"), std::string::npos);
}

TEST_F(DxfImportText, AlignmentWordsPlaceTheTextAtTheirPoint) {
  struct Case {
    const char* horizontal;
    const char* vertical;
    int code;
    double x;
  };
  for (const Case& c : {Case{"1", "2", 11, 7}, Case{"2", "3", 9, 7}, Case{"0", "0", 2, 1}, Case{"3", "0", 0, 1},
                        Case{"5", "0", 1, 1}, Case{"4", "0", 4, 7}, Case{"4", "2", 4, 7}}) {
    Groups g = Text("Wing", "1");
    g.insert(g.end(), {{72, c.horizontal}, {73, c.vertical}, {11, "7"}, {21, "8"}});
    auto d = Import(g, tables);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    const CTextData& t = *e[0]->GetTextData();
    EXPECT_EQ(t.alignment, c.code) << c.horizontal << "/" << c.vertical;
    EXPECT_EQ(t.insertion.x, c.x) << c.horizontal << "/" << c.vertical;
  }
}

TEST_F(DxfImportText, BlankTextsAddNothing) {
  auto d = Import(
      JoinGroups({Text("   ", "2"), Text("", "2"), {{0, "MTEXT"}, {8, "0"}, {40, "2"}, {1, "{\\fArial;}"}}}), tables);
  EXPECT_TRUE(Elements(*d).empty());
}

// Paragraph text loses its formatting; each line is an element 1.5 times its height, the lines
// stacked one line pitch (5/3 of the DXF height) apart about the attachment point, along the x
// direction.
TEST_F(DxfImportText, MTextLinesStackAboutTheAttachmentPoint) {
  auto d = Import({{0, "MTEXT"},
                   {8, "Notes"},
                   {10, "3"},
                   {20, "4"},
                   {40, "2"},
                   {71, "5"},
                   {1, "{\\fArial|b1;Root} rib\\Psecond line"},
                   {11, "0"},
                   {21, "1"}},
                  tables);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 2u);
  const CTextData& first = *e[0]->GetTextData();
  const CTextData& second = *e[1]->GetTextData();
  EXPECT_EQ(first.text, "Root rib");
  EXPECT_EQ(second.text, "second line");
  EXPECT_NEAR(first.style.height, 3.0, 1e-6);
  EXPECT_EQ(first.alignment, 3);  // attachment 5, middle centre: each line centred on its baseline
  EXPECT_NEAR(first.angle, 1.5707963267948966, 1e-12);  // along the x direction (0, 1)
  // Turned a quarter, "down the text" is +x: the block of 2 + 10/3 is centred on (3, 4).
  const double pitch = 2.0 * 5.0 / 3.0, top = (2.0 + pitch) / 2;
  EXPECT_NEAR(first.insertion.x, 3 + (2.0 - top), 1e-9);
  EXPECT_NEAR(second.insertion.x, 3 + (2.0 + pitch - top), 1e-9);
  EXPECT_NEAR(first.insertion.y, 4, 1e-9);
  EXPECT_NEAR(second.insertion.y, 4, 1e-9);
}

std::filesystem::path LayoutFixture() { return testsupport::FixtureDir() / "dxf" / "text_layout.dxf"; }

// The fixture's single-line texts by their text.
std::map<std::string, const CCadElement*> TextsOf(const std::vector<CCadElement*>& elements) {
  std::map<std::string, const CCadElement*> texts;
  for (const CCadElement* e : elements)
    if (const CTextData* t = e->GetTextData()) texts[t->text] = e;
  return texts;
}

double FrameWidth(const CCadElement& e) {
  CCadElement::TextExtent extent;
  const CTextData& t = *e.GetTextData();
  if (!CCadElement::MeasureText(t.text, t.style, t.style.height, extent)) return 0;
  return extent.cx * t.style.widthFactor;
}

// ezdxf's paragraph of a 20-unit reference width: every line fits in 20, none could have taken
// the next line's first word, the paragraph break starts a line, and no word is lost.
TEST_F(DxfImportText, ParagraphTextWrapsInItsReferenceWidth) {
  auto d = std::make_unique<CDisegno>();
  d->Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(*d, LayoutFixture(), true, {}), dxf::DxfImportOutcome::Done);
  std::vector<const CCadElement*> lines;
  for (const CCadElement* e : Elements(*d)) {
    const CTextData* t = e->GetTextData();
    if (t != nullptr && std::fabs(t->insertion.x) < 1e-9 && t->insertion.y < 0.5 && t->insertion.y > -30)
      lines.push_back(e);
  }
  ASSERT_GE(lines.size(), 4u) << "the first paragraph wraps into three lines or more";
  const std::string paragraph =
      "Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod tempor";
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const CTextData& t = *lines[i]->GetTextData();
    SCOPED_TRACE(t.text);
    EXPECT_EQ(t.alignment, 2);  // attachment 1: top left, each line on its baseline
    EXPECT_NEAR(t.insertion.y, -1.0 - static_cast<double>(i) * 5.0 / 3.0, 1e-9);  // first baseline 1 below the top
    EXPECT_LE(FrameWidth(*lines[i]), 20.0 + 1e-9);
    if (i + 1 < lines.size() - 1) {
      const std::string next = lines[i + 1]->GetTextData()->text;
      CCadElement::TextExtent extent;
      ASSERT_TRUE(
          CCadElement::MeasureText(t.text + " " + next.substr(0, next.find(' ')), t.style, t.style.height, extent));
      EXPECT_GT(extent.cx * t.style.widthFactor, 20.0) << "wrapped before it had to";
    }
    if (i + 1 < lines.size()) joined += (joined.empty() ? "" : " ") + t.text;
  }
  EXPECT_EQ(joined, paragraph);
  EXPECT_EQ(lines.back()->GetTextData()->text, "Second paragraph");

  // Without a width the lines stay whole, centred on the insertion point (attachment 5).
  const auto texts = TextsOf(Elements(*d));
  ASSERT_TRUE(texts.count("one") && texts.count("two"));
  const CTextData& one = *texts.at("one")->GetTextData();
  const CTextData& two = *texts.at("two")->GetTextData();
  EXPECT_EQ(one.alignment, 3);
  EXPECT_NEAR(one.insertion.x, 40, 1e-9);
  const double top = (1.0 + 5.0 / 3.0) / 2;
  EXPECT_NEAR(one.insertion.y, top - 1.0, 1e-9);
  EXPECT_NEAR(two.insertion.y, top - 1.0 - 5.0 / 3.0, 1e-9);
}

// ALIGNED and FIT texts run from their first point to their second; aligned fits its height to
// the distance, fit its width factor; MIDDLE stands at its alignment point.
TEST_F(DxfImportText, AlignedFitAndMiddleTextsStandWhereTheFileSays) {
  auto d = std::make_unique<CDisegno>();
  d->Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(*d, LayoutFixture(), true, {}), dxf::DxfImportOutcome::Done);
  const auto texts = TextsOf(Elements(*d));
  ASSERT_TRUE(texts.count("ALIGNED") && texts.count("FITTED") && texts.count("MIDDLE"));
  struct Case {
    const char* text;
    double x1, y1, x2, y2;
  };
  for (const Case& c : {Case{"ALIGNED", 0, 10, 20, 15}, Case{"FITTED", 0, 20, 20, 25}}) {
    SCOPED_TRACE(c.text);
    const CCadElement& e = *texts.at(c.text);
    const CTextData& t = *e.GetTextData();
    EXPECT_NEAR(t.angle, std::atan2(c.y2 - c.y1, c.x2 - c.x1), 1e-9);
    EXPECT_NEAR(t.width, std::hypot(c.x2 - c.x1, c.y2 - c.y1), 1e-9);
    EXPECT_NEAR(t.insertion.x, c.x1, 1e-9);
    EXPECT_NEAR(t.insertion.y, c.y1, 1e-9);
    EXPECT_NEAR(FrameWidth(e), t.width, 1e-4) << "the drawn text fills the baseline";  // heights are floats
  }
  const CTextData& fitted = *texts.at("FITTED")->GetTextData();
  EXPECT_NEAR(fitted.style.height, 2.5 * dxf::kDxfTextHeightFactor, 1e-6);
  EXPECT_NE(fitted.style.widthFactor, 1.0f);
  const CTextData& aligned = *texts.at("ALIGNED")->GetTextData();
  EXPECT_NEAR(aligned.style.widthFactor, 1.0f, 1e-6);
  const CTextData& middle = *texts.at("MIDDLE")->GetTextData();
  EXPECT_EQ(middle.alignment, 4);
  EXPECT_NEAR(middle.insertion.x, 30, 1e-9);
  EXPECT_NEAR(middle.insertion.y, 20, 1e-9);
  EXPECT_NEAR(middle.style.height, 2.5 * dxf::kDxfTextHeightFactor, 1e-6);
}

// Dynamic columns: the lines fill a column while the column's height holds them (1 + 5/3 (k - 1)
// for k lines of height 1), then go on a column width and a gutter (21) to the side; each column
// of one height for all (10: six lines), or of a height each (5: three lines, then 0: the rest).
TEST_F(DxfImportText, DynamicColumnsTakeTheLinesInTurn) {
  auto d = std::make_unique<CDisegno>();
  d->Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(*d, LayoutFixture(), true, {}), dxf::DxfImportOutcome::Done);
  std::map<double, std::vector<double>> baselinesByColumn;
  std::size_t flowing = 0;
  for (const CCadElement* e : Elements(*d)) {
    const CTextData* t = e->GetTextData();
    if (t == nullptr || t->insertion.x < 69) continue;
    baselinesByColumn[t->insertion.x].push_back(t->insertion.y);
    ++flowing;
  }
  struct Column {
    double x;
    std::size_t lines;  // 0: whatever is left
  };
  const Column expected[] = {{70, 6}, {91, 6}, {112, 0}, {140, 3}, {161, 0}};
  ASSERT_EQ(baselinesByColumn.size(), std::size(expected));
  std::size_t autoLines = 0, manualLines = 0;
  for (const Column& c : expected) {
    SCOPED_TRACE(c.x);
    ASSERT_EQ(baselinesByColumn.count(c.x), 1u);
    const std::vector<double>& ys = baselinesByColumn.at(c.x);
    if (c.lines > 0) {
      EXPECT_EQ(ys.size(), c.lines);
    }
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], -1.0 - 5.0 / 3.0 * static_cast<double>(i), 1e-9);
    (c.x < 135 ? autoLines : manualLines) += ys.size();
  }
  EXPECT_EQ(autoLines, manualLines) << "the same text in both";
  EXPECT_EQ(autoLines + manualLines, flowing);
  EXPECT_GT(baselinesByColumn.at(161).size(), 6u);
}

}  // namespace dxf_import_text_test
