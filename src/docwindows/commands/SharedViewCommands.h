// The handlers of the commands the CAD and CAM views run alike, named by the rows of both command
// tables: the keyword rows, the zooms, redraw and the display switches of the view base, the snap
// switches, printing, the managers, file information, help, the toolbar show and customise
// commands and closing the view's frame.
#pragma once
#include <span>
#include <string>

#include "docwindows/commands/CommandTarget.h"

class CDialFileInfo;
class CViewBase;

namespace docwindows {

// A show and a customise command of one toolbar of the main frame.
struct ToolbarCommandRow {
  int show;
  int customise;
  int toolbar;
};

// Help: without a running command the help contents, else the page of the command named topic.
void OpenCommandHelp(const CViewBase& view, const std::string& topic);
// File information of either view: dialog over the view's drawing, naming its document's path.
void ShowFileInfo(CDialFileInfo& dialog, const CViewBase& view);
// Closes the MDI frame that holds the view (through its save question).
void CloseViewFrame(CViewBase& view);

namespace handlers {

// The row's keyword run at once / typed into the command line; false when the interpreter does
// not know it.
bool ParseKeywordRow(CommandTarget& target, const CadCommand& row);
bool TypeKeywordRow(CommandTarget& target, const CadCommand& row);

bool ZoomIn(CommandTarget& target, const CadCommand& row);
bool ZoomOut(CommandTarget& target, const CadCommand& row);
bool ZoomExtents(CommandTarget& target, const CadCommand& row);
bool ZoomPrevious(CommandTarget& target, const CadCommand& row);
// The first corner's prompt, command step 1 and running-command code 3.
bool ZoomWindow(CommandTarget& target, const CadCommand& row);
bool EnlargeWorkingArea(CommandTarget& target, const CadCommand& row);
bool Redraw(CommandTarget& target, const CadCommand& row);
bool PrintSetup(CommandTarget& target, const CadCommand& row);
bool Print(CommandTarget& target, const CadCommand& row);
bool PrintPreview(CommandTarget& target, const CadCommand& row);
bool Close(CommandTarget& target, const CadCommand& row);

bool ShowGrid(CommandTarget& target, const CadCommand& row);
bool ShowCursorTooltip(CommandTarget& target, const CadCommand& row);
bool ShowReferenceLines(CommandTarget& target, const CadCommand& row);
bool ShowOrigin(CommandTarget& target, const CadCommand& row);
bool ShowPrintArea(CommandTarget& target, const CadCommand& row);
// Switched on it shows the print area too.
bool ShowTilingGrid(CommandTarget& target, const CadCommand& row);
bool SynchronizeViews(CommandTarget& target, const CadCommand& row);
bool RenderHatches(CommandTarget& target, const CadCommand& row);

bool SnapEndPoint(CommandTarget& target, const CadCommand& row);
bool SnapMidPoint(CommandTarget& target, const CadCommand& row);
bool SnapNearest(CommandTarget& target, const CadCommand& row);
bool SnapNode(CommandTarget& target, const CadCommand& row);
bool SnapVertex(CommandTarget& target, const CadCommand& row);
bool SnapNone(CommandTarget& target, const CadCommand& row);
bool ObjectSnap(CommandTarget& target, const CadCommand& row);
bool GridSnap(CommandTarget& target, const CadCommand& row);
bool PolarSnap(CommandTarget& target, const CadCommand& row);
bool SmartPolarSnap(CommandTarget& target, const CadCommand& row);
bool OrthoSnap(CommandTarget& target, const CadCommand& row);

// The colour and layer managers run as the interpreter's COLOR and LAYER.
bool Colours(CommandTarget& target, const CadCommand& row);
bool Layers(CommandTarget& target, const CadCommand& row);
bool FileInfo(CommandTarget& target, const CadCommand& row);
bool Help(CommandTarget& target, const CadCommand& row);
// Show: the toolbar toggled; customise: a hidden toolbar shown (the cursor drawing is off
// meanwhile). False for a command of none of the window's toolbars.
bool ShowToolbar(CommandTarget& target, const CadCommand& row);
bool CustomizeToolbar(CommandTarget& target, const CadCommand& row);

}  // namespace handlers

}  // namespace docwindows
