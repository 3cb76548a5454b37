// The settings-file reader and writer of a wing project. Numbers go through CFileIni, which
// writes "%i" and "%.8lf" without the locale, so a file reads the same under any language setting.
#include "wing/project/ProjectSettings.h"

#include "drawing/services/FileIni.h"
#include "wing/project/Progetto.h"
#include "wing/project/SettingsValues.h"

namespace {
constexpr const char* kGen = "Gen";
constexpr const char* kPicturesSection = "Immagini";
constexpr const char* kPanelsSection = "Pannelli";
constexpr const char* kPanelsSetting = "PanelsSetting";
constexpr const char* kAngledTips = "AngledTips";
constexpr const char* kStl = "Stl";
constexpr const char* kBr = "<BR>";
// Together these defaults describe a calibrated picture: 900 - 100 = 800 pixels between the points
// and 900 - 100 = 800 mm, so a file without calibration keys gets 1 mm per pixel.
constexpr int kDefaultPixel1 = 100, kDefaultPixel2 = 900, kDefaultSizePixel = 1000;
constexpr double kDefaultMM1 = 100.0, kDefaultMM2 = 900.0;
constexpr double kDefaultYLEEndMM = 250.0;
constexpr double kDefaultMaxTriangleMM = 10.0;

// Panels are numbered from 0, so the first is "Pannello_#0". Writer and readers both build the
// name here, and the sections for ribs and profiles append their suffix to it.
std::string NomeSezione(int i) { return "Pannello_#" + std::to_string(i); }

// Each key and section written here, the ribs aside, must match the one in ReadPanel: a key that
// is spelled differently there reads as its default without any error.
void WritePanel(const CPannello& p, int i, CFileIni& ini) {
  const std::string s = NomeSezione(i);
  ini.WriteInt(s, "Id", p.Id);
  ini.WriteDouble(s, "LunghezzaMM", p.LunghezzaMM);
  ini.WriteInt(s, "IS_WINGTIP", p.IS_WINGTIP);
  ini.WriteDouble(s, "yTEFineMM", p.yTEFineMM);
  ini.WriteDouble(s, "yLEFineMM", p.yLEFineMM);
  ini.WriteInt(s + "_Centine", "Num", p.Centine.GetSize());
  for (int j = 0; j < p.Centine.GetSize(); ++j) {
    const CCentina& rib = *p.Centine[j];
    // The third rib of the first panel lands in "Pannello_#0_Centina_#2", next to the rib count in
    // "Pannello_#0_Centine".
    const std::string r = s + "_Centina_#" + std::to_string(j);
    ini.WriteInt(r, "Id", rib.Id);
    ini.WriteDouble(r, "PosizioneDefPerc", rib.PosizioneDefPerc);
    ini.WriteDouble(r, "SpessoreMM", rib.SpessoreMM);
    ini.WriteDouble(r, "AngleVertApplicato", rib.AngleVertApplicato());
  }
  p.ProfiloInizio.ScriviSuIni(ini, s + "_ProfiloInizio");
  p.ProfiloFine.ScriviSuIni(ini, s + "_ProfiloFine");
  ini.WriteDouble(s, "SpessoreInizioTE", p.SpessoreInizioTE);
  ini.WriteDouble(s, "SpessoreFineTE", p.SpessoreFineTE);
  ini.WriteInt(s, "PanelThicknessTransition", p.PanelThicknessTransition);
  ini.WriteInt(s, "DiedroTipo", p.DiedroTipo);
  ini.WriteDouble(s, "DiedroAngolo", p.DiedroAngolo);
  ini.WriteDouble(s, "DiedroElevazioneMM", p.DiedroElevazioneMM);
  ini.WriteInt(s, "WashoutTipoInizio", p.WashoutTipoInizio);
  ini.WriteInt(s, "WashoutTipoFine", p.WashoutTipoFine);
  ini.WriteDouble(s, "WashoutAngoloInizio", p.WashoutAngoloInizio);
  ini.WriteDouble(s, "WashoutAngoloFine", p.WashoutAngoloFine);
  ini.WriteInt(s, "WashoutTransition", p.WashoutTransition);
  ini.WriteDouble(s, "MaxTriangleLenghtMM", p.MaxTriangleLenghtMM);
}

// Empty when the panel was read; otherwise why it cannot be.
std::string ReadPanel(CPannello& p, int i, CFileIni& ini) {
  const std::string s = NomeSezione(i);
  // A missing Id keeps the one the panel already has from its creation.
  p.Id = ini.GetInt(s, "Id", p.Id);
  p.LunghezzaMM = ini.GetDouble(s, "LunghezzaMM", 0.0);
  // The limits are symmetric, so a negative length within them is accepted. An empty reason means
  // the value is in range; otherwise the panel is given up half read, and ReadSettings then drops
  // the whole list.
  if (std::string why = settingsvalues::RangeReason(ini, s, "LunghezzaMM", p.LunghezzaMM, -wing::kMaxPanelLengthMM,
                                                    wing::kMaxPanelLengthMM);
      !why.empty())
    return why;
  p.IS_WINGTIP = ini.GetInt(s, "IS_WINGTIP", 0);
  p.yTEFineMM = ini.GetDouble(s, "yTEFineMM", 0.0);
  p.yLEFineMM = ini.GetDouble(s, "yLEFineMM", kDefaultYLEEndMM);
  p.Centine.Carica();  // ribs are rebuilt by the recomputation, never read back
  std::string why;
  // When the first profile is refused the second is not read, so why holds the reason of the one
  // that failed first.
  if (!p.ProfiloInizio.LeggiDaIni(ini, s + "_ProfiloInizio", &why) ||
      !p.ProfiloFine.LeggiDaIni(ini, s + "_ProfiloFine", &why))
    return why;
  p.SpessoreInizioTE = ini.GetDouble(s, "SpessoreInizioTE", 0.0);
  p.SpessoreFineTE = ini.GetDouble(s, "SpessoreFineTE", 0.0);
  p.PanelThicknessTransition = ini.GetInt(s, "PanelThicknessTransition", 0);
  p.DiedroTipo = ini.GetInt(s, "DiedroTipo", wing::kDihedralFromAngle);
  // A stored "undefined" is treated like a missing key, so a panel that was read does not carry
  // that value into the recomputation.
  if (p.DiedroTipo == wing::kDihedralUndefined) p.DiedroTipo = wing::kDihedralFromAngle;
  p.DiedroAngolo = ini.GetDouble(s, "DiedroAngolo", 0.0);
  p.DiedroElevazioneMM = ini.GetDouble(s, "DiedroElevazioneMM", 0.0);
  p.WashoutTipoInizio = ini.GetInt(s, "WashoutTipoInizio", wing::kWashoutGiven);
  p.WashoutTipoFine = ini.GetInt(s, "WashoutTipoFine", wing::kWashoutGiven);
  p.WashoutAngoloInizio = ini.GetDouble(s, "WashoutAngoloInizio", 0.0);
  p.WashoutAngoloFine = ini.GetDouble(s, "WashoutAngoloFine", 0.0);
  p.WashoutTransition = ini.GetInt(s, "WashoutTransition", wing::kWashoutTransitionAngle);
  p.MaxTriangleLenghtMM = ini.GetDouble(s, "MaxTriangleLenghtMM", kDefaultMaxTriangleMM);
  return {};
}

void WriteGeneral(const CProgetto& p, CFileIni& ini) {
  ini.WriteInt(kGen, "ExpertMode", p.ExpertMode);
  // A settings value takes one line, so the line breaks of the description are turned into "<BR>"
  // marks first.
  ini.WriteString(kGen, "Descrizione", wing::DescriptionToLine(p.Descrizione));
  ini.WriteDouble(kGen, "LunghezzaMM", p.LunghezzaMM);
  ini.WriteDouble(kGen, "DistanzaFraSemialiMM", p.DistanzaFraSemialiMM);
  ini.WriteDouble(kGen, "CordaRootMM", p.CordaRootMM);
  ini.WriteInt(kPicturesSection, "Punto1ImmaginePixel.x", p.Punto1ImmaginePixel.x);
  ini.WriteInt(kPicturesSection, "Punto1ImmaginePixel.y", p.Punto1ImmaginePixel.y);
  ini.WriteInt(kPicturesSection, "Punto2ImmaginePixel.x", p.Punto2ImmaginePixel.x);
  ini.WriteInt(kPicturesSection, "Punto2ImmaginePixel.y", p.Punto2ImmaginePixel.y);
  ini.WriteDouble(kPicturesSection, "Punto1ImmagineMM.x", p.Punto1ImmagineMM.x);
  ini.WriteDouble(kPicturesSection, "Punto1ImmagineMM.y", p.Punto1ImmagineMM.y);
  ini.WriteDouble(kPicturesSection, "Punto2ImmagineMM.x", p.Punto2ImmagineMM.x);
  ini.WriteDouble(kPicturesSection, "Punto2ImmagineMM.y", p.Punto2ImmagineMM.y);
  ini.WriteInt(kPicturesSection, "SizeImmaginePixel.cx", p.SizeImmaginePixel.x);
  ini.WriteInt(kPicturesSection, "SizeImmaginePixel.cy", p.SizeImmaginePixel.y);
  ini.WriteInt(kPicturesSection, "ESISTE_IMMAGINE", p.EsisteImmagine);
}

// A file that claims a picture whose two calibration points share their x.
bool CalibrationWithoutScale(CFileIni& ini) {
  // Asks the file rather than the project, because ReadReducedSettings needs the answer without
  // filling the pixel points. The defaults must equal those of ReadGeneral: a file with only
  // "Punto1ImmaginePixel.x" at 900 has no scale, since the missing second point also counts as
  // 900. With both keys missing, 100 and 900 differ and the picture is kept.
  return ini.GetInt(kPicturesSection, "ESISTE_IMMAGINE", 0) != 0 &&
         ini.GetInt(kPicturesSection, "Punto1ImmaginePixel.x", kDefaultPixel1) ==
             ini.GetInt(kPicturesSection, "Punto2ImmaginePixel.x", kDefaultPixel2);
}

void ReadGeneral(CProgetto& p, CFileIni& ini) {
  // A file without this key leaves the project's present mode as it is, unlike the other values
  // here, which fall back to fixed defaults.
  p.ExpertMode = ini.GetInt(kGen, "ExpertMode", p.ExpertMode);
  p.Descrizione = wing::DescriptionFromLine(ini.GetString(kGen, "Descrizione", ""));
  p.LunghezzaMM = ini.GetDouble(kGen, "LunghezzaMM", 1000.0);
  p.DistanzaFraSemialiMM = ini.GetDouble(kGen, "DistanzaFraSemialiMM", 0.0);
  p.CordaRootMM = ini.GetDouble(kGen, "CordaRootMM", kDefaultYLEEndMM);
  p.Punto1ImmaginePixel = {ini.GetInt(kPicturesSection, "Punto1ImmaginePixel.x", kDefaultPixel1),
                           ini.GetInt(kPicturesSection, "Punto1ImmaginePixel.y", kDefaultPixel1)};
  p.Punto2ImmaginePixel = {ini.GetInt(kPicturesSection, "Punto2ImmaginePixel.x", kDefaultPixel2),
                           ini.GetInt(kPicturesSection, "Punto2ImmaginePixel.y", kDefaultPixel2)};
  p.Punto1ImmagineMM = {ini.GetDouble(kPicturesSection, "Punto1ImmagineMM.x", kDefaultMM1),
                        ini.GetDouble(kPicturesSection, "Punto1ImmagineMM.y", kDefaultMM1)};
  p.Punto2ImmagineMM = {ini.GetDouble(kPicturesSection, "Punto2ImmagineMM.x", kDefaultMM2),
                        ini.GetDouble(kPicturesSection, "Punto2ImmagineMM.y", kDefaultMM2)};
  p.SizeImmaginePixel = {ini.GetInt(kPicturesSection, "SizeImmaginePixel.cx", kDefaultSizePixel),
                         ini.GetInt(kPicturesSection, "SizeImmaginePixel.cy", kDefaultSizePixel)};
  p.EsisteImmagine = ini.GetInt(kPicturesSection, "ESISTE_IMMAGINE", 0);
  // Two calibration points on one vertical line give no millimetres per pixel: such a file's
  // picture is dropped here, before anything could divide by their distance.
  if (CalibrationWithoutScale(ini)) {
    // The flag must be cleared first, because AggiornaCalibrazione chooses its branch by it. With
    // 0 it puts point 1 at the origin and point 2 at (LunghezzaMM, 0), which is why the length has
    // to be read before; with the flag still set it would find no scale and leave the millimetre
    // points from the file.
    p.EsisteImmagine = 0;
    p.AggiornaCalibrazione();
  }
}

// The four angled cuts: a switch and its angle each, alternating.
struct AngledCut {
  const char* apply;
  const char* angle;
  // Pointers to members let one table drive both the writing and the reading loop, so the keys
  // cannot drift apart and a further cut needs just one more row.
  int CProgetto::*applyMember;
  double CProgetto::*angleMember;
};
constexpr AngledCut kCuts[] = {
    {"ApplyRootVert", "RootVertAngle", &CProgetto::ApplyRootVert, &CProgetto::RootVertAngle},
    {"ApplyRootHoriz", "RootHorizAngle", &CProgetto::ApplyRootHoriz, &CProgetto::RootHorizAngle},
    {"ApplyTipVert", "TipVertAngle", &CProgetto::ApplyTipVert, &CProgetto::TipVertAngle},
    {"ApplyTipHoriz", "TipHorizAngle", &CProgetto::ApplyTipHoriz, &CProgetto::TipHorizAngle},
};
struct StlOption {
  const char* key;
  int CProgetto::*member;
  // Used when the key is missing; the writer ignores it and stores the current value.
  int defaultValue;
};
constexpr StlOption kStlKeys[] = {
    {"STL_SHOW_PIANI_RASTER", &CProgetto::StlShowPianiRaster, 1},
    {"STL_SHOW_FULL_WING", &CProgetto::StlShowFullWing, 1},
    {"STL_DRAW_SPIGOLI", &CProgetto::StlDrawSpigoli, 1},
    {"STL_APPLY_SMOOTHING", &CProgetto::StlApplySmoothing, 0},
};

void WriteFinalSettings(const CProgetto& p, CFileIni& ini) {
  ini.WriteInt(kPanelsSetting, "RibsInterpolationType", p.RibsInterpolationType);
  ini.WriteInt(kPanelsSetting, "TEThicknessType", p.TEThicknessType);
  ini.WriteDouble(kPanelsSetting, "WashoutApplicationPerc", p.WashoutApplicationPerc);
  ini.WriteInt(kPanelsSetting, "NumPuntiProfilo", p.NumPuntiProfilo);
  for (const AngledCut& t : kCuts) {
    ini.WriteInt(kAngledTips, t.apply, p.*t.applyMember);
    ini.WriteDouble(kAngledTips, t.angle, p.*t.angleMember);
  }
  for (const StlOption& o : kStlKeys) ini.WriteInt(kStl, o.key, p.*o.member);
}

// Empty when read; otherwise why the file cannot be.
std::string ReadFinalSettings(CProgetto& p, CFileIni& ini) {
  // The enumerated choices and angles are taken as they stand; only the number of profile points
  // is held to a range, checked once everything else has been assigned.
  p.RibsInterpolationType = ini.GetInt(kPanelsSetting, "RibsInterpolationType", 0);
  p.TEThicknessType = ini.GetInt(kPanelsSetting, "TEThicknessType", 0);
  p.WashoutApplicationPerc = ini.GetDouble(kPanelsSetting, "WashoutApplicationPerc", 0.25);
  p.NumPuntiProfilo = ini.GetInt(kPanelsSetting, "NumPuntiProfilo", 100);
  for (const AngledCut& t : kCuts) {
    p.*t.applyMember = ini.GetInt(kAngledTips, t.apply, 0);
    p.*t.angleMember = ini.GetDouble(kAngledTips, t.angle, 0.0);
  }
  for (const StlOption& o : kStlKeys) p.*o.member = ini.GetInt(kStl, o.key, o.defaultValue);
  return settingsvalues::RangeReason(ini, kPanelsSetting, "NumPuntiProfilo", p.NumPuntiProfilo, 0,
                                     wing::kMaxSectionPoints);
}

// The panel count, or -1 when the file declares an impossible one.
int CountPanels(CFileIni& ini) {
  // A missing count means 0 panels, which is a valid project. The upper limit keeps a damaged
  // number from creating panels without end, and -1 makes a loop that runs while i < n do nothing.
  const int n = ini.GetInt(kPanelsSection, "Num", 0);
  return n < 0 || n > wing::kMaxPanelsInFile ? -1 : n;
}
}  // namespace

// "\r\n" counts as one break and a lone '\r' or '\n' as one too, so "a\r\nb\n" becomes
// "a<BR>b<BR>". Reading back gives "\r\n" for each mark, so a text with bare '\n' returns with its
// breaks normalised.
std::string wing::DescriptionToLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length test comes before the look at the next character, so a '\r' at the very end falls
    // to the single-break branch.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += kBr;
      ++i;
    } else if (text[i] == '\n' || text[i] == '\r') {
      out += kBr;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string wing::DescriptionFromLine(const std::string& line) {
  std::string out = line;
  const std::string br = kBr;
  // The search resumes 2 characters on, just past the inserted "\r\n". In "x<BR><BR>y" the first
  // mark is found at 1 and the second, after the replacement, at 3.
  for (std::size_t at = out.find(br); at != std::string::npos; at = out.find(br, at + 2))
    out.replace(at, br.size(), "\r\n");
  return out;
}

// Fills ini in memory only; SalvaProgetto saves it to disk afterwards. The count and the section
// numbers both come from the list order, which ReadSettings relies on to rebuild the panels in the
// same order.
void wing::WriteSettings(const CProgetto& project, CFileIni& ini) {
  WriteGeneral(project, ini);
  ini.WriteInt(kPanelsSection, "Num", project.Pannelli.GetSize());
  for (int i = 0; i < project.Pannelli.GetSize(); ++i) WritePanel(*project.Pannelli[i], i, ini);
  WriteFinalSettings(project, ini);
}

// Reads in stages and keeps the first reason found; an empty reason lets the next stage run. On
// refusal the panel list is left empty, but the general values already read stay in the project,
// so the caller must not go on with it as loaded.
bool wing::ReadSettings(CProgetto& project, CFileIni& ini, std::string* why) {
  ReadGeneral(project, ini);
  const int n = CountPanels(ini);
  // NuovoPannello adds to the list, so panels of an earlier load would otherwise remain in front
  // of the new ones.
  project.Pannelli.RemoveAll();
  std::string reason;
  if (n < 0) {
    // n is already -1 here, so the count is read again to report the number the file really holds,
    // such as -3.
    reason = settingsvalues::RangeReason(ini, kPanelsSection, "Num", ini.GetInt(kPanelsSection, "Num", 0), 0,
                                         kMaxPanelsInFile);
  }
  // The panel joins the list before it is read, so a refused one is in there too until the list is
  // emptied below.
  for (int i = 0; i < n && reason.empty(); ++i) reason = ReadPanel(*project.Pannelli.NuovoPannello(), i, ini);
  if (reason.empty()) reason = ReadFinalSettings(project, ini);
  // A value that is there but does not read as a number would otherwise be its default.
  if (reason.empty()) reason = settingsvalues::UnreadableReason(ini);
  if (reason.empty()) return true;
  project.Pannelli.RemoveAll();
  if (why) *why = std::move(reason);
  return false;
}

// The light load behind CaricaProgetto when CaricamentoCompleto is 0. It creates the right number
// of panels but sets only their wingtip flag and empties their ribs, so lengths, profiles and
// curves are not those of the file. No reason is passed back, just false.
bool wing::ReadReducedSettings(CProgetto& project, CFileIni& ini) {
  project.DistanzaFraSemialiMM = ini.GetDouble(kGen, "DistanzaFraSemialiMM", 0.0);
  // Without a usable picture the wing plan starts at the origin.
  project.Punto1ImmagineMM.x =
      CalibrationWithoutScale(ini) ? 0.0 : ini.GetDouble(kPicturesSection, "Punto1ImmagineMM.x", kDefaultMM1);
  const int n = CountPanels(ini);
  project.Pannelli.RemoveAll();
  // The list has been emptied already, so an impossible count does not leave panels of an earlier
  // load behind.
  if (n < 0) return false;
  for (int i = 0; i < n; ++i) {
    CPannello& p = *project.Pannelli.NuovoPannello();
    p.IS_WINGTIP = ini.GetInt(NomeSezione(i), "IS_WINGTIP", 0);
    p.Centine.Carica();
  }
  // As in ReadSettings, a value that is present but not a number refuses the file instead of
  // passing as its default.
  return settingsvalues::UnreadableReason(ini).empty();
}
