// The option items of the views' context menu: the words between the first "[" and the first "]"
// of the command line's last line, at most ten, each with the keyword typed when it is chosen
// (its capital letters A to Z).
#pragma once
#include <string>
#include <vector>

namespace contextmenu {

inline constexpr int kMaxOptionItems = 10;

struct PromptOption {
  std::string text;     // the item's text, as the prompt writes it
  std::string keyword;  // what choosing it types
};

// The fields of the bracketed text of line, split at "/" (an empty field between two
// separators counts, a separator at the end adds none), the first kMaxOptionItems of them.
std::vector<PromptOption> PromptOptions(const std::string& line);

// The capital letters A to Z of text, in their order.
std::string OptionKeyword(const std::string& text);

}  // namespace contextmenu
