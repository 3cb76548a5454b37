// The checks of alias and hot-key targets (see CommandTargets.h).
#include "commands/commandlist/CommandTargets.h"

#include <algorithm>
#include <iterator>

#include "commands/keywords/KeywordDispatcher.h"

namespace commandlist {

bool IsCommandTarget(const std::string& target, const UserCommandLookup& isUserCommand) {
  if (target.empty() || target.find_first_of(" \t\r\n") != std::string::npos) return false;
  if (commands::KnowsKeyword(commands::ViewKind::Cad, target) || commands::KnowsKeyword(commands::ViewKind::Cam, target))
    return true;
  return isUserCommand && isUserCommand(target);
}

bool IsOptionWord(const std::string& word) {
  static constexpr const char* kWords[] = {"ON", "OFF", "YES", "NO", "ENTER", "ESC"};
  return std::any_of(std::begin(kWords), std::end(kWords), [&](const char* w) { return word == w; });
}

}  // namespace commandlist
