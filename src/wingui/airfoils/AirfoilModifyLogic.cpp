// The airfoil modification window's decisions (see AirfoilModifyLogic.h): measuring, the limits
// of the targets, display factor and texts, the changed airfoil, its preview and its copies.
#include "wingui/airfoils/AirfoilModifyLogic.h"

#include <algorithm>
#include <cmath>

#include "app/settings/UnitaMisura.h"
#include "drawing/container/VessaCurves.h"
#include "platform/Text.h"
#include "wing/project/Progetto.h"

namespace wingui {

// The nose radius's up-down starts at 0.01 of the chord although a typed radius may go down to 0.001.
const std::array<LimitiParametro, kNumParametriProfilo> kLimitiParametri{{
    {0.005, 0.75, 0.005, 0.75, 1.0, 10.0},  // max thickness
    {0.05, 0.95, 0.05, 0.95, 1.0, 10.0},    // its position
    {0.0, 0.5, 0.0, 0.5, 0.2, 1.0},         // max camber
    {0.05, 0.95, 0.05, 0.95, 1.0, 10.0},    // its position
    {0.001, 0.25, 0.01, 0.25, 1.0, 10.0},   // nose radius
    {0.0, 0.25, 0.0, 0.25, 1.0, 10.0},      // trailing-edge thickness
}};

namespace {
constexpr double kPercento = 100.0;
constexpr int kDecimaliValori = 3;
constexpr int kDecimaliCordaMM = 2;
constexpr int kDecimaliCordaPollici = 3;
// Span fractions of the preview panel's two sections.
constexpr double kInizioPannello = 0.0;
constexpr double kFinePannello = 1.0;

ValoriProfilo Misura(const CProfilo& airfoil) {
  // Measuring re-samples the record it works on: a copy keeps the given airfoil as it came.
  CProfilo scratch = airfoil;
  ValoriProfilo v{};
  scratch.CalcolaParametriGeometrici(v[kSpessoreMax], v[kPosizioneSpessore], v[kCamberMax], v[kPosizioneCamber],
                                     v[kRaggioNaso], v[kBordoUscita]);
  if (v[kCamberMax] < LogicaModificaProfilo::kCamberNullo) {
    v[kCamberMax] = 0.0;
    v[kPosizioneCamber] = v[kPosizioneSpessore];
  }
  return v;
}

void AggiungiContorni(CVessaCurves& container, const CSezioneCentina& section, int colour) {
  for (const CCadElement* outline : {&section.upperOutline, &section.lowerOutline}) {
    container.AddCopy(*outline, nullptr, CVessaCurves::kCurrentLayer);
    container.GetAt(container.GetSize() - 1)->SetColor(static_cast<std::int16_t>(colour));
  }
}
}  // namespace

LogicaModificaProfilo::LogicaModificaProfilo(const CProfilo& given, double chordMM, const CUnitaMisura* units)
    : given_(given), modified_(given), chordMM_(chordMM), units_(units), measured_(Misura(given)),
      targets_(measured_) {
  if (!units_) {
    millimetres_ = std::make_unique<CUnitaMisura>();
    millimetres_->SetCode(kUnitMillimetres);
    units_ = millimetres_.get();
  }
}

LogicaModificaProfilo::~LogicaModificaProfilo() = default;

double LogicaModificaProfilo::Fattore() const {
  if (percent_) return kPercento;
  return units_->IsInches() ? chordMM_ / kMillimetresPerInch : chordMM_;
}

std::string LogicaModificaProfilo::TestoUnita() const { return percent_ ? "%" : units_->GetUnitAbbrev(); }

std::string LogicaModificaProfilo::TestoCorda() const {
  return units_->FormatLength(chordMM_, kDecimaliCordaMM, kDecimaliCordaPollici);
}

std::string LogicaModificaProfilo::TestoValore(double fraction) const {
  return platform::FormatFixed(std::fabs(fraction * Fattore()), kDecimaliValori);
}

void LogicaModificaProfilo::LeggiObiettivo(int parameter, double shown) {
  const LimitiParametro& l = kLimitiParametri[parameter];
  const double factor = Fattore();
  const double fraction = factor != 0.0 ? shown / factor : l.minimo;
  targets_[parameter] = std::clamp(fraction, l.minimo, l.massimo);
}

void LogicaModificaProfilo::LeggiTestoObiettivo(int parameter, const std::string& text) {
  if (text == TestoValore(targets_[parameter])) return;
  EditLogic edit(EditKind::NumberPos);
  edit.SetText(text);
  LeggiObiettivo(parameter, edit.GetNumber());
}

SpinResult LogicaModificaProfilo::Spin(int parameter, EditLogic& edit, int delta, bool shift) {
  const LimitiParametro& l = kLimitiParametri[parameter];
  const double factor = Fattore();
  const SpinResult result =
      edit.Spin(delta, l.passo, l.passoShift, l.spinMinimo * factor, l.spinMassimo * factor, shift);
  if (result.changed) LeggiObiettivo(parameter, edit.GetNumber());
  return result;
}

bool LogicaModificaProfilo::Modifica() {
  modified_ = given_;
  const ValoriProfilo& t = targets_;
  const bool done = modified_.ModificaGeometria(t[kSpessoreMax], t[kPosizioneSpessore], t[kCamberMax],
                                                t[kPosizioneCamber], t[kRaggioNaso], t[kBordoUscita]);
  // The record's stored thickness and camber describe the changed shape, not the given one.
  modified_.CalcolaSpessoreECamber();
  return done;
}

bool LogicaModificaProfilo::ComponiAnteprima(CVessaCurves& container) {
  if (!scratch_) {
    scratch_ = std::make_unique<CProgetto>();
    scratch_->CreaPannelliDefault();
  }
  CPannello* panel = scratch_->Pannelli.GetAt(0);
  container.RemoveAll();
  if (!panel) return false;
  panel->ProfiloInizio = given_;
  panel->ProfiloFine = modified_;
  const bool start = panel->SezioneInizio.CreaDaProfilo(panel->ProfiloInizio, chordMM_, kInizioPannello) &&
                     panel->SezioneInizio.CreaContorni();
  const bool end = panel->SezioneFine.CreaDaProfilo(panel->ProfiloFine, chordMM_, kFinePannello) &&
                   panel->SezioneFine.CreaContorni();
  if (start) AggiungiContorni(container, panel->SezioneInizio, kColoreDato);
  if (end) AggiungiContorni(container, panel->SezioneFine, kColoreModificato);
  return start && end;
}

std::string LogicaModificaProfilo::ConSuffissoMod(const std::string& name) {
  const std::string suffix = kSuffissoMod;
  const bool ends = name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  return ends ? name : name + suffix;
}

bool LogicaModificaProfilo::SalvaDat(const std::filesystem::path& path) {
  modified_.name_ = path.stem().string();
  return modified_.EsportaDat(path, true);
}

void LogicaModificaProfilo::ApplicaA(CProfilo& caller) {
  Modifica();
  caller = modified_;
  caller.name_ = ConSuffissoMod(caller.name_);
}

}  // namespace wingui
