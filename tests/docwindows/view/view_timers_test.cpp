// The drawing view's timers over a fake clock: the view history for Zoom Previous, the quick-paint
// and timed redraws, the automatic backup (off with "CAD_BACKUP" 0, one in flight at most with a
// slow saver) and the flash of a marked element.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewCad.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewTimers.h"
#include "editing/views/ViewHistory.h"
#include "settings/options/OpzioniGlobali.h"

namespace view_timers_test {

using viewtest::Rect;

// Tests timer work without waiting, by passing in or advancing the time. The first tests call the
// step functions directly with chosen ticks; the fixture's tests call OnTimer on whole views whose
// clocks read seconds_ and milliseconds_. Backups run on a worker thread, where the saver blocks
// until Release, so a test can hold one in flight and look at the view meanwhile. The mutex guards
// saves_ and release_, which both threads use. A backup that was started must be released and
// waited for before the fixture goes.
TEST(ViewHistoryTimer, AHistoryOf101RecordsDropsItsOldestAndAnUnchangedViewAddsNothing) {
  CViewHistory history;
  std::int64_t last = 0, now = 0;
  for (int i = 0; i < 101; ++i) {
    // One millisecond over the interval, because the interval has to be exceeded and not just
    // reached.
    now += docwindows::kViewHistoryIntervalMs + 1;
    EXPECT_TRUE(docwindows::OfferViewHistory(history, last, now, Rect(i * 100.0, 100, i * 100.0 + 100, 0)));
  }
  ASSERT_EQ(history.GetCount(), 101);
  now += docwindows::kViewHistoryIntervalMs + 1;
  EXPECT_TRUE(docwindows::OfferViewHistory(history, last, now, Rect(-500, 100, -400, 0)));
  EXPECT_EQ(history.GetCount(), 101);
  // Index 0 is the newest record and 100 the oldest. The left edges ran 0, 100, 200 and so on, so
  // losing the record at 0 leaves 100 as the oldest.
  EXPECT_DOUBLE_EQ(history.GetAt(100).GetRect().left, 100.0);  // the first record went
  EXPECT_DOUBLE_EQ(history.GetAt(0).GetRect().left, -500.0);
  for (int i = 0; i < 50; ++i) {
    now += docwindows::kViewHistoryIntervalMs + 1;
    EXPECT_FALSE(docwindows::OfferViewHistory(history, last, now, Rect(-500, 100, -400, 0)));
  }
  EXPECT_EQ(history.GetCount(), 101);
}

TEST(ViewHistoryTimer, AChangedViewIsOfferedOnlyAfterTwoSecondsUnlessTheHistoryIsEmpty) {
  CViewHistory history;
  std::int64_t last = 10'000;
  EXPECT_TRUE(docwindows::OfferViewHistory(history, last, 10'001, Rect(0, 10, 10, 0)));  // empty history
  // The accepted offer moved the last time to 10'001, so this is exactly 2000 ms later and still
  // too early. The refusal leaves that time alone; otherwise the next offer, one millisecond on,
  // would fail too.
  EXPECT_FALSE(docwindows::OfferViewHistory(history, last, 12'001, Rect(50, 60, 60, 50)));
  EXPECT_TRUE(docwindows::OfferViewHistory(history, last, 12'002, Rect(50, 60, 60, 50)));
  EXPECT_EQ(history.GetCount(), 2);
}

TEST(QuickPaintTimer, ShiftHeldKeepsTheQuickPictureFor500MsThenForcesTheFullPaint) {
  paint::ViewPaintState paint;
  paint.fullPaintOwed = 1;
  paint.lastPaintTick = 1000;
  // 1500 - 1000 is exactly 500 ms, which is not yet enough; 501 ms is.
  EXPECT_FALSE(docwindows::QuickPaintStep(paint, true, 1500));
  EXPECT_EQ(paint.forceFullPaint, 0);
  EXPECT_TRUE(docwindows::QuickPaintStep(paint, true, 1501));
  EXPECT_EQ(paint.forceFullPaint, 1);
  paint.forceFullPaint = 0;
  EXPECT_TRUE(docwindows::QuickPaintStep(paint, false, 1001));  // SHIFT up: the full paint at once
  paint.quickPaintEnabled = 0;
  // Neither a long wait nor a released SHIFT forces a paint while quick painting is off, and the
  // last check shows the same when no full paint is owed.
  EXPECT_FALSE(docwindows::QuickPaintStep(paint, false, 5000));
  paint.quickPaintEnabled = 1;
  paint.fullPaintOwed = 0;
  EXPECT_FALSE(docwindows::QuickPaintStep(paint, true, 5000));
}

TEST(TimedRedrawTimer, APanEndsWithARedrawOneSecondAfterItBegan) {
  paint::ViewPaintState paint;
  paint.panInProgress = 1;
  EXPECT_FALSE(docwindows::TimedRedrawStep(paint, 2000, 3000));
  EXPECT_TRUE(docwindows::TimedRedrawStep(paint, 2000, 3001));
  // The step clears the flag itself, so a pan gives one redraw and the late tick below finds
  // nothing to do.
  EXPECT_EQ(paint.panInProgress, 0);
  EXPECT_FALSE(docwindows::TimedRedrawStep(paint, 2000, 9000));
}

// A view on a fake clock over a drawing whose backups a slow saver writes.
class ViewTimersTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { viewtest::EnsureApplication(); }
  void SetUp() override {
    home_ = testsupport::TempHome();
    // The tests change the global options, so a copy is kept here and put back in TearDown;
    // otherwise one test's settings would reach the next.
    saved_ = g_GlobalOptions;
    main_ = std::make_unique<QMainWindow>();
    auto* mdi = new QMdiArea(main_.get());
    main_->setCentralWidget(mdi);
    main_->resize(1024, 768);
    document_.drawing.SetPathName((home_ / "drawing.kw1").string());
    document_.drawing.SetBackupClock([this] { return seconds_.load(); });
    document_.drawing.SetBackupSaver([this](const docio::BackupState::Job&) {
      std::unique_lock<std::mutex> lock(mutex_);
      // Counted on entry, before the wait, so saves_ means backups begun and not backups finished.
      ++saves_;
      entered_.notify_all();
      released_.wait(lock, [this] { return release_; });
      return true;
    });
    view_ = std::make_unique<CViewCad>(document_, docwindows::ViewSite{main_.get(), mdi}, mdi);
    view_->SetPainter(std::make_unique<paint::CadViewPainter>());
    // The view and the drawing read the same seconds_, so their backup times can be compared. The
    // clock is set before the initial update, so that any time read there is already the fake one.
    view_->SetClock({[this] { return milliseconds_; }, [this] { return seconds_.load(); }});
    view_->OnInitialUpdate();
  }
  void TearDown() override {
    // The order matters: a saver still blocked would make WaitForBackup wait for ever. The view
    // goes before the main window, which owns the MDI area the view was given.
    Release();
    document_.drawing.WaitForBackup();
    view_.reset();
    main_.reset();
    g_GlobalOptions = saved_;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays true for the rest of the test, so later backups pass through the saver without
    // stopping.
    release_ = true;
    released_.notify_all();
  }
  int Saves() {
    std::lock_guard<std::mutex> lock(mutex_);
    return saves_;
  }
  void WaitForSaverEntry() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits for the first entry only; once saves_ is above zero it returns at once.
    entered_.wait(lock, [this] { return saves_ > 0; });
  }
  // Moves both clocks together, so that the backup interval in seconds and the history interval in
  // milliseconds see the same time pass.
  void Advance(std::int64_t s) {
    seconds_ += s;
    milliseconds_ += s * 1000;
  }

  std::filesystem::path home_;
  COpzioniGlobali saved_;
  viewtest::FakeDocument document_;
  std::unique_ptr<QMainWindow> main_;
  std::unique_ptr<CViewCad> view_;
  std::atomic<std::int64_t> seconds_{1'000'000};
  std::int64_t milliseconds_ = 5'000'000;
  // These members are declared after document_ and so destroyed before it, while its saver uses
  // them. No backup may be running by then.
  std::mutex mutex_;
  std::condition_variable entered_, released_;
  int saves_ = 0;
  bool release_ = false;
};

TEST_F(ViewTimersTest, WithCadBackupOffNoTickEverStartsABackup) {
  g_GlobalOptions.CAD_BACKUP = 0;
  document_.drawing.SetModified();
  for (int i = 0; i < 5; ++i) {
    // The drawing is modified and the interval has passed on each tick, so the option alone holds
    // the backup back.
    Advance(g_GlobalOptions.SecondsBetweenBackupsCad + 1);
    view_->OnTimer(1);
  }
  EXPECT_EQ(document_.backupSteps, 0);
  EXPECT_EQ(view_->backupsStarted_, 0);
  EXPECT_EQ(Saves(), 0);
}

TEST_F(ViewTimersTest, OneBackupIsInFlightAtMostAndTheNextStepOnlyRenewsTheTime) {
  g_GlobalOptions.CAD_BACKUP = 1;
  g_GlobalOptions.SecondsBetweenBackupsCad = 120;
  document_.drawing.SetModified();
  view_->OnTimer(1);
  EXPECT_EQ(document_.backupSteps, 0);  // the interval has not passed since the drawing was made
  Advance(121);
  view_->OnTimer(1);
  EXPECT_EQ(view_->backupsStarted_, 1);
  // Without this wait the worker might not have reached the saver yet, and the edit below would
  // not surely fall within the write.
  WaitForSaverEntry();
  document_.drawing.SetModified();  // edits go on while the slow backup writes
  Advance(121);
  // Timer 2 takes the backup step as well. The step is counted and the time renewed, but no second
  // backup starts.
  view_->OnTimer(2);
  EXPECT_EQ(document_.backupSteps, 2);
  EXPECT_EQ(view_->backupsStarted_, 1);  // the worker still writes: no second one
  EXPECT_EQ(document_.drawing.GetLastBackupTime(), seconds_.load());
  view_->OnTimer(1);  // within the interval again: no step at all
  EXPECT_EQ(document_.backupSteps, 2);
  Release();
  document_.drawing.WaitForBackup();
  EXPECT_EQ(Saves(), 1);
  Advance(121);
  view_->OnTimer(1);  // the edit made meanwhile is still to be backed up
  document_.drawing.WaitForBackup();
  EXPECT_EQ(view_->backupsStarted_, 2);
  EXPECT_EQ(Saves(), 2);
}

TEST_F(ViewTimersTest, ANewCamViewBacksUpByDefault) {
  // Fresh options, so that the default is tested and not a value set elsewhere. This drawing gets
  // no saver of its own, so the backup file is really written.
  g_GlobalOptions = COpzioniGlobali();
  ASSERT_EQ(g_GlobalOptions.CAM_BACKUP, 1);
  viewtest::FakeCamDocument camDocument;
  camDocument.drawing.SetPathName((home_ / "cam.kw2").string());
  camDocument.drawing.SetBackupClock([this] { return seconds_.load(); });
  camDocument.drawing.SetModified();
  CViewCam cam(camDocument, docwindows::ViewSite{main_.get(), nullptr});
  cam.SetClock({[this] { return milliseconds_; }, [this] { return seconds_.load(); }});
  cam.OnInitialUpdate();
  Advance(g_GlobalOptions.SecondsBetweenBackupsCam + 1);
  cam.OnTimer(1);
  camDocument.drawing.WaitForBackup();
  EXPECT_EQ(cam.backupsStarted_, 1);
  EXPECT_TRUE(std::filesystem::exists(home_ / "cam.bck2"));
}

TEST_F(ViewTimersTest, TheTicksOfferTheVisibleAreaToTheHistoryOnceWhileTheViewStays) {
  view_->viewHistory_.RemoveAll();
  view_->OnTimer(1);
  EXPECT_EQ(view_->viewHistory_.GetCount(), 1);
  for (int i = 0; i < 5; ++i) {
    // Three seconds is more than the history interval, so only the unchanged area keeps the record
    // out.
    Advance(3);
    view_->OnTimer(1);
  }
  EXPECT_EQ(view_->viewHistory_.GetCount(), 1);
}

TEST_F(ViewTimersTest, TimerTwoFlashesAMarkedElementRedThenGreenAndSkipsOneWithoutCurve) {
  std::vector<std::uint32_t> colours;
  const auto tick = [&](auto& view, int timer) {
    const int before = view.flashCount_;
    view.OnTimer(timer);
    // A colour is noted only when the flash count moved. If it moved without a colour, 0xFFFFFFFF
    // would spoil the comparison.
    if (view.flashCount_ != before) colours.push_back(view.MarkedFlashColour().value_or(0xFFFFFFFF));
  };
  tick(*view_, 2);
  EXPECT_TRUE(colours.empty());  // the marked element has no curve yet
  EXPECT_FALSE(view_->MarkedFlashColour().has_value());
  view_->markedElement_->SetCircleCurve(VessaPoint{0.0, 0.0}, 5.0);
  tick(*view_, 1);  // timer 1 never flashes
  tick(*view_, 2);
  tick(*view_, 2);
  tick(*view_, 2);
  EXPECT_EQ(colours, (std::vector<std::uint32_t>{0x0000FF, 0x00FF00, 0x0000FF}));

  // The CAM view flashes its own marked element the same way.
  colours.clear();
  // The CAD view stopped on red, so a shared flash state would go on with green here. Starting
  // with red shows that each view counts for itself.
  viewtest::FakeCamDocument camDocument;
  CViewCam cam(camDocument, docwindows::ViewSite{main_.get(), nullptr});
  cam.SetClock({[this] { return milliseconds_; }, [this] { return seconds_.load(); }});
  tick(cam, 2);
  EXPECT_TRUE(colours.empty());
  cam.markedElement_->SetCircleCurve(VessaPoint{0.0, 0.0}, 5.0);
  tick(cam, 1);
  tick(cam, 2);
  tick(cam, 2);
  EXPECT_EQ(colours, (std::vector<std::uint32_t>{0x0000FF, 0x00FF00}));
}

}  // namespace view_timers_test
