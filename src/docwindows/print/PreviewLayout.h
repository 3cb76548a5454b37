// The multi-page preview's arithmetic: the PAGES menu's grids, the cell of each page in the
// zoomed-out grid, the nine zoom states' scale ratios and the page stepping rules.
#pragma once

namespace print {

// Menu 130 "PAGES": command, text, columns x rows.
struct PagesChoice {
  int command;
  const char* text;
  int columns, rows;
};
inline constexpr PagesChoice kPagesChoices[] = {
    {32771, "1 page", 1, 1},   {32772, "2 pages", 2, 1}, {32773, "3 pages", 3, 1},  {32774, "4 pages", 2, 2},
    {32775, "6 pages", 3, 2},  {32776, "9 pages", 3, 3}, {32777, "16 pages", 4, 4}, {32779, "20 pages", 5, 4},
    {32778, "25 pages", 5, 5}, {32780, "30 pages", 6, 5}};
inline constexpr int kMostPreviewPages = 30;
inline constexpr int kLastZoomState = 8;
inline constexpr int kPreviewMargin = 8;

struct PreviewCells {
  int cellWidth = 0, cellHeight = 0;
  int columnPitch = 0, rowPitch = 0;
};
// The cells of a c x r grid in a client of width x height (the scroll bar already taken off).
PreviewCells ComputeCells(int width, int height, int columns, int rows);

// The scale of a page in zoom state 0..8 for a zoom-out (fit) ratio of fit = b / a.
double ZoomScale(int state, double fit);
// The state after a click: + 1, from the last back to 0.
inline int NextZoomState(int state) { return state >= kLastZoomState ? 0 : state + 1; }

// The first page shown after choosing a grid of `shown` pages of a job whose last page is
// maxPage (1-based pages): the last screenful when the current page would run past it.
int ClampFirstPage(int current, int shown, int maxPage);

}  // namespace print
