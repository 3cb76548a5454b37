// The command core's host over a CAD view: the drawing's selection and undo list, the view's
// zoom and redraws, the trace log and the problem report.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "commands/states/CommandHost.h"
#include "commands/states/CommandSession.h"

class CViewCad;

namespace commands {

// The snap and grid switches of the view into the command core's copy, and back.
void LoadSwitches(const CViewCad& view, CommandSwitches& switches);
void StoreSwitches(const CommandSwitches& switches, CViewCad& view);

class CadViewMouse;

// showMessage shows a message line on the view's command line; runAction runs a keyword's action
// of another part of the program (false: none, the keyword cannot be applied here); mouse, when
// given, finds the view's mouse, which typed points and the end of commands reach.
std::unique_ptr<CommandHost> MakeCadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage,
                                             std::function<bool(const std::string&)> runAction,
                                             std::function<CadViewMouse*()> mouse = {});

}  // namespace commands
