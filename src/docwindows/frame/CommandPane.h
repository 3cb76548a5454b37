// The command-line pane under a drawing view as the CAD and CAM views, their frames and their
// commands reach it: the one way typed keys, keywords, prompts and messages go between a view and
// its command line. The command interpreter's pane implements it and registers itself with its
// view (CViewBase::GetEditPanel); a frame of a library test without the interpreter has none.
#pragma once
#include <string>

class QWidget;

namespace docwindows {

class CommandPane {
 public:
  virtual ~CommandPane() = default;

  virtual QWidget* Widget() = 0;
  // The pane's whole text (UTF-8, lines end in "\r\n"), and its last line.
  virtual std::string GetText() const = 0;
  virtual std::string GetCurrentLine() const = 0;

  // A character typed while the drawing view has the focus (OnChar): Enter (13) closes the line,
  // "!" to "z" are upper-cased and appended when typedKeysAccepted, anything else (the space
  // included) adds nothing; the pane then takes the focus, so the next keys go straight to it.
  virtual void TypeCharacter(unsigned character, bool typedKeysAccepted) = 0;
  // The Backspace key (command 33174): the pane's own rule, which never deletes a prompt.
  virtual void Backspace() = 0;

  // EseguiComando: keyword typed in after the prompt (after what the user typed already) and the
  // line run as Enter would run it, so aliases, transparent words and the running state's rules
  // apply; the keyword stays visible on the command line. The interpreter's result.
  virtual int EseguiComando(const std::string& keyword) = 0;
  // The keyword dispatcher at once (echo: the keyword shown on the command line); 1 when the
  // view's keyword set knows it, 0 when not (nothing done).
  virtual int ParseCommand(const std::string& keyword, bool echo) = 0;
  // Whether the view's keyword set holds keyword.
  virtual bool Knows(const std::string& keyword) const = 0;
  // The Enter key (the pane's line is run) and the Esc key (the running command is cancelled).
  virtual void EseguiRigaComando() = 0;
  virtual void AnnullaComando() = 0;

  // The text as a prompt on a new line (no colon added, limit 1000).
  virtual void ShowPrompt(const std::string& text) = 0;
  // The text on a line of its own, then an empty prompt ("Command: ").
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace docwindows
