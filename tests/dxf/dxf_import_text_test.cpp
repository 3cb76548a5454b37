// Tests of TEXT and MTEXT in the DXF import: heights from the DXF cap height (and from the text
// style when the entity gives none), the style's face and switches, alignment codes and points,
// the entity's layer and colour, blank texts, and MTEXT's first line.
#include <gtest/gtest.h>

#include <string>

#include "DxfImportSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/text/TextData.h"
#include "dxf/DxfTextScale.h"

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
  for (const Case& c : {Case{"0", "Label", 3.0}, Case{"2", "Label", 2.0 * dxf::kDxfTextHeightFactor},
                        Case{"5", "", 6.0}}) {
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
  for (const Case& c : {Case{"1", "2", 11, 7}, Case{"2", "3", 9, 7}, Case{"0", "0", 2, 1}, Case{"3", "0", 2, 1},
                        Case{"4", "0", 4, 7}}) {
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
  auto d = Import(JoinGroups({Text("   ", "2"), Text("", "2"), {{0, "MTEXT"}, {8, "0"}, {40, "2"}, {1, "{\\fArial;}"}}}),
                  tables);
  EXPECT_TRUE(Elements(*d).empty());
}

// Paragraph text keeps its first line without formatting, 1.5 times its height.
TEST_F(DxfImportText, MTextBecomesItsFirstLine) {
  auto d = Import({{0, "MTEXT"}, {8, "Notes"}, {10, "3"}, {20, "4"}, {40, "2"}, {71, "5"},
                   {1, "{\\fArial|b1;Root} rib\\Psecond line"}, {11, "0"}, {21, "1"}},
                  tables);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  const CTextData& t = *e[0]->GetTextData();
  EXPECT_EQ(t.text, "Root rib");
  EXPECT_NEAR(t.style.height, 3.0, 1e-6);
  EXPECT_EQ(t.alignment, 11);  // attachment 5: middle centre
  EXPECT_EQ(t.insertion.x, 3);
  EXPECT_NEAR(t.angle, 1.5707963267948966, 1e-12);  // along the x direction (0, 1)
}

}  // namespace dxf_import_text_test
