// The Command Aliases manager over the program's command tables: the command list's categories
// and commands, the loaded user commands and the alias maps the command lines read.
#pragma once

class QWidget;

namespace commands {

// Runs the dialog modally; the aliases changed in it hold for the rest of the run.
void RunCommandAliasesManager(QWidget* parent);

}  // namespace commands
