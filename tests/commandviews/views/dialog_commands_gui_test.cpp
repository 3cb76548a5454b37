// The dialog commands of a CAD view under a display: PROPERTY, COLOR, LAYER and OPTIONS typed on
// the command line and the fill colour combo's colour row open their dialogs; cancelled, they leave the undo list as it
// was and the command line back at its idle prompt (COLOR still refills the combos). LAYOUT opens the print options
// sheet on the print area the painted view made current.
#include <gtest/gtest.h>

#include <functional>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "OpenCadWindow.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "docwindows/commands/KeywordInterpreter.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/layers/LayersManagerDialog.h"
#include "docwindows/print/StampaSheet.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "docwindows/status/FormatCombos.h"
#include "drawing/document/Disegno.h"

namespace dialog_commands_gui_test {

// Whether command opens a modal dialog of the class Dialog, looked at a moment after it starts
// and then cancelled.
template <typename Dialog>
bool OpensAndCancels(const std::function<void()>& command) {
  auto seen = std::make_shared<bool>(false);
  auto fired = std::make_shared<bool>(false);
  QTimer::singleShot(50, [seen, fired] {
    *fired = true;
    if (auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
      *seen = dynamic_cast<Dialog*>(dialog) != nullptr;
      dialog->reject();
    }
  });
  command();
  while (!*fired) QTest::qWait(10);  // a command without a dialog returns before the look
  return *seen;
}

TEST(DialogCommandsGui, TheDialogWordsOpenTheirDialogsAndCancelLeavesNoStep) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("dialog_commands_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  commands::CadCommandLine& line = *window.Line();
  CDisegno& drawing = *window.View()->GetDisegno();
  const int steps = drawing.GetUndoStack().GetUndoCount();

  ASSERT_EQ(line.ParseCommand("AI_SELALL", true), 1);
  EXPECT_TRUE(OpensAndCancels<CDialProperties>([&] { line.ParseCommand("PROPERTY", true); }));
  EXPECT_TRUE(OpensAndCancels<docwindows::SelectColourDialog>([&] { line.ParseCommand("COLOR", true); }));
  EXPECT_TRUE(OpensAndCancels<CDialGestoreLayer>([&] { line.ParseCommand("LAYER", true); }));
  EXPECT_TRUE(OpensAndCancels<QDialog>([&] { line.ParseCommand("OPTIONS", true); }));
  window.View()->Ridisegna(true);  // the paint makes the drawing's print area current
  QApplication::processEvents();
  EXPECT_TRUE(OpensAndCancels<CStampaSheet>([&] { line.ParseCommand("LAYOUT", true); }));
  // The fill colour combo's "more Colors...." row, which no keyword reaches.
  EXPECT_TRUE(OpensAndCancels<docwindows::SelectColourDialog>(
      [&] { docwindows::GetKeywordInterpreter()->ChooseFillColour(*window.View()); }));
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), steps);
  EXPECT_FALSE(line.Session().CommandRuns());
  EXPECT_TRUE(line.Widget()->toPlainText().endsWith(QStringLiteral("Command: ")))
      << line.Widget()->toPlainText().toStdString();
  // None of them answered that the command cannot be applied.
  EXPECT_EQ(line.Widget()->toPlainText().indexOf(QStringLiteral("Impossible to apply the command")), -1);
}

TEST(DialogCommandsGui, AColourConfirmedInColorBecomesTheCurrentLineColour) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("dialog_commands_colour_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  docwindows::CurrentValues values = docwindows::CurrentValuesOf(view);
  values.colour = 3;
  values.fillColour = 8;
  docwindows::SetCurrentValues(view, values);
  int initial = 0;
  QTimer::singleShot(50, [&initial] {
    if (auto* dialog = dynamic_cast<docwindows::SelectColourDialog*>(QApplication::activeModalWidget())) {
      initial = dialog->IndexBox().text().toInt();
      dialog->IndexBox().setText(QStringLiteral("5"));
      dialog->accept();
    }
  });
  window.Line()->ParseCommand("COLOR", true);
  EXPECT_EQ(initial, 3) << "the dialog did not open on the current line colour";
  EXPECT_EQ(docwindows::CurrentValuesOf(view).colour, 5);
  EXPECT_EQ(docwindows::CurrentValuesOf(view).fillColour, 8);
  EXPECT_FALSE(window.Line()->Session().CommandRuns());
}

TEST(DialogCommandsGui, ColorCancelledStillRefillsTheCombos) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("dialog_commands_refill_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  const std::function<void(CViewCad&)> filler = view.refillCombos;
  int refills = 0;
  view.refillCombos = [&refills](CViewCad&) { ++refills; };
  EXPECT_TRUE(OpensAndCancels<docwindows::SelectColourDialog>([&] { window.Line()->ParseCommand("COLOR", true); }));
  EXPECT_EQ(refills, 1);
  view.refillCombos = filler;
}

}  // namespace dialog_commands_gui_test
