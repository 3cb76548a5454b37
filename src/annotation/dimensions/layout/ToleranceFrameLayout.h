// The geometric tolerance frame laid out without fonts or elements: the cells of each row from
// left to right (gaps, pieces and their places), the row and cell width tables, the outline
// staircase and the cell separators, all unrotated about the insertion point.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "annotation/dimensions/layout/LinearDimLayout.h"
#include "annotation/dimensions/text/FrameTexts.h"
#include "kernel/Records.h"

inline constexpr int kFrameRows = 4;
inline constexpr int kFrameCells = 6;  // symbol, tolerance 1 and 2, datum 1 to 3
inline constexpr int kFrameWidthSlots = kFrameRows * (kFrameCells + 1);
inline constexpr int kFrameHeightSlots = kFrameRows + 1;
// One row is this many text heights high.
inline constexpr double kFrameRowHeightFactor = 1.7;

namespace annotation {
// One text of a cell: a symbol (symbol font) or a text, middle-left aligned at its place.
struct FramePiece {
  std::string text;  // UTF-8; a symbol's code already mapped to its character
  bool symbol = false;
  VessaPoint at{0, 0};
};

struct ToleranceFrameLayout {
  // Slot r (0-3): the width of row r + 1; slot 4 (c + 1) + r: the width of cell c of row r + 1.
  std::array<double, kFrameWidthSlots> widths{};
  // Slot k (1-4): the height of row k (0 when the row is empty); slot 0: rows 1-3 together.
  std::array<double, kFrameHeightSlots> heights{};
  std::vector<FramePiece> pieces;

  double RowWidth(int row) const { return widths[row]; }
  double CellWidth(int row, int cell) const { return widths[kFrameRows * (cell + 1) + row]; }
};

// Advance width of a UTF-8 text at the nominal height 100 (the symbol font when symbol is set).
using FrameTextWidth = std::function<double(const std::string& text, bool symbol)>;
}  // namespace annotation

// Lays out texts at text height h from the insertion point origin: every piece's width is its
// nominal width times |h / 100|, cells keep a gap of h / 2 at their ends.
annotation::ToleranceFrameLayout LayoutToleranceFrame(const CFrameTexts& texts, VessaPoint origin, double h,
                                                      const annotation::FrameTextWidth& width);

namespace annotation {
// The closed outline down the right side: the insertion point, the top-left corner, then for each
// non-empty row its right edge, then the bottom-left corner and the insertion point again.
std::vector<VessaPoint> ToleranceFrameOutline(const ToleranceFrameLayout& layout, VessaPoint origin);

// The lines inside the outline: a vertical line after every non-empty cell that does not end its
// row, and each row's lower edge under its last cell.
std::vector<DimSegment> ToleranceFrameSeparators(const ToleranceFrameLayout& layout, VessaPoint origin);

// p turned about centre by angle (radians).
VessaPoint TurnAbout(VessaPoint p, VessaPoint centre, double angle);
}  // namespace annotation
