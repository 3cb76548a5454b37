// The calculator dialog's layout (an expression line over the result line, the two blocks of
// function buttons, the exit buttons) and its three commands.
#include "commandviews/dialogs/CalculatorDialog.h"

#include <charconv>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help/DialHtml.h"
#include "app/shell/AppGlobals.h"
#include "commands/calculator/ExprParser.h"

namespace commands::dialogs {

// Builds a calculator dialog and passes text between its two lines and an expression parser. The
// function buttons come from two tables, and a click puts the button's text at the caret of the
// expression line. Execute and Copy follow one path: TakeControls reads both lines into the string
// members, the command changes a member, and ShowMembers writes both back. A caller can read the
// same members once the dialog has closed.
struct FunctionButton {
  int id;
  const char* caption;
  // Ends with the open parenthesis, which leaves the caret where the argument goes; the user types
  // the closing one.
  const char* inserts;
};
// The trigonometric and angle block (three to a row) and the other block.
constexpr FunctionButton kAngleButtons[] = {
    {1799, "SIN (expr)", "SIN("},   {1801, "COS (expr)", "COS("},   {1803, "TAN (expr)", "TAN("},
    {1804, "SINH (expr)", "SINH("}, {1805, "COSH (expr)", "COSH("}, {1806, "TANH (expr)", "TANH("},
    {1802, "ASIN (expr)", "ASIN("}, {1798, "ACOS (expr)", "ACOS("}, {1800, "ATAN (expr)", "ATAN("},
    {1807, "RAD (expr)", "RAD("},   {1808, "DEG (expr)", "DEG("},
};
constexpr FunctionButton kOtherButtons[] = {
    {1797, "ABS (expr)", "ABS("}, {1811, "LN (expr)", "LN("},     {1810, "EXP (expr)", "EXP("},
    {1812, "LOG (expr)", "LOG("}, {1814, "SQRT (expr)", "SQRT("}, {1813, "LOGN (expr,n)", "LOGN("},
    {1809, "ANS (expr)", "ANS("},
};

// The expression edit converts what is typed to capitals, as the calculator's names are.
class UpperCaseEdit : public QLineEdit {
 public:
  explicit UpperCaseEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited is not emitted by setText, so the call below does not start this handler again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      const QString upper = text.toUpper();
      // Leaves text already in capitals alone, since setText would also clear the edit's undo
      // history.
      if (upper == text) return;
      // setText moves the caret to the end; without restoring it, typing in the middle of an
      // expression would jump there after a lower-case letter.
      const int caret = cursorPosition();
      setText(upper);
      setCursorPosition(caret);
    });
  }
};

QPushButton* AddButton(QWidget& owner, int id, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), &owner);
  app::SetControlId(*button, id);
  // Push buttons in a dialog are auto-default at first, and a focused one would then take Enter
  // away from Execute.
  button->setAutoDefault(false);
  return button;
}

}  // namespace commands::dialogs

using namespace commands::dialogs;

CDialCalculator::CDialCalculator(QWidget* parent)
    : CContextDialog(kTemplateCalculator, parent), calculator_(std::make_unique<CExprParser>()) {
  setWindowTitle(QStringLiteral("Calculator"));
  auto* layout = new QVBoxLayout(this);
  auto* lines = new QGridLayout;
  expression_ = new UpperCaseEdit(this);
  app::SetControlId(*expression_, kIdCalcExpression);
  result_ = new QLineEdit(this);
  result_->setReadOnly(true);
  app::SetControlId(*result_, kIdCalcResult);
  QPushButton* execute = AddButton(*this, kIdCalcExecute, "<- Execute");
  execute->setDefault(true);
  QPushButton* copy = AddButton(*this, kIdCalcCopy, "Copy result to calculator command line....");
  lines->addWidget(new QLabel(QStringLiteral("Command :"), this), 0, 0);
  lines->addWidget(expression_, 0, 1);
  lines->addWidget(execute, 0, 2);
  lines->addWidget(new QLabel(QStringLiteral("Result :"), this), 1, 0);
  lines->addWidget(result_, 1, 1);
  lines->addWidget(copy, 1, 2);
  layout->addLayout(lines);

  auto* blocks = new QHBoxLayout;
  auto* angles = new QGridLayout;
  auto* others = new QGridLayout;
  int index = 0;
  for (const FunctionButton& f : kAngleButtons) {
    QPushButton* b = AddButton(*this, f.id, f.caption);
    // Fills row by row: the fifth button has index 4 and lands in row 1, column 1.
    angles->addWidget(b, index / 3, index % 3);
    // f is captured by copy because the click comes long after the loop has ended.
    connect(b, &QPushButton::clicked, this, [this, f] { InsertAtCaret(QString::fromUtf8(f.inserts)); });
    ++index;
  }
  // The second block counts from zero again and is two buttons wide, so its seven buttons take
  // four rows.
  index = 0;
  for (const FunctionButton& f : kOtherButtons) {
    QPushButton* b = AddButton(*this, f.id, f.caption);
    others->addWidget(b, index / 2, index % 2);
    connect(b, &QPushButton::clicked, this, [this, f] { InsertAtCaret(QString::fromUtf8(f.inserts)); });
    ++index;
  }
  blocks->addLayout(angles);
  blocks->addSpacing(16);
  blocks->addLayout(others);
  layout->addLayout(blocks);

  auto* exits = new QHBoxLayout;
  QPushButton* ok = AddButton(*this, 1, "Exit and past result tu CAD command line");
  QPushButton* cancel = AddButton(*this, 2, "&Exit");
  QPushButton* help = AddButton(*this, kIdCalcHelp, "Help");
  exits->addWidget(ok);
  exits->addWidget(cancel);
  exits->addStretch();
  exits->addWidget(help);
  layout->addLayout(exits);

  connect(execute, &QPushButton::clicked, this, &CDialCalculator::OnExecute);
  connect(expression_, &QLineEdit::returnPressed, this, &CDialCalculator::OnExecute);
  connect(copy, &QPushButton::clicked, this, &CDialCalculator::OnCopyResult);
  connect(help, &QPushButton::clicked, this, &CDialCalculator::OnHelp);
  // The lines are read before closing, so that resultText_ holds what the result line shows when
  // the caller looks at it.
  connect(ok, &QPushButton::clicked, this, [this] {
    TakeControls();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &CDialCalculator::reject);
}

// Defined here because destroying the unique_ptr needs the full CExprParser type, which the header
// only declares.
CDialCalculator::~CDialCalculator() = default;

QPushButton* CDialCalculator::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (app::ControlId(*b) == id) return b;
  }
  return nullptr;
}

// Call this before changing a member: ShowMembers overwrites both lines, and text typed since the
// last exchange would be lost.
void CDialCalculator::TakeControls() {
  expressionText_ = expression_->text().toStdString();
  resultText_ = result_->text().toStdString();
}

void CDialCalculator::ShowMembers() {
  expression_->setText(QString::fromStdString(expressionText_));
  result_->setText(QString::fromStdString(resultText_));
}

void CDialCalculator::OnExecute() {
  TakeControls();
  double value = 0.0;
  // When evaluation fails, resultText_ still holds the line just read, so ShowMembers puts the
  // same result back. A value of 0.5 is shown as "0.500000000000".
  if (calculator_->Evaluate(expressionText_, value)) {
    // Twelve decimals after the point, with "." whatever the locale.
    char text[512];
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 12);
    resultText_.assign(text, written.ptr);
  }
  ShowMembers();
}

void CDialCalculator::OnCopyResult() {
  TakeControls();
  expressionText_ = resultText_;
  ShowMembers();
}

void CDialCalculator::OnHelp() {
  CDialHtml page(this);
  // The address has to be set before exec, which returns only when the page is closed.
  page.url_ = (g_strCartellaHtmlHelp / kCalculatorHelpPage).string();
  page.exec();
}

void CDialCalculator::InsertAtCaret(const QString& text) {
  expression_->insert(text);  // replaces the selection, or inserts at the caret
  // The click may have moved the focus to the button; giving it back lets the user type the
  // argument at once.
  expression_->setFocus();
}
