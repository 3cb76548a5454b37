// The calculator dialog through its modal run: typing in capitals, Execute with twelve decimals,
// the error box that leaves the result, ANS of this run only, copying the result back, function
// buttons at the caret, Help over the dialog and OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "app/help/DialHtml.h"
#include "app/shell/AppGlobals.h"
#include "commandviews/dialogs/CalculatorDialog.h"
#include "platform/messages/Message.h"

namespace calculator_dialog_test {

namespace fs = std::filesystem;

// Runs dialog modally and, once it is up, the steps; then closes it with Cancel unless the steps
// closed it. Returns exec()'s result.
int RunModal(CDialCalculator& dialog, const std::function<void()>& steps) {
  // The zero-delay timer fires once exec() below is running its event loop, so the steps meet a
  // dialog that is already modal. The captures by reference hold because exec() returns before
  // this function's arguments go.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    // An ASSERT that fails in the steps leaves just their lambda, so this line still ends the run.
    // After OK the dialog is hidden and the click is skipped, which keeps the accepted result.
    if (dialog.isVisible()) dialog.Button(2)->click();
  });
  return dialog.exec();
}

// Sends real key events, so the field's own handling of typed letters takes part. The field is
// cleared first because typed keys add to the text already there.
void Type(CDialCalculator& dialog, const QString& text) {
  dialog.Expression().clear();
  QTest::keyClicks(&dialog.Expression(), text);
}

class CalculatorDialog : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so app_ is there before the sink and
  // outlives it.
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
};

TEST_F(CalculatorDialog, TypedTextTurnsToCapitalsAndExecuteShowsTwelveDecimals) {
  CDialCalculator dialog;
  RunModal(dialog, [&] {
    Type(dialog, "sin(30)");
    EXPECT_EQ(dialog.Expression().text(), "SIN(30)");
    // Return in the expression field evaluates just as the Execute button does. The angle counts
    // in degrees: the sine of 30 degrees is 0.5, while 30 radians would give about -0.988.
    QTest::keyClick(&dialog.Expression(), Qt::Key_Return);
    EXPECT_EQ(dialog.Result().text(), "0.500000000000");
    Type(dialog, "1/0");
    dialog.Button(kIdCalcExecute)->click();
    EXPECT_EQ(dialog.Result().text(), "0.500000000000") << "a failed evaluation keeps the result";
    // An ASSERT rather than an EXPECT, because the next line indexes the first message.
    ASSERT_EQ(sink_->Messages().size(), 1u);
    EXPECT_EQ(sink_->Messages()[0].text, "1/0\n\nMathematic error 2001 : Division by 0");
    dialog.Expression().clear();
    dialog.Button(kIdCalcExecute)->click();
    EXPECT_EQ(sink_->Messages().size(), 1u) << "an empty expression changes nothing";
  });
}

TEST_F(CalculatorDialog, AnswersBelongToOneRunAndCopyFeedsTheResultBack) {
  {
    CDialCalculator dialog;
    RunModal(dialog, [&] {
      Type(dialog, "2+2");
      dialog.Button(kIdCalcExecute)->click();
      // Copy moves the result text into the expression, twelve decimals included, and that text
      // must evaluate again to the same value.
      dialog.Button(kIdCalcCopy)->click();
      EXPECT_EQ(dialog.Expression().text(), "4.000000000000");
      dialog.Button(kIdCalcExecute)->click();
      EXPECT_EQ(dialog.Result().text(), "4.000000000000");
      // Both evaluations so far gave 4, so ANS(1) is 4 whichever of them it counts from, and 4*2
      // gives 8.
      Type(dialog, "ANS(1)*2");
      dialog.Button(kIdCalcExecute)->click();
      EXPECT_EQ(dialog.Result().text(), "8.000000000000");
    });
  }
  // A second dialog object, with nothing evaluated in it yet: ANS(1) finds no answer although the
  // first dialog had several.
  CDialCalculator next;
  RunModal(next, [&] {
    Type(next, "ANS(1)");
    next.Button(kIdCalcExecute)->click();
    EXPECT_EQ(next.Result().text(), "");
    // The sink serves both dialogs, so a count of one also shows that the first run raised no
    // message.
    ASSERT_EQ(sink_->Messages().size(), 1u);
    EXPECT_EQ(sink_->Messages()[0].text, "ANS(1)\n\nDomain error 6001 : The answer requested was not found");
  });
}

TEST_F(CalculatorDialog, FunctionButtonsReplaceTheSelection) {
  const struct {
    int id;
    const char* text;
  } buttons[] = {{1797, "ABS("}, {1799, "SIN("}, {1808, "DEG("}, {1813, "LOGN("}, {1814, "SQRT("}, {1809, "ANS("}};
  CDialCalculator dialog;
  RunModal(dialog, [&] {
    for (const auto& b : buttons) {
      ASSERT_NE(dialog.Button(b.id), nullptr) << b.id;
      dialog.Expression().setText("1+XY+2");
      // Start 2 and length 2 mark the third and fourth characters, so the ABS button turns
      // "1+XY+2" into "1+ABS(+2".
      dialog.Expression().setSelection(2, 2);  // "XY"
      dialog.Button(b.id)->click();
      EXPECT_EQ(dialog.Expression().text(), QString("1+%1+2").arg(b.text)) << b.id;
    }
    dialog.Expression().setText("1+");
    // With nothing selected the button inserts at the caret, here behind the plus sign.
    dialog.Expression().setCursorPosition(2);
    dialog.Button(1811)->click();
    EXPECT_EQ(dialog.Expression().text(), "1+LN(");
  });
  // The loop covers the 18 ids from 1797 to 1814, including those the table leaves out. The
  // buttons outlive the modal run because they belong to the dialog object.
  for (int id = 1797; id <= 1814; ++id) EXPECT_NE(dialog.Button(id), nullptr) << id;
}

TEST_F(CalculatorDialog, HelpOpensTheCalculatorPageOverTheDialog) {
  // The help folder is a global, so its value is kept here and put back after the run.
  const fs::path saved = g_strCartellaHtmlHelp;
  g_strCartellaHtmlHelp = testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / "HtmlHelp";
  ASSERT_TRUE(fs::is_regular_file(g_strCartellaHtmlHelp / kCalculatorHelpPage)) << "page not shipped";
  CDialCalculator dialog;
  QString shown;
  RunModal(dialog, [&] {
    // Queued before the click, because the Help click does not return while the page is open. The
    // page's own event loop runs this step, and reject() then lets the click return.
    QTimer::singleShot(0, &dialog, [&] {
      auto* page = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      auto* html = dynamic_cast<CDialHtml*>(page);
      ASSERT_NE(html, nullptr) << "the help page runs modally over the calculator";
      shown = html->Page().toString();
      html->reject();
    });
    dialog.Button(kIdCalcHelp)->click();
  });
  g_strCartellaHtmlHelp = saved;
  EXPECT_TRUE(shown.endsWith(kCalculatorHelpPage)) << shown.toStdString();
}

TEST_F(CalculatorDialog, OkClosesWithTheResult) {
  CDialCalculator dialog;
  const int result = RunModal(dialog, [&] {
    // The assignment must last from one Execute to the next in the same dialog: X is 3, so X*X
    // gives 9.
    Type(dialog, "X=3");
    dialog.Button(kIdCalcExecute)->click();
    Type(dialog, "X*X");
    dialog.Button(kIdCalcExecute)->click();
    dialog.Button(1)->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Both texts are read from the dialog's members after it has closed, which is how a caller gets
  // the outcome.
  EXPECT_EQ(dialog.resultText_, "9.000000000000");
  EXPECT_EQ(dialog.expressionText_, "X*X");
}

}  // namespace calculator_dialog_test
