// The Select Color dialog's logic without a window: the cells of the grid, standard row and grey
// row and which cell a point hits, the index box's keywords and clamp, the hover texts, what a
// double click edits and the rows of the line- and fill-colour combos.
#include <gtest/gtest.h>

#include "annotation/dialogs/ColourChoice.h"
#include "annotation/styles/palette/Palette.h"

namespace {

// Frames chosen so that every division is exact: grid cells 10 x 10 pixels, squares of 10.
annotation::ColourGridLayout Layout() {
  annotation::ColourGridLayout layout;
  // Each division comes out even: 240 pixels over 24 columns give 10, the height of 105 less the
  // 5-pixel gap leaves 100 over 10 rows, and the standard row is 90 / 9. Moving an edge here
  // changes the rectangles and the hit points written out in the tests below.
  layout.grid = {10, 20, 250, 125};
  layout.standard = {10, 140, 100, 155};
  layout.greys = {10, 160, 70, 175};
  return layout;
}

// A grid index splits into a column, (index - 10) / 10, and m = index % 10, which picks the row.
// Even m fill the upper half from 8 down to 0, odd m the lower half from 1 to 9. So 249 is column
// 23, row 9: left 10 + 230 = 240, top 20 + 90 + 5 = 115.
TEST(ColourGrid, CellsFollowTheRowOrderAndTheGapBetweenHalves) {
  struct Case {
    int index;
    // Right and bottom are the last pixels inside the cell, so a 10-pixel cell starting at 10 ends
    // at 19.
    annotation::ColourCellRect rect;
  };
  const Case cases[] = {
      {18, {10, 20, 19, 29}},    // m = 8: darkest saturated, top row
      {10, {10, 60, 19, 69}},    // m = 0: brightest saturated, row 4
      {11, {10, 75, 19, 84}},    // m = 1: brightest pastel, row 5 after the 5-pixel gap
      {19, {10, 115, 19, 124}},  // m = 9: darkest pastel, last row
      {249, {240, 115, 249, 124}}, {1, {10, 140, 19, 149}},   {9, {90, 140, 99, 149}},
      {250, {10, 160, 19, 169}},   {255, {60, 160, 69, 169}},
  };
  const annotation::ColourGridLayout layout = Layout();
  for (const Case& c : cases) {
    annotation::ColourCellRect r;
    ASSERT_TRUE(layout.CellRect(c.index, r)) << c.index;
    EXPECT_EQ(r, c.rect) << c.index;
  }
  // Valid indices run from 1 to 255. For others CellRect returns false and must leave the caller's
  // rectangle as it was, which the odd values 1, 2, 3, 4 would reveal.
  annotation::ColourCellRect untouched{1, 2, 3, 4};
  for (const int index : {0, -1, 256}) {
    EXPECT_FALSE(layout.CellRect(index, untouched)) << index;
    EXPECT_EQ(untouched, (annotation::ColourCellRect{1, 2, 3, 4}));
  }
}

TEST(ColourGrid, TruncatedDivisionsOfUnevenFrames) {
  annotation::ColourGridLayout layout;
  layout.grid = {0, 0, 250, 120};        // cw = 250 / 24 = 10, ch = 115 / 10 = 11
  layout.standard = {0, 130, 100, 141};  // side 100 / 9 = 11
  // The grey squares take their side from the standard row, not from their own frame: 50 / 6 would
  // give 8, but index 255 is expected at 5 * 11 = 55 with a width of 11, past this frame's right
  // edge.
  layout.greys = {0, 150, 50, 161};
  annotation::ColourCellRect r;
  ASSERT_TRUE(layout.CellRect(19, r));
  // Index 19 is in the last row: 9 * 11 + 5 = 104 for the top, and 104 + 11 - 1 = 114 for the
  // bottom.
  EXPECT_EQ(r, (annotation::ColourCellRect{0, 104, 9, 114}));
  ASSERT_TRUE(layout.CellRect(255, r));
  EXPECT_EQ(r, (annotation::ColourCellRect{55, 150, 65, 160}));
}

// HitTest has to be the inverse of CellRect. Testing both opposite corners proves that the right
// and bottom pixels still belong to the cell and that no neighbour claims them.
TEST(ColourGrid, EveryCellIsHitAtItsCornersAndNothingElse) {
  const annotation::ColourGridLayout layout = Layout();
  for (int index = 1; index <= 255; ++index) {
    annotation::ColourCellRect r;
    ASSERT_TRUE(layout.CellRect(index, r));
    EXPECT_EQ(layout.HitTest(r.left, r.top), index);
    EXPECT_EQ(layout.HitTest(r.right, r.bottom), index);
  }
  // The upper half ends at y = 69 and the lower one starts at 75, so 72 belongs to no cell.
  EXPECT_EQ(layout.HitTest(15, 72), -1);   // the gap between the halves
  EXPECT_EQ(layout.HitTest(5, 25), -1);    // left of the grid
  // The y value lies within the grey row, whose sixth square ends at x = 69, so only x makes this
  // a miss.
  EXPECT_EQ(layout.HitTest(95, 165), -1);  // right of the greys
  EXPECT_EQ(layout.HitTest(300, 300), -1);
}

// The width used is right - left, one less than the pixels covered. A cell smaller than the mark
// gives a negative offset that is kept, not clamped to the cell's corner.
TEST(ColourGrid, UsedMarkIsCentredInTheCell) {
  int x = 0, y = 0;
  annotation::UsedMarkOrigin(annotation::ColourCellRect{10, 20, 29, 39}, x, y);  // 19 wide: (19 - 13) / 2 = 3
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 23);
  annotation::UsedMarkOrigin(annotation::ColourCellRect{0, 0, 9, 9}, x,
                             y);  // narrower than the mark: (9 - 13) / 2 = -2
  EXPECT_EQ(x, -2);
}

// Keywords must match exactly, in case and without a trailing blank; other text is read as a
// number. Leading white space and a sign are accepted, reading stops at the first character that
// is no digit, and text without digits gives 0. The result is clamped to 0..255, also for numbers
// too long for an int.
TEST(ColourSelection, KeywordsAndClampedNumbers) {
  const std::pair<const char*, int> cases[] = {{"300", 255},
                                               {"abc", 0},
                                               {"-5", 0},
                                               {"ByBoundary", -1},
                                               {"ByLayer", -1},
                                               {"ByBlock", -2},
                                               {"byblock", 0},
                                               {"ByBlock ", 0},
                                               {"", 0},
                                               {"  42xyz", 42},
                                               {"+7", 7},
                                               {"255", 255},
                                               {"0", 0},
                                               {"99999999999999999999", 255},
                                               {"-99999999999999999999", 0},
                                               {"\t12", 12}};
  for (const auto& [text, index] : cases)
    EXPECT_EQ(annotation::ParseColourSelection(text), index) << '"' << text << '"';
}

TEST(ColourSelection, IndexBoxTextOfAnIndex) {
  EXPECT_EQ(annotation::ColourSelectionText(-2), "ByBlock");
  EXPECT_EQ(annotation::ColourSelectionText(-1), "ByLayer");
  EXPECT_EQ(annotation::ColourSelectionText(21), "21");
  // The text written for an index must parse back to it. ByBoundary also parses to -1, but -1 is
  // written as ByLayer, so that word does not come back.
  for (const int index : {-2, -1, 0, 7, 255})
    EXPECT_EQ(annotation::ParseColourSelection(annotation::ColourSelectionText(index)), index);
}

TEST(ColourSelection, HoverTextsShowTheDrawnColour) {
  CDialSelezionaColore palette;
  const annotation::ColourHoverTexts t = annotation::HoverTextsFor(palette, 21);
  EXPECT_EQ(t.index, "Color index: 21");
  EXPECT_EQ(t.rgb, "Red, Green, Blue:    255, 159, 127");
  palette.SetBlackWhite(true);
  EXPECT_EQ(annotation::HoverTextsFor(palette, 7).rgb, "Red, Green, Blue:    255, 255, 255");
  // With -1, the value HitTest gives for a miss, both texts are empty.
  const annotation::ColourHoverTexts none = annotation::HoverTextsFor(palette, -1);
  EXPECT_TRUE(none.index.empty() && none.rgb.empty());
}

TEST(ColourSelection, DoubleClickTargets) {
  // The cases sit on both sides of the limit: 1 to 9 cannot be edited, while the grid from 10 and
  // the greys up to 255 open their palette entry.
  const std::pair<int, annotation::ColourDoubleClick> cases[] = {
      {-1, annotation::ColourDoubleClick::Background},    {1, annotation::ColourDoubleClick::Nothing},
      {5, annotation::ColourDoubleClick::Nothing},        {9, annotation::ColourDoubleClick::Nothing},
      {10, annotation::ColourDoubleClick::PaletteEntry},  {249, annotation::ColourDoubleClick::PaletteEntry},
      {250, annotation::ColourDoubleClick::PaletteEntry}, {255, annotation::ColourDoubleClick::PaletteEntry}};
  for (const auto& [cell, target] : cases) EXPECT_EQ(annotation::DoubleClickTarget(cell), target) << cell;
}

TEST(ColourCombo, WithoutUsedColoursItListsTheStandardColoursAndMore) {
  const CDialSelezionaColore palette;
  // An icon is a position in swatches. Layer colour 1 is already the first swatch, so the by-layer
  // row shares icon 0 and no extra swatch is added.
  const annotation::ColourComboContent c = annotation::LineColourComboContent(palette, 1, false);
  ASSERT_EQ(c.rows.size(), 12u);
  EXPECT_EQ(c.rows[0].text, "  ByLayer");
  EXPECT_EQ(c.rows[0].value, -1);
  EXPECT_EQ(c.rows[0].icon, 0);
  EXPECT_EQ(c.rows[1].text, "  ByBlock");
  EXPECT_EQ(c.rows[1].value, -2);
  EXPECT_EQ(c.rows[1].icon, 6);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(c.rows[i + 1].value, i);
    EXPECT_EQ(c.rows[i + 1].icon, i - 1);
  }
  EXPECT_EQ(c.rows[2].text, "  Red");
  EXPECT_EQ(c.rows[11].text, "  more Colors....");
  EXPECT_EQ(c.rows[11].value, -4);
  EXPECT_EQ(c.rows[11].icon, -1);
  EXPECT_EQ(c.swatches, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ColourCombo, UsedColoursAreListedAndTheLayerColourAlwaysShows) {
  CDialSelezionaColore palette;
  // The flag tells a fill colour (true) from an element colour (false). The line combo lists both
  // kinds, the fill combo only colours marked with true.
  palette.MarkColourUsed(21, false);
  palette.MarkColourUsed(30, true);
  const annotation::ColourComboContent line = annotation::LineColourComboContent(palette, 40, false);
  // Two leading rows, nine standard colours, two used ones and the closing row make 14.
  ASSERT_EQ(line.rows.size(), 14u);
  EXPECT_EQ(line.rows[11].text, "  Color 21");
  EXPECT_EQ(line.rows[12].value, 30);
  // Colour 40 is not listed: the by-layer row gets an image of its own after the listed ones.
  EXPECT_EQ(line.rows[0].icon, 11);
  EXPECT_EQ(line.swatches.back(), 40);

  const annotation::ColourComboContent fill = annotation::FillColourComboContent(palette, false);
  // There is no by-block row here, so the count is 1 + 9 + 1 + 1 = 12 and the used colour 30 lands
  // at row 10.
  ASSERT_EQ(fill.rows.size(), 12u);
  EXPECT_EQ(fill.rows[0].text, "  ByBoundary");
  EXPECT_EQ(fill.rows[0].value, -1);
  EXPECT_EQ(fill.rows[0].icon, -1);
  EXPECT_EQ(fill.rows[10].value, 30);  // the element colour 21 is not a fill colour
  EXPECT_EQ(fill.rows[11].value, -4);
}

TEST(ColourCombo, ShowAllListsEveryColourWithoutMore) {
  const CDialSelezionaColore palette;
  const annotation::ColourComboContent line = annotation::LineColourComboContent(palette, 21, true);
  // The closing row is gone, so the last row is colour 255 itself. With all colours listed, colour
  // n has image n - 1 and the layer colour needs no extra one.
  ASSERT_EQ(line.rows.size(), 2u + 255u);
  EXPECT_EQ(line.rows[0].icon, 20);  // layer colour - 1
  EXPECT_EQ(line.rows.back().value, 255);
  EXPECT_EQ(annotation::FillColourComboContent(palette, true).rows.size(), 1u + 255u);
}

}  // namespace
