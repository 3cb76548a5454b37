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
    setGeometry(m_rect);
    combo_->setGeometry(0, 0, m_rect.width(), m_rect.height() - 2);
    if (m_pChoices) {
      QStringList choices;
      for (const std::string& c : *m_pChoices) choices << QString::fromStdString(c);
      choices.sort(Qt::CaseInsensitive);
      combo_->addItems(choices);
    }
    combo_->setEditText(QString::fromStdString(m_strValue));
  }
  CContextDialog::showEvent(event);
}

void CDialChooser::accept() {
  m_strValue = combo_->currentText().toStdString();
  CContextDialog::accept();
}
