// The command core's host over a CAD view: the drawing's selection and undo list, the view's
// zoom and redraws, the trace log and the problem report.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "commands/states/CommandHost.h"
#include "commands/states/CommandSession.h"

class CViewBase;
class CViewCad;

namespace commands {

// The snap and grid switches of a view (CAD or CAM) into the command core's copy, and back.
void LoadSwitches(const CViewBase& view, CommandSwitches& switches);
void StoreSwitches(const CommandSwitches& switches, CViewBase& view);

class DrawingViewMouse;

// showMessage shows a message line on the view's command line; runAction runs a keyword's action
// of another part of the program (false: none, the keyword cannot be applied here); mouse, when
// given, finds the view's mouse, which typed points and the end of commands reach.
std::unique_ptr<CommandHost> MakeCadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage,
                                             std::function<bool(const std::string&)> runAction,
                                             std::function<DrawingViewMouse*()> mouse = {});

}  // namespace commands
