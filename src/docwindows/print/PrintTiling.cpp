// The page grid of a printout: continuous sheet rule, steps, page counts and grid offsets.
#include "docwindows/print/PrintTiling.h"

#include <cmath>
#include <limits>

#include "drawing/values/ModelTolerances.h"

int CPrintTiling::PagesAlong(double size, double overlap, double step) {
  if (!(step > 0) || !std::isfinite(size) || !std::isfinite(overlap)) return 1;
  // Any real excess over whole steps takes one more page; the slack absorbs rounding only.
  const double pages = std::ceil((size - overlap - kTileExcessSlack) / step);
  if (!(pages >= 1)) return 1;
  if (pages > kMaxPagesAlong) return kMaxPagesAlong;
  return static_cast<int>(pages);
}

CPrintTiling::CPrintTiling(const PrintTilingInput& in)
    : pageWidth_(in.pageWidth), pageHeight_(in.pageHeight), overlapX_(in.overlapX), overlapY_(in.overlapY) {
  area_.left = in.centreX - in.paperWidth / 2;
  area_.right = in.centreX + in.paperWidth / 2;
  area_.bottom = in.centreY - in.paperHeight / 2;
  area_.top = in.centreY + in.paperHeight / 2;
  ApplyContinuousSheet(in.continuousSheet, in.landscape);
  const double aw = in.paperWidth, ah = in.paperHeight;
  pagesX_ = PagesAlong(aw, overlapX_, GetStepX());
  pagesY_ = PagesAlong(ah, overlapY_, GetStepY());
  if (in.centred) {
    offsetX_ = (aw - (pagesX_ * GetStepX() + overlapX_)) / 2;
    offsetY_ = (ah - (pagesY_ * GetStepY() + overlapY_)) / 2;
  } else {
    offsetX_ = in.offsetX;
    offsetY_ = in.offsetY;
  }
}

void CPrintTiling::ApplyContinuousSheet(bool continuousSheet, int landscape) {
  if (!continuousSheet) return;
  // Along the paper feed the pages follow each other without overlap.
  if (landscape)
    overlapX_ = 0;
  else
    overlapY_ = 0;
}
