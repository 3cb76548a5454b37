// The command core's host over a CAD view: the drawing's selection and undo list, the view's
// zoom and redraws, the trace log and the problem report.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "commands/states/CommandHost.h"

class CViewCad;

namespace commands {

// showMessage shows a message line on the view's command line.
std::unique_ptr<CommandHost> MakeCadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage);

}  // namespace commands
