// The CAM window's View and Bridges menus (see CamViewMenus.h).
#include "docwindows/cam/CamViewMenus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "docwindows/cam/CamPane.h"
#include "docwindows/cam/CamViewCommands.h"
#include "docwindows/cam/CamViewMap.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/view/ViewCam.h"

namespace docwindows {

namespace {

// Fills the View and Bridges menus from two constant tables and runs the entry the user picks.
// Fill turns each table entry into an action, taking its text, enabled state and check mark from
// what the frame shows at that moment, so a menu must be filled again to pick up later changes. A
// triggered action passes its id to RunEntry, which prints, opens the bridges help or hands the id
// to the CAM view's command map.
struct CamMenuEntry {
  int id;  // 0: a separator
  const char* text;  // null: the CAD view's text of the same command
};

// A null text is looked up among the CAD commands and not in the CAM table, so CAM commands such
// as 34091 to 34094 bring their own.
constexpr CamMenuEntry kViewEntries[] = {
    {kCmdZoomExtents, nullptr}, {kCmdZoomIn, nullptr}, {kCmdZoomOut, nullptr}, {kCmdRedraw, nullptr},
    {0, nullptr}, {kCmdShowGrid, nullptr}, {kCmdGridSnap, nullptr}, {kCmdOrthoSnap, nullptr},
    {kCmdPolarSnap, nullptr}, {kCmdSmartPolarSnap, nullptr}, {kCmdObjectSnap, nullptr},
    {kCmdSnapEndPoint, nullptr}, {kCmdSnapMidPoint, nullptr}, {kCmdSnapNearest, nullptr},
    {kCmdSnapNode, nullptr}, {kCmdSnapVertex, nullptr}, {kCmdSnapNone, nullptr}, {0, nullptr},
    {34091, "Show starting points and direction arrows"}, {34092, "Move starting point"},
    {34093, "Invert sense of rotation"}, {34094, "Show vertices"}, {0, nullptr},
    {kCmdPrint, nullptr}, {kCmdPrintPreview, nullptr},
};

constexpr CamMenuEntry kBridgeEntries[] = {
    {34095, "Show bridges"}, {34097, "Add bridges to regions..."}, {34098, "Add a new bridge manually"},
    {34099, "Move a bridge"}, {34100, "Delete a bridge"}, {34112, "Set bridges parameters"}, {0, nullptr},
    {kCamCmdAboutBridges, "About bridges...."},
};

// The grid and snap switches carry check marks.
bool IsSwitch(int id) {
  // The same ids as the cases of CamSwitchChecked; a new switch must be added to both, or its
  // check mark is missing or stays off.
  for (const int s : {kCmdShowGrid, kCmdGridSnap, kCmdOrthoSnap, kCmdPolarSnap, kCmdSmartPolarSnap, kCmdObjectSnap,
                      kCmdSnapEndPoint, kCmdSnapMidPoint, kCmdSnapNearest, kCmdSnapNode, kCmdSnapVertex, kCmdSnapNone})
    if (s == id) return true;
  return false;
}

// What an entry does on the frame's view: printing, the help page, else the view's command map.
void RunEntry(CChildFrameCam& frame, int id) {
  CViewCam* view = frame.GetView();
  if (view == nullptr) return;
  // Printing and the bridges help are taken out first because RunCamViewCommand has no case for
  // them and would do nothing.
  if (id == kCmdPrint) {
    view->OnFilePrint();
  } else if (id == kCmdPrintPreview) {
    view->OnFilePrintPreview();
  } else if (id == kCamCmdAboutBridges) {
    frame.Commands()->Run(id);
  } else {
    RunCamViewCommand(*view, frame.GetPane(), id);
  }
}

void Fill(QMenu& menu, CChildFrameCam& frame, const CamMenuEntry* begin, const CamMenuEntry* end) {
  // Without this each refill would add the entries a second time. It also removes actions that
  // other code put into the menu.
  menu.clear();
  // Turns null when the frame is destroyed, so an action triggered after that does nothing.
  QPointer<CChildFrameCam> target(&frame);
  for (const CamMenuEntry* e = begin; e != end; ++e) {
    if (e->id == 0) {
      menu.addSeparator();
      continue;
    }
    const CadCommand* shared = FindCadCommand(e->id);
    const char* text = e->text != nullptr ? e->text : (shared != nullptr ? shared->text : "");
    QAction* a = menu.addAction(QString::fromUtf8(text));
    a->setObjectName(QStringLiteral("Command%1").arg(e->id));
    // Keyword entries need a pane with the command interpreter. With the plain pane, 34091 is
    // greyed while the zooms stay enabled.
    a->setEnabled(CamMenuKeyword(e->id).empty() || (frame.GetPane() != nullptr && frame.GetPane()->KnowsKeywords()));
    // Set before setChecked, since only a checkable action can be checked.
    a->setCheckable(IsSwitch(e->id));
    a->setChecked(frame.GetView() != nullptr && CamSwitchChecked(*frame.GetView(), e->id));
    const int id = e->id;
    // The id is captured by value because the action fires long after the loop has ended. With the
    // menu as context, the connection ends when the menu is destroyed.
    QObject::connect(a, &QAction::triggered, &menu, [target, id] {
      if (target) RunEntry(*target, id);
    });
  }
}

}  // namespace

void FillCamViewMenu(QMenu& menu, CChildFrameCam& frame) {
  Fill(menu, frame, std::begin(kViewEntries), std::end(kViewEntries));
}

void FillCamBridgesMenu(QMenu& menu, CChildFrameCam& frame) {
  Fill(menu, frame, std::begin(kBridgeEntries), std::end(kBridgeEntries));
}

}  // namespace docwindows
