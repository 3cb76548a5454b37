// The Command Aliases manager over the program's tables (see CommandAliasesManager.h).
#include "commandviews/views/CommandAliasesManager.h"

#include "app/aliases/DialCommandAliases.h"
#include "commands/commandlist/CommandTables.h"

namespace commands {

void RunCommandAliasesManager(QWidget* parent) {
  const aliases::CommandCatalogue catalogue = commandlist::MakeCatalogue();
  std::vector<std::string> categories;
  const CCommandAliases& list = commandlist::CommandList();
  for (int i = 0; i < list.GetCategoryCount(); ++i) categories.push_back(list.GetCategoryName(i));
  // exec returns only once the dialog is closed, so the local catalogue and categories outlive it.
  // Its result is dropped, so accepting and cancelling are treated alike here.
  CDialCommandAliases dialog(catalogue, commandlist::Aliases(), categories, parent);
  dialog.exec();
}

}  // namespace commands
