// The command-line interpreter (see CommandInterpreter.h).
#include "commands/interpreter/CommandInterpreter.h"

#include <exception>

#include "commands/coordinates/ViewCoordinates.h"
#include "commands/interpreter/TransparentWords.h"
#include "commands/interpreter/TypedInput.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace commands {
namespace {

// Turns a typed line into actions of the running command or into a new command. The line is cut at
// separators and each token goes through a fixed chain of rules, the first that accepts it ending
// the search; a token nobody accepts stops the rest of the line. The session carries the state
// between tokens, and a typed point is replayed to the host as a mouse move and a click.
// Exceptions are caught per token and again per line, so none thrown by a rule leaves the
// interpreter unreported.
bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::string CommandInterpreter::ClassName() const { return ViewClassName(session_.Kind()); }

int CommandInterpreter::EseguiRigaComando() {
  session_.Pane().ChiudiRiga();
  return InterpretaComandoUtente(session_.Pane().GetInput());
}

int CommandInterpreter::EseguiComando(const std::string& text) {
  session_.Pane().AppendInput(text);
  return EseguiRigaComando();
}

int CommandInterpreter::InterpretaComandoUtente(const std::string& line) {
  try {
    return InterpretTokens(line);
  } catch (...) {
    GestisciEccezione(session_, ClassName() + "::InterpretaComandoUtente - " + line,
                      ExceptionWhat(std::current_exception()));
    // An exception skips the reset at the end of InterpretTokens, so the flag is cleared here too.
    session_.moreTokens = false;
    return 1;
  }
}

int CommandInterpreter::InterpretTokens(const std::string& line) {
  if (line.empty()) {
    // A bare Enter while idle turns the pending marker into the state and uses it up, so the empty
    // token below is handled in that state, once.
    if (session_.pendingMarker != 0 && session_.stateCode == Idle) {
      session_.stateCode = session_.pendingMarker;
      session_.pendingMarker = 0;
    }
    return InterpretaSingoloComandoUtente("");
  }
  std::size_t position = 0;
  bool goOn = true;
  while (goOn && position < line.size()) {
    std::size_t end = position;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    std::string token = line.substr(position, end - position);
    // Exactly one separator is skipped, so two in a row make an empty token, which acts as Enter:
    // "A  B" gives A, an empty token and B. A single separator at the end of the line adds
    // nothing.
    position = end < line.size() ? end + 1 : end;
    if (token == "ENTER") {
      // While idle, an empty token would repeat the last command, so the word ENTER ends the line
      // instead.
      if (!session_.CommandRuns()) break;
      token.clear();
    } else if (token == "ESC") {
      OnEsc();
      break;
    }
    // Set before the token runs, so that its handlers can tell whether more input follows.
    session_.moreTokens = position < line.size();
    goOn = InterpretaSingoloComandoUtente(token) == 1;
  }
  session_.moreTokens = false;
  return 1;
}

int CommandInterpreter::InterpretaSingoloComandoUtente(const std::string& token) {
  try {
    return InterpretToken(token);
  } catch (...) {
    GestisciEccezione(session_, ClassName() + "::InterpretaSingoloComandoUtente - " + token,
                      ExceptionWhat(std::current_exception()));
    return 0;
  }
}

int CommandInterpreter::InterpretToken(std::string token) {
  CommandHost& host = session_.Host();
  // While a command runs, tokens of one or two characters are not looked up as aliases; otherwise
  // an alias could hide a state's short options such as U or O. The replacement is not looked up
  // again.
  if (!token.empty() && (token.size() > 2 || !session_.CommandRuns()) && aliases_ != nullptr) {
    const auto alias = aliases_->find(token);
    if (alias != aliases_->end()) token = alias->second;
  }
  if (session_.CommandRuns() && !session_.savedStateFlag && !token.empty() && RunTransparentWord(session_, token)) {
    return 1;
  }
  // Empty tokens are offered here too, since a bare Enter can be a state's answer, such as closing
  // the area outline.
  bool taken = ApplyTypedInput(session_, calculator_, token) == TypedInputResult::Taken;
  bool refused = false;
  if (!taken && !token.empty()) {
    const coordinates::PointReading reading = TypedPoint(token);
    taken = reading == coordinates::PointReading::Point;
    // A refused point is neither tried as a keyword nor reported as an unknown command; only the
    // prompt is repeated.
    refused = reading == coordinates::PointReading::Refused;
  }
  if (!taken && !refused && !token.empty()) taken = ParseCommand(session_, token, false) == 1;
  if (!taken && token.empty() && !session_.CommandRuns() && !session_.lastCommand.empty()) {
    taken = ParseCommand(session_, session_.lastCommand, true) == 1;
  }
  if (!taken) {
    host.AddTraceLine("ENTER");
    PaneText& pane = session_.Pane();
    if (!token.empty() && !refused) {
      // A word no rule took is named on the command line, then the prompt it was typed at returns.
      const std::string prompt = pane.CurrentPrompt();
      pane.ShowPrompt(platform::FormatString(platform::kStrUnknownCommand, {token}), false);
      pane.ShowPrompt(prompt, false);
    } else if (!token.empty() || (session_.CommandRuns() && session_.Kind() == ViewKind::Cad)) {
      pane.RipetiPrompt();
    } else if (!session_.CommandRuns()) {
      pane.NuovaRigaPrompt();  // the closed line never stays without a prompt
    }
    host.RefreshRubberBand();
    return 0;
  }
  host.RefreshRubberBand();
  return 1;
}

// The reading starts from the cursor's position. Unless it yields a point, session and host are
// left as they were, so the token can go on to the next rule.
coordinates::PointReading CommandInterpreter::TypedPoint(const std::string& token) {
  CommandHost& host = session_.Host();
  CPunto2D point = host.CursorPoint();
  const coordinates::PointReading reading = coordinates::ReadViewPoint(session_, calculator_, token, point);
  if (reading != coordinates::PointReading::Point) return reading;
  session_.clickPoint = point;
  session_.pressSeen = true;
  host.MouseMoveAt(point);
  host.ClickAt(point);
  session_.Pane().NuovaRigaPrompt();
  return reading;
}

}  // namespace commands
