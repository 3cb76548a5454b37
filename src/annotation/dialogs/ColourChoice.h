// The Select Color dialog's and colour combos' logic without a window: grid cells and hit test,
// the index box's text and its parse ("ByLayer", "ByBlock", "ByBoundary" or a clamped number),
// hover texts, double-click targets and the rows of the line- and fill-colour combos.
#pragma once
#include <string>
#include <vector>

#include "annotation/dialogs/ComboRows.h"

class CDialSelezionaColore;

namespace annotation {
// A rectangle in dialog client pixels; right and bottom are inclusive.
struct ColourCellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  friend bool operator==(const ColourCellRect&, const ColourCellRect&) = default;
};

// The three hidden frames of the dialog template the cells are laid out in: the 240-colour grid
// (10-249), the nine standard colours (1-9) and the six greys (250-255).
struct ColourGridLayout {
  ColourCellRect grid, standard, greys;

  // The cell of an index 1-255; false (rect untouched) for any other index.
  bool CellRect(int index, ColourCellRect& rect) const;
  // The index of the cell holding the point, -1 for every other point (the background box too).
  int HitTest(int x, int y) const;
};
}  // namespace annotation

// The gap in pixels between the saturated upper half and the pastel lower half of the grid.
inline constexpr int kGridHalvesGap = 5;
// The side of the used-colour tick picture, pixels.
inline constexpr int kUsedMarkSide = 13;
namespace annotation {
// Where the tick is drawn in a cell: centred, divisions truncated.
void UsedMarkOrigin(const ColourCellRect& cell, int& x, int& y);

// Reads the index box: exactly "ByBlock" gives -2, "ByLayer" or "ByBoundary" -1; any other text is
// a decimal integer (leading blanks and a sign allowed, reading stops at the first other
// character, no number gives 0) clamped to 0-255.
int ParseColourSelection(const std::string& text);
// What the index box shows for an index: "ByBlock" for -2, "ByLayer" for -1 (in fill mode too),
// the decimal number otherwise.
std::string ColourSelectionText(int index);
}  // namespace annotation

namespace annotation {
// The hover texts of a cell: "Color index: %i" and "Red, Green, Blue:    %i, %i, %i" with the
// colour the entry draws in; both empty for no cell (-1).
struct ColourHoverTexts {
  std::string index, rgb;
};
}  // namespace annotation
namespace annotation {
ColourHoverTexts HoverTextsFor(const CDialSelezionaColore& palette, int cell);
}  // namespace annotation

namespace annotation {
// What a double click at a hit result opens the colour chooser on.
enum class ColourDoubleClick { Nothing, PaletteEntry, Background };
}  // namespace annotation
namespace annotation {
// Entries 10-255 are edited, the standard colours 1-9 are not, anywhere else edits the background.
ColourDoubleClick DoubleClickTarget(int cell);
}  // namespace annotation

namespace annotation {
// A colour combo's images and rows; each row's value is a colour index or code.
struct ColourComboContent {
  std::vector<int> swatches;  // the palette index of each image, in image order
  std::vector<ComboRow> rows;
};
}  // namespace annotation
namespace annotation {
// The line-colour combo: "ByLayer" (image layerColour - 1), "ByBlock" (image 6), the listed
// colours (all 1-255 with showAll, else 1-9 and every colour marked as used for elements or
// fills) and, without showAll, "more Colors....". Every text starts with two spaces.
ColourComboContent LineColourComboContent(const CDialSelezionaColore& palette, int layerColour, bool showAll);
// The fill-colour combo: "ByBoundary" without image, no "ByBlock" row, colours listed when
// showAll, 1-9 or marked as used for fills.
ColourComboContent FillColourComboContent(const CDialSelezionaColore& palette, bool showAll);
}  // namespace annotation
