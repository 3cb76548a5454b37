// Tests of the style tables a drawing takes from a DXF store: linetype dashes from the elements,
// layers bound to the drawing's linetypes by name, text styles with the program's heights and
// flags, and existing entries kept unless the table is replaced.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/Layer.h"
#include "dxf/store/DxfDrawing.h"

using namespace dxf;

namespace {

// Holds the DXF store for the life of one test: the constructor creates it and the destructor
// frees it, so no test has to. A linetype must be added before a layer that uses it, because the
// layer refers to it by handle.
struct Source {
  DxfDrawing drawing;
  Source() { drawing.Create(); }
  ~Source() { drawing.Destroy(); }
  DxfHandle Linetype(const std::string& name, std::vector<double> elements) {
    DxfLinetypeRecord record;
    record.name = name;
    record.description = name + " pattern";
    record.elements = std::move(elements);
    return drawing.AddLinetype(record);
  }
  void Layer(const std::string& name, DxfHandle linetype, std::int16_t colour, std::int16_t lineweight, int visible) {
    DxfLayerRecord record;
    record.name = name;
    record.linetype = linetype;
    record.colour = colour;
    record.lineweight = lineweight;
    record.visible = visible;
    // A failed ASSERT_NE returns from this helper only and needs a void function, so the calling
    // test runs on with the failure recorded.
    ASSERT_NE(drawing.AddLayer(record), 0u) << name;
  }
};

}  // namespace

TEST(DxfDrawingStyles, LinetypeElementsBecomeDashesDrawnUnlessGaps) {
  Source source;
  source.drawing.Store()->ltScale = 2.5;
  // The sign of an element tells line from gap and its size gives the length: 5.0 is drawn and
  // -2.0 is a gap of 2. A zero element is drawn as a dot. The value -0.000001 is negative but so
  // close to zero that it too counts as drawn, while -0.5 is a gap again.
  source.Linetype("Center", {5.0, -2.0, 0.0, -0.000001, -0.5});
  // A linetype without elements must come out as solid with an empty dash list.
  source.Linetype("Continuous", {});
  CTabellaTipiLinea linetypes;
  double scale = 0.0;
  ASSERT_TRUE(source.drawing.ImportLinetypes(linetypes, scale, false));
  // The scale is handed back through the second argument and comes from the store's ltScale.
  EXPECT_EQ(scale, 2.5);
  const CTipoLinea* center = linetypes.Find("CENTER");
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->description, "Center pattern");
  EXPECT_EQ(center->solid, 0);
  struct Dash {
    double length;
    int drawn;
  };
  const std::vector<Dash> expected = {{5.0, 1}, {2.0, 0}, {0.0, 1}, {0.000001, 1}, {0.5, 0}};
  ASSERT_EQ(center->dashes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(center->dashes[i].x, expected[i].length) << i;
    EXPECT_EQ(center->dashes[i].penDown, expected[i].drawn) << i;
  }
  const CTipoLinea* continuous = linetypes.Find("Continuous");
  ASSERT_NE(continuous, nullptr);
  EXPECT_EQ(continuous->solid, 1);
  EXPECT_TRUE(continuous->dashes.empty());
}

TEST(DxfDrawingStyles, ExistingLinetypesStayUnlessReplaced) {
  Source source;
  source.Linetype("Center", {5.0, -2.0});
  // Without replace, the drawing's "center" blocks the store's "Center", as case is ignored, and
  // keeps its description "own". With replace the old entries go, so Phantom, which the store
  // lacks, is no longer found.
  for (const bool replace : {false, true}) {
    CTabellaTipiLinea linetypes;
    CTipoLinea own("center");
    own.description = "own";
    linetypes.Add(own);
    linetypes.Add(CTipoLinea("Phantom"));
    double scale = 0.0;
    ASSERT_TRUE(source.drawing.ImportLinetypes(linetypes, scale, replace));
    ASSERT_NE(linetypes.Find("Center"), nullptr);
    EXPECT_EQ(linetypes.Find("Center")->description, replace ? "Center pattern" : "own") << replace;
    EXPECT_EQ(linetypes.Find("Phantom") != nullptr, !replace) << replace;
  }
}

TEST(DxfDrawingStyles, LayersTakeTheDrawingsLinetypeByNameAndKeepOwnLayers) {
  Source source;
  const DxfHandle center = source.Linetype("Center", {5.0, -2.0});
  const DxfHandle hidden = source.Linetype("Hidden", {1.0, -1.0});
  source.Layer("Ribs", center, 3, 25, 1);
  source.Layer("Spars", hidden, 250, 0, 0);  // Hidden is not in the drawing's table
  CTabellaTipiLinea linetypes;
  linetypes.Add(CTipoLinea("Phantom"));
  // CENTER is added second on purpose: a position of 1 can't be mistaken for a default of 0.
  linetypes.Add(CTipoLinea("CENTER"));
  CLayerTable layers;
  CLayer own("SPARS");
  own.colour = 1;
  layers.Add(own, false);
  ASSERT_TRUE(source.drawing.ImportLayers(linetypes, layers, false));
  const CLayer* ribs = layers.GetByName("ribs");
  ASSERT_NE(ribs, nullptr);
  EXPECT_EQ(ribs->colour, 3);
  EXPECT_EQ(ribs->On, 1);
  EXPECT_EQ(ribs->lineweight, 125);
  // The layer holds a position in the drawing's linetype table, not the store's handle. The handle
  // leads to the name "Center", and that name matches CENTER at position 1.
  EXPECT_EQ(ribs->linetype, 1);
  EXPECT_EQ(layers.GetByName("Spars")->colour, 1);  // untouched
  EXPECT_EQ(layers.GetByName("Spars")->name, "SPARS");

  // Now the own SPARS gives way to the store's Spars. Layer "0" is there although the store has
  // none, which makes three. Hidden can't be found among the drawing's linetypes, so Spars falls
  // back to kLinetypeSolid.
  ASSERT_TRUE(source.drawing.ImportLayers(linetypes, layers, true));
  EXPECT_EQ(layers.GetSize(), 3);  // "0", Ribs, Spars
  const CLayer* spars = layers.GetByName("Spars");
  ASSERT_NE(spars, nullptr);
  EXPECT_EQ(spars->colour, 250);
  EXPECT_EQ(spars->On, 0);
  EXPECT_EQ(spars->linetype, kLinetypeSolid);
  EXPECT_NE(layers.GetByName("0"), nullptr);
}

TEST(DxfDrawingStyles, TextStylesTakeFaceHeightSlantWidthAndMirrors) {
  struct Case {
    std::string name, font;
    double height, oblique, width;
    std::uint8_t generation;
    std::string face;
    float widthOut;
    int backwards, upsideDown;
  };
  // The face is the font file name up to its first dot: "isocp.a.shx" gives "isocp", and "arial"
  // stays whole. Width factors of 0.0 and 0.00009 are too small to use and become 1.0. The two
  // generation flags are tried singly and together.
  const std::vector<Case> cases = {
      {"Notes", "romans.shx", 2.0, 30.0, 0.8, kDxfTextBackwards, "romans", 0.8f, 1, 0},
      {"Plain", "arial", 0.0, 0.0, 0.0, kDxfTextUpsideDown, "arial", 1.0f, 0, 1},
      {"Tiny", "isocp.a.shx", 1.0, -15.0, 0.00009, kDxfTextBackwards | kDxfTextUpsideDown, "isocp", 1.0f, 1, 1},
  };
  Source source;
  for (const Case& c : cases) {
    DxfTextStyleRecord record;
    record.name = c.name;
    record.fontFile = c.font;
    record.height = c.height;
    record.obliqueAngle = c.oblique;
    record.widthFactor = c.width;
    record.generation = c.generation;
    ASSERT_NE(source.drawing.AddTextStyle(record), 0u);
  }
  CTabellaStiliTesto styles;
  ASSERT_TRUE(source.drawing.ImportTextStyles(styles, true));
  EXPECT_LT(styles.FindIndex("Standard"), 0);  // replaced: only the store's styles
  for (const Case& c : cases) {
    const CStileTesto* style = styles.FindByName(c.name);
    ASSERT_NE(style, nullptr) << c.name;
    EXPECT_EQ(style->faceName, c.face) << c.name;
    // Heights grow by half on import: 2.0 becomes 3.0, and 0.0 stays 0.0.
    EXPECT_FLOAT_EQ(style->height, static_cast<float>(1.5 * c.height)) << c.name;
    // The store keeps the slant in degrees and the style in radians, sign included: 30 becomes
    // about 0.5236 and -15 about -0.2618.
    EXPECT_FLOAT_EQ(style->obliqueAngle, static_cast<float>(c.oblique * std::numbers::pi / 180.0)) << c.name;
    EXPECT_FLOAT_EQ(style->widthFactor, c.widthOut) << c.name;
    EXPECT_EQ(style->backwards, c.backwards) << c.name;
    EXPECT_EQ(style->upsideDown, c.upsideDown) << c.name;
  }
  // Without replace an existing style of the name stays.
  CTabellaStiliTesto kept;
  CStileTesto own;
  own.name = "NOTES";
  own.height = 9.0f;
  kept.Add(own);
  ASSERT_TRUE(source.drawing.ImportTextStyles(kept, false));
  EXPECT_FLOAT_EQ(kept.FindByName("Notes")->height, 9.0f);
  // A new style table already holds Standard, which the store here lacks, so finding it shows that
  // the import left the table's other entries alone.
  EXPECT_NE(kept.FindByName("Standard"), nullptr);
}

TEST(DxfDrawingStyles, NothingImportedWithoutStore) {
  DxfDrawing none;
  CTabellaTipiLinea linetypes;
  CLayerTable layers;
  CTabellaStiliTesto styles;
  // An odd starting value shows that a failed import doesn't write to the scale.
  double scale = 7.0;
  EXPECT_FALSE(none.ImportLinetypes(linetypes, scale, true));
  EXPECT_FALSE(none.ImportLayers(linetypes, layers, true));
  EXPECT_FALSE(none.ImportTextStyles(styles, true));
  EXPECT_EQ(scale, 7.0);
  // Even with replace set, the missing store must be noticed before the table is emptied, or
  // Standard would be lost.
  EXPECT_NE(styles.FindByName("Standard"), nullptr);
}
