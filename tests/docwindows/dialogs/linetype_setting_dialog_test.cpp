// The linetype setting dialog through its modal run: a new linetype's dash rows, the first dash's
// X and the Remove button's rules, a zero-spacing placement refused on OK, renaming checks, the
// preview's ink, and Cancel leaving the caller's linetype as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "annotation/styles/symbols/Symbols.h"
#include "app/controls/EditControls.h"
#include "docwindows/dialogs/LinetypeSettingDialog.h"
#include "docwindows/dialogs/SymbolDialogs.h"
#include "platform/messages/Message.h"

namespace linetype_setting_dialog_test {

int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    steps();
    // A test whose steps do not close the dialog ends here with a reject, which is how the first
    // test below gets its Cancel.
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

// The linetype table and the symbol library are globals, so whole copies are kept and put back
// around each test; whatever a test adds does not reach the next one.
class LinetypeSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTable_ = g_LinetypeTable;
    savedSymbols_ = g_SymbolLibrary;
    // Gives the global table a name for the duplicate check to run into.
    CTipoLinea other("BORDER");
    g_LinetypeTable.Add(other);
    CSagoma dot;
    dot.SetName("Dot");
    // The symbol gets one circle of radius 1, so that it has something to draw when placed.
    CCadElement* e = dot.Curves().NewElement();
    e->SetCircleCurve({0, 0}, 1);
    g_SymbolLibrary.AddCopy(dot);
  }
  void TearDown() override {
    g_LinetypeTable = savedTable_;
    g_SymbolLibrary = savedSymbols_;
  }
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
  CTabellaTipiLinea savedTable_;
  CLibreriaSagome savedSymbols_;
};

TEST_F(LinetypeSetting, NewLinetypeRowsAndTheDashButtons) {
  CTipoLinea linetype("Noname");
  linetype.solid = 0;
  CDialImpostaTipoLinea dialog(linetype, true);
  RunModal(dialog, [&] {
    QTreeWidget& dashes = dialog.DashList();
    // The linetype came in without dashes, so the dialog itself supplied these three rows for a
    // new linetype.
    ASSERT_EQ(dashes.topLevelItemCount(), 3);
    EXPECT_EQ(dashes.topLevelItem(0)->text(0), "PenUp");
    EXPECT_EQ(dashes.topLevelItem(1)->text(0), "PenDown");
    EXPECT_EQ(dashes.topLevelItem(1)->text(1), "5.0000");
    dashes.clearSelection();
    dashes.topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(dialog.Button(kIdDashRemove)->isEnabled()) << "the first dash stays";
    dialog.DashXEdit().setText("3");
    // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand to make the dialog take the value.
    emit dialog.DashXEdit().textEdited("3");
    // The first dash keeps X at 0 whatever is typed; the 3 is not taken over.
    EXPECT_EQ(dashes.topLevelItem(0)->text(1), "0.0000");
    dashes.clearSelection();
    dashes.topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(dialog.Button(kIdDashRemove)->isEnabled());
    // Turning Solid on disables the dash list and its Remove button, though a removable row was
    // selected just before.
    dialog.Solid().click();
    EXPECT_FALSE(dialog.Button(kIdDashRemove)->isEnabled());
    EXPECT_FALSE(dashes.isEnabled());
    dialog.ScaleEdit().setText("0.005");
    emit dialog.ScaleEdit().editingFinished();
    // The scale 0.005 is refused and replaced by 1.00; it is not merely rounded to two decimals.
    EXPECT_EQ(dialog.ScaleEdit().text(), "1.00");
  });
  EXPECT_TRUE(linetype.dashes.empty()) << "Cancel keeps none of the edits";
}

TEST_F(LinetypeSetting, OkRefusesZeroSpacingAndTakenNamesThenAccepts) {
  CTipoLinea linetype("Dash");
  linetype.solid = 0;
  linetype.dashes = {{0, 0, 1}, {4, 0, 1}, {2, 0, 0}};
  CDialImpostaTipoLinea dialog(linetype, false);
  bool stayedOnSpacing = false, stayedOnName = false, stayedOnPath = false;
  QImage preview;
  const int result = RunModal(dialog, [&] {
    // The symbol dialog runs modally inside the click on Select, so its answer has to be waiting
    // in the event queue beforehand.
    QTimer::singleShot(0, &dialog, [] {
      auto* choose = dynamic_cast<CDialSelezionaSimbolo*>(QApplication::activeModalWidget());
      ASSERT_NE(choose, nullptr) << "Select -> runs the symbol dialog";
      choose->List().item(0)->setSelected(true);
      choose->accept();
    });
    dialog.Button(kIdPlacementSelect)->click();
    EXPECT_EQ(dialog.SymbolName().text(), "Dot");
    // A spacing of 0 can be added to the list; it is only OK that refuses it.
    dialog.PlacementDeltaEdit().setText("0");
    dialog.Button(kIdPlacementAdd)->click();
    ASSERT_EQ(dialog.PlacementList().topLevelItemCount(), 1);
    dialog.accept();
    // A refused accept() leaves the dialog open, so being visible still is the sign of refusal
    // here and in the two checks below.
    stayedOnSpacing = dialog.isVisible();
    dialog.PlacementDeltaEdit().setText("12");
    // The edit acts on the placement just added, whose spacing becomes 12. With that mended, the
    // next accept() gets as far as checking the name.
    emit dialog.PlacementDeltaEdit().textEdited("12");
    dialog.NameEdit().setText("../border");
    dialog.accept();
    stayedOnPath = dialog.isVisible();
    // Collides with BORDER from SetUp although the case differs.
    dialog.NameEdit().setText("border");
    dialog.accept();
    stayedOnName = dialog.isVisible();
    // Differs from the linetype's own name, Dash, only in case, and is accepted.
    dialog.NameEdit().setText("DASH");
    // The preview is found by its control id and grabbed while the dialog is still open, before
    // the accept() that closes it.
    for (QFrame* f : dialog.findChildren<QFrame*>()) {
      if (app::ControlId(*f) == kIdLinetypePreview) preview = f->grab().toImage();
    }
    dialog.accept();
  });
  EXPECT_TRUE(stayedOnSpacing);
  EXPECT_TRUE(stayedOnName);
  EXPECT_TRUE(stayedOnPath) << "a name that would leave the linetype folder is refused";
  EXPECT_EQ(result, QDialog::Accepted);
  // One message for each refusal, in the order of the attempts: spacing, invalid characters, taken
  // name.
  ASSERT_EQ(sink_->Messages().size(), 3u);
  EXPECT_EQ(sink_->Messages()[0].text, "A symbol with spacing = 0 is included");
  EXPECT_EQ(sink_->Messages()[1].text, "The linetype name includes some invalid chars");
  EXPECT_EQ(sink_->Messages()[2].text, "A Linetype with this name already exists.");
  EXPECT_EQ(linetype.name, "DASH");
  ASSERT_EQ(linetype.symbols.size(), 1u);
  EXPECT_EQ(linetype.symbols[0].spacing, 12);
  EXPECT_EQ(linetype.symbols[0].symbol.GetName(), "Dot");
  // Counts the dark pixels, each true comparison adding 1. If the preview was not found, the image
  // is empty, the count stays 0 and the check fails.
  int ink = 0;
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) ink += qGray(preview.pixel(x, y)) < 128;
  EXPECT_GT(ink, 100) << "the preview draws its three shapes";
}

}  // namespace linetype_setting_dialog_test
