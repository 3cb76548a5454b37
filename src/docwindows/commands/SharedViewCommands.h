// The view commands the CAD and CAM views run alike: the zooms, redraw and the display switches
// of the view base, the toolbar show and customise commands, help and closing the view's frame.
#pragma once
#include <functional>
#include <span>
#include <string>

class CViewBase;

namespace docwindows {

// A show and a customise command of one toolbar of the main frame.
struct ToolbarCommandRow {
  int show;
  int customise;
  int toolbar;
};

// Runs id on view; false for an id not among them. prompt puts a line on the view's command pane
// (Zoom Window's first prompt).
bool RunSharedViewCommand(CViewBase& view, int id, const std::function<void(const std::string&)>& prompt);
// Show: the toolbar toggled; customise: a hidden toolbar shown (the cursor drawing is off
// meanwhile). False for an id of no row.
bool RunToolbarCommand(int id, std::span<const ToolbarCommandRow> rows);
// Help: without a running command the help contents, else the page of the command named topic.
void OpenCommandHelp(const CViewBase& view, const std::string& topic);
// Closes the MDI frame that holds the view (through its save question).
void CloseViewFrame(CViewBase& view);

}  // namespace docwindows
