// The multi-page preview's arithmetic (see PreviewLayout.h).
#include "docwindows/print/PreviewLayout.h"

#include <algorithm>

namespace print {

// Splits the preview window into page cells and works out zoom ratios and the first page to show,
// in pure functions without shared state. A single row uses the full height and leaves rowPitch at
// 0; one column still gets the pitch of two.
PreviewCells ComputeCells(int width, int height, int columns, int rows) {
  const int c = std::max(1, columns), r = std::max(1, rows);
  PreviewCells cells;
  int d = height;
  if (r >= 2) {
    d = (height - kPreviewMargin * r + kPreviewMargin) / r;
    cells.rowPitch = d + kPreviewMargin;
  }
  cells.columnPitch = c > 2 ? (width - kPreviewMargin) / c : (width - kPreviewMargin) / 2;
  cells.cellWidth = (width - kPreviewMargin * c - kPreviewMargin) / c;
  cells.cellHeight = d - 2 * kPreviewMargin;
  return cells;
}

double ZoomScale(int state, double fit) {
  switch (state) {
    case 0:
      return fit;
    case 1:
      // Halfway between the fit ratio and state 2: a fit of 0.5 gives 0.75 and then 1.0, a fit of
      // 2 gives 2.5 and then 3.
      return fit < 1 ? (1 + fit) / 2 : (3 * fit - 1) / 2;
    case 2:
      return fit < 1 ? 1.0 : 2 * fit - 1;
    case 3:
      return 1.5;
    case 4:
      return 2.5;
    case 5:
      return 4.0;
    case 6:
      return 8.0;
    case 7:
      return 16.0;
    default:
      return 32.0;
  }
}

int ClampFirstPage(int current, int shown, int maxPage) {
  // Page 9 of 10 with 4 shown becomes 7, so pages 7 to 10 fill the grid; a job shorter than the
  // grid starts at 1.
  if (current >= maxPage - shown) current = maxPage - shown + 1;
  return std::max(1, current);
}

}  // namespace print
