// The program-wide options of the drawing, CAD and CAM work (COpzioniGlobali), kept in the
// "Options" section of the per-user settings file, and the snap switches each CAD and CAM view
// reads from the same section (CSnapAttivi). Colours are 0x00BBGGRR, angles radians, lengths mm.
#pragma once
#include <cstdint>
#include <string>

#include "drawing/values/PointList.h"

class CSettingsIni;

inline constexpr const char* kOptionsSection = "Options";
// The old count key holds this mark once its count has moved to the new key.
inline constexpr const char* kOldPolarCountKey = "Num_PolarSnapAltriAngoli";
inline constexpr const char* kPolarCountKey = "Num_PolarSnapAltriAngoli2";
inline constexpr const char* kPolarAngleKeyPrefix = "PolarSnapAltriAngoli#";
inline constexpr int kPolarCountMovedMark = 2147483647;
// A count read from the file is clamped to 0 .. this many angles (a full turn in degrees is more
// extra snap directions than anyone draws with; a damaged count must not read a million keys).
inline constexpr int kMaxPolarSnapExtraAngles = 360;

// The fields are named after their keys (the key is the field's identity) and initialised with
// the defaults a missing key gives. Load and Save walk them in one fixed order.
class COpzioniGlobali {
 public:
  COpzioniGlobali() = default;
  virtual ~COpzioniGlobali() = default;

  // Reads every key in order with the fixed defaults (not the current values). The extra angles'
  // count moves from the old key to the new one: an old count is marked as moved in the file.
  void Load(CSettingsIni& ini);
  // Writes every key in order: integers "%i", reals "%.8lf", the typeface name as text; the
  // extra angles under the new count key (the old key is not touched).
  void Save(CSettingsIni& ini) const;
  // The same on the per-user settings file; Save and a Load that marked the old count write it.
  bool Load();
  bool Save() const;

  // Grid and polar snap.
  double GridSizeX = 10.0;
  double GridSizeY = 10.0;
  double GridOffsetX = 0.0;
  double GridOffsetY = 0.0;
  double GridAngle = 0.0;
  double PolarSnapOffset = 0.0;
  double PolarSnapStep = 0.7853981633974483;     // pi/4
  double PolarSnapMagnet = 0.20943951023931953;  // 12 degrees
  int PolarSnapRelative = 0;
  int PolarSnapUsaAltriAngoli = 0;
  // The extra polar-snap angles (radians), one per point in x (y 0.0, flag 1).
  CPointList PolarSnapAltriAngoli;
  double RadialSnapSpace = 10.0;
  // Pixel sizes and cursor.
  int PickBoxSizePixel = 4;
  int GripSizePixel = 4;
  int GripSizePixelT4 = 4;
  int AperturSizePixel = 10;
  int AutosnapmarkerSizePixel = 10;
  int MagnifyFactor = 1;
  int LenLineeCursor = 2000;
  int SnapmarkerSizePixel = 6;
  int SmartSnapmarkerSizePixel = 6;
  double CosCursor = 1.0;
  double SinCursor = 0.0;
  // Object snap behaviour.
  int SecondiDiVitaOSnapElements = 2;
  int SecondiDiVitaOSnapElementsFar = 4;
  int AbilitaMultiOSnap = 1;
  int AbilitaCurvaLampeggianteSottoSelezione = 1;
  int DimPunto = 3;
  int PercAumentoIngombroPerIntersezioniEstese = 100;
  int MaxNumLineePolilineaPerVT2PuntiMezzo = 100;
  int VisualizzaLineediRiferimento = 1;
  int VisualizzaTooltipSuCursore = 1;
  // Drawing.
  double TollUnits = 0.02;
  int MinAreaRegioneHatchPixels = 4;
  double AltezzaTestoDefault = 10.0;
  int MIRRTEXT = 0;
  int MaxNumUndo = 50;
  double IncrementoPercZonaStampaTutto = 0.002;
  // CAD document.
  int CAD_BACKUP = 0;
  int SecondsBetweenBackupsCad = 120;
  int RitardoPopUpMenuMillisec = 200;
  int APPLICA_RIGHTCLICK_ENTER = 0;
  int ZIPPA_CAD_FILE = 0;
  int CadBGColor = 16777215;  // white
  int ColoreRGBLineaCostruzione = 16711680;
  int ColoreTestoEditViewCad = 16776960;
  int ColoreSfondoTestoEditViewCad = 0;
  std::string NomeFontEditView = "Courier";
  int StileTestoEditView = 0;
  int AltezzaTestoEditView = 16;
  // CAD vertex and marker colours.
  int CadRGBVertT1 = 16711680;
  int CadRGBVertT2 = 65280;
  int CadRGBVertT3 = 16711680;
  int CadRGBVertT4 = 255;
  int CadRGBVertHover = 65535;
  int CadRGBVertSnapped = 255;
  int MOSTRA_INDICE_VERTICI = 0;
  int CadRGBOSnaps = 8372223;
  int CadRGBOrthoMarker = 16711680;
  int CadRGBSmartMarker = 16776960;
  int CAD_APPROSSIMA_IN_ARCHI_REGIONI = 1;
  int BANDING_DISABLED = 0;
  // CAM document.
  int ZIPPA_CAM_FILE = 0;
  int CAM_BACKUP = 1;
  int SecondsBetweenBackupsCam = 120;
  int CamBGColor = 16777215;
  int iCamMaterialBlockColor = 2;
  int CamMaterialBlockTransparency = 90;
  int ColoreTestoEditViewCam = 16776960;
  int ColoreSfondoTestoEditViewCam = 0;
  int Cam_AggiungiCentroACerchiInImportazione = 0;
  // On by default: profiling and bridges take regions only, so a drawing's outlines must become
  // regions to be machined at all.
  int Cam_ConvertiPolilineeChiuseInRegioniInImportazione = 1;
  int CAM_APPROSSIMA_IN_ARCHI_REGIONI = 1;
  int CAM_APPROSSIMA_IN_ARCHI_POLILINEE = 1;
  int Cam_GripSizePixel = 3;
  // CAM colours and display.
  int Cam_RGBVertex = 16711680;
  int Cam_RGBStartPoint = 65280;
  int Cam_RGBDirTriangle = 65280;
  int Cam_RGBBridge = 65535;
  int Cam_RGBSelBridge = 255;
  int Cam_ShowWorkingToolpath_Type = 2;
  int Cam_ShowRapidMoves_Type = 1;
  int Cam_ShowPlunge_Type = 1;
  int Cam_ShowPoints_Type = 1;
  int Cam_ApplyThickness_Type = 1;
  int CAM_DOTTED_RAPID_MOVES = 1;
  int CAM_SHOW_ELEMENTS_NUMBER = 0;
  int Cam_RGBWorkingToolpath = 32768;
  int Cam_RGBWorkingToolpathSel = 255;
  int Cam_RGBRapidMoves = 16776960;
  int Cam_RGBRapidMovesSel = 16711680;
  int Cam_RGBPlunges = 10813348;
  int Cam_RGBPlungesSel = 33023;
  // CAM tolerances.
  double TollCamMM = 0.05;
  double TollCamInches = 0.002;
};

// The program's options: built with the defaults, loaded at start-up, saved at exit.
extern COpzioniGlobali g_GlobalOptions;

namespace app {
// The CAM "Import" page's flags into the drawing model's conversion of pasted drawings; run
// whenever the options are loaded, applied or put back.
void ApplyMachiningImportOptions(const COpzioniGlobali& options);
}  // namespace app

// The snap switches of one CAD or CAM view, in this order.
class CSnapAttivi {
 public:
  CSnapAttivi() = default;
  // Reads the six "Abilita..." keys of "Options" (never written by the program); the mode mask
  // and the view's own switch become 0.
  void Load(CSettingsIni& ini);

  std::int32_t ObjectSnap = 1;
  std::int32_t ObjectSnapModes = 0;
  std::int32_t GridSnap = 0;
  std::int32_t PolarSnap = 0;
  std::int32_t SmartPolarSnap = 1;
  std::int32_t SmartPolarSnap45 = 0;
  std::int32_t ViewSwitch = 0;
  std::int32_t OrthoSnap = 0;
};
