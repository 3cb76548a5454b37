// Progress dialogs: the bar and percent numbers (clamping, empty and wrapped 16-bit ranges),
// the owner disabled while a dialog lives and given back however the caller's work ends, the
// cancel buttons, and the factory behind the headless progress interface.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include "../AppTestSupport.h"
#include "app/frame/AppWindow.h"
#include "app/progress/ProgressDialogs.h"
#include "app/progress/ProgressMath.h"
#include "drawing/container/ContainerBreak.h"
#include "platform/messages/Progress.h"

namespace progress_test {

// A main window registered as the application's for the life of the object.
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    apptest::EnsureApplication();
    // The dialogs below are mostly created with a null owner; this registration is how they come
    // to disable main_.
    app::SetAppMainWindow(&main_);
    main_.show();
  }
  // This runs before main_ is destroyed, so no pointer to a dead window stays registered.
  void TearDown() override { app::SetAppMainWindow(nullptr); }
  // Members are built in the order they are declared and before SetUp runs. The application has to
  // exist before a QMainWindow is constructed, so this member must stay above main_.
  apptest::ApplicationFirst application_;
  QMainWindow main_;
};

TEST(ProgressMath, BarPercentIsClampedAndNeverUndefined) {
  struct Case {
    double done, total;
    int percent;
  };
  // With a total of 0 the answer is 100 for work done above 0, and otherwise 0. 1e300 / 1e-300 is
  // too large for a double and becomes infinite; like NAN it has to be handled before the
  // conversion to int, which would be undefined.
  const Case cases[] = {
      {50, 100, 50}, {150, 100, 100}, {-5, 100, 0}, {1, 3, 33},           {2, 3, 66},  // truncated, not rounded
      {0, 0, 0},     {5, 0, 100},     {-5, 0, 0},   {1e300, 1e-300, 100}, {NAN, 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(app::BarPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST(ProgressMath, RangePercentTextOfTheBar) {
  struct Case {
    int lower, upper, position;
    const char* text;
  };
  // The position counts from the lower bound: 150 in 100..300 is 50 of 200, so 25%. 300 in 0..200
  // is 150% and shows as 50%, yet exactly 100 stays "100%". In the two empty ranges a position at
  // the bound gives 100% and one below it 0%.
  const Case cases[] = {
      {0, 200, 100, "50%"},   {0, 200, 200, "100%"}, {0, 200, 0, "0%"},
      {100, 300, 150, "25%"}, {0, 200, 300, "50%"},  // past the end: 150 shown modulo 100
      {0, 0, 0, "100%"},      {5, 5, 4, "0%"},       // no length: never divides
      {0, -25536, 10, "0%"},                         // an upper bound wrapped below the lower
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::PercentText(app::RangePercent(c.lower, c.upper, c.position)), c.text)
        << c.lower << ".." << c.upper << " at " << c.position;
  }
  EXPECT_EQ(app::To16Bit(65536), 0);
  // Only the low 16 bits are kept and read as signed: 40000 - 65536 = -25536, and 65536 becomes 0.
  EXPECT_EQ(app::To16Bit(40000), -25536);
  EXPECT_EQ(app::To16Bit(-1), -1);
}

TEST_F(MainWindowFixture, DialProgressShowsPercentOfItsRange) {
  CDialProgress dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // The label of a new dialog is spaced differently from the "0%" that SetPos(0) writes at the end
  // of the test.
  EXPECT_EQ(dialog.PercentLabel(), QStringLiteral(" 0 %"));
  dialog.SetRange(0, 200);
  EXPECT_EQ(dialog.SetPos(100), 0);
  EXPECT_EQ(dialog.PercentLabel(), QStringLiteral("50%"));
  EXPECT_EQ(dialog.SetPos(200), 100) << "the previous position comes back";
  EXPECT_EQ(dialog.PercentLabel(), QStringLiteral("100%"));
  dialog.SetPos(0);
  EXPECT_EQ(dialog.PercentLabel(), QStringLiteral("0%"));
}

TEST_F(MainWindowFixture, DialProgressSurvivesEmptyAndWrappedRanges) {
  CDialProgress dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // As 16-bit numbers 65536 becomes 0, an empty range, and 40000 becomes -25536, an upper bound
  // below the lower. No exact text is asked for, only that the calls return and leave a label.
  for (auto [lower, upper] : {std::pair{0, 0}, std::pair{0, 65536}, std::pair{7, 7}, std::pair{0, 40000}}) {
    dialog.SetRange(lower, upper);
    dialog.SetPos(3);
    dialog.SetPos(upper);
    EXPECT_FALSE(dialog.PercentLabel().isEmpty());
  }
}

TEST_F(MainWindowFixture, OwnerIsDisabledWhileADialogLivesAndGivenBackAfterAnEarlyExit) {
  auto work = [this](int stopAt) {
    CDialProgress dialog;
    dialog.Create(nullptr);
    EXPECT_FALSE(main_.isEnabled());
    for (int i = 0; i <= 100; ++i) {
      // The throw comes while the dialog is alive, so only its destructor, run as the stack
      // unwinds, can enable the owner again.
      if (i == stopAt) throw std::runtime_error("gave up");
      dialog.SetPos(i);
    }
  };
  EXPECT_THROW(work(40), std::runtime_error);
  EXPECT_TRUE(main_.isEnabled()) << "the dialog went with the exception and gave the owner back";
  {
    CDialWorking working(nullptr, nullptr);
    EXPECT_FALSE(main_.isEnabled());
    // The second dialog finds the owner already disabled by the first. They are destroyed in
    // reverse order, and the owner has to be enabled once both are gone.
    CDialProgresso progresso(0, nullptr);
    EXPECT_FALSE(main_.isEnabled());
  }
  EXPECT_TRUE(main_.isEnabled());
}

TEST_F(MainWindowFixture, AnOwnerThatWasDisabledAlreadyStaysDisabled) {
  // What a dialog gives back is the state it found, so an owner disabled beforehand must not come
  // out enabled.
  main_.setEnabled(false);
  {
    CDialProgress dialog;
    dialog.Create(nullptr);
    dialog.DestroyWindow();
    dialog.DestroyWindow();  // twice is harmless
  }
  EXPECT_FALSE(main_.isEnabled());
  main_.setEnabled(true);
}

TEST_F(MainWindowFixture, CancelAndStopReachTheCaller) {
  CDialProgress dialog;
  dialog.Create(nullptr);
  EXPECT_FALSE(dialog.CheckCancelButton());
  // click() runs the connected slots before it returns, so no event loop is needed for the next
  // check.
  dialog.CancelButton().click();
  EXPECT_TRUE(dialog.CheckCancelButton());
  EXPECT_TRUE(dialog.CheckCancelButton()) << "it stays set";
  EXPECT_TRUE(dialog.isVisible()) << "Cancel leaves the dialog to the caller";

  CDialProgress noCancel(0, false);
  noCancel.Create(nullptr);
  EXPECT_FALSE(noCancel.CancelButton().isEnabled());

  // Starting at 7 makes the clearing by the constructor visible.
  int flag = 7;
  CDialWorking working(&flag, nullptr);
  EXPECT_EQ(flag, 0) << "the flag starts cleared";
  working.StopButton().click();
  EXPECT_EQ(working.IsCancelled(), 1);
}

TEST_F(MainWindowFixture, WorkingBarClampsAndStopButtonDependsOnTheConstructor) {
  CDialWorking byIds(nullptr, nullptr, 0, 0);
  byIds.SetProgress(150, 100);
  EXPECT_EQ(byIds.Bar().value(), 100);
  byIds.SetProgress(-5, 100);
  EXPECT_EQ(byIds.Bar().value(), 0);
  // Here the stop button is hidden, whereas the dialog made from texts without a flag shows the
  // button but disables it.
  EXPECT_TRUE(byIds.StopButton().isHidden());
  EXPECT_EQ(byIds.IsCancelled(), 0);

  CDialWorking byTexts(nullptr, "Saving", "Writing the project", nullptr);
  EXPECT_FALSE(byTexts.StopButton().isHidden());
  EXPECT_FALSE(byTexts.StopButton().isEnabled());
}

TEST_F(MainWindowFixture, InstalledFactoryGivesHeadlessWorkADialogThatCanBeStopped) {
  // Without a factory the result is null, which headless work has to expect. This check needs a
  // process in which no earlier test left a factory installed.
  EXPECT_EQ(platform::MakeProgress("nothing installed"), nullptr);
  app::InstallProgressDialogs();
  {
    std::unique_ptr<platform::IProgress> progress = platform::MakeProgress("Compressing");
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(main_.isEnabled());
    EXPECT_TRUE(progress->Step(5, 10));
    EXPECT_TRUE(progress->Step(0, 0)) << "an empty total is safe";
    CDialWorking* shown = nullptr;
    // The progress interface does not give access to its window, so the test looks for the visible
    // dialog among the application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = dynamic_cast<CDialWorking*>(w); d != nullptr && d->isVisible()) shown = d;
    }
    ASSERT_NE(shown, nullptr);
    // The last step was 0 of 0, so the bar is back at 0 and no longer at the 50 of the first step.
    EXPECT_EQ(shown->Bar().value(), 0);
    shown->StopButton().click();
    EXPECT_FALSE(progress->Step(6, 10)) << "STOP asks the work to stop";
  }
  EXPECT_TRUE(main_.isEnabled());
  // The drawing model's long operations open the same dialog through their hook.
  ASSERT_NE(GetProgressDialogHook(), nullptr);
  // The result is not kept, so the dialog is gone when the statement ends and the owner must be
  // enabled on the next line.
  EXPECT_NE(OpenProgressDialog(0, "Breaking elements"), nullptr);
  EXPECT_TRUE(main_.isEnabled());
  // The hook and the factory outlive this test unless they are removed, and later tests would then
  // get real dialogs.
  SetProgressDialogHook(nullptr);
  platform::SetProgressFactory(nullptr);
  EXPECT_EQ(platform::MakeProgress("removed"), nullptr);
}

}  // namespace progress_test
