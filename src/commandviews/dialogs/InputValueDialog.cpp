// The value input dialog's controls and its OK and Cancel rules.
#include "commandviews/dialogs/InputValueDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"

namespace commands {

namespace {

// Asks for one number in a modal dialog described by a question object, which supplies the texts,
// the starting value, the decimals and whether Cancel is allowed. The constructor fills the
// controls from it, and accept writes the number back. AskValue runs the dialog and reports
// whether it ended with OK.
QLabel* AddText(QWidget& owner, int id, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text), &owner);
  app::SetControlId(*label, id);
  label->setWordWrap(true);
  return label;
}

}  // namespace

InputValueDialog::InputValueDialog(CDialInputValue& question, QWidget* parent)
    : CContextDialog(kTemplateInputValue, parent), question_(question) {
  setWindowTitle(QStringLiteral("Input requested value...."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AddText(*this, kIdInputValuePrompt, question.prompt));
  auto* line = new QHBoxLayout;
  edit_ = new CEditNumber(this);
  app::SetControlId(*edit_, kIdInputValueEdit);
  edit_->SetValue(question.value, question.decimals);
  line->addWidget(edit_, 1);
  line->addWidget(AddText(*this, kIdInputValueUnit, question.unit));
  layout->addLayout(line);
  layout->addWidget(AddText(*this, kIdInputValueNote, question.note));
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  app::SetControlId(*ok, 1);
  app::SetControlId(*cancel_, 2);
  app::SetControlId(*help, 9);
  ok->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel_, help}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // The button is created in either case and only hidden when an answer is required.
  cancel_->setVisible(question.cancelAllowed);
  connect(ok, &QPushButton::clicked, this, &InputValueDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &InputValueDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

void InputValueDialog::accept() {
  // The only place that writes the value, so a cancelled dialog leaves the question as it was.
  question_.value = edit_->GetValue();
  CContextDialog::accept();
}

void InputValueDialog::reject() {
  // Escape and closing the window also arrive here, so hiding the button would not be enough: this
  // test keeps the dialog open until OK.
  if (question_.cancelAllowed) CContextDialog::reject();
}

bool AskValue(CDialInputValue& question) {
  InputValueDialog dialog(question, QApplication::activeWindow());
  // False means the user cancelled, which can happen only when the question allows it.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace commands
