// CTilingCalculator: how many pages of a given paper it takes to print an area, and where each
// page lies. Pure maths in world units; the document windows own the calculator for printing and
// the print-area element uses the same one to show its page grid.
#pragma once

// What the calculator is given. Margins and overlaps are signed adjustments in world units: a
// page is the paper grown by twice the margin (a negative margin shrinks it on both sides), and
// neighbouring pages are one page plus the overlap apart (a negative overlap makes them share a
// strip). The print area passes its paper margins and tile overlaps negated.
struct TilingInput {
  double centreX = 0, centreY = 0;  // centre of the area
  double width = 0, height = 0;     // size of the area
  double paperWidth = 0, paperHeight = 0;
  double marginX = 0, marginY = 0;
  double overlapX = 0, overlapY = 0;
  // The page grid is centred on the area; otherwise it starts at the area's top-left corner.
  bool centred = true;
  // Continuous paper: the rows follow each other along the feed without margins or overlap.
  bool fanfold = false;
};

// Pages run in rows from the top down and in columns from the left; page (row r, column c) has
// its lower-left corner at (firstX + c * stepX, firstY - r * stepY).
struct TilingResult {
  int rows = 0;
  int columns = 0;
  double pageWidth = 0, pageHeight = 0;
  double stepX = 0, stepY = 0;
  double firstX = 0, firstY = 0;  // lower-left corner of the top-left page
};

class CTilingCalculator {
 public:
  // No grid of more pages than this is laid: a tiny page on a huge area would otherwise make
  // millions of rectangles.
  static constexpr int kMaxPages = 10000;
  // Sizes closer than this to a whole number of pages do not start another page (world units).
  static constexpr double kFitTolerance = 0.0000001;

  // Fills out and returns true. False, out zeroed, when the page or a step is not positive, a
  // value is not finite or the grid would exceed kMaxPages.
  static bool Calculate(const TilingInput& in, TilingResult& out);
};
