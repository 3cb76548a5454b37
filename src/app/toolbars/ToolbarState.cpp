// Toolbar layouts: their stored form, the checked reader and the customisation edits.
#include "app/toolbars/ToolbarState.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "drawing/services/FileIni.h"

namespace toolbars {

namespace {
// Holds the toolbar logic that needs no widgets. SaveLayout turns a layout into bytes and then
// into hex text for the settings file; LoadLayout goes the same way back and returns either a
// fully checked layout or nothing, never a partial one. The byte form is the icon option, the text
// option, then one 4-byte integer per command in bar order. CustomizeModel edits its own copy of a
// layout against the button records, and its add, remove and move calls return whether they
// changed anything, so the caller knows when to refresh.
constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kButtonBytes = 4;
// The stored text holds two hex digits a byte within the settings file's value length.
constexpr std::size_t kMaxButtons = 120;

// Lowest byte first whatever the machine's own order, so 300 (0x12C) is stored as 2C 01 00 00.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}
// The caller must make sure that four bytes exist from at on; DecodeLayout does so with its size
// checks.
std::int32_t GetInt(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | in[at + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(u);
}
bool HasRecord(const std::vector<ButtonRecord>& records, int command) {
  return std::any_of(records.begin(), records.end(), [&](const ButtonRecord& r) { return r.command == command; });
}
}  // namespace

std::vector<std::uint8_t> EncodeLayout(const ToolbarLayout& layout) {
  std::vector<std::uint8_t> out;
  PutInt(out, layout.iconOption);
  PutInt(out, layout.textOption);
  for (int command : layout.commands) PutInt(out, command);
  return out;
}

std::optional<ToolbarLayout> DecodeLayout(const std::vector<std::uint8_t>& bytes,
                                          const std::vector<ButtonRecord>& records) {
  // The first test also keeps the unsigned subtraction from wrapping. 8 bytes are a valid layout
  // without buttons, 16 bytes hold two commands, and 10 are refused.
  if (bytes.size() < kHeaderBytes || (bytes.size() - kHeaderBytes) % kButtonBytes != 0) return std::nullopt;
  const std::size_t count = (bytes.size() - kHeaderBytes) / kButtonBytes;
  if (count > kMaxButtons) return std::nullopt;
  ToolbarLayout layout;
  layout.iconOption = GetInt(bytes, 0);
  layout.textOption = GetInt(bytes, 4);
  if (layout.iconOption < kSmallIcons || layout.iconOption > kLargeIcons) return std::nullopt;
  if (layout.textOption < kTextBelow || layout.textOption > kNoText) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const int command = GetInt(bytes, kHeaderBytes + i * kButtonBytes);
    // One unknown command rejects the whole layout, so text saved for a different set of buttons
    // is not applied in part.
    if (command != kSeparator && !HasRecord(records, command)) return std::nullopt;
    layout.commands.push_back(command);
  }
  return layout;
}

std::string StateValueName(int number) { return "ToolBarEx" + std::to_string(number); }

int NextToolbarNumber() {
  // The first toolbar gets 1. The number selects the stored value name, so toolbars numbered this
  // way find their own layout again only if they are constructed in the same order on each run.
  static std::atomic<int> constructed{0};
  return ++constructed;
}

void SaveLayout(CFileIni& ini, const std::string& valueName, const ToolbarLayout& layout) {
  std::string hex;
  for (std::uint8_t byte : EncodeLayout(layout)) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    hex += digits;
  }
  ini.WriteString(kStateSection, valueName, hex);
}

std::optional<ToolbarLayout> LoadLayout(CFileIni& ini, const std::string& valueName,
                                        const std::vector<ButtonRecord>& records) {
  const std::string hex = ini.GetString(kStateSection, valueName, "");
  // Each byte takes two digits; the even length also keeps hex[i + 1] in range below.
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For example "2C" gives 2 * 16 + 12 = 44.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return DecodeLayout(bytes, records);
}

// Halves instead of clamping, so a width above the maximum ends up between half the maximum and
// the maximum; a smaller one is returned as it is.
int VerticalDockWidth(int floatingWidth) {
  int width = floatingWidth;
  while (width > kMaxVerticalWidth) width /= 2;
  return width;
}

bool ControlsShown(bool dockedVertically, bool hideOnVertical) { return !(dockedVertically && hideOnVertical); }

CustomizeModel::CustomizeModel(std::vector<ButtonRecord> records, ToolbarLayout layout)
    : records_(std::move(records)), layout_(std::move(layout)) {}

const ButtonRecord* CustomizeModel::Record(int command) const {
  for (const ButtonRecord& r : records_) {
    if (r.command == command) return &r;
  }
  return nullptr;
}

std::vector<int> CustomizeModel::Available() const {
  // The separator is offered even when the layout already has some, since it may be placed any
  // number of times. A button is offered only while it is not placed: with records 10, 20 and 30
  // and 20 on the bar, the result is the separator, 10, 30.
  std::vector<int> available = {kSeparator};
  for (const ButtonRecord& r : records_) {
    if (r.command == kSeparator) continue;
    const bool placed =
        std::find(layout_.commands.begin(), layout_.commands.end(), r.command) != layout_.commands.end();
    const bool listed = std::find(available.begin(), available.end(), r.command) != available.end();
    if (!placed && !listed) available.push_back(r.command);
  }
  return available;
}

bool CustomizeModel::Add(int command, int position) {
  // Checking against Available keeps a button from being placed twice and refuses commands without
  // a record.
  const std::vector<int> available = Available();
  if (std::find(available.begin(), available.end(), command) == available.end()) return false;
  std::vector<int>& c = layout_.commands;
  // A position outside the list appends instead of failing.
  const auto at = position >= 0 && position <= static_cast<int>(c.size()) ? c.begin() + position : c.end();
  c.insert(at, command);
  return true;
}

bool CustomizeModel::Remove(int position) {
  if (position < 0 || position >= static_cast<int>(layout_.commands.size())) return false;
  layout_.commands.erase(layout_.commands.begin() + position);
  return true;
}

bool CustomizeModel::MoveUp(int position) {
  // Refuses the top row, which has nothing above it, and the -1 of an empty selection.
  if (position <= 0 || position >= static_cast<int>(layout_.commands.size())) return false;
  std::swap(layout_.commands[static_cast<std::size_t>(position)],
            layout_.commands[static_cast<std::size_t>(position - 1)]);
  return true;
}

bool CustomizeModel::MoveDown(int position) {
  if (position < 0 || position + 1 >= static_cast<int>(layout_.commands.size())) return false;
  // Moving a button down is moving the next one up: position 1 becomes MoveUp(2), which swaps 2
  // and 1.
  return MoveUp(position + 1);
}

void CustomizeModel::SetTextOption(int option) {
  if (option >= kTextBelow && option <= kNoText) layout_.textOption = option;
}

void CustomizeModel::SetIconOption(int option) {
  if (option == kSmallIcons || option == kLargeIcons) layout_.iconOption = option;
}

// Rebuilds the order from the records, so buttons that are not initial leave the layout and show
// up in Available again. The two options return to the values that CToolBarEx::InitButtons sets.
void CustomizeModel::Reset() {
  layout_.commands.clear();
  for (const ButtonRecord& r : records_) {
    if (r.initial) layout_.commands.push_back(r.command);
  }
  layout_.textOption = kNoText;
  layout_.iconOption = kSmallIcons;
}

}  // namespace toolbars
