// The command-line pane under a CAM view as the CAM frame and tree use it: the widget, a message
// line followed by an empty prompt, and a character typed into the tree. The command interpreter
// installs the typed command line; without it the frame shows a plain line editor.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CViewCam;
class QWidget;

namespace docwindows {

class CamPane {
 public:
  virtual ~CamPane() = default;
  virtual QWidget* Widget() = 0;
  // The text on the command line, then an empty prompt (length limit 1000).
  virtual void ShowMessage(const std::string& text) = 0;
  // The text as the pane's prompt (no empty prompt after it).
  virtual void ShowPrompt(const std::string& text) { ShowMessage(text); }
  // A character typed while the tree had the focus: Backspace, Enter or a printable character.
  virtual void TypeCharacter(char c) = 0;
  // A keyword typed into the pane and run as its line (echoed); 0 when the pane has no command
  // interpreter or the view does not know the word.
  virtual int RunKeyword(const std::string& keyword) {
    (void)keyword;
    return 0;
  }
  // Whether the pane has the command interpreter: the menus' keyword entries wait for it.
  virtual bool KnowsKeywords() const { return false; }
  // Whether the CAM keyword set holds keyword, or a menu's keyword with its options by its
  // keyword (none without the interpreter).
  virtual bool Knows(const std::string& keyword) const {
    (void)keyword;
    return false;
  }
  // A keyword run at once (echoed on the pane); 0 as RunKeyword's.
  virtual int ParseKeyword(const std::string& keyword) {
    (void)keyword;
    return 0;
  }
  // The selection type filter the view's commands put back when they end (every type: all bits).
  virtual std::uint32_t SelectionFilter() const { return 0xFFFFFFFFu; }
  virtual void SetSelectionFilter(std::uint32_t mask) { (void)mask; }
  // The display switches of the start points, the vertices and the bridges.
  struct DisplayFlags {
    bool startPoints = false;
    bool vertices = false;
    bool bridges = false;
  };
  virtual DisplayFlags Display() const { return {}; }
};

using CamPaneFactory = std::function<std::unique_ptr<CamPane>(CViewCam& view, QWidget* parent)>;
// Installed once at start-up by the command interpreter.
void SetCamPaneFactory(CamPaneFactory factory);
// The installed pane, or the plain one.
std::unique_ptr<CamPane> MakeCamPane(CViewCam& view, QWidget* parent);

}  // namespace docwindows
