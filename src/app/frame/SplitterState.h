// The stored state of a two-pane splitter ("SplitterWnd"/"Panes_%d" in the registry file): the
// hidden column, the first pane's size, the hidden row and the second pane's size, as text
// "%d %d %d %d". Reading never trusts the text: anything but four sane numbers is ignored whole.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const char* kSplitterSection = "SplitterWnd";
inline constexpr int kSplitterNothingHidden = -1;
inline constexpr int kSplitterDefaultPaneSize = 150;  // pixels, when no state was saved
// A size of -1 (a pane the splitter never laid out) is stored as this (pixels).
inline constexpr int kSplitterUnknownPaneSize = 100;
// Larger than any screen: a stored size beyond it is damage, not a layout (pixels).
inline constexpr int kSplitterMaxPaneSize = 65535;
inline constexpr int kSplitterPaneCount = 2;

namespace app {
struct SplitterPaneState {
  int hiddenColumn = kSplitterNothingHidden;
  int size1 = kSplitterDefaultPaneSize;  // pixels
  int hiddenRow = kSplitterNothingHidden;
  int size2 = kSplitterDefaultPaneSize;  // pixels
  bool operator==(const SplitterPaneState&) const = default;
};
}  // namespace app

namespace app {
// "Panes_<number>".
std::string SplitterValueName(int number);
// The four numbers of text. A text that is not exactly four integers separated by blanks, or
// names a hidden pane other than -1, 0 or 1, or a size outside 0 .. kSplitterMaxPaneSize, gives
// the default state (nothing hidden, 150 and 150): a damaged value must not hide a pane for good
// or lay out a pane of absurd size.
SplitterPaneState ParseSplitterState(std::string_view text);
// "%d %d %d %d"; a size of -1 is written as kSplitterUnknownPaneSize.
std::string FormatSplitterState(SplitterPaneState state);

// The registry file (the stand-in of the program's registry key) the splitters keep their state
// in: the application-data folder's HalvaneMoldRegistry.ini, the program's own folder there when
// start-up has not set it.
std::filesystem::path ProgramRegistryPath();
}  // namespace app
