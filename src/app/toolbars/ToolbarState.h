// The customisable toolbar's rules without a window: its button records, the saved layout (icon
// option, text option, then the buttons) with its checked reader, the value names "ToolBarEx%d",
// the width of a vertically docked layout and the customisation dialog's list edits and reset.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFileIni;

namespace toolbars {

inline constexpr int kTextBelow = 0, kTextRight = 1, kNoText = 2;
inline constexpr int kSmallIcons = 0, kLargeIcons = 1;
inline constexpr int kSmallIconSize = 20, kLargeIconSize = 24;
inline constexpr int kSeparator = 0;  // the command of a separator
// A vertically docked toolbar is laid out at its floating width halved until it is this or less.
inline constexpr int kMaxVerticalWidth = 200;

struct ButtonRecord {
  int command = kSeparator;
  std::string label;     // the tooltip text's last line
  bool initial = false;  // loaded with the toolbar (reset puts it back)
  bool operator==(const ButtonRecord&) const = default;
};

struct ToolbarLayout {
  int iconOption = kSmallIcons;
  int textOption = kNoText;
  std::vector<int> commands;  // in toolbar order, kSeparator for separators
  bool operator==(const ToolbarLayout&) const = default;
};

// The stored form: two little-endian 32-bit integers (icon option, text option), then one
// 32-bit command per button.
std::vector<std::uint8_t> EncodeLayout(const ToolbarLayout& layout);
// Nothing for a state that is too short, not a whole number of buttons, has options out of
// range or names a command that is no button record (a corrupt state is ignored).
std::optional<ToolbarLayout> DecodeLayout(const std::vector<std::uint8_t>& bytes,
                                          const std::vector<ButtonRecord>& records);

// Where a toolbar's layout lives in the settings file: section "Settings", key "ToolBarEx%d".
inline constexpr const char* kStateSection = "Settings";
std::string StateValueName(int number);
// The number the next toolbar takes (process-wide, from 1).
int NextToolbarNumber();
void SaveLayout(CFileIni& ini, const std::string& valueName, const ToolbarLayout& layout);
std::optional<ToolbarLayout> LoadLayout(CFileIni& ini, const std::string& valueName,
                                        const std::vector<ButtonRecord>& records);

// The width at which a vertically docked toolbar is laid out: 900 gives 112.
int VerticalDockWidth(int floatingWidth);
// Inserted controls show except while docked on the left or right with hiding switched on.
bool ControlsShown(bool dockedVertically, bool hideOnVertical);

// The customisation dialog's lists: the current buttons and the available ones (records with a
// command not on the toolbar, plus a separator at the top, which never runs out).
class CustomizeModel {
 public:
  CustomizeModel(std::vector<ButtonRecord> records, ToolbarLayout layout);

  std::vector<int> Available() const;
  const ToolbarLayout& Layout() const { return layout_; }
  // Adds the available entry before position (the end when out of range); false when it is not available.
  bool Add(int command, int position);
  bool Remove(int position);
  bool MoveUp(int position);
  bool MoveDown(int position);
  void SetTextOption(int option);
  void SetIconOption(int option);
  // The initial buttons in order, no text labels, small icons.
  void Reset();
  const ButtonRecord* Record(int command) const;

 private:
  std::vector<ButtonRecord> records_;
  ToolbarLayout layout_;
};

}  // namespace toolbars
