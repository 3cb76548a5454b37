// The keyword dispatcher of the CAD and CAM views: the one place where a command keyword starts
// its command. It ends a running command as the keyword's kind requires, checks the selection,
// sets the running-command code and starts the first state, or runs a command that completes at
// once; actions that belong to other parts of the program go to the host by keyword.
#pragma once
#include <exception>
#include <string>
#include <vector>

#include "commands/states/CommandSession.h"

namespace commands {

// The keywords of a view's set, in the order of its table.
const std::vector<std::string>& KeywordSet(ViewKind kind);
bool KnowsKeyword(ViewKind kind, const std::string& keyword);
// A menu's keyword line, a keyword with its typed options ("ZOOM D"), by its keyword.
bool KnowsKeywordLine(ViewKind kind, const std::string& line);

// Runs keyword on the session's view: 1 when the view knows it, 0 when not (nothing changed;
// also for HELP, which opens the help first). Trace text of a caught failure: the view's class,
// "::ParseCommand - " and the keyword.
int ParseCommand(CommandSession& session, const std::string& keyword, bool echo);

// The class name in the views' trace texts.
const char* ViewClassName(ViewKind kind);

// The text of a caught failure for the problem report.
std::string ExceptionWhat(const std::exception_ptr& error);

// A failure caught while handling input: reported with traceText, the temporary elements
// cleared, the drawing's users and its open undo step dropped, and the command ended.
void GestisciEccezione(CommandSession& session, const std::string& traceText, const std::string& what);

}  // namespace commands
