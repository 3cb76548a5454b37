// Customisable toolbars: the layout's round trip through the settings file, corrupt saved
// states ignored without reading past their end, the value names, the vertical dock width,
// controls hidden on a vertical dock, and the customisation dialog's edits and reset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "../AppTestSupport.h"
#include "app/help/ContextHelp.h"
#include "app/toolbars/CustomizeDialog.h"
#include "app/toolbars/ToolBarEx.h"
#include "settings/files/SettingsIni.h"

namespace toolbars {
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ToolbarLayout. Without it a failed comparison would print raw bytes instead of the options and
// the command list.
void PrintTo(const ToolbarLayout& l, std::ostream* os) {
  *os << "icons " << l.iconOption << " text " << l.textOption << " buttons";
  for (int c : l.commands) *os << ' ' << c;
}
}  // namespace toolbars

namespace toolbar_ex_test {

using namespace toolbars;

// The settings file's folder, which the program's start-up makes.
void MakeSettingsFolder() { std::filesystem::create_directories(app::UserSettingsPath().parent_path()); }

// The last field says whether a button belongs to the default layout: Print is false, so a reset
// model leaves it out although it stays available to add.
const std::vector<ButtonRecord> kRecords = {{57600, "New", true},
                                            {57601, "Open", true},
                                            {kSeparator, "", true},
                                            {57603, "Save", true},
                                            {57607, "Print", false}};

TEST(ToolbarState, LayoutRoundTripsThroughTheSettingsFile) {
  apptest::ScopedHome home("toolbar_state");
  MakeSettingsFolder();
  // The buttons are out of record order and some are left out, so a load that merely returned the
  // defaults would not compare equal.
  const ToolbarLayout layout{kLargeIcons, kTextRight, {57603, kSeparator, 57600}};
  {
    // The inner scope ends this object before a second one is made, so the values read below come
    // from the file that Flush wrote.
    CSettingsIni settings;
    SaveLayout(settings, "ToolBarEx3", layout);
    ASSERT_TRUE(settings.Flush());
  }
  CSettingsIni settings;
  // The stored value begins with the icon option and the text option.
  EXPECT_EQ(settings.GetString(kStateSection, "ToolBarEx3", "").substr(0, 16), "0100000001000000");
  EXPECT_EQ(LoadLayout(settings, "ToolBarEx3", kRecords), layout);
  // Nothing was saved under this name: the answer is no layout, not a default one, and the caller
  // can tell the two apart.
  EXPECT_FALSE(LoadLayout(settings, "ToolBarEx4", kRecords));
}

TEST(ToolbarState, CorruptStatesAreIgnored) {
  // Two four-byte options and four bytes for each command make 16 bytes here, so dropping the last
  // byte below leaves the second command with three.
  const std::vector<std::uint8_t> good = EncodeLayout({kSmallIcons, kNoText, {57600, 57601}});
  // Shows that the decoder accepts the intact state; otherwise one that refused everything would
  // pass the loop below.
  ASSERT_TRUE(DecodeLayout(good, kRecords));
  std::vector<std::vector<std::uint8_t>> bad = {
      {},                                                       // empty
      {1, 0, 0, 0, 2, 0, 0},                                    // shorter than the two options
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // a button cut short
      EncodeLayout({7, kNoText, {}}),                           // icon option out of range
      EncodeLayout({kSmallIcons, -1, {}}),                      // text option out of range
      EncodeLayout({kSmallIcons, kNoText, {12345}}),            // no such button
      std::vector<std::uint8_t>(8 + 4 * 1000, 0),               // more buttons than a toolbar holds
  };
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(DecodeLayout(bad[i], kRecords)) << "case " << i;
  CFileIni ini;
  // Damage in the text form, before any layout bytes exist: a character that is no hex digit, an
  // odd number of digits, and no hex digits at all.
  for (const char* text : {"0G000000", "000", "zz"}) {
    ini.WriteString(kStateSection, "ToolBarEx1", text);
    EXPECT_FALSE(LoadLayout(ini, "ToolBarEx1", kRecords)) << text;
  }
}

TEST(ToolbarState, VerticalWidthAndControlVisibility) {
  // The expected widths follow integer halving until the result is at most 200: 900 gives 450,
  // 225, then 112. A width of exactly 200 is kept, while 201 is halved to 100.
  EXPECT_EQ(VerticalDockWidth(900), 112);
  EXPECT_EQ(VerticalDockWidth(200), 200);
  EXPECT_EQ(VerticalDockWidth(201), 100);
  EXPECT_FALSE(ControlsShown(true, true));
  EXPECT_TRUE(ControlsShown(true, false));
  EXPECT_TRUE(ControlsShown(false, true));
}

TEST(ToolbarState, CustomizeEditsAndReset) {
  CustomizeModel model(kRecords, {kSmallIcons, kTextBelow, {57601}});
  // The separator is on offer whatever the toolbar holds, since it may be used repeatedly; 57601
  // is missing because it is already on the toolbar.
  EXPECT_EQ(model.Available(), (std::vector<int>{kSeparator, 57600, 57603, 57607}));
  EXPECT_TRUE(model.Add(57607, 0));
  EXPECT_FALSE(model.Add(57607, 0));  // already on the toolbar
  // A position past the end is not refused: the separator is appended.
  EXPECT_TRUE(model.Add(kSeparator, 99));
  EXPECT_EQ(model.Layout().commands, (std::vector<int>{57607, 57601, kSeparator}));
  // Swaps the first two, giving 57601, 57607, separator. The next two calls try to move the last
  // item down and the first one up, and must leave that order alone.
  EXPECT_TRUE(model.MoveDown(0));
  EXPECT_FALSE(model.MoveDown(2));
  EXPECT_FALSE(model.MoveUp(0));
  EXPECT_TRUE(model.Remove(2));
  EXPECT_EQ(model.Layout().commands, (std::vector<int>{57601, 57607}));
  model.SetIconOption(kLargeIcons);
  model.Reset();
  // Reset goes back to the records' defaults, not to the layout the model was built with: the text
  // option becomes kNoText although it started as kTextBelow.
  EXPECT_EQ(model.Layout(), (ToolbarLayout{kSmallIcons, kNoText, {57600, 57601, kSeparator, 57603}}));
}

TEST(ToolbarState, ValueNamesCountEveryToolbar) {
  // Only the step between two calls is checked, because the first number depends on how many were
  // drawn before.
  const int first = NextToolbarNumber();
  EXPECT_EQ(NextToolbarNumber(), first + 1);
  EXPECT_EQ(StateValueName(10), "ToolBarEx10");
}

// Gives each test a toolbar filled from kRecords. InitButtons must come after the actions are
// added, since it takes the toolbar's records from them: the text "Tip\nOpen" with data 57601
// becomes a record labelled "Open".
class ToolbarWidget : public ::testing::Test {
 protected:
  ToolbarWidget() {
    for (const ButtonRecord& r : kRecords) {
      if (r.command == kSeparator) {
        bar.addSeparator();
      } else {
        bar.addAction(QString::fromStdString("Tip\n" + r.label))->setData(r.command);
      }
    }
    bar.InitButtons();
  }
  // Members are initialised in declaration order, so this must stay above the toolbar: Qt needs
  // the application object before any widget is constructed.
  bool application = (apptest::EnsureApplication(), true);
  CToolBarEx bar{QStringLiteral("Standard")};
};

TEST_F(ToolbarWidget, RestoreAppliesASavedLayoutAndIgnoresACorruptOne) {
  apptest::ScopedHome home("toolbar_widget");
  EXPECT_EQ(bar.Records()[1], (ButtonRecord{57601, "Open", true}));
  EXPECT_EQ(bar.TextOptions(), kNoText);
  CFileIni ini;
  SaveLayout(ini, bar.ValueName(), {kLargeIcons, kTextBelow, {57607, 57600}});
  ASSERT_TRUE(bar.RestoreState(ini));
  EXPECT_EQ(bar.actions().size(), 2);
  EXPECT_EQ(bar.actions()[0]->data().toInt(), 57607);
  EXPECT_EQ(bar.iconSize(), QSize(kLargeIconSize, kLargeIconSize));
  EXPECT_EQ(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  // Fourteen hex digits are seven bytes, one short of the two options. The refused state must
  // leave the layout restored above in place, hence still two actions.
  ini.WriteString(kStateSection, bar.ValueName(), "01000000020000");  // cut short
  EXPECT_FALSE(bar.RestoreState(ini));
  EXPECT_EQ(bar.actions().size(), 2);
}

TEST_F(ToolbarWidget, ControlsHideOnAVerticalDockAndComeBack) {
  auto* combo = new QComboBox;
  ASSERT_EQ(bar.InsertControl(combo, 57601), combo);
  bar.resize(600, 200);
  bar.show();
  EXPECT_TRUE(combo->isVisible());
  bar.setOrientation(Qt::Vertical);
  // Runs pending events first, so the checks hold whether the controls are hidden at once or by a
  // posted event.
  QApplication::processEvents();
  EXPECT_TRUE(bar.ControlsHiddenNow());
  EXPECT_FALSE(combo->isVisible());
  bar.setOrientation(Qt::Horizontal);
  QApplication::processEvents();
  EXPECT_TRUE(combo->isVisible());
  // There is no button 99999 to take the place of, so the insert is refused. The combo box has the
  // toolbar as its parent, which deletes it.
  EXPECT_EQ(bar.InsertControl(new QComboBox(&bar), 99999), nullptr);
}

// An id that no button has clicks nothing and reports nothing; only the caller's later
// expectations would show it.
void ClickId(QWidget& dialog, int id) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (app::ControlId(*b) == id) b->click();
  }
}

TEST_F(ToolbarWidget, CustomizeDialogRemovesThenResetsUnderExec) {
  apptest::ScopedHome home("toolbar_customize");
  MakeSettingsFolder();
  bar.SetTextOptions(kTextRight);
  // Customize blocks in the dialog's own event loop, so the clicks are queued beforehand and run
  // once that loop starts. The Close click at the end is what lets Customize return.
  QTimer::singleShot(0, [this] {
    auto* dialog = dynamic_cast<CCustomizeDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->CurrentList().setCurrentRow(0);
    ClickId(*dialog, 1002);  // Remove
    // The edit reaches the toolbar while the dialog is still open, not only when it closes.
    EXPECT_EQ(bar.Layout().commands.front(), 57601);
    ClickId(*dialog, 1005);  // Reset
    EXPECT_EQ(dialog->TextOptions().currentIndex(), kNoText);
    ClickId(*dialog, 1006);  // Close
  });
  bar.Customize();
  // Print is present here, unlike in the model's reset: the fixture adds every button to the
  // toolbar, so its own records count them all as defaults.
  EXPECT_EQ(bar.Layout(), (ToolbarLayout{kSmallIcons, kNoText, {57600, 57601, kSeparator, 57603, 57607}}));
  CSettingsIni settings;
  // Read through a fresh settings object, which shows that the customised layout was written out
  // by the time Customize returned.
  EXPECT_EQ(LoadLayout(settings, bar.ValueName(), bar.Records()), bar.Layout());
}

}  // namespace toolbar_ex_test
