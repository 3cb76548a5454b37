// The command line of a CAD view: the window-free command core (pane text, session,
// interpreter) over a host that adapts the CAD view and its drawing, and the Qt pane widget that
// shows it. The frame puts the widget under the view; the view reaches it as its command pane.
#pragma once
#include <functional>
#include <memory>

#include "commands/interpreter/CommandInterpreter.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "docwindows/frame/CommandPane.h"

class CViewCad;

namespace commands {

class DrawingViewMouse;

class CadCommandLine : public docwindows::CommandPane {
 public:
  // view is borrowed; the widget is a child of parent. The command line registers itself as the
  // view's command pane.
  CadCommandLine(CViewCad& view, QWidget* parent);
  ~CadCommandLine() override;

  CommandPaneWidget* Widget() override { return widget_; }
  CViewCad& View() { return view_; }
  PaneText& Pane() { return pane_; }
  CommandSession& Session() { return *session_; }
  CommandInterpreter& Interpreter() { return *interpreter_; }
  DrawingViewMouse& Mouse() { return *mouse_; }

  // ---- docwindows::CommandPane
  std::string GetText() const override { return pane_.GetText(); }
  std::string GetCurrentLine() const override { return pane_.GetCurrentLine(); }
  void TypeCharacter(unsigned character, bool typedKeysAccepted) override;
  void Backspace() override;
  int EseguiComando(const std::string& keyword) override;
  // Runs keyword as the dispatcher does (the view's command map calls it).
  int ParseCommand(const std::string& keyword, bool echo) override;
  bool Knows(const std::string& keyword) const override;
  void EseguiRigaComando() override { widget_->onEnter(); }
  void AnnullaComando() override { widget_->onEsc(); }
  void ShowPrompt(const std::string& text) override;
  void ShowMessage(const std::string& text) override;

 private:
  // Runs input with the view's switches in the core, and shows the pane afterwards.
  void Run(const std::function<void()>& input);

  CViewCad& view_;
  PaneText pane_;
  std::unique_ptr<CommandHost> host_;
  std::unique_ptr<CommandSession> session_;
  std::unique_ptr<CommandInterpreter> interpreter_;
  std::unique_ptr<DrawingViewMouse> mouse_;
  CommandPaneWidget* widget_;  // owned by its parent
};

// The command line under view, or null (the view's command map hands its keywords to it).
CadCommandLine* FindCadCommandLine(const CViewCad& view);

// Replaces the plain pane of the CAD frames with the command line; installed once at start-up.
void InstallCadCommandLine();

}  // namespace commands
