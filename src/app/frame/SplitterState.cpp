// Parsing and formatting of a splitter's stored pane state, without the locale and without
// reading past the text's end.
#include "app/frame/SplitterState.h"

#include <array>
#include <charconv>

#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"
#include "settings/startup/StartupNames.h"

using namespace app;

namespace {

// Turns a splitter's stored text into pane state and back, and names the registry value and file
// that hold it. Parsing gathers four integers in the order hidden column, first size, hidden row,
// second size, then range-checks them; formatting writes the same order, so the two must change
// together.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool ValidHidden(int index) { return index >= kSplitterNothingHidden && index < kSplitterPaneCount; }
bool ValidSize(int size) { return size >= 0 && size <= kSplitterMaxPaneSize; }

}  // namespace

std::string app::SplitterValueName(int number) { return "Panes_" + std::to_string(number); }

SplitterPaneState app::ParseSplitterState(std::string_view text) {
  constexpr std::size_t kFields = 4;
  std::array<int, kFields> values{};
  std::size_t count = 0;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    while (p != end && IsBlank(*p)) ++p;
    if (p == end) break;
    // Tested before the write below, so values is never indexed past its fourth element.
    if (count == kFields) return {};  // a fifth field: not a state this program wrote
    const auto [next, ec] = std::from_chars(p, end, values[count]);
    // from_chars reports overflow through ec and stops at the first character it cannot use: for
    // "150px" next points at the p, which is not blank, so the whole text is refused.
    if (ec != std::errc() || (next != end && !IsBlank(*next))) return {};
    ++count;
    p = next;
  }
  if (count != kFields) return {};
  const SplitterPaneState state{values[0], values[1], values[2], values[3]};
  if (!ValidHidden(state.hiddenColumn) || !ValidHidden(state.hiddenRow) || !ValidSize(state.size1) ||
      !ValidSize(state.size2))
    return {};
  return state;
}

std::string app::FormatSplitterState(SplitterPaneState state) {
  // ValidSize refuses -1, so storing it unchanged would make the next parse drop the entire state;
  // {-1, -1, -1, 150} is written as "-1 100 -1 150".
  if (state.size1 == -1) state.size1 = kSplitterUnknownPaneSize;
  if (state.size2 == -1) state.size2 = kSplitterUnknownPaneSize;
  return std::to_string(state.hiddenColumn) + " " + std::to_string(state.size1) + " " +
         std::to_string(state.hiddenRow) + " " + std::to_string(state.size2);
}

std::filesystem::path app::ProgramRegistryPath() {
  const std::filesystem::path folder =
      g_strCartellaAppData.empty() ? platform::AppDataProgramFolder() : g_strCartellaAppData;
  return folder / kRegistryFileName;
}
