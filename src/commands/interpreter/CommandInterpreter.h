// The interpreter of a view's command line: a line is split into tokens and each token tried, in
// order, as an alias, a transparent word of the running command, the typed input of the state, a
// typed point, a keyword, or the bare Enter that repeats the last command.
#pragma once
#include <map>
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/coordinates/CoordinateEntry.h"
#include "commands/states/CommandSession.h"

namespace commands {

// Alias to command keyword, compared exactly.
using AliasTable = std::map<std::string, std::string>;

class CommandInterpreter {
 public:
  // aliases is borrowed and may be null (no aliases).
  CommandInterpreter(CommandSession& session, const AliasTable* aliases) : session_(session), aliases_(aliases) {}

  // The Enter key: closes the pane's line and interprets its input.
  int EseguiRigaComando();
  // Types text in after the prompt, then as Enter.
  int EseguiComando(const std::string& text);
  // After a pick: with the auto-Enter flag the command line runs as if Enter were pressed.
  void InvioAutomatico() {
    if (session_.autoEnter) EseguiComando("");
  }
  // The Esc key.
  void OnEsc() { session_.AnnullaComando(true); }
  // Always 1, except the empty line, which returns the single token's result.
  int InterpretaComandoUtente(const std::string& line);
  // 1 when a rule took the token, 0 when none did (the rest of the line is dropped).
  int InterpretaSingoloComandoUtente(const std::string& token);

  CExprParser& Calculator() { return calculator_; }

 private:
  int InterpretTokens(const std::string& line);
  int InterpretToken(std::string token);
  bool TransparentWord(const std::string& token);
  // A point is a click there; a refused one (a point's form without a number) is no keyword.
  coordinates::PointReading TypedPoint(const std::string& token);
  std::string ClassName() const;

  CommandSession& session_;
  const AliasTable* aliases_;
  CExprParser calculator_;
};

}  // namespace commands
