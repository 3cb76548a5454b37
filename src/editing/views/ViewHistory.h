// Remembered view rectangles: one view's rectangle (CViewRect, with the rule for when two count as
// the same view) and the per-view list of recent views behind the "Previous" zoom (CViewHistory).
// Each CAD and CAM view owns its own history; it is never saved.
#pragma once
#include <deque>
#include <memory>

#include "drawing/values/Rettangolo.h"
#include "kernel/Tolerance.h"

// Two rectangles whose coordinates differ by less than this in sum are the same view.
inline constexpr double kSameViewZero = tolerance::kZeroLength;
// A change below this share of the larger extent is no new view.
inline constexpr double kSameViewShare = 0.05;
// The history drops its oldest record before adding when it holds more than this many.
inline constexpr int kViewHistoryLimit = 100;

class CViewRect {
 public:
  CViewRect() = default;
  CViewRect(double left, double top, double right, double bottom);
  explicit CViewRect(const CRettangolo& rect) : rect_(rect) {}
  virtual ~CViewRect() = default;

  // True unless the four coordinates differ in sum by at least 5 % of the largest width or height
  // of the two (and that extent is not itself below the geometric zero).
  bool IsSameView(const CViewRect& other) const;
  const CRettangolo& GetRect() const { return rect_; }

 private:
  CRettangolo rect_;  // world units
};

class CViewHistory {
 public:
  // Offers the rectangle on screen now: 1 when it was added as the newest record, 0 when it is
  // the same view as the newest (nothing added).
  int Push(const CRettangolo& rect);
  // The newest record that is not the same view as current, into out (it stays the newest; the
  // records before it that were the same view are dropped): 1, or 0 once the history is empty.
  int StepBack(const CRettangolo& current, CRettangolo& out);
  bool IsEmpty() const { return views_.empty(); }
  void RemoveAll() { views_.clear(); }
  int GetCount() const { return static_cast<int>(views_.size()); }
  // 0 is the newest record.
  const CViewRect& GetAt(int index) const { return *views_[static_cast<std::size_t>(index)]; }

 private:
  std::deque<std::unique_ptr<CViewRect>> views_;  // front: newest
};
