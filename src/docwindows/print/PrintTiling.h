// CPrintTiling: the grid of overlapping pages a print area is printed on when it is larger than
// the printer's printable page. Plain maths in paper millimetres; one per computation.
#pragma once
#include "drawing/values/Rettangolo.h"

struct PrintTilingInput {
  double centreX = 0, centreY = 0;         // centre of the area (only its size is used)
  double paperWidth = 0, paperHeight = 0;  // size of the area on paper, mm
  double pageWidth = 0, pageHeight = 0;    // the printer's printable page, mm
  int landscape = 0;                       // the printer block is landscape
  double overlapX = 0, overlapY = 0;       // tile overlap, mm
  bool continuousSheet = false;            // fanfold paper: no overlap along the feed
  bool centred = true;
  double offsetX = 0, offsetY = 0;  // grid offset when not centred (minus the margins)
};

class CPrintTiling {
 public:
  // Applies the continuous sheet rule, then lays the grid.
  explicit CPrintTiling(const PrintTilingInput& in);

  int GetPagesX() const { return pagesX_; }
  int GetPagesY() const { return pagesY_; }
  double GetOffsetX() const { return offsetX_; }
  double GetOffsetY() const { return offsetY_; }
  double GetStepX() const { return pageWidth_ - overlapX_; }
  double GetStepY() const { return pageHeight_ - overlapY_; }
  double GetPageWidth() const { return pageWidth_; }
  double GetPageHeight() const { return pageHeight_; }
  double GetOverlapX() const { return overlapX_; }
  double GetOverlapY() const { return overlapY_; }
  const CRettangolo& GetArea() const { return area_; }
  int GetPageCount() const { return pagesX_ * pagesY_; }

  // The most pages along one side: a grid of kMaxPagesAlong squared pages still counts in an int.
  static constexpr int kMaxPagesAlong = 1000;
  // Pages along one side: the ceiling of (size - overlap) / step; an excess below
  // kTileExcessSlack mm is rounding noise; at least 1 (also for a step that is not positive), at
  // most kMaxPagesAlong.
  static int PagesAlong(double size, double overlap, double step);

 private:
  void ApplyContinuousSheet(bool continuousSheet, int landscape);

  CRettangolo area_;
  double pageWidth_, pageHeight_;
  double overlapX_, overlapY_;
  int pagesX_ = 1, pagesY_ = 1;
  double offsetX_ = 0, offsetY_ = 0;
};
