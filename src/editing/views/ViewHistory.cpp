// The same-view rule, and the recent-view list of a view: push with the 5 % rule and the length
// limit, and the step back of the "Previous" zoom.
#include "editing/views/ViewHistory.h"

#include <algorithm>
#include <cmath>

CViewRect::CViewRect(double left, double top, double right, double bottom) {
  rect_.left = left;
  rect_.top = top;
  rect_.right = right;
  rect_.bottom = bottom;
}

bool CViewRect::IsSameView(const CViewRect& other) const {
  const CRettangolo& a = rect_;
  const CRettangolo& b = other.rect_;
  const double moved = std::fabs(a.left - b.left) + std::fabs(a.top - b.top) + std::fabs(a.right - b.right) +
                       std::fabs(a.bottom - b.bottom);
  if (moved < kSameViewZero) return true;
  const double extent = std::max({a.right - a.left, a.top - a.bottom, b.right - b.left, b.top - b.bottom});
  // Degenerate rectangles (every extent below the zero) are always one view.
  return !(extent >= kSameViewZero && moved / extent >= kSameViewShare);
}

int CViewHistory::Push(const CRettangolo& rect) {
  auto view = std::make_unique<CViewRect>(rect);
  if (!views_.empty() && views_.front()->IsSameView(*view)) return 0;
  if (GetCount() > kViewHistoryLimit) views_.pop_back();
  views_.push_front(std::move(view));
  return 1;
}

int CViewHistory::StepBack(const CRettangolo& current, CRettangolo& out) {
  const CViewRect now(current);
  while (!views_.empty()) {
    out = views_.front()->GetRect();
    if (!views_.front()->IsSameView(now)) return 1;
    views_.pop_front();
  }
  return 0;
}
