// Reading and writing the global options in their fixed key order, the move of the extra
// polar-snap count to its new key, and the view snap switches.
#include "settings/options/OpzioniGlobali.h"

#include <algorithm>
#include <variant>

#include "drawing/payloads/machining/MachiningPasses.h"
#include "platform/strings/Text.h"
#include "settings/files/SettingsIni.h"

// Moves the program's options between memory and the settings file through one table, kOptionKeys,
// which pairs a key with a pointer to the member that holds its value. Load and Save of
// COpzioniGlobali both walk that table, so an entry added there is read and written without
// further code. The overloads without an argument open the settings file themselves and pass it to
// the ones that take a CSettingsIni. Loading g_GlobalOptions also hands the import flags to the
// drawing model. CSnapAttivi reads its switches from the same section but does not use the table.
COpzioniGlobali g_GlobalOptions;

namespace {

using Field =
    std::variant<std::monostate, int COpzioniGlobali::*, double COpzioniGlobali::*, std::string COpzioniGlobali::*>;
// The alternative held by field decides which typed read or write a key gets. A member of a new
// type needs an alternative in Field and a branch in both Load and Save; without the branch its
// entry is passed over silently.
struct OptionKey {
  const char* key;  // null: the place of the extra polar-snap angles
  // Holds std::monostate in the entry with the null key, so no std::get_if branch matches it.
  Field field;
};

// Every key of "Options" in the order of the file.
const OptionKey kOptionKeys[] = {
    {"GridSizeX", &COpzioniGlobali::GridSizeX},
    {"GridSizeY", &COpzioniGlobali::GridSizeY},
    {"GridOffsetX", &COpzioniGlobali::GridOffsetX},
    {"GridOffsetY", &COpzioniGlobali::GridOffsetY},
    {"GridAngle", &COpzioniGlobali::GridAngle},
    {"PolarSnapOffset", &COpzioniGlobali::PolarSnapOffset},
    {"PolarSnapStep", &COpzioniGlobali::PolarSnapStep},
    {"PolarSnapMagnet", &COpzioniGlobali::PolarSnapMagnet},
    {"PolarSnapRelative", &COpzioniGlobali::PolarSnapRelative},
    {"PolarSnapUsaAltriAngoli", &COpzioniGlobali::PolarSnapUsaAltriAngoli},
    {nullptr, {}},  // the extra polar-snap angles go here
    {"RadialSnapSpace", &COpzioniGlobali::RadialSnapSpace},
    {"PickBoxSizePixel", &COpzioniGlobali::PickBoxSizePixel},
    {"GripSizePixel", &COpzioniGlobali::GripSizePixel},
    {"GripSizePixelT4", &COpzioniGlobali::GripSizePixelT4},
    {"AperturSizePixel", &COpzioniGlobali::AperturSizePixel},
    {"AutosnapmarkerSizePixel", &COpzioniGlobali::AutosnapmarkerSizePixel},
    {"MagnifyFactor", &COpzioniGlobali::MagnifyFactor},
    {"LenLineeCursor", &COpzioniGlobali::LenLineeCursor},
    {"SnapmarkerSizePixel", &COpzioniGlobali::SnapmarkerSizePixel},
    {"SmartSnapmarkerSizePixel", &COpzioniGlobali::SmartSnapmarkerSizePixel},
    {"CosCursor", &COpzioniGlobali::CosCursor},
    {"SinCursor", &COpzioniGlobali::SinCursor},
    {"SecondiDiVitaOSnapElements", &COpzioniGlobali::SecondiDiVitaOSnapElements},
    {"SecondiDiVitaOSnapElementsFar", &COpzioniGlobali::SecondiDiVitaOSnapElementsFar},
    {"AbilitaMultiOSnap", &COpzioniGlobali::AbilitaMultiOSnap},
    {"AbilitaCurvaLampeggianteSottoSelezione", &COpzioniGlobali::AbilitaCurvaLampeggianteSottoSelezione},
    {"DimPunto", &COpzioniGlobali::DimPunto},
    {"PercAumentoIngombroPerIntersezioniEstese", &COpzioniGlobali::PercAumentoIngombroPerIntersezioniEstese},
    {"MaxNumLineePolilineaPerVT2PuntiMezzo", &COpzioniGlobali::MaxNumLineePolilineaPerVT2PuntiMezzo},
    {"VisualizzaLineediRiferimento", &COpzioniGlobali::VisualizzaLineediRiferimento},
    {"VisualizzaTooltipSuCursore", &COpzioniGlobali::VisualizzaTooltipSuCursore},
    {"TollUnits", &COpzioniGlobali::TollUnits},
    {"MinAreaRegioneHatchPixels", &COpzioniGlobali::MinAreaRegioneHatchPixels},
    {"AltezzaTestoDefault", &COpzioniGlobali::AltezzaTestoDefault},
    {"MIRRTEXT", &COpzioniGlobali::MIRRTEXT},
    {"MaxNumUndo", &COpzioniGlobali::MaxNumUndo},
    {"IncrementoPercZonaStampaTutto", &COpzioniGlobali::IncrementoPercZonaStampaTutto},
    {"CAD_BACKUP", &COpzioniGlobali::CAD_BACKUP},
    {"SecondsBetweenBackupsCad", &COpzioniGlobali::SecondsBetweenBackupsCad},
    {"RitardoPopUpMenuMillisec", &COpzioniGlobali::RitardoPopUpMenuMillisec},
    {"APPLICA_RIGHTCLICK_ENTER", &COpzioniGlobali::APPLICA_RIGHTCLICK_ENTER},
    {"ZIPPA_CAD_FILE", &COpzioniGlobali::ZIPPA_CAD_FILE},
    {"CadBGColor", &COpzioniGlobali::CadBGColor},
    {"ColoreRGBLineaCostruzione", &COpzioniGlobali::ColoreRGBLineaCostruzione},
    {"ColoreTestoEditViewCad", &COpzioniGlobali::ColoreTestoEditViewCad},
    {"ColoreSfondoTestoEditViewCad", &COpzioniGlobali::ColoreSfondoTestoEditViewCad},
    {"NomeFontEditView", &COpzioniGlobali::NomeFontEditView},
    {"StileTestoEditView", &COpzioniGlobali::StileTestoEditView},
    {"AltezzaTestoEditView", &COpzioniGlobali::AltezzaTestoEditView},
    {"CadRGBVertT1", &COpzioniGlobali::CadRGBVertT1},
    {"CadRGBVertT2", &COpzioniGlobali::CadRGBVertT2},
    {"CadRGBVertT3", &COpzioniGlobali::CadRGBVertT3},
    {"CadRGBVertT4", &COpzioniGlobali::CadRGBVertT4},
    {"CadRGBVertHover", &COpzioniGlobali::CadRGBVertHover},
    {"CadRGBVertSnapped", &COpzioniGlobali::CadRGBVertSnapped},
    {"MOSTRA_INDICE_VERTICI", &COpzioniGlobali::MOSTRA_INDICE_VERTICI},
    {"CadRGBOSnaps", &COpzioniGlobali::CadRGBOSnaps},
    {"CadRGBOrthoMarker", &COpzioniGlobali::CadRGBOrthoMarker},
    {"CadRGBSmartMarker", &COpzioniGlobali::CadRGBSmartMarker},
    {"CAD_APPROSSIMA_IN_ARCHI_REGIONI", &COpzioniGlobali::CAD_APPROSSIMA_IN_ARCHI_REGIONI},
    {"BANDING_DISABLED", &COpzioniGlobali::BANDING_DISABLED},
    {"ZIPPA_CAM_FILE", &COpzioniGlobali::ZIPPA_CAM_FILE},
    {"CAM_BACKUP", &COpzioniGlobali::CAM_BACKUP},
    {"SecondsBetweenBackupsCam", &COpzioniGlobali::SecondsBetweenBackupsCam},
    {"CamBGColor", &COpzioniGlobali::CamBGColor},
    {"iCamMaterialBlockColor", &COpzioniGlobali::iCamMaterialBlockColor},
    {"CamMaterialBlockTransparency", &COpzioniGlobali::CamMaterialBlockTransparency},
    {"ColoreTestoEditViewCam", &COpzioniGlobali::ColoreTestoEditViewCam},
    {"ColoreSfondoTestoEditViewCam", &COpzioniGlobali::ColoreSfondoTestoEditViewCam},
    {"Cam_AggiungiCentroACerchiInImportazione", &COpzioniGlobali::Cam_AggiungiCentroACerchiInImportazione},
    {"Cam_ConvertiPolilineeChiuseInRegioniInImportazione",
     &COpzioniGlobali::Cam_ConvertiPolilineeChiuseInRegioniInImportazione},
    {"CAM_APPROSSIMA_IN_ARCHI_REGIONI", &COpzioniGlobali::CAM_APPROSSIMA_IN_ARCHI_REGIONI},
    {"CAM_APPROSSIMA_IN_ARCHI_POLILINEE", &COpzioniGlobali::CAM_APPROSSIMA_IN_ARCHI_POLILINEE},
    {"Cam_GripSizePixel", &COpzioniGlobali::Cam_GripSizePixel},
    {"Cam_RGBVertex", &COpzioniGlobali::Cam_RGBVertex},
    {"Cam_RGBStartPoint", &COpzioniGlobali::Cam_RGBStartPoint},
    {"Cam_RGBDirTriangle", &COpzioniGlobali::Cam_RGBDirTriangle},
    {"Cam_RGBBridge", &COpzioniGlobali::Cam_RGBBridge},
    {"Cam_RGBSelBridge", &COpzioniGlobali::Cam_RGBSelBridge},
    {"Cam_ShowWorkingToolpath_Type", &COpzioniGlobali::Cam_ShowWorkingToolpath_Type},
    {"Cam_ShowRapidMoves_Type", &COpzioniGlobali::Cam_ShowRapidMoves_Type},
    {"Cam_ShowPlunge_Type", &COpzioniGlobali::Cam_ShowPlunge_Type},
    {"Cam_ShowPoints_Type", &COpzioniGlobali::Cam_ShowPoints_Type},
    {"Cam_ApplyThickness_Type", &COpzioniGlobali::Cam_ApplyThickness_Type},
    {"CAM_DOTTED_RAPID_MOVES", &COpzioniGlobali::CAM_DOTTED_RAPID_MOVES},
    {"CAM_SHOW_ELEMENTS_NUMBER", &COpzioniGlobali::CAM_SHOW_ELEMENTS_NUMBER},
    {"Cam_RGBWorkingToolpath", &COpzioniGlobali::Cam_RGBWorkingToolpath},
    {"Cam_RGBWorkingToolpathSel", &COpzioniGlobali::Cam_RGBWorkingToolpathSel},
    {"Cam_RGBRapidMoves", &COpzioniGlobali::Cam_RGBRapidMoves},
    {"Cam_RGBRapidMovesSel", &COpzioniGlobali::Cam_RGBRapidMovesSel},
    {"Cam_RGBPlunges", &COpzioniGlobali::Cam_RGBPlunges},
    {"Cam_RGBPlungesSel", &COpzioniGlobali::Cam_RGBPlungesSel},
    {"TollCamMM", &COpzioniGlobali::TollCamMM},
    {"TollCamInches", &COpzioniGlobali::TollCamInches},
};

// Angles are numbered from 0: AngleKey(2) gives "PolarSnapAltriAngoli#2". Load and Save both build
// their keys here, so the numbering cannot differ between them.
std::string AngleKey(int i) { return kPolarAngleKeyPrefix + platform::FormatInt(i); }

// The count of extra angles (clamped), moving an old count to the new key.
void ReadPolarCount(CSettingsIni& ini, int& count) {
  // A missing old key reads as a count of 0, so a new settings file takes the else branch too and
  // receives the mark.
  const int old = ini.GetInt(kOptionsSection, kOldPolarCountKey, 0);
  if (old == kPolarCountMovedMark) {
    // The new key gets its value from Save; until it has been written the count read here is 0.
    count = ini.GetInt(kOptionsSection, kPolarCountKey, 0);
  } else {
    count = old;
    // With an old count of 3, this load returns 3 and leaves 2147483647 under the old key, so the
    // next load turns to the new key. This is the one write made while loading.
    ini.WriteInt(kOptionsSection, kOldPolarCountKey, kPolarCountMovedMark);
  }
  // Done after both branches, so a count from either key is limited: 500 becomes 360 and -4
  // becomes 0. The loop in Load relies on it to end after at most 360 reads.
  count = std::clamp(count, 0, kMaxPolarSnapExtraAngles);
}

}  // namespace

void COpzioniGlobali::Load(CSettingsIni& ini) {
  // Built once from the member initialisers, which therefore are the single place where a default
  // is changed.
  static const COpzioniGlobali kDefaults;
  for (const OptionKey& k : kOptionKeys) {
    // The place of this entry in the table fixes where the angles come in the key order, between
    // PolarSnapUsaAltriAngoli and RadialSnapSpace.
    if (k.key == nullptr) {
      int count = 0;
      ReadPolarCount(ini, count);
      // Emptied first because AddXY appends; a second Load on the same object would otherwise
      // double the angles.
      PolarSnapAltriAngoli.RemoveAll();
      // An angle whose key is missing still adds a point with x 0.0, so the list ends up with
      // exactly count points.
      for (int i = 0; i < count; ++i)
        PolarSnapAltriAngoli.AddXY(ini.GetDouble(kOptionsSection, AngleKey(i), 0.0), 0.0, 1);
    } else if (auto* i = std::get_if<int COpzioniGlobali::*>(&k.field)) {
      // get_if yields a pointer to the member pointer, hence two stars: *i is the member pointer,
      // and ->* applies it to this object.
      this->** i = ini.GetInt(kOptionsSection, k.key, kDefaults.**i);
    } else if (auto* r = std::get_if<double COpzioniGlobali::*>(&k.field)) {
      this->** r = ini.GetDouble(kOptionsSection, k.key, kDefaults.**r);
    } else if (auto* s = std::get_if<std::string COpzioniGlobali::*>(&k.field)) {
      this->** s = ini.GetString(kOptionsSection, k.key, kDefaults.**s);
    }
  }
  // Compared by address, so loading another COpzioniGlobali object leaves the drawing model's
  // import flags alone.
  if (this == &g_GlobalOptions) app::ApplyMachiningImportOptions(*this);
}

// Reads only the three conversion options and turns the stored integers into flags, any nonzero
// value counting as on. With the defaults, all three being 1, every flag set here is true.
void app::ApplyMachiningImportOptions(const COpzioniGlobali& options) {
  MachiningImportOptions flags;
  flags.regionsUsingArcs = options.CAM_APPROSSIMA_IN_ARCHI_REGIONI != 0;
  flags.polylinesUsingArcs = options.CAM_APPROSSIMA_IN_ARCHI_POLILINEE != 0;
  flags.closedOutlinesToRegions = options.Cam_ConvertiPolilineeChiuseInRegioniInImportazione != 0;
  SetMachiningImportOptions(flags);
}

void COpzioniGlobali::Save(CSettingsIni& ini) const {
  for (const OptionKey& k : kOptionKeys) {
    if (k.key == nullptr) {
      // The count limits what Load reads back: after going from 5 angles to 2, keys #0 and #1 are
      // rewritten, while #2 to #4 are not touched here and are no longer read.
      ini.WriteInt(kOptionsSection, kPolarCountKey, PolarSnapAltriAngoli.GetSize());
      for (int i = 0; i < PolarSnapAltriAngoli.GetSize(); ++i)
        ini.WriteDouble(kOptionsSection, AngleKey(i), PolarSnapAltriAngoli.GetAt(i)->x);
    } else if (auto* i = std::get_if<int COpzioniGlobali::*>(&k.field)) {
      ini.WriteInt(kOptionsSection, k.key, this->**i);
    } else if (auto* r = std::get_if<double COpzioniGlobali::*>(&k.field)) {
      ini.WriteDouble(kOptionsSection, k.key, this->**r);
    } else if (auto* s = std::get_if<std::string COpzioniGlobali::*>(&k.field)) {
      ini.WriteString(kOptionsSection, k.key, this->**s);
    }
  }
}

// Compares the settings text before and after loading, so the file is written only when
// ReadPolarCount has changed it. False means that this write failed; the options have been loaded
// all the same.
bool COpzioniGlobali::Load() {
  CSettingsIni ini;
  const std::string before = ini.ToText();
  Load(ini);
  return ini.ToText() == before || ini.Flush();
}

// The other overload only fills the ini object, and Flush decides the result. A caller that stores
// several groups of settings, as ExitInstance does, uses that overload with its own CSettingsIni
// and flushes once.
bool COpzioniGlobali::Save() const {
  CSettingsIni ini;
  Save(ini);
  return ini.Flush();
}

// The fallbacks match the member initialisers, so a file without these keys gives the same
// switches as a newly built object. The keys are absent from kOptionKeys, so saving the global
// options does not write them.
void CSnapAttivi::Load(CSettingsIni& ini) {
  ObjectSnap = ini.GetInt(kOptionsSection, "AbilitaObjectSnap", 1);
  // No key is read for the mode mask, nor for ViewSwitch below; loading again clears whatever the
  // view had set in them.
  ObjectSnapModes = 0;
  GridSnap = ini.GetInt(kOptionsSection, "AbilitaGridSnap", 0);
  PolarSnap = ini.GetInt(kOptionsSection, "AbilitaPolarSnap", 0);
  SmartPolarSnap = ini.GetInt(kOptionsSection, "AbilitaSmartPolarSnap", 1);
  SmartPolarSnap45 = ini.GetInt(kOptionsSection, "AbilitaSmartPolarSnap45", 0);
  ViewSwitch = 0;
  OrthoSnap = ini.GetInt(kOptionsSection, "AbilitaSnapOrto", 0);
}
