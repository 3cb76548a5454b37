// The checks of alias and hot-key targets (see CommandTargets.h).
#include "commands/commandlist/CommandTargets.h"

#include <algorithm>

#include "commands/keywords/KeywordDispatcher.h"

namespace commandlist {

// Decides what an alias or hot key may stand for and which words an alias may not take. A target
// must be a single word; the keywords of both views are tried before the user-command lookup.
bool IsCommandTarget(const std::string& target, const UserCommandLookup& isUserCommand) {
  if (target.empty() || target.find_first_of(" \t\r\n") != std::string::npos) return false;
  if (commands::KnowsKeyword(commands::ViewKind::Cad, target) ||
      commands::KnowsKeyword(commands::ViewKind::Cam, target))
    return true;
  // Calling an empty std::function would throw, so without a lookup only keywords count as
  // targets.
  return isUserCommand && isUserCommand(target);
}

std::vector<std::string> OptionWords() { return {"ON", "OFF", "YES", "NO", "ENTER", "ESC"}; }

bool IsOptionWord(const std::string& word) {
  static const std::vector<std::string> words = OptionWords();
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace commandlist
