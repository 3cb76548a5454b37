// The main frame's toolbars without a window: the ten toolbars in creation order with their
// names and buttons, the combo boxes that replace buttons in the two format toolbars, the show
// modes of MostraToolbar, and each toolbar's stored visibility in the settings file.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

class CFileIni;

namespace app {
enum class ToolbarKind { Main, Cad, Cam };
}  // namespace app

inline constexpr int kToolbarMain = 128;
inline constexpr int kToolbarCadFormat = 325;
inline constexpr int kToolbarCamFormat = 134;
inline constexpr int kToolbarSeparator = 0;    // in a button list
inline constexpr int kToolbarButtonSize = 20;  // pixels, square

namespace app {
struct ToolbarRow {
  int id;      // the toolbar resource id: also the bar's id and the key of its stored visibility
  int nameId;  // string-table id of its window text
  ToolbarKind kind;
  std::vector<int> buttons;  // command ids, kToolbarSeparator between groups
};
}  // namespace app

namespace app {
// 128, 278, 294, 295, 325, 469, 131, 130, 134, 135.
const std::vector<ToolbarRow>& FrameToolbars();
const ToolbarRow* FindToolbar(int id);
// The toolbars listed in a toolbar's context menu: the CAD four for a CAD toolbar, the CAM five
// for a CAM toolbar, none for the main one.
std::vector<int> SiblingToolbars(int id);
}  // namespace app

namespace app {
enum class ComboClass { Layer, LayerCam, ColourSuper, Plain };
// The frame member each combo is reached through.
enum class ComboSlot { LayerCad, ColourCad, FillColour, Transparency, LayerCam, ColourCam };
struct ToolbarCombo {
  int toolbarId;
  int commandId;  // the button it replaces; also the combo's control id
  ComboClass comboClass;
  int widthWide;     // pixels on a screen 1024 or more wide
  int widthNarrow;   // pixels on a narrower screen
  int listHeight;    // pixels with the drop-down list
  int droppedWidth;  // 0: as wide as the combo
  ComboSlot slot;
};
}  // namespace app
inline constexpr int kWideScreenWidth = 1024;
inline constexpr int kComboColumnWidth = 100;

namespace app {
std::span<const ToolbarCombo> ToolbarCombos();
int ComboWidth(const ToolbarCombo& combo, int screenWidth);
}  // namespace app

namespace app {
// What MostraToolbar does with a mode, given the stored visibility and whether the bar shows.
enum class ToolbarShow { Show, Hide, Unchanged };
struct ToolbarModeResult {
  int stored;  // the stored visibility afterwards
  ToolbarShow show;
  bool operator==(const ToolbarModeResult&) const = default;
};
}  // namespace app
inline constexpr int kShowStore = 1, kHideStore = 0, kStoreHiddenOnly = 2, kToggle = -1, kShowStored = -2,
                     kHideOnly = -3;
// Any other mode shows the bar and leaves what is stored.
inline constexpr int kShowOnly = 3;
namespace app {
ToolbarModeResult ApplyToolbarMode(int mode, int stored, bool visible);

// "Toolbars"/"ShowToolbar#<id>", default 1.
int StoredToolbarVisibility(CFileIni& ini, int id);
void StoreToolbarVisibility(CFileIni& ini, int id, int shown);
}  // namespace app
