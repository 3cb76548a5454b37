// The view timers' steps without a window (see ViewTimers.h).
#include "docwindows/view/ViewTimers.h"

#include <chrono>

#include "docwindows/paint/PaintState.h"
#include "editing/views/ViewHistory.h"

namespace docwindows {

ViewClock SystemViewClock() {
  ViewClock clock;
  // Steady time never steps back when the system time is changed, so the differences the step
  // functions take from it stay meaningful.
  clock.milliseconds = [] {
    using namespace std::chrono;
    return static_cast<std::int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  clock.seconds = [] {
    using namespace std::chrono;
    return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
  };
  return clock;
}

bool OfferViewHistory(CViewHistory& history, std::int64_t& lastOfferMs, std::int64_t nowMs,
                      const CRettangolo& visible) {
  if (nowMs - lastOfferMs <= kViewHistoryIntervalMs && !history.IsEmpty()) return false;
  // Renewed before Push reports its result, so a rectangle that adds no record still starts a new
  // wait, unless the history is still empty.
  lastOfferMs = nowMs;
  return history.Push(visible) != 0;
}

bool QuickPaintStep(paint::ViewPaintState& paint, bool shiftDown, std::int64_t nowMs) {
  if (!paint.quickPaintEnabled || !paint.fullPaintOwed) return false;
  if (!shiftDown) return true;
  // The paint ticks are the 32-bit milliseconds of the same monotonic clock: they wrap together.
  const std::uint32_t since = static_cast<std::uint32_t>(nowMs) - paint.lastPaintTick;
  // The unsigned difference stays right across the wrap: a last tick of 0xFFFFFF9C and a current
  // one of 0x64 give 200 ms, so the hold goes on.
  if (since <= kQuickPaintHoldMs) return false;
  paint.forceFullPaint = 1;
  return true;
}

bool TimedRedrawStep(paint::ViewPaintState& paint, std::int64_t panStartMs, std::int64_t nowMs) {
  if (!paint.timedRedrawEnabled || !paint.panInProgress || nowMs - panStartMs <= kTimedRedrawMs) return false;
  // Clearing the flag makes the redraw happen once per pan; later ticks stop at the test above.
  paint.panInProgress = 0;
  return true;
}

bool BackupDue(int backupsOn, std::int64_t nowSeconds, std::int64_t lastBackupSeconds, int intervalSeconds) {
  // The comparison is strict: with an interval of 600 and a last backup at 1000, 1600 is not due
  // and 1601 is.
  return backupsOn != 0 && nowSeconds - lastBackupSeconds > intervalSeconds;
}

}  // namespace docwindows
