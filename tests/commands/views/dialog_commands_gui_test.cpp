// The dialog commands of a CAD view under a display: PROPERTY, COLOR, LAYER and OPTIONS typed on
// the command line open their dialogs; cancelled, they leave the undo list as it was and the
// command line back at its idle prompt. LAYOUT without a print area chosen opens nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>

#include "OpenCadWindow.h"
#include "commands/pane/CommandPaneWidget.h"
#include "docwindows/dialogs/LayersManagerDialog.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "drawing/document/Disegno.h"

namespace dialog_commands_gui_test {

// Whether keyword opens a modal dialog of the class Dialog, looked at a moment after the command
// starts and then cancelled.
template <typename Dialog>
bool OpensAndCancels(commands::CadCommandLine& line, const std::string& keyword) {
  auto seen = std::make_shared<bool>(false);
  auto fired = std::make_shared<bool>(false);
  QTimer::singleShot(50, [seen, fired] {
    *fired = true;
    if (auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
      *seen = dynamic_cast<Dialog*>(dialog) != nullptr;
      dialog->reject();
    }
  });
  line.ParseCommand(keyword, true);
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
  EXPECT_TRUE(OpensAndCancels<CDialProperties>(line, "PROPERTY"));
  EXPECT_TRUE(OpensAndCancels<docwindows::SelectColourDialog>(line, "COLOR"));
  EXPECT_TRUE(OpensAndCancels<CDialGestoreLayer>(line, "LAYER"));
  EXPECT_TRUE(OpensAndCancels<QDialog>(line, "OPTIONS"));
  EXPECT_FALSE(OpensAndCancels<QDialog>(line, "LAYOUT"));
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), steps);
  EXPECT_FALSE(line.Session().CommandRuns());
  EXPECT_TRUE(line.Widget()->toPlainText().endsWith(QStringLiteral("Command: "))) << line.Widget()->toPlainText().toStdString();
  // None of them answered that the command cannot be applied.
  EXPECT_EQ(line.Widget()->toPlainText().indexOf(QStringLiteral("Impossible to apply the command")), -1);
}

}  // namespace dialog_commands_gui_test
