// The actions of the views' command keywords, one function per keyword, found by keyword.
#pragma once
#include <string>

#include "commands/states/CommandSession.h"

namespace commands {

using KeywordAction = void (*)(CommandSession& session, const std::string& keyword);

// The action of keyword, or null when it has none (HELP and words outside both sets).
KeywordAction FindKeywordAction(const std::string& keyword);

}  // namespace commands
