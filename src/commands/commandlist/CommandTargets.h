// What an alias or a hot key may stand for, and which words an alias may not take: a target is
// one command keyword of the views or one loaded user command; an alias may be no word that the
// command line itself takes as an option or a key, or typing that word would run the aliased
// command instead.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace commandlist {

// Whether a name is that of a loaded user command (the registry's search, upper-casing).
using UserCommandLookup = std::function<bool(const std::string& name)>;

// True when target is one word (no blank, tab or line end) that the CAD or the CAM view knows as
// a keyword, or that names a loaded user command.
bool IsCommandTarget(const std::string& target, const UserCommandLookup& isUserCommand);

// True for the words typed as options or keys in the command states: ON, OFF, YES, NO and the
// line tokens ENTER and ESC (compared exactly, as the command line compares).
bool IsOptionWord(const std::string& word);
// Those words.
std::vector<std::string> OptionWords();

}  // namespace commandlist
