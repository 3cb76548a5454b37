// The Select Color dialog's cell geometry and hit test, the index box's parse and clamp, hover
// texts, double-click targets and the rows of the colour combos, as plain functions the dialog
// and the combos call.
#include "annotation/dialogs/ColourChoice.h"

#include <algorithm>
#include <cctype>

#include "annotation/styles/palette/Palette.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// Colour indices are turned into cells, texts and combo rows, and back again. CellRect holds all
// the cell geometry, and HitTest searches its results, so drawing and clicking cannot disagree;
// the hit index, or -1, is what the hover and double-click functions expect. ParseColourSelection
// and ColourSelectionText convert between box text and an index or negative code. The combo
// builders fill two linked lists, where a row's icon is a position in the swatches, so swatches
// may be appended but not reordered.
constexpr int kFirstStandard = 1, kLastStandard = 9;
constexpr int kFirstGridEntry = 10, kLastGridEntry = 249;
constexpr int kFirstGrey = 250, kLastGrey = 255;
constexpr int kGridColumns = 24, kGridRows = 10, kStandardCount = 9;
constexpr int kHalfRows = 5;
// The grid row of each (index - 10) mod 10: top to bottom m = 8, 6, 4, 2, 0 (saturated, darkest
// first), then 1, 3, 5, 7, 9 (pastels, brightest first).
constexpr int kRowOfStep[kGridRows] = {4, 5, 3, 6, 2, 7, 1, 8, 0, 9};
constexpr int kMaxColourIndex = 255;
const char* const kComboIndent = "  ";

// The far edges are inclusive, hence the - 1: side 20 at left 0 covers pixels 0 to 19, and the
// next cell starts at 20 without sharing a pixel.
ColourCellRect Square(int left, int top, int side) { return {left, top, left + side - 1, top + side - 1}; }

std::string Keyword(int id) { return platform::LoadString(id); }

}  // namespace

bool annotation::ColourGridLayout::CellRect(int index, ColourCellRect& rect) const {
  // The greys use this side too, so only the left and top of their frame matter. Division drops
  // the remainder, which stays as unused pixels at the right of the frame.
  const int side = (standard.right - standard.left) / kStandardCount;
  if (index >= kFirstStandard && index <= kLastStandard) {
    rect = Square(standard.left + (index - kFirstStandard) * side, standard.top, side);
    return true;
  }
  if (index >= kFirstGrey && index <= kLastGrey) {
    rect = Square(greys.left + (index - kFirstGrey) * side, greys.top, side);
    return true;
  }
  if (index < kFirstGridEntry || index > kLastGridEntry) return false;
  const int cw = (grid.right - grid.left) / kGridColumns;
  // The gap comes off before dividing, so ten rows plus the gap fit the frame: a height of 105
  // gives rows of 10.
  const int ch = (grid.bottom - grid.top - kGridHalvesGap) / kGridRows;
  // Ten successive indices fill one column. Index 37 is 27 past the first entry, so it lies in
  // column 2 at step 7, which the table puts in row 8, below the gap.
  const int column = (index - kFirstGridEntry) / kGridRows;
  const int row = kRowOfStep[(index - kFirstGridEntry) % kGridRows];
  const int left = grid.left + cw * column;
  const int top = grid.top + ch * row + (row >= kHalfRows ? kGridHalvesGap : 0);
  rect = {left, top, left + cw - 1, top + ch - 1};
  return true;
}

// A linear search over at most 255 cells; if frames overlapped, the lowest index would win. A
// frame too small for its cells gives a side of 0, whose right edge lies before its left, so such
// cells are never hit.
int annotation::ColourGridLayout::HitTest(int x, int y) const {
  for (int index = kFirstStandard; index <= kLastGrey; ++index) {
    ColourCellRect r;
    if (CellRect(index, r) && r.Contains(x, y)) return index;
  }
  return -1;
}

// The inclusive edges make the difference one less than the cell's width: a cell from 0 to 19 puts
// the tick at (19 - 13) / 2 = 3. In a cell smaller than the tick the offset can be negative, and
// the tick then starts outside the cell.
void annotation::UsedMarkOrigin(const ColourCellRect& cell, int& x, int& y) {
  x = cell.left + (cell.right - cell.left - kUsedMarkSide) / 2;
  y = cell.top + (cell.bottom - cell.top - kUsedMarkSide) / 2;
}

// Keywords must match the whole loaded string, case and blanks included, and are tried first; a
// near miss such as a keyword with a leading blank is read as a number and gives 0.
int annotation::ParseColourSelection(const std::string& text) {
  if (text == Keyword(platform::kStrByBlock)) return kColourByBlock;
  if (text == Keyword(platform::kStrByLayer) || text == Keyword(platform::kStrByBoundary)) return kColourByLayer;
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Only one sign is consumed, so "+-5" stops before any digit and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Digits past the clamp cannot change the result, so the value saturates instead of overflowing.
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), kMaxColourIndex + 1);
  if (negative) value = -value;
  // "-12" becomes 0, "12abc" stays 12, and "999" saturates at 256 in the loop before ending as
  // 255.
  return std::clamp(value, 0, kMaxColourIndex);
}

std::string annotation::ColourSelectionText(int index) {
  if (index == kColourByBlock) return Keyword(platform::kStrByBlock);
  if (index == kColourByLayer) return Keyword(platform::kStrByLayer);
  return std::to_string(index);
}

ColourHoverTexts annotation::HoverTextsFor(const CDialSelezionaColore& palette, int cell) {
  // This test keeps the no-cell result of HitTest from reaching the palette look-up.
  if (cell < 0) return {};
  const ColourRef c = palette.GetColour(cell);
  return {platform::FormatString(platform::kStrColourIndexHover, {static_cast<long long>(cell)}),
          platform::FormatString(platform::kStrColourRgbHover,
                                 {static_cast<long long>(RedOf(c)), static_cast<long long>(GreenOf(c)),
                                  static_cast<long long>(BlueOf(c))})};
}

ColourDoubleClick annotation::DoubleClickTarget(int cell) {
  if (cell < 0) return ColourDoubleClick::Background;
  return cell >= kFirstGridEntry && cell <= kLastGrey ? ColourDoubleClick::PaletteEntry : ColourDoubleClick::Nothing;
}

namespace {

// Lists the colours in order, each a swatch image and a row whose image is its running count.
void AddColourRows(ColourComboContent& content, const std::vector<int>& listed) {
  // The swatch count is read before the swatch is added, so it is exactly the position the new
  // image will get; swapping the two pushes would shift every icon by one.
  for (const int index : listed) {
    content.rows.push_back(
        {kComboIndent + CDialSelezionaColore::GetColourName(index), index, static_cast<int>(content.swatches.size())});
    content.swatches.push_back(index);
  }
}

int ImageOf(const ColourComboContent& content, int index) {
  const auto it = std::find(content.swatches.begin(), content.swatches.end(), index);
  return it == content.swatches.end() ? -1 : static_cast<int>(it - content.swatches.begin());
}

// Ascending and free of duplicates. The standard colours short-circuit the test, so isListed is
// asked only about 10 to 255.
template <class Listed>
std::vector<int> ListedColours(Listed isListed) {
  std::vector<int> listed;
  for (int index = 1; index <= kMaxColourIndex; ++index)
    if (index <= kLastStandard || isListed(index)) listed.push_back(index);
  return listed;
}

}  // namespace

ColourComboContent annotation::LineColourComboContent(const CDialSelezionaColore& palette, int layerColour,
                                                      bool showAll) {
  ColourComboContent content;
  content.rows.push_back({kComboIndent + Keyword(platform::kStrByLayer), kColourByLayer, -1});
  content.rows.push_back({kComboIndent + Keyword(platform::kStrByBlock), kColourByBlock, -1});
  AddColourRows(content, ListedColours([&](int i) {
                  return showAll || palette.IsElementColourUsed(i) || palette.IsFillColourUsed(i);
                }));
  // The by-layer row shows the layer's colour: its listed swatch, or one more image when the
  // layer's colour is not listed.
  int layerImage = ImageOf(content, layerColour);
  // The range check leaves negative codes without an image (-1), while 0 passes and gets its own
  // swatch, as it is never listed. With only 1 to 9 listed and layer colour 30, the new swatch is
  // image 9; appending it last keeps the icons already given valid.
  if (layerImage < 0 && layerColour >= 0 && layerColour <= kMaxColourIndex) {
    layerImage = static_cast<int>(content.swatches.size());
    content.swatches.push_back(layerColour);
  }
  // Positions 0 and 1 rely on the by-layer and by-block rows being pushed first; their icons have
  // to wait until the swatches exist.
  content.rows[0].icon = layerImage;
  content.rows[1].icon = ImageOf(content, kColourBlackWhite);
  if (!showAll) content.rows.push_back({kComboIndent + Keyword(platform::kStrMoreColours), kColourMoreColours, -1});
  return content;
}

// A colour used only by elements is not listed here, though the line combo lists it. The first row
// carries the same code as by-layer and keeps icon -1.
ColourComboContent annotation::FillColourComboContent(const CDialSelezionaColore& palette, bool showAll) {
  ColourComboContent content;
  content.rows.push_back({kComboIndent + Keyword(platform::kStrByBoundary), kColourByLayer, -1});
  AddColourRows(content, ListedColours([&](int i) { return showAll || palette.IsFillColourUsed(i); }));
  if (!showAll) content.rows.push_back({kComboIndent + Keyword(platform::kStrMoreColours), kColourMoreColours, -1});
  return content;
}
