// The two symbol dialogs over the program-wide symbol library: CDialSelezionaSimbolo ("Select
// Symbol :") returns the chosen symbol's name; CDialNuovoSimbolo ("New Symbol...") asks the name
// a selection is stored under, refuses names that cannot be a symbol's file name and asks before
// one of an existing symbol is replaced.
#pragma once
#include <string>

#include "app/help/ContextHelp.h"

class QLineEdit;
class QListWidget;
class QPushButton;

inline constexpr int kTemplateSelectSymbol = 317;
inline constexpr int kTemplateNewSymbol = 312;
inline constexpr int kIdSymbolList = 1000;
inline constexpr int kIdSymbolName = 1774;

namespace docwindows {

// Fills list with the symbols of the program-wide library: 32 x 32 thumbnails labelled by name,
// an icon view sorted by label, single selection.
void FillSymbolList(QListWidget& list);

}  // namespace docwindows

class CDialSelezionaSimbolo : public CContextDialog {
 public:
  explicit CDialSelezionaSimbolo(QWidget* parent = nullptr);
  // After OK: the selected item's name; empty when none was selected.
  std::string nameText_;
  QListWidget& List() const { return *list_; }
  void accept() override;

 private:
  QListWidget* list_ = nullptr;
};

class CDialNuovoSimbolo : public CContextDialog {
 public:
  explicit CDialNuovoSimbolo(QWidget* parent = nullptr);
  // After OK: the name, trimmed.
  std::string nameText_;
  QListWidget& List() const { return *list_; }
  QLineEdit& NameEdit() const { return *name_; }
  QPushButton& OkButton() const { return *ok_; }
  void accept() override;

 private:
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* ok_ = nullptr;
};
