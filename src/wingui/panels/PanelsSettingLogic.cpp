// The panels setting page's decisions over the project (see PanelsSettingLogic.h): selection and
// work copies, enabling, Apply of a panel and of the global settings, the reminder, undo and redo.
#include "wingui/panels/PanelsSettingLogic.h"

#include <algorithm>

#include "drawing/values/ModelTolerances.h"
#include "platform/Message.h"
#include "platform/Progress.h"
#include "platform/StringTable.h"

namespace wingui {

namespace {
// The chord (mm) of the section an airfoil is tried on before it is taken.
constexpr double kCordaVerificaMM = 100.0;
// The caption of the progress display of the surfaces' rebuild.
constexpr const char* kTitoloSuperfici = "Surface creation...";
}  // namespace

LogicaPannelli::LogicaPannelli(CProgetto& project, std::function<void()> modificata)
    : project_(project), modificata_(std::move(modificata)) {}

void LogicaPannelli::Attiva() { undo_.Reimposta(wing::kFullPanelState, &project_.Pannelli); }

DatiPannello LogicaPannelli::Seleziona(int index) {
  selezionato_ = index;
  const CPannello* panel = PannelloSelezionato();
  if (panel == nullptr) return {};
  radice_ = panel->ProfiloInizio;
  punta_ = panel->ProfiloFine;
  return LeggiDatiPannello(*panel);
}

int LogicaPannelli::IndiceDopoRiempimento() const {
  const int count = project_.Pannelli.GetSize();
  if (count == 0) return -1;
  return std::clamp(selezionato_ < 0 ? 0 : selezionato_, 0, count - 1);
}

std::string LogicaPannelli::NomeMostrato(Estremo end) const {
  const CProfilo& airfoil = Profilo(end);
  return airfoil.name_.empty() ? platform::LoadString(platform::kStrAirfoilInterpolated) : airfoil.name_;
}

bool LogicaPannelli::VerificaProfilo(const CProfilo& airfoil) const {
  CPannello* first = project_.Pannelli.GetAt(0);
  bool ok = false;
  if (first != nullptr) {
    // The section re-panels the airfoil it is made of: a copy keeps the caller's as chosen.
    CProfilo trial = airfoil;
    CSezioneCentina section;
    section.owner = first;
    ok = section.CreaDaProfilo(trial, kCordaVerificaMM, 0.0) && section.valid && section.CreaContorni() &&
         section.CreaRegione();
  }
  if (!ok)
    platform::ShowMessage(platform::kStrAirfoilInvalidGeometry, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return ok;
}

bool LogicaPannelli::ImpostaProfilo(Estremo end, const CProfilo& airfoil) {
  if (!VerificaProfilo(airfoil)) return false;
  ProfiloModificabile(end) = airfoil;
  return true;
}

void LogicaPannelli::RendiInterpolato(Estremo end) {
  CProfilo& airfoil = ProfiloModificabile(end);
  airfoil.name_.clear();
  airfoil.note_.clear();
  airfoil.upper_.RemoveAll();
  airfoil.lower_.RemoveAll();
}

StatoControlliPannelli LogicaPannelli::Stato(const DatiPannello& values, int teType) const {
  StatoControlliPannelli s;
  const bool selected = PannelloSelezionato() != nullptr;
  s.applica = selected;
  s.modificaRadice = selected && !radice_.name_.empty();
  s.modificaPunta = selected && !punta_.name_.empty();
  s.spessoriTE = teType == 1;
  s.diedroInterpolato = selezionato_ != project_.Pannelli.LastRealIndex();
  s.angoloDiedro = values.tipoDiedro == wing::kDihedralFromAngle;
  s.elevazione = values.tipoDiedro == wing::kDihedralFromElevation;
  s.washoutRadice = values.tipoWashoutRadice == wing::kWashoutGiven;
  s.washoutPunta = values.tipoWashoutPunta == wing::kWashoutGiven;
  s.annulla = undo_.PuoAnnullare();
  s.ripeti = undo_.PuoRipristinare();
  return s;
}

void LogicaPannelli::MemorizzaModifica() {
  undo_.Memorizza(wing::kFullPanelState, &project_.Pannelli);
  if (modificata_) modificata_();
}

void LogicaPannelli::Ricalcola() {
  project_.Pannelli.CalcolaCentine();
  const std::unique_ptr<platform::IProgress> progress = platform::MakeProgress(kTitoloSuperfici);
  project_.CreaSuperfici(progress.get());
}

bool LogicaPannelli::ApplicaPannello(const DatiPannello& values) {
  if (!ApplicaAlPannello(project_.Pannelli, selezionato_, radice_, punta_, values)) return false;
  Ricalcola();
  MemorizzaModifica();
  return true;
}

EsitoPromemoria LogicaPannelli::ControllaModifiche(const DatiPannello& values) {
  const CPannello* panel = PannelloSelezionato();
  if (panel == nullptr || !DifferisceDalPannello(values, radice_, punta_, *panel, GetModelTolerance()))
    return EsitoPromemoria::NessunaModifica;
  const platform::MessageAnswer answer =
      platform::ShowMessage(platform::kStrPanelSettingsReminder, platform::MessageButtons::YesNo,
                            platform::MessageAnswer::Yes, platform::MessageIcon::Question);
  if (answer != platform::MessageAnswer::Yes) return EsitoPromemoria::Ignorata;
  ApplicaPannello(values);
  return EsitoPromemoria::Applicata;
}

void LogicaPannelli::ApplicaGlobali(const DatiGlobali& values) {
  ScriviDatiGlobali(values, project_);
  MemorizzaModifica();
  Ricalcola();
}

void LogicaPannelli::Ricostruisci() {
  CArrayPannelli& chain = project_.Pannelli;
  chain.ConcatenaPannelli(0);
  chain.AggiornaCurvePannelli();
  chain.NumeraCentine();
  Ricalcola();
}

void LogicaPannelli::Annulla() {
  undo_.Annulla(&project_.Pannelli);
  Ricostruisci();
  if (modificata_) modificata_();
}

void LogicaPannelli::Ripeti() {
  undo_.Ripristina(&project_.Pannelli);
  Ricostruisci();
  if (modificata_) modificata_();
}

void LogicaPannelli::DopoEditorDiedro(bool accepted) {
  if (accepted) MemorizzaModifica();
  Ricostruisci();
  if (accepted) DisegnaPianta();
}

void LogicaPannelli::DisegnaPianta() { project_.DisegnaPianta(selezionato_, nullptr); }

}  // namespace wingui
