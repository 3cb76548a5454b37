// The toolbar customisation dialog over the customisation model.
#include "app/toolbars/CustomizeDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help/ContextHelp.h"
#include "app/toolbars/ToolBarEx.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace customize_dialog {
// Lets the user edit a copy of a toolbar's layout while the toolbar follows along. The constructor
// copies the records and the layout into model_; the edit buttons change the model and then call
// Changed, which applies the layout to the toolbar and refills both lists. List rows are used
// directly as positions in the model, so the lists must be refilled after an edit of the commands.
// Closing undoes nothing, as the edits are on the toolbar already; saving them is left to the
// caller.
constexpr int kButtonAddId = 1001;
constexpr int kButtonRemoveId = 1002;
constexpr int kButtonUpId = 1003;
constexpr int kButtonDownId = 1004;
constexpr int kButtonResetId = 1005;
constexpr int kButtonCloseId = 1006;
}  // namespace customize_dialog

CCustomizeDialog::CCustomizeDialog(CToolBarEx& toolbar, QWidget* parent)
    : QDialog(parent),
      toolbar_(toolbar),
      model_(toolbar.Records(), toolbar.Layout()),
      available_(new QListWidget(this)),
      current_(new QListWidget(this)),
      textOptions_(new QComboBox(this)) {
  setWindowTitle(toolbar.windowTitle().isEmpty() ? QStringLiteral("Customize Toolbar")
                                                 : QStringLiteral("Customize Toolbar - ") + toolbar.windowTitle());
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Available toolbar buttons:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Current toolbar buttons:"), this), 0, 1);
  grid->addWidget(available_, 1, 0);
  grid->addWidget(current_, 1, 1);
  grid->addWidget(BuildButtons(), 1, 2);
  auto* textRow = new QHBoxLayout;
  auto* label = new QLabel(QString::fromStdString(platform::LoadString(platform::kStrTextOptionsLabel)), this);
  label->setBuddy(textOptions_);
  textRow->addWidget(label);
  textRow->addWidget(textOptions_, 1);
  grid->addLayout(textRow, 2, 0, 1, 3);
  app::SetControlId(*textOptions_, kTextOptionsId);
  for (int i = 0; i < 3; ++i) {
    // The entry's index is the option value itself, so the labels must stand in the order of the
    // text option constants.
    textOptions_->addItem(QString::fromStdString(platform::LoadString(platform::kStrShowTextLabels + i)));
  }
  textOptions_->setCurrentIndex(model_.Layout().textOption);
  // activated fires for the user's choice only, not for setCurrentIndex. The lists do not show the
  // text option, so the toolbar is told directly, without Changed.
  connect(textOptions_, &QComboBox::activated, this, [this](int option) {
    model_.SetTextOption(option);
    toolbar_.SetTextOptions(option);
  });
  Fill(-1);
}

QWidget* CCustomizeDialog::BuildButtons() {
  using namespace customize_dialog;
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  const auto button = [&](const char* text, int id, auto action) {
    auto* b = new QPushButton(QString::fromLatin1(text), column);
    app::SetControlId(*b, id);
    connect(b, &QPushButton::clicked, this, action);
    layout->addWidget(b);
  };
  button("&Add ->", kButtonAddId, [this] {
    const int row = available_->currentRow();
    // Fill listed the result of the same call, so the row is also the index of the command here.
    const std::vector<int> available = model_.Available();
    if (row < 0 || row >= static_cast<int>(available.size())) return;
    // Inserts before the selected current button, or at the end when none is selected; the new
    // button then becomes the selected one.
    const int at = current_->currentRow() >= 0 ? current_->currentRow() : current_->count();
    if (model_.Add(available[static_cast<std::size_t>(row)], at)) Changed(at);
  });
  button("<- &Remove", kButtonRemoveId, [this] {
    const int row = current_->currentRow();
    // current_ still shows the rows from before the removal, so count() - 2 is the last row that
    // will remain: removing row 4 of 5 selects min(4, 3) = 3, and removing the only row gives -1,
    // no selection.
    if (model_.Remove(row)) Changed(std::min(row, current_->count() - 2));
  });
  button("Move &Up", kButtonUpId, [this] {
    const int row = current_->currentRow();
    if (model_.MoveUp(row)) Changed(row - 1);
  });
  button("Move &Down", kButtonDownId, [this] {
    const int row = current_->currentRow();
    if (model_.MoveDown(row)) Changed(row + 1);
  });
  button("R&eset", kButtonResetId, [this] {
    model_.Reset();
    // This does not fire activated, so the toolbar gets its text option through Changed below.
    textOptions_->setCurrentIndex(toolbars::kNoText);
    Changed(-1);
  });
  button("&Close", kButtonCloseId, [this] { accept(); });
  layout->addStretch();
  return column;
}

QString CCustomizeDialog::Name(int command) const {
  if (command == toolbars::kSeparator) return QStringLiteral("Separator");
  const toolbars::ButtonRecord* record = model_.Record(command);
  return record && !record->label.empty() ? QString::fromStdString(record->label) : QString::number(command);
}

void CCustomizeDialog::Fill(int currentRow) {
  available_->clear();
  current_->clear();
  for (int command : model_.Available()) available_->addItem(Name(command));
  for (int command : model_.Layout().commands) current_->addItem(Name(command));
  if (currentRow >= 0 && currentRow < current_->count()) current_->setCurrentRow(currentRow);
}

void CCustomizeDialog::Changed(int currentRow) {
  toolbar_.ApplyLayout(model_.Layout());
  Fill(currentRow);
}
