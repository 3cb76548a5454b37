// The options pages' tables and value rules, shared by the CAD and CAM options sheets.
#include "app/optionsheets/OptionsRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace optionsheets {

using O = COpzioniGlobali;

// Halved options hold half of what the user sees: a stored 3 is shown as 6. StoredValue is the way
// back.
int ShownValue(const IntField& field, int stored) { return field.rule == IntRule::Halved ? stored * 2 : stored; }

// For Halved the minimum applies after the division, so it is in stored units: a minimum of 3 is a
// shown size of 6. Integer division drops the remainder, so a typed 9 is stored as 4 and shown as
// 8 next time. A negative entry ends at the minimum.
int StoredValue(const IntField& field, int typed) {
  switch (field.rule) {
    case IntRule::Halved:
      return std::max(typed / 2, field.minimum);
    case IntRule::AtLeast:
      return std::max(typed, field.minimum);
    case IntRule::Unbounded:
      return typed;
  }
  return typed;
}

// The fraction is cut off, so 12.9 becomes 12. The clamp comes before the cast because converting
// a double outside the range of int is undefined. Infinities and NaN give 0.
int StoredFontHeight(double typed) {
  if (!std::isfinite(typed)) return 0;
  return static_cast<int>(std::clamp(std::trunc(typed), -2147483647.0, 2147483647.0));
}

// Infinities and NaN fall back to the minimum, just as values below it do.
double StoredLinePatternLength(double typed) {
  return std::isfinite(typed) && typed >= kMinLinePatternLength ? typed : kMinLinePatternLength;
}

namespace {

// Shared by the CAD and CAM view pages, so both show the same three switches and edit the same
// options.
const std::vector<CheckField> kViewChecks = {
    {1141, "Apply highlighting for objects under mouse selection", &O::AbilitaCurvaLampeggianteSottoSelezione},
    {1142, "Show editing Reference Lines", &O::VisualizzaLineediRiferimento},
    {1143, "Show editing Cursor Tooltip", &O::VisualizzaTooltipSuCursore},
};

// The lists are positional: colours, integers, checks, choices, then reset values. Both sheets use
// this page under different template ids, and it edits the same option members in each. The
// lifetime is stored as typed, while the extended lifetime is raised to at least 2.
PageTable SnapsPage(int templateId) {
  return {templateId,
          "Snaps",
          {{2124, "Autosnap Symbol Color :", &O::CadRGBOSnaps},
           {2128, "Polar and Orthogonal Snap Symbol Color :", &O::CadRGBOrthoMarker},
           {2130, "Smart Snap Symbol Color :", &O::CadRGBSmartMarker}},
          {{2123, "Autosnap Symbol Size :", &O::AutosnapmarkerSizePixel, IntRule::Halved, 3},
           {2125, "Lifetime :", &O::SecondiDiVitaOSnapElements, IntRule::Unbounded},
           {2126, "Extended lifetime :", &O::SecondiDiVitaOSnapElementsFar, IntRule::AtLeast, 2},
           {2127, "Polar and Orthogonal Snap Symbol Size :", &O::SnapmarkerSizePixel, IntRule::Halved, 2},
           {2129, "Smart Snap Symbol Size :", &O::SmartSnapmarkerSizePixel, IntRule::Halved, 2}},
          {{1141, "Show multiple points for the same Object Snap type", &O::AbilitaMultiOSnap}},
          {},
          {}};
}

// The member pointer selects which grip option the last row edits, as CAD and CAM keep separate
// grip sizes. The other three sizes are the same members on both sheets.
std::vector<IntField> CursorSizes(int O::*gripSize) {
  return {{2117, "Crosshair size :", &O::LenLineeCursor, IntRule::Halved, 1},
          {2118, "Selection square size :", &O::PickBoxSizePixel, IntRule::Halved, 1},
          {2119, "Snap square size :", &O::AperturSizePixel, IntRule::Halved, 1},
          {2120, "Grips size :", gripSize, IntRule::Halved, 2}};
}

// The template id makes the page constructor add the font rows and the default text height. The
// empty last list means the page gets no Reset button.
PageTable CadViewPage() {
  return {kCadViewPage,
          "View",
          {{2112, "CAD window background :", &O::CadBGColor},
           {2113, "CAD command line background :", &O::ColoreSfondoTestoEditViewCad},
           {2114, "CAD command line text :", &O::ColoreTestoEditViewCad},
           {2115, "Construction lines and Rays :", &O::ColoreRGBLineaCostruzione}},
          {{2116, "Standard Point size :", &O::DimPunto, IntRule::Halved, 0},
           {2118, "Minimal area for Region rendering :", &O::MinAreaRegioneHatchPixels, IntRule::AtLeast, 0}},
          kViewChecks,
          {},
          {}};
}

// Extends its own copy of the common sizes with two CAD rows. The vertex limit is a count and not
// a size, so it uses AtLeast and is stored as typed, with negative entries raised to 0.
PageTable CadCursorPage() {
  std::vector<IntField> sizes = CursorSizes(&O::GripSizePixel);
  sizes.push_back({2125, "Grips type 4 size", &O::GripSizePixelT4, IntRule::Halved, 2});
  sizes.push_back({2121, "Max number of vertices in Polyline to show type 2 Grips : ",
                   &O::MaxNumLineePolilineaPerVT2PuntiMezzo, IntRule::AtLeast, 0});
  return {539,
          "Mouse Cursor and grips",
          {{2122, "Grips type 1 :", &O::CadRGBVertT1},
           {2123, "Grips type 2 :", &O::CadRGBVertT2},
           {2124, "Grips type 3 :", &O::CadRGBVertT3},
           {2126, "Grips type 4 :", &O::CadRGBVertT4},
           {2127, "Snapped Grips :", &O::CadRGBVertHover},
           {2128, "Selected Grips :", &O::CadRGBVertSnapped}},
          sizes,
          {{1141, "Show grips index", &O::MOSTRA_INDICE_VERTICI}},
          {},
          {}};
}

// Id 2129 must stay in step with OptionsPage::UpdateEnabling, which finds the milliseconds edit by
// that number and enables it only while the 'Enter' button is checked.
PageTable CadMorePage() {
  return {
      kCadMorePage,
      "More.....",
      {},
      {{2129, "Milliseconds :", &O::RitardoPopUpMenuMillisec, IntRule::AtLeast, 0}},
      {{1143, "Apply Text reversal when Mirroring", &O::MIRRTEXT},
       {1144, "Force vectorial output for printing (apply this if you get white printed pages)", &O::BANDING_DISABLED}},
      {},
      {}};
}

// Only the three colours are CAM's own; the point size, the region area and the checks use the
// same members as the CAD view page. The material block rows are added by the page itself.
PageTable CamViewPage() {
  return {kCamViewPage,
          "View",
          {{2112, "CAM window background :", &O::CamBGColor},
           {2113, "CAM command line background :", &O::ColoreSfondoTestoEditViewCam},
           {2114, "CAM command line text :", &O::ColoreTestoEditViewCam}},
          {{2116, "Standard Point size :", &O::DimPunto, IntRule::Halved, 0},
           {2118, "Minimal area for Region rendering :", &O::MinAreaRegioneHatchPixels, IntRule::AtLeast, 0}},
          kViewChecks,
          {},
          {}};
}

// The reset list covers the grip size and the five colours, leaving the crosshair, selection and
// snap sizes as they are. Its values are in stored form: grip size 3 is shown as 6, and colours
// have red in the low byte, so 0xFF0000 is blue and 0x00FFFF is yellow.
PageTable CamCursorPage() {
  return {509,
          "Mouse Cursor and grips",
          {{2201, "Vertices :", &O::Cam_RGBVertex},
           {2202, "Start points :", &O::Cam_RGBStartPoint},
           {2125, "Direction triangles :", &O::Cam_RGBDirTriangle},
           {2203, "Bridges :", &O::Cam_RGBBridge},
           {2204, "Selected Bridges :", &O::Cam_RGBSelBridge}},
          CursorSizes(&O::Cam_GripSizePixel),
          {},
          {},
          {{&O::Cam_GripSizePixel, 3},
           {&O::Cam_RGBVertex, 0xFF0000},
           {&O::Cam_RGBStartPoint, 0x00FF00},
           {&O::Cam_RGBDirTriangle, 0x00FF00},
           {&O::Cam_RGBBridge, 0x00FFFF},
           {&O::Cam_RGBSelBridge, 0x0000FF}}};
}

// Each choice stores its row index in ToolpathShowRows, so the reset value 2 means "all elements"
// and 1 means "only selected elements". Every option on this page has a reset entry; a new field
// needs one too if Reset is to cover it.
PageTable CamToolpathPage() {
  return {519,
          "Toolpath",
          {{2210, "Working Toolpaths : ", &O::Cam_RGBWorkingToolpath},
           {2211, "Selected Working Toolpaths : ", &O::Cam_RGBWorkingToolpathSel},
           {2212, "Rapid moves :", &O::Cam_RGBRapidMoves},
           {2213, "Selected Rapid moves :", &O::Cam_RGBRapidMovesSel},
           {2214, "Plunges : ", &O::Cam_RGBPlunges},
           {2205, "Selected Plunges : ", &O::Cam_RGBPlungesSel}},
          {},
          {{1142, "Render Rapid moves as a dotted line", &O::CAM_DOTTED_RAPID_MOVES},
           {1143, "Show Number and Id of selected elements", &O::CAM_SHOW_ELEMENTS_NUMBER}},
          {{2206, "Show Working Toolpaths of ", &O::Cam_ShowWorkingToolpath_Type},
           {2207, "Show Rapid moves of ", &O::Cam_ShowRapidMoves_Type},
           {2208, "Show Plunges of ", &O::Cam_ShowPlunge_Type},
           {2215, "Show Start point and Vertices of ", &O::Cam_ShowPoints_Type},
           {2209, "Apply Toolpath width to", &O::Cam_ApplyThickness_Type}},
          {{&O::Cam_ShowWorkingToolpath_Type, 2},
           {&O::Cam_ShowRapidMoves_Type, 1},
           {&O::Cam_ShowPlunge_Type, 1},
           {&O::Cam_ShowPoints_Type, 1},
           {&O::Cam_ApplyThickness_Type, 1},
           {&O::CAM_DOTTED_RAPID_MOVES, 1},
           {&O::CAM_SHOW_ELEMENTS_NUMBER, 0},
           {&O::Cam_RGBWorkingToolpath, 0x008000},
           {&O::Cam_RGBWorkingToolpathSel, 0x0000FF},
           {&O::Cam_RGBRapidMoves, 0xFFFF00},
           {&O::Cam_RGBRapidMovesSel, 0xFF0000},
           {&O::Cam_RGBPlunges, 0xA4FFA4},
           {&O::Cam_RGBPlungesSel, 0x0080FF}}};
}

PageTable CamImportPage() {
  return {
      512,
      "Import",
      {},
      {},
      {{1141, "Render contours of converted Regions using Arcs (according to the Tolerance value)",
        &O::CAM_APPROSSIMA_IN_ARCHI_REGIONI},
       {1142, "Render Polylines using Arcs (according to the Tolerance value)", &O::CAM_APPROSSIMA_IN_ARCHI_POLILINEE},
       {1143, "Convert closed Polylines, Circles and closed chains into Regions",
        &O::Cam_ConvertiPolilineeChiuseInRegioniInImportazione}},
      {},
      {}};
}

// Ids 1142 and 2126 form a pair that UpdateEnabling looks up by number: the seconds edit is
// enabled only while the backup box is checked. A typed 5 seconds is stored as 10, and an undo
// level of 0 becomes 1.
PageTable CamMorePage() {
  return {
      kCamMorePage,
      "More.....",
      {},
      {{2125, "Maximum Undo level :", &O::MaxNumUndo, IntRule::AtLeast, 1},
       {2126, "Seconds :", &O::SecondsBetweenBackupsCam, IntRule::AtLeast, 10},
       {2129, "Milliseconds :", &O::RitardoPopUpMenuMillisec, IntRule::AtLeast, 0}},
      {{1141, "Use compress format (slower saving.....)", &O::ZIPPA_CAM_FILE},
       {1142, "Apply crash recovery backup every ", &O::CAM_BACKUP},
       {1144, "Force vectorial output for printing (apply this if you get white printed pages)", &O::BANDING_DISABLED}},
      {},
      {}};
}

}  // namespace

std::vector<PageTable> CadPages() { return {CadViewPage(), CadCursorPage(), SnapsPage(538), CadMorePage()}; }

std::vector<PageTable> CamPages() {
  return {CamViewPage(), CamCursorPage(), CamToolpathPage(), SnapsPage(510), CamImportPage(), CamMorePage()};
}

// Values are assigned directly, without StoredValue, so the tables must list them in stored units
// and already within their minimums. Options not named in the list keep their values.
void ResetPage(const PageTable& page, COpzioniGlobali& options) {
  for (const ResetValue& r : page.reset) options.*(r.option) = r.value;
}

// The page turns the chosen row back into a number with std::stoi, so each row must be plain
// digits.
const std::vector<std::string>& TransparencyRows() {
  static const std::vector<std::string> rows = {"0",  "5",  "10", "15", "25", "30", "35", "40", "45", "50",
                                                "55", "60", "65", "70", "75", "80", "85", "90", "95", "100"};
  return rows;
}

// Takes the first row whose text begins with the stored number. For 5 that is "5" in row 1, which
// is reached before "50". For 12 no row matches, and -1 leaves the combo without a selection.
int TransparencyRow(int stored) {
  const std::string prefix = std::to_string(stored);
  const std::vector<std::string>& rows = TransparencyRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].starts_with(prefix)) return static_cast<int>(i);
  }
  return -1;
}

// The row position is what gets stored in the options, so reordering or inserting rows would
// change the meaning of saved values and of the toolpath page's reset values.
const std::vector<std::string>& ToolpathShowRows() {
  static const std::vector<std::string> rows = {"none", "only selected elements", "all elements"};
  return rows;
}

// The four string ids must be consecutive, starting at the normal style. The row index, 0 to 3, is
// the font style value that Store writes.
std::vector<std::string> FontStyleRows() {
  std::vector<std::string> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(platform::LoadString(platform::kStrFontStyleNormal + i));
  return rows;
}

}  // namespace optionsheets
