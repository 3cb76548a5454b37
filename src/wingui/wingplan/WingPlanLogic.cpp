// The wing plan page's decisions over the project's panel chain (see WingPlanLogic.h): enabling,
// the Apply rows with their refusals, wing tip, split, join, restore, undo and redo.
#include "wingui/wingplan/WingPlanLogic.h"

#include <algorithm>

#include "app/controls/EditLogic.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "wing/project/WingOptions.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"

namespace wingui {

namespace {
// Decimals of the texts: lengths in mm / inches, areas in the list and in the information text.
constexpr int kDecLunghezzaMM = 2;
constexpr int kDecLunghezzaInch = 3;
constexpr int kDecAreaMM = 0;
constexpr int kDecAreaListaInch = 1;
constexpr int kDecAreaPannelloInch = 3;
// The spin steps (mm) and the bounds of the rows that hold no negative length (the signed rows'
// edits take no bounds).
constexpr double kPassoSpin = 1.0;
constexpr double kPassoSpinShift = 10.0;
constexpr double kMassimoSpin = 1e38;

void Avviso(int id) {
  platform::ShowMessage(id, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}
}  // namespace

LogicaPianta::LogicaPianta(CProgetto& project, std::function<void()> modificata)
    : project_(project), modificata_(std::move(modificata)) {
  millimetri_.SetCode(kUnitMillimetres);
}

void LogicaPianta::Attiva() { undo_.Reimposta(wing::kFullPanelState, &project_.Pannelli); }

int LogicaPianta::IndiceDopoRiempimento() const {
  const int count = project_.Pannelli.GetSize();
  if (count == 0) return -1;
  return std::clamp(selezionato_ < 0 ? 0 : selezionato_, 0, count - 1);
}

StatoControlliPianta LogicaPianta::Stato() const {
  StatoControlliPianta s;
  const CArrayPannelli& panels = project_.Pannelli;
  const int count = panels.GetSize();
  if (const CPannello* p = PannelloSelezionato()) {
    s.wingTipSpuntato = p->IS_WINGTIP != 0;
    s.wingTip = selezionato_ == count - 1 && count >= 2;
    s.applicaBordi = true;
    // Keeping the span fixed needs another panel to take the difference.
    s.applicaLunghezza = !(regole_.lunghezza != wing::kLengthMoving && count < 2);
  }
  s.unisci = panels.PuoUnire(selezionato_) != 0;
  s.annulla = undo_.PuoAnnullare();
  s.ripeti = undo_.PuoRipristinare();
  return s;
}

std::array<double, kNumQuote> LogicaPianta::Valori() const {
  std::array<double, kNumQuote> v{};
  v[kQuotaCordaRoot - 1] = project_.CordaRootMM;
  const CPannello* p = PannelloSelezionato();
  if (!p) return v;
  v[kQuotaLunghezza - 1] = p->LunghezzaMM;
  v[kQuotaLEArretramento - 1] = p->yLEStartMM - p->yLEFineMM;
  v[kQuotaLEPosizione - 1] = p->yLEFineMM;
  v[kQuotaTEAvanzamento - 1] = p->yTEFineMM - p->yTEStartMM;
  v[kQuotaTEPosizione - 1] = p->yTEFineMM;
  v[kQuotaCordaFine - 1] = p->chordEndMM;
  return v;
}

std::vector<RigaPannello> LogicaPianta::Righe() const { return RighePannelli(project_.Pannelli, *units_); }

std::string LogicaPianta::Info() const {
  const CPannello* p = PannelloSelezionato();
  if (!p) return {};
  auto length = [this](double mm) { return units_->FormatLength(mm, kDecLunghezzaMM, kDecLunghezzaInch); };
  return platform::FormatString(
      platform::kStrWingPlanPanelInfo,
      {length(project_.CordaRootMM), length(p->chordStartMM), length(p->chordEndMM), length(p->LunghezzaMM),
       units_->FormatArea(p->Area, kDecAreaMM, kDecAreaPannelloInch), length(project_.LunghezzaMM),
       units_->FormatArea(project_.Pannelli.GetAreaTotale(), kDecAreaMM, kDecAreaListaInch)});
}

void LogicaPianta::MemorizzaModifica() {
  undo_.Memorizza(wing::kFullPanelState, &project_.Pannelli);
  if (modificata_) modificata_();
}

void LogicaPianta::DisegnaPianta() { project_.DisegnaPianta(selezionato_, nullptr); }

EsitoPianta LogicaPianta::Rifiutato(bool conSuggerimento) {
  Avviso(platform::kStrPanelValueRefused);
  if (conSuggerimento)
    platform::ShowMessage(platform::kStrPanelSettingsHint, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
  DisegnaPianta();
  return EsitoPianta::Aggiorna;
}

bool LogicaPianta::SottoCordaMinima(double valueMM) const { return valueMM < wing::GetWingOptions().PannelloMinimalChordMM; }

void LogicaPianta::MostraCordaMinima() const {
  const std::string minimum =
      units_->FormatLength(wing::GetWingOptions().PannelloMinimalChordMM, kDecLunghezzaMM, kDecLunghezzaInch);
  platform::ShowMessage(platform::FormatString(platform::kStrInnerTipChordTooSmall, {minimum}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

EsitoPianta LogicaPianta::Applica(int quantity, double v) {
  CArrayPannelli& panels = project_.Pannelli;
  const int i = selezionato_;
  const CPannello* p = PannelloSelezionato();
  int ok = 0;
  switch (quantity) {
    case kQuotaLunghezza:
      ok = panels.ImpostaLunghezza(i, v, regole_.lunghezza);
      break;
    case kQuotaLEArretramento:
      if (!p) return EsitoPianta::Nulla;
      ok = panels.SpostaFinePannello(i, p->yLEStartMM - v, regole_.bordoAttacco, 1);
      break;
    case kQuotaLEPosizione:
      ok = panels.SpostaFinePannello(i, v, regole_.bordoAttacco, 1);
      break;
    case kQuotaTEAvanzamento:
      if (!p) return EsitoPianta::Nulla;
      ok = panels.SpostaFinePannello2(i, p->yTEStartMM + v, regole_.bordoUscita, 1);
      break;
    case kQuotaTEPosizione:
      ok = panels.SpostaFinePannello2(i, v, regole_.bordoUscita, 1);
      break;
    case kQuotaCordaFine:
      // Only the last panel may end in a point: an inner end needs room for a rib.
      if (i != panels.GetSize() - 1 && SottoCordaMinima(v)) {
        MostraCordaMinima();
        return EsitoPianta::Nulla;
      }
      if (!panels.ImpostaCordaFine(i, v, regole_.corda)) return Rifiutato(false);
      ok = 1;
      break;
    case kQuotaCordaRoot:
      if (SottoCordaMinima(v)) {
        MostraCordaMinima();
        return EsitoPianta::Nulla;
      }
      if (!project_.ImpostaCordaRoot(v)) return Rifiutato(false);
      ok = 1;
      break;
    default:
      return EsitoPianta::Nulla;
  }
  if (!ok) return Rifiutato(true);
  MemorizzaModifica();
  DisegnaPianta();
  return EsitoPianta::Aggiorna;
}

EsitoPianta LogicaPianta::ApplicaWingTip(bool checked) {
  CArrayPannelli& panels = project_.Pannelli;
  CPannello* p = PannelloSelezionato();
  const int count = panels.GetSize();
  if (!p || selezionato_ < count - 1) return EsitoPianta::Nulla;
  if (count < 2 && checked) return EsitoPianta::Nulla;
  if (!checked && SottoCordaMinima(p->chordEndMM)) {
    MostraCordaMinima();
    return EsitoPianta::Nulla;
  }
  p->IS_WINGTIP = checked ? 1 : 0;
  MemorizzaModifica();
  DisegnaPianta();
  return EsitoPianta::AggiornaSenzaFuoco;
}

EsitoPianta LogicaPianta::Dividi() {
  if (!project_.Pannelli.DividiPannello(selezionato_)) {
    Avviso(platform::kStrCommandNotApplicable);
    return EsitoPianta::Nulla;
  }
  MemorizzaModifica();
  DisegnaPianta();
  return EsitoPianta::AggiornaSenzaFuoco;
}

EsitoPianta LogicaPianta::Unisci() {
  if (!project_.Pannelli.UnisciPannelli(selezionato_)) {
    Avviso(platform::kStrCommandNotApplicable);
    return EsitoPianta::Nulla;
  }
  MemorizzaModifica();
  DisegnaPianta();
  return EsitoPianta::AggiornaSenzaFuoco;
}

EsitoPianta LogicaPianta::Ripristina() {
  project_.Pannelli.RipristinaPiantaSemplice();
  MemorizzaModifica();
  DisegnaPianta();
  return EsitoPianta::AggiornaSenzaFuoco;
}

EsitoPianta LogicaPianta::DopoRipristino() {
  CArrayPannelli& panels = project_.Pannelli;
  panels.ConcatenaPannelli(0);
  panels.NumeraCentine();
  panels.AggiornaCurvePannelli();
  DisegnaPianta();
  if (modificata_) modificata_();
  return EsitoPianta::AggiornaSenzaFuoco;
}

EsitoPianta LogicaPianta::Annulla() {
  undo_.Annulla(&project_.Pannelli);
  return DopoRipristino();
}

EsitoPianta LogicaPianta::Ripeti() {
  undo_.Ripristina(&project_.Pannelli);
  return DopoRipristino();
}

EsitoPianta LogicaPianta::Spin(int quantity, EditLogic& edit, int delta, bool shift) {
  const SpinResult step = edit.Spin(delta, kPassoSpin, kPassoSpinShift, 0.0, kMassimoSpin, shift);
  EsitoPianta result = EsitoPianta::Nulla;
  if (step.changed) result = Applica(quantity, edit.GetLength());
  ImpostaQuotaAttiva(quantity);
  return result;
}

}  // namespace wingui
