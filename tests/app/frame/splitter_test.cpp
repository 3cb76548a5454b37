// The remembering splitter: its stored state text (round trip, damaged values) and the widget's
// load, save, hide and nested splitters against a private registry file.
#include <gtest/gtest.h>

#include <QLabel>

#include "../AppTestSupport.h"
#include "app/frame/SplitterWndEx.h"
#include "settings/files/SettingsIni.h"

namespace {

TEST(SplitterState, DefaultTextRoundTrips) {
  const app::SplitterPaneState state = app::ParseSplitterState("-1 150 -1 150");
  EXPECT_EQ(state, app::SplitterPaneState{});
  EXPECT_EQ(app::FormatSplitterState(state), "-1 150 -1 150");
  EXPECT_EQ(app::FormatSplitterState(app::ParseSplitterState("1 220 -1 80")), "1 220 -1 80");
}

TEST(SplitterState, DamagedTextsGiveTheDefaultState) {
  const char* damaged[] = {
      "",                       // empty
      "0 150",                  // cut short: the old reader left the other fields unset
      "-1 150 -1",              // one number missing
      "-1 150 -1 150 7",        // one too many
      "-1 15x0 -1 150",         // junk inside a number
      "a b c d",                // no numbers
      "5 150 -1 150",           // a hidden column a two-pane splitter does not have
      "-1 150 -7 150",          // a hidden row below -1
      "-1 -20 -1 150",          // a negative size
      "-1 150 -1 99999999999",  // beyond int
      "-1 150 -1 70000",        // beyond any screen
  };
  for (const char* text : damaged)
    EXPECT_EQ(app::ParseSplitterState(text), app::SplitterPaneState{}) << '"' << text << '"';
}

TEST(SplitterState, ToleratesBlanksAroundTheNumbersAndWritesUnknownSizesAs100) {
  EXPECT_EQ(app::ParseSplitterState("  0\t120  -1 30 \r\n"), (app::SplitterPaneState{0, 120, -1, 30}));
  EXPECT_EQ(app::FormatSplitterState({-1, -1, -1, -1}), "-1 100 -1 100");
}

TEST(SplitterState, ReadsOnlyTheGivenCharacters) {
  // A view into a longer buffer: the reader must stop at the view's end, not at a terminator.
  // Read past it, this one would find a fifth number and give the default state instead.
  const std::string buffer = "-1 150 -1 80 5";
  EXPECT_EQ(app::ParseSplitterState(std::string_view(buffer).substr(0, 12)), (app::SplitterPaneState{-1, 150, -1, 80}));
}

class SplitterWidget : public ::testing::Test {
 protected:
  void SetUp() override { apptest::EnsureApplication(); }
  std::string Stored(int number) {
    return CSettingsIni(app::ProgramRegistryPath()).GetString(kSplitterSection, app::SplitterValueName(number), "");
  }
  void Store(int number, const std::string& text) {
    std::filesystem::create_directories(app::ProgramRegistryPath().parent_path());
    CSettingsIni registry(app::ProgramRegistryPath());
    registry.WriteString(kSplitterSection, app::SplitterValueName(number), text);
    ASSERT_TRUE(registry.Flush());
  }
  apptest::ScopedHome home_{"splitter"};
};

TEST_F(SplitterWidget, NeverSavedOpensAt150AndSavesTheSameText) {
  CSplitterWndEx splitter(3);
  splitter.Create(new QLabel("a"), new QLabel("b"), true);
  EXPECT_FALSE(splitter.HasSavedState());
  splitter.LoadState();
  EXPECT_EQ(splitter.HiddenPane(), kSplitterNothingHidden);
  EXPECT_EQ(splitter.RememberedSize(0), 150);
  EXPECT_EQ(splitter.RememberedSize(1), 150);
  splitter.SaveState();
  EXPECT_TRUE(splitter.HasSavedState());
  EXPECT_EQ(Stored(3), "-1 150 -1 150");
}

TEST_F(SplitterWidget, OnScreenSizesAreSavedAndLoadedBack) {
  {
    CSplitterWndEx splitter(1);
    splitter.Create(new QLabel("a"), new QLabel("b"), true);
    splitter.resize(300 + splitter.handleWidth(), 100);
    splitter.show();
    splitter.setSizes({220, 80});
    ASSERT_EQ(splitter.sizes(), (QList<int>{220, 80}));
  }  // destroyed: saves
  EXPECT_EQ(Stored(1), "-1 220 -1 80");
  CSplitterWndEx again(1);
  again.Create(new QLabel("a"), new QLabel("b"), true);
  again.resize(300 + again.handleWidth(), 100);
  again.show();
  again.LoadState();
  EXPECT_EQ(again.sizes(), (QList<int>{220, 80}));
}

TEST_F(SplitterWidget, ACorruptStoredStateHidesNothing) {
  Store(2, "1 150");
  CSplitterWndEx splitter(2);
  splitter.Create(new QLabel("a"), new QLabel("b"), false);
  splitter.LoadState();
  EXPECT_EQ(splitter.HiddenPane(), kSplitterNothingHidden);
  EXPECT_FALSE(splitter.widget(1)->isHidden());
  EXPECT_EQ(splitter.RememberedSize(1), 150);
}

TEST_F(SplitterWidget, AStoredHiddenRowIsHiddenAndItsSizesKept) {
  Store(4, "-1 120 1 60");
  CSplitterWndEx splitter(4);
  splitter.Create(new QLabel("a"), new QLabel("b"), false);
  splitter.resize(100, 180 + splitter.handleWidth());
  splitter.show();
  splitter.LoadState();
  EXPECT_EQ(splitter.HiddenPane(), 1);
  EXPECT_TRUE(splitter.widget(1)->isHidden());
  splitter.SaveState();  // while hidden: the sizes from before the hide
  EXPECT_EQ(Stored(4), "-1 120 1 60");
}

TEST_F(SplitterWidget, ASecondHideWaitsUntilTheFirstPaneIsShownAgain) {
  CSplitterWndEx splitter(5);
  splitter.Create(new QLabel("a"), new QLabel("b"), true);
  splitter.TogglePane(0);
  splitter.TogglePane(1);  // ignored: pane 0 is hidden
  EXPECT_EQ(splitter.HiddenPane(), 0);
  EXPECT_FALSE(splitter.widget(1)->isHidden());
  splitter.TogglePane(7);  // no such pane
  EXPECT_EQ(splitter.HiddenPane(), 0);
  splitter.TogglePane(0);
  EXPECT_EQ(splitter.HiddenPane(), kSplitterNothingHidden);
  EXPECT_FALSE(splitter.widget(0)->isHidden());
}

TEST_F(SplitterWidget, ANestedSplitterIsNumberedOneUpAndSavesWithItsParent) {
  Store(7, "-1 40 -1 50");
  CSplitterWndEx outer(6);
  outer.Create(new QLabel("a"), nullptr, true);
  CSplitterWndEx* inner = outer.CreateNested(1, new QLabel("b"), new QLabel("c"), false);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Number(), 7);
  EXPECT_EQ(outer.widget(1), inner);
  EXPECT_EQ(outer.CreateNested(2, nullptr, nullptr, true), nullptr);
  outer.LoadState();
  EXPECT_EQ(inner->RememberedSize(0), 40);
  outer.SaveState();
  EXPECT_EQ(Stored(6), "-1 150 -1 150");
  EXPECT_EQ(Stored(7), "-1 40 -1 50");
}

}  // namespace
