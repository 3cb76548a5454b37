// The items of the views' context menu as data: the prompt's option items, Enter, Esc,
// "Properties....", the snap switches and the "Object snap" popup, with their command ids, check
// marks from the view's switches and the gray state of "Properties....". The window builds its
// menu from this list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "commands/contextmenu/PromptOptions.h"

namespace contextmenu {

// Command ids of the items.
inline constexpr int kCommandFirstOption = 33246;  // + i for option item i
inline constexpr int kCommandEnter = 33153;
inline constexpr int kCommandEsc = 33154;
inline constexpr int kCommandProperties = 34071;
inline constexpr int kCommandSmartPolar = 33882;
inline constexpr int kCommandGridSnap = 33210;
inline constexpr int kCommandPolarSnap = 33211;
inline constexpr int kCommandOrthoSnap = 33756;
inline constexpr int kCommandSnapVertex = 33158;
inline constexpr int kCommandSnapEndPoint = 33788;
inline constexpr int kCommandSnapMidPoint = 33159;
inline constexpr int kCommandSnapNearest = 33165;
inline constexpr int kCommandSnapNode = 33758;
inline constexpr int kCommandSnapNone = 33166;
inline constexpr int kCommandObjectSnap = 33757;

// The view's switches as they stand when the menu opens.
struct MenuSwitches {
  bool objectSnap = false;
  std::uint32_t objectSnapModes = 0;  // the active object snaps
  bool gridSnap = false;
  bool polarSnap = false;
  bool smartPolarSnap = false;
  bool orthoSnap = false;
  int selectedCount = 0;  // selected elements, erased ones and print areas left out
};

struct MenuItem {
  enum class Kind { Command, Option, Separator, Popup };
  Kind kind = Kind::Command;
  std::string text;
  int command = 0;
  bool checked = false;
  bool enabled = true;
  std::vector<MenuItem> children;  // the items of a popup
};

// The shown menu for the command line's last line and the switches.
std::vector<MenuItem> BuildContextMenu(const std::string& lastLine, const MenuSwitches& switches);

// The keyword of option command id from the last menu's options, or nothing (a command outside
// the option range, or one the menu did not hold).
bool OptionOfCommand(const std::vector<PromptOption>& options, int command, std::string& keyword);

}  // namespace contextmenu
