// The program's one set of shell hooks, empty until the start-up's wiring fills them.
#include "settings/startup/ShellHooks.h"

using namespace app;

ShellHooks& app::GetShellHooks() {
  static ShellHooks hooks;
  return hooks;
}
