// The dispatch of a keyword to its action (see KeywordDispatcher.h); the actions themselves are
// in KeywordActions.cpp.
#include "commands/keywords/KeywordDispatcher.h"

#include <exception>

#include "commands/keywords/KeywordActions.h"

namespace commands {

std::string ExceptionWhat(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is no standard exception";
  }
}

namespace {

// Runs the keyword's action; false for HELP, which counts as unknown.
bool RunAction(CommandSession& session, const std::string& keyword) {
  if (keyword == "HELP") {
    session.Host().OpenHelp();
    return false;
  }
  const KeywordAction action = FindKeywordAction(keyword);
  if (action != nullptr) action(session, keyword);
  return true;
}

}  // namespace

void GestisciEccezione(CommandSession& session, const std::string& traceText, const std::string& what) {
  CommandHost& host = session.Host();
  host.ReportException(traceText, what);
  host.ClearTemporaryElements();
  host.ResetDrawingUsers();
  host.ResetUndo();
  session.TerminaComando(kEndEdit);
}

int ParseCommand(CommandSession& session, const std::string& keywordArgument, bool echo) {
  const std::string keyword = keywordArgument;  // it may be the command name, which is emptied below
  session.Host().AddTraceLine(keyword);
  if (!KnowsKeyword(session.Kind(), keyword)) return 0;
  try {
    if (echo && keyword != session.commandName && !session.CommandRuns()) session.Pane().AppendInput(keyword);
    if (session.pendingMarker != kPendingSelectionMarker) session.commandName.clear();
    if (!RunAction(session, keyword)) return 0;
    if (keyword != "SMART_POLAR") session.lastCommand = keyword;
  } catch (...) {
    GestisciEccezione(session, std::string(ViewClassName(session.Kind())) + "::ParseCommand - " + keyword,
                      ExceptionWhat(std::current_exception()));
  }
  return 1;
}

}  // namespace commands
