// The command line of a CAM view: the window-free command core (pane text, session with the CAM
// keyword set, interpreter) over a host that adapts the CAM view and its drawing, shown in the
// Qt pane widget under the view. It is the CAM frame's pane; the frame and tree reach it as
// docwindows::CamPane.
#pragma once
#include <functional>
#include <memory>

#include "commands/interpreter/CommandInterpreter.h"
#include "commands/pane/CommandPaneWidget.h"
#include "docwindows/cam/CamPane.h"

class CViewCam;

namespace commands {

class DrawingViewMouse;

class CamCommandLine : public docwindows::CamPane {
 public:
  // view is borrowed and outlives the command line; the widget is a child of parent.
  CamCommandLine(CViewCam& view, QWidget* parent);
  ~CamCommandLine() override;

  QWidget* Widget() override { return widget_; }
  void ShowMessage(const std::string& text) override;
  void TypeCharacter(char c) override;
  // A menu's keyword with its options ("ZOOM D") is typed in and run as the pane's line; a
  // keyword alone runs as the dispatcher does, echoed.
  int RunKeyword(const std::string& keyword) override;
  bool KnowsKeywords() const override { return true; }
  int ParseKeyword(const std::string& keyword) override { return ParseCommand(keyword, true); }
  bool Knows(const std::string& keyword) const override;
  void ShowPrompt(const std::string& text) override;
  std::uint32_t SelectionFilter() const override;
  void SetSelectionFilter(std::uint32_t mask) override;
  DisplayFlags Display() const override;

  CommandSession& Session() { return *session_; }
  PaneText& Pane() { return pane_; }
  DrawingViewMouse& Mouse() { return *mouse_; }
  CViewCam& View() { return view_; }
  CommandPaneWidget& PaneWidget() { return *widget_; }
  // Runs keyword as the dispatcher does.
  int ParseCommand(const std::string& keyword, bool echo);
  // The session's SHOW_START_POINT and SHOW_VERTICES switches into the drawing's toolpath
  // display (the host does it before every redraw).
  void PublishMarkers();

 private:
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
};

// The CAM frames take the command line as their pane; installed once at start-up.
void InstallCamCommandLine();

}  // namespace commands
