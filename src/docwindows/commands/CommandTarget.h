// The window a menu, toolbar or key command runs in, as the command tables' handlers reach it: the
// view, its command line, its status strip and toolbars, and the few things the CAD and the CAM
// window do each in its own way (printing, file information, the help topic, the SNAP mode).
// Each row of a command table names its handler; a command runs by one lookup of its id.
#pragma once
#include <span>
#include <string>

class CViewBase;

namespace docwindows {

struct CadCommand;
struct ToolbarCommandRow;

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  virtual CViewBase& View() = 0;
  // Whether the window's command interpreter knows keyword (none installed: no keyword).
  virtual bool Knows(const std::string& keyword) const = 0;
  // The keyword run at once and echoed on the command line; false when nothing ran.
  virtual bool ParseKeyword(const std::string& keyword) = 0;
  // The keyword typed into the command line and run as its line; false when nothing ran.
  virtual bool TypeKeyword(const std::string& keyword) = 0;
  // The text as the command line's prompt.
  virtual void ShowPrompt(const std::string& text) = 0;
  // The strip of drawing aids shows the view's switches again (when there is one).
  virtual void RefreshStatusStrip() = 0;
  // The SNAP mode that Grid Snap and None switch off: the drawing's in the CAD window, the view's
  // in the CAM window.
  virtual int& SnapMode() = 0;
  // The view's redraw after Redraw and Show Grid.
  virtual void Redraw() = 0;
  virtual void Print(bool preview) = 0;
  virtual void FileInfo() = 0;
  // The help topic of the running command.
  virtual std::string HelpTopic() const = 0;
  // The window's toolbars with their show and customise commands.
  virtual std::span<const ToolbarCommandRow> Toolbars() const = 0;
};

// What a row of a command table runs: false when it cannot run now (or does not apply).
using CommandHandler = bool (*)(CommandTarget& target, const CadCommand& row);

}  // namespace docwindows
