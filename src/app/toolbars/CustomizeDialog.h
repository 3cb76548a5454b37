// CCustomizeDialog: the toolbar customisation dialog: the available and the current buttons,
// Add, Remove, Move Up, Move Down and Reset, and the text-label choice (control 1000), each
// applied to the toolbar at once.
#pragma once
#include <QDialog>

#include "app/toolbars/ToolbarState.h"

class CToolBarEx;
class QComboBox;
class QListWidget;

class CCustomizeDialog : public QDialog {
 public:
  CCustomizeDialog(CToolBarEx& toolbar, QWidget* parent = nullptr);

  QListWidget& AvailableList() const { return *available_; }
  QListWidget& CurrentList() const { return *current_; }
  QComboBox& TextOptions() const { return *textOptions_; }
  const toolbars::CustomizeModel& Model() const { return model_; }

  static constexpr int kTextOptionsId = 1000;

 private:
  QWidget* BuildButtons();
  void Fill(int currentRow);
  void Changed(int currentRow);
  QString Name(int command) const;

  CToolBarEx& toolbar_;
  toolbars::CustomizeModel model_;
  QListWidget* available_;
  QListWidget* current_;
  QComboBox* textOptions_;
};
