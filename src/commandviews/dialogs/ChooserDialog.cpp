// The chooser: placed over its rectangle when it opens, closed with OK when a choice is taken.
#include "commandviews/dialogs/ChooserDialog.h"

#include <QComboBox>
#include <QLineEdit>

CDialChooser::CDialChooser(QWidget* parent) : CContextDialog(kTemplateChooser, parent) {
  setWindowFlags(Qt::Popup);
  combo_ = new QComboBox(this);
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::InsertAlphabetically);
  app::SetControlId(*combo_, kIdChooserCombo);
  // Ending a selection in the list takes it at once.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    combo_->setEditText(combo_->itemText(index));
    accept();
  });
}

void CDialChooser::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    setGeometry(rect_);
    combo_->setGeometry(0, 0, rect_.width(), rect_.height() - 2);
    if (choices_) {
      QStringList choices;
      for (const std::string& c : *choices_) choices << QString::fromStdString(c);
      choices.sort(Qt::CaseInsensitive);
      combo_->addItems(choices);
    }
    combo_->setEditText(QString::fromStdString(value_));
  }
  CContextDialog::showEvent(event);
}

void CDialChooser::accept() {
  value_ = combo_->currentText().toStdString();
  CContextDialog::accept();
}
