// The dimension text block: where the main text, the tolerance column, the suffix and the
// alternate-unit block go for each combination of pieces, at which heights and alignments, and
// how the whole block turns with the text angle about its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "annotation/dimensions/text/DimTextBlock.h"

namespace {

// Field order matters, because the rows below fill this type by position: text, place, alignment
// code, height. The codes in use are 4 for a piece placed by its middle, 8 for one held at the
// upper edge of the block and 14 for one held at the lower edge.
struct Expected {
  const char* text;
  VessaPoint at;
  int alignment;
  double height;
};

// Text height 5 (2.5 x overall scale 2), tolerance pieces half of it.
CStileQuota BlockStyle() {
  CStileQuota s;
  s.overallScale = 2.0f;
  s.textHeight = 2.5f;
  s.toleranceHeightFactor = 0.5f;
  return s;
}

// Widths and heights of pieces in slot order; the totals are not read by the block.
annotation::DimTextMetrics Metrics(std::array<double, 8> w, std::array<double, 8> h) {
  annotation::DimTextMetrics m;
  // Slots 0 to 3 are the main text, upper, lower and suffix of the primary block, and slots 4 to 7
  // the same four for the alternate block. The comma joins both assignments under the one loop.
  for (int i = 0; i < 8; ++i) m.widths[i] = w[i], m.heights[i] = h[i];
  return m;
}

// Pieces are compared by index, so their order is part of the expectation. A wrong count returns
// from this helper before the loop can index past the end of the actual pieces, and the calling
// test goes on with its next case.
void ExpectPieces(const std::vector<annotation::DimTextPiece>& actual, const std::vector<Expected>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_NEAR(actual[i].at.x, expected[i].at.x, 1e-9);
    EXPECT_NEAR(actual[i].at.y, expected[i].at.y, 1e-9);
    EXPECT_EQ(actual[i].alignment, expected[i].alignment);
    EXPECT_DOUBLE_EQ(actual[i].height, expected[i].height);
  }
}

// Places follow from laying the widths side by side and centring the sum on p. In the deviation
// row the tolerance column takes the wider piece, so 8 + 7 = 15 runs from 92.5 to 107.5: the main
// text centres at 96.5 and the column at 104. Its upper and lower pieces sit at 50 + 2.5 and 50 -
// 2.5. In the last row the unused "x" yields no piece, yet its width 3 still counts: 3 + 6 = 9
// ends at 104.5, which puts the suffix at 101.5.
TEST(DimTextBlock, PiecesOfThePrimaryBlockByWhatIsPresent) {
  struct Case {
    const char* name;
    annotation::DimTextPieces pieces;
    std::array<double, 8> widths, heights;
    int singlePosition;
    std::vector<Expected> expected;
  };
  // A centre away from the origin, with different x and y, shows up a place that was left relative
  // or had its axes swapped.
  const VessaPoint p{100, 50};
  const Case cases[] = {
      {"main alone at the centre", {"12", "", "", ""}, {8, 0, 0, 0}, {5, 0, 0, 0}, 1, {{"12", {100, 50}, 4, 5}}},
      {"suffix after the main text",
       {"12", "", "", "mm"},
       {8, 0, 0, 6},
       {5, 0, 0, 5},
       1,
       {{"12", {97, 50}, 4, 5}, {"mm", {104, 50}, 4, 5}}},
      {"limits without a value stack about the centre",
       {"", "12.1", "11.9", ""},
       {0, 6, 6, 0},
       {0, 2.5, 2.5, 0},
       1,
       {{"12.1", {100, 51.25}, 4, 2.5}, {"11.9", {100, 48.75}, 4, 2.5}}},
      {"deviation: upper on top, lower at the bottom of the block",
       {"12", "+0.1", "-0.2", ""},
       {8, 6, 7, 0},
       {5, 2.5, 2.5, 0},
       1,
       {{"12", {96.5, 50}, 4, 5}, {"+0.1", {104, 52.5}, 8, 2.5}, {"-0.2", {104, 47.5}, 14, 2.5}}},
      {"symmetric tolerance at the bottom",
       {"12",
        "\xB1"
        "0.1",
        "", ""},
       {8, 6, 0, 0},
       {5, 2.5, 0, 0},
       0,
       {{"12", {97, 50}, 4, 5},
        {"\xB1"
         "0.1",
         {104, 48},
         14,
         2.5}}},
      {"symmetric tolerance in the middle",
       {"12",
        "\xB1"
        "0.1",
        "", ""},
       {8, 6, 0, 0},
       {5, 2.5, 0, 0},
       1,
       {{"12", {97, 50}, 4, 5},
        {"\xB1"
         "0.1",
         {104, 50},
         4,
         2.5}}},
      {"symmetric tolerance on top",
       {"12",
        "\xB1"
        "0.1",
        "", ""},
       {8, 6, 0, 0},
       {5, 2.5, 0, 0},
       2,
       {{"12", {97, 50}, 4, 5},
        {"\xB1"
         "0.1",
         {104, 52.5},
         8,
         2.5}}},
      {"an undefined single position takes the middle",
       {"12",
        "\xB1"
        "0.1",
        "", ""},
       {8, 6, 0, 0},
       {5, 2.5, 0, 0},
       7,
       {{"12", {97, 50}, 4, 5},
        {"\xB1"
         "0.1",
         {104, 50},
         4,
         2.5}}},
      {"no main and no upper: only the suffix",
       {"", "", "x", "mm"},
       {0, 0, 3, 6},
       {0, 0, 2.5, 5},
       1,
       {{"mm", {101.5, 50}, 4, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStileQuota style = BlockStyle();
    style.singleTolerancePosition = static_cast<std::int16_t>(c.singlePosition);
    std::array<double, 8> w{}, h{};
    // The alternate slots 4 to 7 stay at zero, matching the empty alternate pieces passed below.
    for (int i = 0; i < 4; ++i) w[i] = c.widths[i], h[i] = c.heights[i];
    ExpectPieces(annotation::LayoutDimTextBlock(style, c.pieces, {}, Metrics(w, h), p, 0), c.expected);
  }
}

// Below: the heights 5 + 4 = 9 run from 4.5 down to -4.5, so the rows centre at 2 and -2.5, and
// the alternate row of 12 starts at x = -6. Beside: the widths 8 + 12 = 20 run from -10 to 10, so
// the main text centres at -6, and the alternate block starts at -2 with its pieces at 3 and 9.
TEST(DimTextBlock, AlternateBlockBelowOrBesideThePrimary) {
  const annotation::DimTextPieces primary{"12", "", "", ""};
  const annotation::DimTextPieces alternate{"[0.47", "", "", "]"};
  // Primary 8 x 5; alternate 10 + 2 wide and 4 high.
  const annotation::DimTextMetrics m = Metrics({8, 0, 0, 0, 10, 0, 0, 2}, {5, 0, 0, 0, 4, 0, 0, 4});
  CStileQuota style = BlockStyle();
  style.altPlacement = kAlternateBelow;
  ExpectPieces(annotation::LayoutDimTextBlock(style, primary, alternate, m, {0, 0}, 0),
               {{"12", {0, 2}, 4, 5}, {"[0.47", {-1, -2.5}, 4, 5}, {"]", {5, -2.5}, 4, 5}});
  style.altPlacement = kAlternateBeside;
  ExpectPieces(annotation::LayoutDimTextBlock(style, primary, alternate, m, {0, 0}, 0),
               {{"12", {-6, 0}, 4, 5}, {"[0.47", {3, 0}, 4, 5}, {"]", {9, 0}, 4, 5}});
}

// The offsets (-3, 0) and (4, 0) become (0, -3) and (0, 4) after a counter-clockwise quarter turn,
// giving y = 17 and 24 at x = 10. Only the places turn: alignment and height are expected
// unchanged.
TEST(DimTextBlock, TheBlockTurnsAboutItsCentre) {
  const annotation::DimTextPieces primary{"12", "", "", "mm"};
  const annotation::DimTextMetrics m = Metrics({8, 0, 0, 6, 0, 0, 0, 0}, {5, 0, 0, 5, 0, 0, 0, 0});
  const auto turned = annotation::LayoutDimTextBlock(BlockStyle(), primary, {}, m, {10, 20}, std::numbers::pi / 2);
  // Unturned the main text sits 3 left of the centre and the suffix 4 right of it.
  ExpectPieces(turned, {{"12", {10, 17}, 4, 5}, {"mm", {10, 24}, 4, 5}});
}

}  // namespace
