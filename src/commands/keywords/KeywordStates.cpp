// Typed input of the keyword commands' own states (see KeywordStates.h).
#include "commands/keywords/KeywordStates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commands/keywords/KeywordDispatcher.h"
#include "commands/mouse/DynamicZoom.h"
#include "commands/states/CommandTexts.h"
#include "commands/states/ValueReaders.h"

namespace commands {
namespace {

// A word of letters only names an option; a zoom factor is a number or an expression.
bool IsOptionWord(const std::string& token) {
  return !token.empty() && std::all_of(token.begin(), token.end(),
                                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

TypedInputResult PendingSelectionInput(CommandSession& session, CExprParser&, const std::string&) {
  ParseCommand(session, session.commandName, false);
  return TypedInputResult::Taken;
}

TypedInputResult SwitchInput(CommandSession& session, CExprParser&, const std::string& token) {
  if (session.editedSwitch != nullptr) {
    if (token == "ON") *session.editedSwitch = 1;
    if (token == "OFF") *session.editedSwitch = 0;
  }
  if (session.savedStateFlag) {
    session.RipristinaStatoComando(true);
  } else {
    session.TerminaComando(kEndRedraw);
  }
  session.Host().Redraw(false);
  session.Host().RefreshStatusBar();
  return TypedInputResult::Taken;
}

TypedInputResult ZoomInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  CommandHost& host = session.Host();
  if (token == "A" || token == "E") {  // All, or Extents as most drawing programs call it
    host.ZoomExtents();
  } else if (token == "P") {
    host.ZoomPrevious();
  } else if (token == "C") {
    session.AvviaStatoPrompt(ZoomCenterPoint, text::kZoomCenterPrompt);
    return TypedInputResult::Taken;
  } else if (token == "D") {
    zoom::StartDynamicZoom(session);
    return TypedInputResult::Taken;
  } else if (IsOptionWord(token)) {
    // An option the prompt does not offer: said so, and the prompt waits again.
    char refusal[256];
    std::snprintf(refusal, sizeof refusal, text::kZoomUnknownOption, token.c_str());
    session.ShowMessage(refusal);
    session.Pane().ShowPrompt(text::kZoomPrompt, true);
    return TypedInputResult::Taken;
  } else {
    double factor = 1.0;
    LeggiNumero(calculator, token, factor, 1.0);  // a refused text zooms by 1
    host.ZoomFactor(std::max(std::fabs(factor), kSmallestTypedZoomFactor));
  }
  session.TerminaComando(kEndShowing);
  return TypedInputResult::Taken;
}

TypedInputResult DynamicZoomInput(CommandSession& session, CExprParser&, const std::string&) {
  zoom::EndDynamicZoom(session);
  return TypedInputResult::Taken;
}

}  // namespace commands
