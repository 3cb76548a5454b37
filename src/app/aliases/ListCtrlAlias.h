// CListCtrlAlias: the command aliases manager's list of commands with their alias and description;
// the Alias cell is edited in place (typed in capitals) and every accepted change goes straight
// into the manager's two alias maps.
#pragma once
#include "app/lists/ListCtrlColonne.h"
#include "settings/lists/AliasListLogic.h"

class CListCtrlAlias : public CListCtrlColonne {
  Q_OBJECT

 public:
  CListCtrlAlias(const aliases::CommandCatalogue& catalogue, aliases::AliasMaps& maps, QWidget* parent = nullptr);

  void SetupColumns();
  void Fill(int type);
  bool StartEdit(int row, int column) override;
  // A refused alias is reported as an error message; the cell and the maps stay as they were.
  bool EndEdit(bool commit) override;

 private:
  aliases::AliasListLogic logic_;
};
