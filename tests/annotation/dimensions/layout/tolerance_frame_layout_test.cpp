// Tolerance frame layout with one drawing unit per character (text height 2, so the cell gap is
// 1): the cell widths and piece places of tolerance and datum cells, rows that take no room, the
// staircase outline, the separators and lower edges, and the frame texts' stored record.
#include <gtest/gtest.h>

#include <cstring>

#include "annotation/dimensions/layout/ToleranceFrameLayout.h"
#include "annotation/dimensions/text/FrameTexts.h"
#include "drawing/document/records/MioMemFile.h"

namespace tolerance_frame_layout_test {

constexpr double kTol = 1e-9;
// Widths are given for a nominal height of 100, so a character of 50 becomes 50 x 2 / 100 = 1
// unit.
constexpr double kH = 2.0;  // text height: one unit per character at 50 per 100 nominal
// Taken from the layout's own factor, so the expected heights below follow a change to it.
constexpr double kRow = kFrameRowHeightFactor * kH;

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped,
// so a three-byte symbol such as U+2316 still counts as one and measures 50. The unnamed flag is
// ignored, which gives both fonts the same width.
double CountWidth(const std::string& text, bool) {
  std::size_t characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return 50.0 * static_cast<double>(characters);
}

annotation::ToleranceFrameLayout Lay(const CFrameTexts& t, VessaPoint origin = {0, 0}) {
  return LayoutToleranceFrame(t, origin, kH, CountWidth);
}

// Only the named cell of the first row may take room. Cell 0 holds the symbol, 1 and 2 the
// tolerances, 3 to 5 the datums. The pieceXs count from the start of that cell.
struct CellCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*fill)(CFrameTexts&);
  int cell;
  double width;
  std::vector<double> pieceXs;  // the pieces of the row in order
};

// A cell is a gap, its pieces end to end, and a closing gap, each gap being 1. A value "0.1" takes
// 1 + 3 + 1 = 5; a leading symbol or a condition adds 1 to make 6, and no gap stands between the
// pieces. A cell with just one of its parts still gets both gaps, so a lone condition takes 1 + 1
// + 1 = 3.
TEST(ToleranceFrameLayout, CellsTakeTheirGapsAroundTheirPieces) {
  const CellCase cases[] = {
      {"symbol alone", [](CFrameTexts& t) { t.symbol[0] = 'j'; }, 0, 3, {1}},
      {"value alone: gap before and after", [](CFrameTexts& t) { t.tolerance[0][0] = "0.1"; }, 1, 5, {1}},
      {"leading symbol then the value without a gap",
       [](CFrameTexts& t) {
         t.leading[0][0] = 'n';
         t.tolerance[0][0] = "0.1";
       },
       1,
       6,
       {1, 2}},
      {"value and condition",
       [](CFrameTexts& t) {
         t.tolerance[0][0] = "0.1";
         t.material[0][0] = 'm';
       },
       1,
       6,
       {1, 4}},
      {"leading symbol alone still closes its cell", [](CFrameTexts& t) { t.leading[0][1] = 'n'; }, 2, 3, {1}},
      {"condition without its value", [](CFrameTexts& t) { t.material[0][0] = 'm'; }, 1, 3, {1}},
      {"datum alone", [](CFrameTexts& t) { t.datum[0][0] = "AB"; }, 3, 4, {1}},
      {"datum condition without a datum starts with the gap",
       [](CFrameTexts& t) { t.datumCondition[0][1] = 'm'; },
       4,
       3,
       {1}},
      {"datum with its condition",
       [](CFrameTexts& t) {
         t.datum[0][2] = "C";
         t.datumCondition[0][2] = 's';
       },
       5,
       4,
       {1, 2}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFrameTexts t;
    c.fill(t);
    const annotation::ToleranceFrameLayout l = Lay(t);
    for (int cell = 0; cell < kFrameCells; ++cell)
      EXPECT_NEAR(l.CellWidth(0, cell), cell == c.cell ? c.width : 0.0, kTol) << "cell " << cell;
    EXPECT_NEAR(l.RowWidth(0), c.width, kTol);
    // Stops here on a wrong count, because the loop below reads l.pieces by index.
    ASSERT_EQ(l.pieces.size(), c.pieceXs.size());
    double cellStart = 0;
    // The start of a cell is the sum of the widths before it. Here those cells are empty, so it
    // comes to 0.
    for (int cell = 0; cell < c.cell; ++cell) cellStart += l.CellWidth(0, cell);
    for (std::size_t i = 0; i < c.pieceXs.size(); ++i) {
      EXPECT_NEAR(l.pieces[i].at.x, cellStart + c.pieceXs[i], kTol);
      EXPECT_NEAR(l.pieces[i].at.y, 0.0, kTol);
    }
  }
}

// From x = 10 the symbol cell takes 3, the tolerance cell 1 + 1 + 4 + 1 + 1 = 8 and each datum 3.
// The cells therefore start at 10, 13, 21 and 24, and each first piece stands one gap further in.
// The leading symbol and the condition use the symbol font, while the value between them and the
// datums do not.
TEST(ToleranceFrameLayout, CellsFollowEachOtherAndSymbolsUseTheSymbolFont) {
  CFrameTexts t;
  t.symbol[0] = 'j';
  t.leading[0][0] = 'n';
  t.tolerance[0][0] = "0.05";
  t.material[0][0] = 'm';
  t.datum[0][0] = "A";
  t.datum[0][1] = "B";
  const annotation::ToleranceFrameLayout l = Lay(t, {10, 20});
  EXPECT_NEAR(l.RowWidth(0), 3 + 8 + 3 + 3, kTol);
  ASSERT_EQ(l.pieces.size(), 6u);
  const double xs[] = {11, 14, 15, 19, 22, 25};
  const bool symbols[] = {true, true, false, true, false, false};
  for (std::size_t i = 0; i < l.pieces.size(); ++i) {
    EXPECT_NEAR(l.pieces[i].at.x, xs[i], kTol) << i;
    EXPECT_NEAR(l.pieces[i].at.y, 20, kTol) << i;
    EXPECT_EQ(l.pieces[i].symbol, symbols[i]) << i;
  }
  EXPECT_EQ(l.pieces[0].text, "\u2316");  // position
  EXPECT_EQ(l.pieces[1].text, "\u2300");  // diameter
  EXPECT_EQ(l.pieces[3].text, "\u24C2");  // maximum material condition
}

TEST(ToleranceFrameLayout, AnEmptyRowOneLeavesRowTwoOnTheInsertionPoint) {
  CFrameTexts t;
  t.symbol[1] = 'c';
  t.tolerance[1][0] = "0.2";
  const annotation::ToleranceFrameLayout l = Lay(t, {5, 7});
  // heights counts rows from 1 and keeps the total in entry 0, whereas RowWidth and CellWidth
  // count rows from 0. Row two is thus heights[2] but RowWidth(1).
  EXPECT_NEAR(l.heights[1], 0, kTol);
  EXPECT_NEAR(l.heights[2], kRow, kTol);
  EXPECT_NEAR(l.heights[0], kRow, kTol);
  EXPECT_NEAR(l.RowWidth(0), 0, kTol);
  EXPECT_NEAR(l.RowWidth(1), 3 + 5, kTol);
  for (const annotation::FramePiece& p : l.pieces) EXPECT_NEAR(p.at.y, 7, kTol);
  // The outline needs the same origin as the layout, since it is passed in again. It starts and
  // ends on the insertion point, halfway up the row, and an empty row adds no corners: 5 + 8 = 13
  // is the right side.
  const std::vector<VessaPoint> outline = annotation::ToleranceFrameOutline(l, {5, 7});
  const std::vector<VessaPoint> expected = {
      {5, 7}, {5, 7 + kRow / 2}, {13, 7 + kRow / 2}, {13, 7 - kRow / 2}, {5, 7 - kRow / 2}, {5, 7}};
  ASSERT_EQ(outline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(outline[i].x, expected[i].x, kTol) << i;
    EXPECT_NEAR(outline[i].y, expected[i].y, kTol) << i;
  }
}

// Rows 1 (17 wide), 2 (5), 3 (height and zone symbol: 1 + 2 + 0 + 1 + 1 = 5) and 4 (identifier).
CFrameTexts FourRows() {
  CFrameTexts t;
  t.symbol[0] = 'j';
  t.leading[0][0] = 'n';
  t.tolerance[0][0] = "0.05";
  t.material[0][0] = 'm';
  t.datum[0][0] = "A";
  t.datum[0][1] = "B";
  t.tolerance[1][0] = "0.1";
  t.height = "12";
  t.zoneSymbol = 'p';
  t.datumIdentifier = "D";
  return t;
}

// Each row adds two corners on its right side, at its top and at its bottom. Rows two and three
// are both 5 wide, so the corner between them appears twice and is not merged. Four rows give 2 +
// 4 x 2 + 2 = 12 points.
TEST(ToleranceFrameLayout, RowsOfDifferentWidthsMakeAStaircase) {
  const annotation::ToleranceFrameLayout l = Lay(FourRows());
  EXPECT_NEAR(l.RowWidth(0), 17, kTol);
  EXPECT_NEAR(l.RowWidth(1), 5, kTol);
  EXPECT_NEAR(l.RowWidth(2), 5, kTol);
  EXPECT_NEAR(l.CellWidth(2, 0), 5, kTol);
  EXPECT_NEAR(l.RowWidth(3), 3, kTol);
  EXPECT_NEAR(l.CellWidth(3, 0), 3, kTol);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(l.heights[k], kRow, kTol) << k;
  EXPECT_NEAR(l.heights[0], 3 * kRow, kTol);  // the identifier row is not counted
  // Rows below the first stand one row height lower each.
  EXPECT_NEAR(l.pieces.back().at.y, -3 * kRow, kTol);
  // The insertion point lies on the middle of the first row, so the top edge is half a row above
  // it.
  const double top = kRow / 2;
  const std::vector<VessaPoint> expected = {{0, 0},
                                            {0, top},
                                            {17, top},
                                            {17, top - kRow},
                                            {5, top - kRow},
                                            {5, top - 2 * kRow},
                                            {5, top - 2 * kRow},
                                            {5, top - 3 * kRow},
                                            {3, top - 3 * kRow},
                                            {3, top - 4 * kRow},
                                            {0, top - 4 * kRow},
                                            {0, 0}};
  const std::vector<VessaPoint> outline = annotation::ToleranceFrameOutline(l, {0, 0});
  ASSERT_EQ(outline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(outline[i].x, expected[i].x, kTol) << i;
    EXPECT_NEAR(outline[i].y, expected[i].y, kTol) << i;
  }
}

// A separator follows each filled cell except the last of its row, so none stands at 17. Rows two
// to four have one cell each and give only a lower edge. Those edges run from the row's right end
// back to x = 0, after the separators of the same row.
TEST(ToleranceFrameLayout, SeparatorsStandBetweenCellsAndEachRowGetsItsLowerEdge) {
  const annotation::ToleranceFrameLayout l = Lay(FourRows());
  const std::vector<annotation::DimSegment> lines = annotation::ToleranceFrameSeparators(l, {0, 0});
  // Row 1: after the symbol (3), the tolerance (11) and datum A (14); its lower edge under B.
  const double h = kRow / 2;
  const std::vector<annotation::DimSegment> expected = {{{3, -h}, {3, h}},
                                                        {{11, -h}, {11, h}},
                                                        {{14, -h}, {14, h}},
                                                        {{17, -h}, {0, -h}},
                                                        {{5, -kRow - h}, {0, -kRow - h}},
                                                        {{5, -2 * kRow - h}, {0, -2 * kRow - h}},
                                                        {{3, -3 * kRow - h}, {0, -3 * kRow - h}}};
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].a.x, expected[i].a.x, kTol);
    EXPECT_NEAR(lines[i].a.y, expected[i].a.y, kTol);
    EXPECT_NEAR(lines[i].b.x, expected[i].b.x, kTol);
    EXPECT_NEAR(lines[i].b.y, expected[i].b.y, kTol);
  }
}

// Exact comparison is meant: with nothing to lay out, no width or height may be added. The outline
// may hold any number of points as long as none leaves the insertion point.
TEST(ToleranceFrameLayout, AnEmptyRecordHasNoRowsAndNoPieces) {
  const annotation::ToleranceFrameLayout l = Lay(CFrameTexts{}, {3, 4});
  for (double w : l.widths) EXPECT_EQ(w, 0.0);
  for (double h : l.heights) EXPECT_EQ(h, 0.0);
  EXPECT_TRUE(l.pieces.empty());
  EXPECT_TRUE(annotation::ToleranceFrameSeparators(l, {3, 4}).empty());
  for (const VessaPoint& p : annotation::ToleranceFrameOutline(l, {3, 4})) {
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
  }
}

// Passes the length explicitly because the record contains zero bytes, at which a C string would
// end.
std::string Bytes(const CFrameTexts& t) {
  CMioMemFile f;
  t.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The four conditions differ between the rows and within each row, so a row written twice or in
// the other's place would show.
TEST(FrameTextsRecord, RowTwoConditionsSurviveASave) {
  CFrameTexts t;
  t.material[0] = {'m', 'l'};
  t.material[1] = {'s', 'm'};
  t.tolerance[1][1] = "0.3";
  CMioMemFile f;
  t.Write(f);
  // Writing leaves the position at the end of the file, so reading has to start over from the
  // beginning.
  f.SeekToBegin();
  CFrameTexts back;
  ASSERT_TRUE(back.Read(f));
  EXPECT_EQ(back.material[0], t.material[0]);
  EXPECT_EQ(back.material[1], t.material[1]);
  EXPECT_EQ(back, t);
}

// A record with every field distinct, written by hand in the record's order.
TEST(FrameTextsRecord, FieldsStandInTheRecordsOrder) {
  // The numeric codes go row by row, while the tolerance and datum strings go column by column:
  // "a", "c", "b", "d" and then "e", "h", "f", "i", "g", "j". Changing either order would make
  // records already saved unreadable or swap their fields.
  CFrameTexts t;
  t.symbol = {1, 2};
  t.leading = {{{3, 4}, {5, 6}}};
  t.material = {{{7, 8}, {9, 10}}};
  t.tolerance = {{{"a", "b"}, {"c", "d"}}};
  t.datumCondition = {{{11, 12, 13}, {14, 15, 16}}};
  t.datum = {{{"e", "f", "g"}, {"h", "i", "j"}}};
  t.height = "k";
  t.datumIdentifier = "l";
  t.zoneSymbol = 17;
  // Strings are a 32-bit little-endian length and the bytes.
  auto s = [](char c) { return std::string("\x01\x00\x00\x00", 4) + c; };
  const std::string expected = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10) + s('a') + s('c') + s('b') +
                               s('d') + std::string("\x0B\x0C\x0D\x0E\x0F\x10", 6) + s('e') + s('h') + s('f') + s('i') +
                               s('g') + s('j') + s('k') + s('l') + std::string("\x11", 1);
  EXPECT_EQ(Bytes(t), expected);
}

// Tries every proper prefix, from no bytes at all to all but the last. In the longest one only the
// closing zone symbol is missing, so height has already been read by then; it must still say
// "kept", which means the fields are taken over only after the whole record has been read.
TEST(FrameTextsRecord, ARecordCutShortIsRefusedAndLeavesTheTextsAlone) {
  CFrameTexts full;
  full.tolerance[0][0] = "0.1";
  full.datumIdentifier = "A";
  const std::string bytes = Bytes(full);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CMioMemFile f;
    f.Write(bytes.data(), cut);
    f.SeekToBegin();
    CFrameTexts target;
    target.height = "kept";
    EXPECT_FALSE(target.Read(f)) << cut;
    EXPECT_EQ(target.height, "kept");
  }
}

// Code 0 gives an empty text, and only codes with an assigned symbol are translated. Others stand
// for the character of the same number, so 0xD8 must come out as U+00D8 and not as a single raw
// byte.
TEST(ToleranceSymbols, LetterCodesShowTheirCharactersAndOtherCodesThemselves) {
  const struct {
    std::uint8_t code;
    const char* text;
  } cases[] = {{0, ""},         {'j', "\u2316"}, {'n', "\u2300"}, {'u', "\u23E4"},
               {'g', "\u232D"}, {'t', "\u2330"}, {'A', "A"},      {0xD8, "\u00D8"}};
  // The cast prints the code as a number, since a std::uint8_t would be streamed as a character.
  for (const auto& c : cases) EXPECT_EQ(annotation::ToleranceSymbolText(c.code), c.text) << int(c.code);
}

}  // namespace tolerance_frame_layout_test
