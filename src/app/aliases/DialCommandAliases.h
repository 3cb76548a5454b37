// CDialCommandAliases: the "Command Aliases manager :" dialog. A filter of command types ("All"
// and the categories of the command list) over the command-and-alias list, whose Alias cells are
// edited in place; "Remove All Aliases" empties both alias maps. Changes act on the maps at once,
// and OK and Cancel both keep them.
#pragma once
#include <string>
#include <vector>

#include "app/aliases/ListCtrlAlias.h"
#include "app/help/ContextHelp.h"

class QComboBox;
class QPushButton;

inline constexpr int kTemplateCommandAliases = 349;
inline constexpr int kIdAliasFilter = 1769;
inline constexpr int kIdAliasList = 1000;
inline constexpr int kIdRemoveAllAliases = 1770;

class CDialCommandAliases : public CContextDialog {
 public:
  // categories are the names of the command types 0, 1, ...; catalogue and maps are borrowed.
  CDialCommandAliases(const aliases::CommandCatalogue& catalogue, aliases::AliasMaps& maps,
                      const std::vector<std::string>& categories, QWidget* parent = nullptr);

  QComboBox& Filter() const { return *filter_; }
  CListCtrlAlias& List() const { return *list_; }
  QPushButton& RemoveAllButton() const { return *removeAll_; }
  void OnRemoveAll();
  // Ends an edit in progress, accepting it, then closes.
  void accept() override;

 private:
  void FillList();

  aliases::AliasMaps& maps_;
  QComboBox* filter_ = nullptr;
  CListCtrlAlias* list_ = nullptr;
  QPushButton* removeAll_ = nullptr;
};
