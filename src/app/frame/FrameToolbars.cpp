// The toolbar table of the main frame and the rules of showing and hiding its toolbars.
#include "app/frame/FrameToolbars.h"

#include <algorithm>
#include <array>
#include <string>

#include "drawing/services/FileIni.h"
#include "platform/strings/StringIds.h"

using namespace app;

namespace {

// A short local name that keeps the button lists below readable.
constexpr int S = kToolbarSeparator;

std::vector<ToolbarRow> MakeTable() {
  const std::vector<int> cad = {32797, 34090, 57601, 57603, S,     32771, S,     33235, 33233, 33234,
                                S,     33152, 33227, S,     33142, 33794, 32807, 32808, 32817, 33198,
                                33202, 33682, S,     34046, 57607, 57609, S,     33586, 33811, S,
                                34071, 33895, 33894, 33896, S,     57667, S,     33692};
  // The CAM bar is the CAD one without 33202 and with its own customise command.
  std::vector<int> cam;
  // Separators are copied along, so the groups of both bars match. A button added to the CAD list
  // turns up in the CAM bar too, unless it is excluded here.
  for (int b : cad) {
    if (b == 33202) continue;
    cam.push_back(b == 33692 ? 34086 : b);
  }
  // The main frame fills its id and name lists in this row order, and SiblingToolbars returns its
  // ids in it. The ids must be unique, because FindToolbar stops at the first match.
  return {
      {kToolbarMain, platform::kStrToolbarMain, ToolbarKind::Main, {32771, S, 57667}},
      {278, platform::kStrToolbarCad, ToolbarKind::Cad, cad},
      {294, platform::kStrToolbarModify, ToolbarKind::Cad, {33150, 33238, 33239, S, 33848, 33857, 33862, S, 33717}},
      {295,
       platform::kStrToolbarSnap,
       ToolbarKind::Cad,
       {33882, 33210, 33211, 33756, S, 33788, 33158, 33159, 33758, 33165, 33166, S, 33757, S, 33729}},
      {kToolbarCadFormat,
       platform::kStrToolbarFormat,
       ToolbarKind::Cad,
       {33749, 33750, 33751, S, 33742, 33743, S, 33821, 33822, 33748}},
      {469, platform::kStrToolbarCam, ToolbarKind::Cam, cam},
      {131,
       platform::kStrToolbarModifyCam,
       ToolbarKind::Cam,
       {33150, 33238, 33239, S, 33848, 33857, 33862, S, 34092, 34093, S, 34091, 34094, 34095, S, 34088}},
      {130,
       platform::kStrToolbarSnapCam,
       ToolbarKind::Cam,
       {33882, 33210, 33211, 33756, S, 33788, 33158, 33159, 33758, 33165, S, 33166, S, 33757, S, 34089}},
      {kToolbarCamFormat,
       platform::kStrToolbarFormatCam,
       ToolbarKind::Cam,
       {33749, 33750, 33751, S, 33742, 33743, S, 34087}},
      {135, platform::kStrToolbarStartPoint, ToolbarKind::Cam, {34097, 34098, 34099, 34100, 34112, S,
                                                                34115, 34139, 34122, 34121, 34123, S,
                                                                34145, 34146, 34131, 34137, S,     34149,
                                                                34143, 34151, 34113, 34114, S,     34105}},
  };
}

// A combo is identified by toolbar and command together: 33750 and 33743 occur in both format
// toolbars, each with its own slot. Each command here must also stand in that toolbar's button
// list, since it names the button to replace.
constexpr std::array<ToolbarCombo, 6> kCombos{{
    {kToolbarCadFormat, 33750, ComboClass::Layer, 250, 200, 400, 300, ComboSlot::LayerCad},
    {kToolbarCadFormat, 33743, ComboClass::ColourSuper, 120, 100, 400, 0, ComboSlot::ColourCad},
    {kToolbarCadFormat, 33821, ComboClass::ColourSuper, 120, 120, 400, 0, ComboSlot::FillColour},
    {kToolbarCadFormat, 33822, ComboClass::Plain, 80, 80, 450, 0, ComboSlot::Transparency},
    {kToolbarCamFormat, 33750, ComboClass::LayerCam, 250, 200, 400, 300, ComboSlot::LayerCam},
    {kToolbarCamFormat, 33743, ComboClass::ColourSuper, 120, 100, 400, 0, ComboSlot::ColourCam},
}};

constexpr const char* kSectionToolbars = "Toolbars";
constexpr const char* kShowToolbarKey = "ShowToolbar#";

}  // namespace

const std::vector<ToolbarRow>& app::FrameToolbars() {
  // Built at the first call and unchanged afterwards, so references to the table and the row
  // pointers from FindToolbar stay valid.
  static const std::vector<ToolbarRow> table = MakeTable();
  return table;
}

const ToolbarRow* app::FindToolbar(int id) {
  const auto& table = FrameToolbars();
  const auto it = std::find_if(table.begin(), table.end(), [id](const ToolbarRow& t) { return t.id == id; });
  // An unknown id gives null, which callers have to check.
  return it != table.end() ? &*it : nullptr;
}

std::vector<int> app::SiblingToolbars(int id) {
  const ToolbarRow* row = FindToolbar(id);
  std::vector<int> out;
  // An unknown id and the main toolbar both give an empty list.
  if (row == nullptr || row->kind == ToolbarKind::Main) return out;
  for (const ToolbarRow& t : FrameToolbars()) {
    // The toolbar asked about is in its own list: 278 gives 278, 294, 295 and 325.
    if (t.kind == row->kind) out.push_back(t.id);
  }
  return out;
}

// The span refers to a constant array that lives for the whole run, so it may be kept.
std::span<const ToolbarCombo> app::ToolbarCombos() { return kCombos; }

int app::ComboWidth(const ToolbarCombo& combo, int screenWidth) {
  // The limit itself counts as wide: the CAD layer combo is 250 pixels at a width of 1024 and 200
  // at 1023.
  return screenWidth >= kWideScreenWidth ? combo.widthWide : combo.widthNarrow;
}

// Only decides; the caller saves and shows. A returned value equal to the argument means that
// there is nothing to write.
ToolbarModeResult app::ApplyToolbarMode(int mode, int stored, bool visible) {
  switch (mode) {
    case kShowStore:
      return {1, ToolbarShow::Show};
    case kHideStore:
      return {0, ToolbarShow::Hide};
    // Clears the stored visibility while the bar stays on or off the screen as it is.
    case kStoreHiddenOnly:
      return {0, ToolbarShow::Unchanged};
    case kToggle:
      // Hides only when the stored value and the screen agree that the bar is shown. With stored 1
      // and a hidden bar, or stored 0 and a visible one, the toggle shows the bar and stores 1.
      if (stored != 0 && visible) return {0, ToolbarShow::Hide};
      return {1, ToolbarShow::Show};
    // Brings the screen in line with the stored value and changes nothing in the file.
    case kShowStored:
      return {stored, stored != 0 ? ToolbarShow::Show : ToolbarShow::Hide};
    case kHideOnly:
      return {stored, ToolbarShow::Hide};
    // kShowOnly has no case of its own and lands here with the unlisted modes.
    default:
      return {stored, ToolbarShow::Show};
  }
}

int app::StoredToolbarVisibility(CFileIni& ini, int id) {
  // A toolbar that was never stored counts as shown. The key for toolbar 278 is "ShowToolbar#278".
  return ini.GetInt(kSectionToolbars, kShowToolbarKey + std::to_string(id), 1);
}

void app::StoreToolbarVisibility(CFileIni& ini, int id, int shown) {
  ini.WriteInt(kSectionToolbars, kShowToolbarKey + std::to_string(id), shown);
}
