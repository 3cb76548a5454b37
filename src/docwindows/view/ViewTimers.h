// The background work of a drawing view's two timers, free of any window: the clock the view reads,
// the view history offered every 2 s, the quick-paint and timed redraws, when the automatic
// backup is due, and the flash colours of a marked element. The view's OnTimer runs these.
#pragma once
#include <cstdint>
#include <functional>

#include "drawing/values/Rettangolo.h"

class CViewHistory;
namespace paint {
struct ViewPaintState;
}

namespace docwindows {

// The clocks a view reads: milliseconds of a monotonic clock (the paint ticks) and seconds of the
// wall clock (the backup times). A test injects both.
struct ViewClock {
  std::function<std::int64_t()> milliseconds;
  std::function<std::int64_t()> seconds;
};
ViewClock SystemViewClock();

// A record for Zoom Previous is offered at most this often.
inline constexpr std::int64_t kViewHistoryIntervalMs = 2000;
// A drawing's cached raster bitmap is freed this long after the last print drawing.
inline constexpr std::int64_t kRasterCacheLifetimeMs = 10000;
// SHIFT held this long after a quick picture forces the full paint.
inline constexpr std::int64_t kQuickPaintHoldMs = 500;
// A pan (or scroll) is followed by a full redraw this long after it began.
inline constexpr std::int64_t kTimedRedrawMs = 1000;
// The flash colours of the marked element (COLORREF): red on even counts, green on odd ones.
inline constexpr std::uint32_t kFlashEvenColour = 0x0000FF;
inline constexpr std::uint32_t kFlashOddColour = 0x00FF00;

// Offers the visible rectangle to the history when more than 2 s passed since the last offer or
// the history is empty; the offer time is then renewed. True when a record was added.
bool OfferViewHistory(CViewHistory& history, std::int64_t& lastOfferMs, std::int64_t nowMs, const CRettangolo& visible);

// The quick-paint step: SHIFT up with a full paint owed redraws; SHIFT down for more than 500 ms
// since the last paint with a full paint owed forces the full paint and redraws. True: redraw.
bool QuickPaintStep(paint::ViewPaintState& paint, bool shiftDown, std::int64_t nowMs);
// The timed redraw: a pan under way for more than 1 s ends and the view is redrawn. True: redraw.
// panStartMs is the view's pan start tick.
bool TimedRedrawStep(paint::ViewPaintState& paint, std::int64_t panStartMs, std::int64_t nowMs);

// Whether the tick starts a backup: backups on and more than intervalSeconds since the last one.
bool BackupDue(int backupsOn, std::int64_t nowSeconds, std::int64_t lastBackupSeconds, int intervalSeconds);

// Every tick lets the program refresh its command states: each command map sets its refresh
// under its own address (an empty function removes it).
void SetIdleCommandUpdate(const void* owner, std::function<void()> update);
void RunIdleCommandUpdate();

// The colour of the marked element's flash for a counter value.
inline std::uint32_t FlashColour(int counter) { return counter % 2 == 0 ? kFlashEvenColour : kFlashOddColour; }

}  // namespace docwindows
