// The command line of a CAM view: the window-free command core (pane text, session with the CAM
// keyword set, interpreter) over a host that adapts the CAM view and its drawing, shown in the
// Qt pane widget under the view. It is the CAM frame's pane; the frame and tree reach it as
// docwindows::CamPane, the view as its command pane.
#pragma once
#include <functional>
#include <memory>

#include "commands/interpreter/CommandInterpreter.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "docwindows/frame/CamPane.h"

class CViewCam;

namespace commands {

class DrawingViewMouse;

class CamCommandLine : public docwindows::CamPane {
 public:
  // view is borrowed and outlives the command line; the widget is a child of parent.
  CamCommandLine(CViewCam& view, QWidget* parent);
  ~CamCommandLine() override;

  // ---- docwindows::CommandPane
  QWidget* Widget() override { return widget_; }
  std::string GetText() const override { return pane_.GetText(); }
  std::string GetCurrentLine() const override { return pane_.GetCurrentLine(); }
  void TypeCharacter(unsigned character, bool typedKeysAccepted) override;
  void Backspace() override;
  int EseguiComando(const std::string& keyword) override;
  // Runs keyword as the dispatcher does.
  int ParseCommand(const std::string& keyword, bool echo) override;
  bool Knows(const std::string& keyword) const override;
  void EseguiRigaComando() override { widget_->onEnter(); }
  void AnnullaComando() override { widget_->onEsc(); }
  void ShowPrompt(const std::string& text) override;
  void ShowMessage(const std::string& text) override;

  // ---- docwindows::CamPane
  std::uint32_t SelectionFilter() const override;
  void SetSelectionFilter(std::uint32_t mask) override;
  DisplayFlags Display() const override;

  CommandSession& Session() { return *session_; }
  PaneText& Pane() { return pane_; }
  DrawingViewMouse& Mouse() { return *mouse_; }
  CViewCam& View() { return view_; }
  CommandPaneWidget& PaneWidget() { return *widget_; }
  // The session's SHOW_START_POINT and SHOW_VERTICES switches into the drawing's toolpath
  // display (the host does it before every redraw).
  void PublishMarkers();
  // After anything that changed the drawing (a new undo step, an undo, a redo), the toolpaths get
  // the paths the change took from their elements and the tree shows the list as it now is. The
  // host runs it before every redraw and after every input; it does nothing when nothing changed.
  void CatchUpWithChanges();

 private:
  // Where the drawing's undo lists stood: a change shows as a new newest step or other counts.
  struct UndoMark {
    const void* newest = nullptr;
    int undoCount = -1;
    int redoCount = -1;
    bool operator==(const UndoMark&) const = default;
  };
  UndoMark CurrentMark() const;

  void Run(const std::function<void()>& input);
  // New bridges start with the view's bridge sizes, lower limits and decimals.
  void SetBridgeSizes();

  CViewCam& view_;
  PaneText pane_;
  std::unique_ptr<CommandHost> host_;
  std::unique_ptr<CommandSession> session_;
  std::unique_ptr<CommandInterpreter> interpreter_;
  CommandPaneWidget* widget_;  // owned by its parent
  std::unique_ptr<DrawingViewMouse> mouse_;
  bool bridgeSizesSet_ = false;
  UndoMark lastMark_;
  bool catchingUp_ = false;
};

// The CAM frames take the command line as their pane; installed once at start-up.
void InstallCamCommandLine();

}  // namespace commands
