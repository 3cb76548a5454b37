// The print tiling calculator: pages along each axis, their size and steps, and the first page's
// position, with every input checked so a degenerate page can never make the grid unbounded.
#include "drawing/values/TilingCalculator.h"

#include <cmath>
#include <initializer_list>

namespace {

// Pages needed along one axis: one page covers `page`, every further page adds `step`.
// Negative when the count is not representable (the caller refuses it).
double PagesAlong(double size, double page, double step) {
  if (size <= page + CTilingCalculator::kFitTolerance) return 1.0;
  return 1.0 + std::ceil((size - page - CTilingCalculator::kFitTolerance) / step);
}

bool AllFinite(const TilingInput& in) {
  for (double v : {in.centreX, in.centreY, in.width, in.height, in.paperWidth, in.paperHeight, in.marginX, in.marginY,
                   in.overlapX, in.overlapY})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

bool CTilingCalculator::Calculate(const TilingInput& in, TilingResult& out) {
  out = TilingResult{};
  if (!AllFinite(in)) return false;
  const double pageW = in.paperWidth + 2.0 * in.marginX;
  const double stepX = pageW + in.overlapX;
  // Along the feed of continuous paper the rows join edge to edge.
  const double pageH = in.fanfold ? in.paperHeight : in.paperHeight + 2.0 * in.marginY;
  const double stepY = in.fanfold ? pageH : pageH + in.overlapY;
  if (!(pageW > kFitTolerance && pageH > kFitTolerance && stepX > kFitTolerance && stepY > kFitTolerance)) return false;

  const double width = std::fabs(in.width), height = std::fabs(in.height);
  const double columns = PagesAlong(width, pageW, stepX);
  const double rows = PagesAlong(height, pageH, stepY);
  if (!(columns >= 1.0 && rows >= 1.0) || columns * rows > kMaxPages) return false;

  out.columns = static_cast<int>(columns);
  out.rows = static_cast<int>(rows);
  out.pageWidth = pageW;
  out.pageHeight = pageH;
  out.stepX = stepX;
  out.stepY = stepY;
  const double coveredW = pageW + (out.columns - 1) * stepX;
  const double coveredH = pageH + (out.rows - 1) * stepY;
  const double left = in.centred ? in.centreX - coveredW / 2.0 : in.centreX - width / 2.0;
  const double top = in.centred ? in.centreY + coveredH / 2.0 : in.centreY + height / 2.0;
  out.firstX = left;
  out.firstY = top - pageH;
  return true;
}
