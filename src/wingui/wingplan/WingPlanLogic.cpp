// The wing plan page's decisions over the project's panel chain (see WingPlanLogic.h): enabling,
// the Apply rows with their refusals, wing tip, split, join, restore, undo and redo.
#include "wingui/wingplan/WingPlanLogic.h"

#include <algorithm>

#include "app/controls/EditLogic.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/project/WingOptions.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"

namespace wingui {

namespace {
// Decimals of the texts: lengths in mm / inches, areas in the list and in the information text.
constexpr int kLengthDecMM = 2;
// A thousandth of an inch is 0.0254 mm, so three decimals in inches come close to the 0.01 mm that
// two decimals show in millimetres.
constexpr int kLengthDecInch = 3;
constexpr int kDecAreaMM = 0;
constexpr int kListAreaDecInch = 1;
constexpr int kPanelAreaDecInch = 3;
// The spin steps (mm) and the bounds of the rows that hold no negative length (the signed rows'
// edits take no bounds).
constexpr double kSpinStep = 1.0;
constexpr double kSpinStepShift = 10.0;
constexpr double kMaxSpin = 1e38;

void Avviso(int id) {
  platform::ShowMessage(id, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}
}  // namespace

PlanformLogic::PlanformLogic(CProgetto& project, std::function<void()> modified)
    : project_(project), modified_(std::move(modified)) {
  // units_ points at this member until SetUnit gives another, so the code is set here, before a
  // text can be formatted.
  millimetres_.SetCode(kUnitMillimetres);
}

void PlanformLogic::Attiva() { undo_.Reimposta(wing::kFullPanelState, &project_.Pannelli); }

int PlanformLogic::IndexAfterFilling() const {
  const int count = project_.Pannelli.GetSize();
  if (count == 0) return -1;
  // With three panels a selection of -1 becomes 0, 1 stays 1 and 5 becomes 2. The empty chain has
  // returned above because std::clamp must not get an upper bound (-1) below its lower one (0).
  return std::clamp(selected_ < 0 ? 0 : selected_, 0, count - 1);
}

// Without a selected panel the tip, length and edge flags keep their false defaults, while
// applyRootChord stays true: the root chord belongs to the project and its Apply needs no panel.
PlanformControlStatus PlanformLogic::Status() const {
  PlanformControlStatus s;
  const CArrayPannelli& panels = project_.Pannelli;
  const int count = panels.GetSize();
  if (const CPannello* p = SelectedPanel()) {
    s.wingTipChecked = p->IS_WINGTIP != 0;
    // A single panel cannot be made a tip, which ApplyWingTip checks again for itself.
    s.wingTip = selected_ == count - 1 && count >= 2;
    s.applyEdges = true;
    // Keeping the span fixed needs another panel to take the difference.
    s.applyLength = !(rules_.length != wing::kLengthMoving && count < 2);
  }
  s.merge = panels.PuoUnire(selected_) != 0;
  s.cancel = undo_.PuoAnnullare();
  s.redo = undo_.PuoRipristinare();
  return s;
}

std::array<double, kNumQuote> PlanformLogic::Values() const {
  std::array<double, kNumQuote> v{};
  // Set before the panel test, so this slot (7 - 1 = 6) is right even when nothing is selected.
  v[kRootChordDimension - 1] = project_.CordaRootMM;
  const CPannello* p = SelectedPanel();
  if (!p) return v;
  v[kLengthDimension - 1] = p->LunghezzaMM;
  // Larger y lies forward, so both differences are turned to give positive numbers for a tapering
  // tip. An LE from 0 to -30 shows 30 swept back; a TE from -200 to -180 shows 20 swept forth.
  // Applica reverses exactly these two formulas, so change them together.
  v[kLeadingEdgeSweepDimension - 1] = p->yLEStartMM - p->yLEFineMM;
  v[kLeadingEdgePositionDimension - 1] = p->yLEFineMM;
  v[kTrailingEdgeSweptForthDimension - 1] = p->yTEFineMM - p->yTEStartMM;
  v[kTrailingEdgePositionDimension - 1] = p->yTEFineMM;
  v[kEndChordDimension - 1] = p->chordEndMM;
  return v;
}

std::vector<PanelRow> PlanformLogic::Rows() const { return PanelRows(project_.Pannelli, *units_); }

std::string PlanformLogic::Info() const {
  const CPannello* p = SelectedPanel();
  if (!p) return {};
  auto length = [this](double mm) { return units_->FormatLength(mm, kLengthDecMM, kLengthDecInch); };
  return platform::FormatString(
      platform::kStrWingPlanPanelInfo,
      {length(project_.CordaRootMM), length(p->chordStartMM), length(p->chordEndMM), length(p->LunghezzaMM),
       units_->FormatArea(p->Area, kDecAreaMM, kPanelAreaDecInch), length(project_.LunghezzaMM),
       units_->FormatArea(project_.Pannelli.GetAreaTotale(), kDecAreaMM, kListAreaDecInch)});
}

// Call this after the panels have changed, because the snapshot takes them as they stand.
// modified_ is tested first since calling an empty std::function throws.
void PlanformLogic::MemorizzaModifica() {
  undo_.Memorizza(wing::kFullPanelState, &project_.Pannelli);
  if (modified_) modified_();
}

void PlanformLogic::DisegnaPianta() { project_.DisegnaPianta(selected_, nullptr); }

// Answers Repaint although the value was refused: the page then refills its edits from Values(),
// which replaces the refused number with the panel's own. No snapshot is stored and the
// data-changed flag is not touched.
PlanformOutcome PlanformLogic::Rifiutato(bool withHint) {
  Avviso(platform::kStrPanelValueRefused);
  if (withHint)
    platform::ShowMessage(platform::kStrPanelSettingsHint, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
  DisegnaPianta();
  return PlanformOutcome::Repaint;
}

bool PlanformLogic::BelowMinChord(double valueMM) const {
  // The comparison is strict, so a chord equal to the minimum is accepted.
  return valueMM < wing::GetWingOptions().PannelloMinimalChordMM;
}

void PlanformLogic::ShowMinChord() const {
  const std::string minimum =
      units_->FormatLength(wing::GetWingOptions().PannelloMinimalChordMM, kLengthDecMM, kLengthDecInch);
  platform::ShowMessage(platform::FormatString(platform::kStrInnerTipChordTooSmall, {minimum}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

// A chord below the minimum ends with Nothing, and the page leaves the typed number in the edit to
// be corrected. Other refusals go through Rifiutato, which has the edits refilled. Success stores
// one snapshot and then redraws the plan.
PlanformOutcome PlanformLogic::Applica(int quantity, double v) {
  CArrayPannelli& panels = project_.Pannelli;
  const int i = selected_;
  // The selection may be -1 and p null. Only the two swept cases read p, so only they test it; the
  // others hand the index on and treat a zero result as a refusal.
  const CPannello* p = SelectedPanel();
  int ok = 0;
  switch (quantity) {
    case kLengthDimension:
      ok = panels.ImpostaLunghezza(i, v, rules_.length);
      break;
    case kLeadingEdgeSweepDimension:
      if (!p) return PlanformOutcome::Nothing;
      // The edit holds a distance, the panel wants a position: with the LE starting at 0, a sweep
      // of 30 moves its end to y = -30.
      ok = panels.SpostaFinePannello(i, p->yLEStartMM - v, rules_.leadingEdge, 1);
      break;
    case kLeadingEdgePositionDimension:
      ok = panels.SpostaFinePannello(i, v, rules_.leadingEdge, 1);
      break;
    case kTrailingEdgeSweptForthDimension:
      if (!p) return PlanformOutcome::Nothing;
      ok = panels.SpostaFinePannello2(i, p->yTEStartMM + v, rules_.trailingEdge, 1);
      break;
    case kTrailingEdgePositionDimension:
      ok = panels.SpostaFinePannello2(i, v, rules_.trailingEdge, 1);
      break;
    case kEndChordDimension:
      // Only the last panel may end in a point: an inner end needs room for a rib.
      if (i != panels.GetSize() - 1 && BelowMinChord(v)) {
        ShowMinChord();
        return PlanformOutcome::Nothing;
      }
      // Both chord cases refuse here without the settings hint, which the common exit below adds
      // for the length and the edges.
      if (!panels.ImpostaCordaFine(i, v, rules_.chord)) return Rifiutato(false);
      ok = 1;
      break;
    case kRootChordDimension:
      if (BelowMinChord(v)) {
        ShowMinChord();
        return PlanformOutcome::Nothing;
      }
      if (!project_.ImpostaCordaRoot(v)) return Rifiutato(false);
      ok = 1;
      break;
    default:
      return PlanformOutcome::Nothing;
  }
  if (!ok) return Rifiutato(true);
  MemorizzaModifica();
  DisegnaPianta();
  return PlanformOutcome::Repaint;
}

PlanformOutcome PlanformLogic::ApplyWingTip(bool checked) {
  CArrayPannelli& panels = project_.Pannelli;
  CPannello* p = SelectedPanel();
  const int count = panels.GetSize();
  // With a panel selected, this lets only the last one through. The next test blocks ticking a
  // lone panel but still allows its tick to be removed.
  if (!p || selected_ < count - 1) return PlanformOutcome::Nothing;
  if (count < 2 && checked) return PlanformOutcome::Nothing;
  // Tested before the flag is cleared, so a tip that ends in a point stays a tip and its curves
  // are untouched.
  if (!checked && BelowMinChord(p->chordEndMM)) {
    ShowMinChord();
    return PlanformOutcome::Nothing;
  }
  p->IS_WINGTIP = checked ? 1 : 0;
  if (!checked) {
    // No longer a tip, the panel takes the straight edges its end values describe; the dihedral
    // curve the user may have drawn stays.
    CCadElement dihedral(0);
    // The copy has to be taken before CreaCurveDefault, which replaces the panel's curves.
    dihedral.Copy(p->CurvaDiedro);
    p->CreaCurveDefault();
    p->CurvaDiedro.Copy(dihedral);
    p->AggiornaCurve();
  }
  MemorizzaModifica();
  DisegnaPianta();
  return PlanformOutcome::RepaintKeepFocus;
}

PlanformOutcome PlanformLogic::Split() {
  if (!project_.Pannelli.DividiPannello(selected_)) {
    Avviso(platform::kStrCommandNotApplicable);
    return PlanformOutcome::Nothing;
  }
  MemorizzaModifica();
  DisegnaPianta();
  return PlanformOutcome::RepaintKeepFocus;
}

PlanformOutcome PlanformLogic::UniteBox() {
  if (!project_.Pannelli.UnisciPannelli(selected_)) {
    Avviso(platform::kStrCommandNotApplicable);
    return PlanformOutcome::Nothing;
  }
  MemorizzaModifica();
  DisegnaPianta();
  return PlanformOutcome::RepaintKeepFocus;
}

// There is no refusal here: every call stores a snapshot, so the restore is itself a step in the
// undo history.
PlanformOutcome PlanformLogic::Ripristina() {
  project_.Pannelli.RipristinaPiantaSemplice();
  MemorizzaModifica();
  DisegnaPianta();
  return PlanformOutcome::RepaintKeepFocus;
}

// Common end of undo and redo. The chain is joined first, with 0 making the project's span follow
// the panels, then ribs and curves are brought up to date before the plan is drawn. It calls
// modified_ directly instead of MemorizzaModifica, which would record the restored state as a new
// edit.
PlanformOutcome PlanformLogic::AfterRestore() {
  CArrayPannelli& panels = project_.Pannelli;
  panels.ConcatenaPannelli(0);
  panels.NumeraCentine();
  panels.AggiornaCurvePannelli();
  DisegnaPianta();
  if (modified_) modified_();
  return PlanformOutcome::RepaintKeepFocus;
}

PlanformOutcome PlanformLogic::Annulla() {
  undo_.Annulla(&project_.Pannelli);
  return AfterRestore();
}

PlanformOutcome PlanformLogic::RedoEdit() {
  undo_.Ripristina(&project_.Pannelli);
  return AfterRestore();
}

PlanformOutcome PlanformLogic::Spin(int quantity, app::EditLogic& edit, int delta, bool shift) {
  const app::SpinResult step = edit.Spin(delta, kSpinStep, kSpinStepShift, 0.0, kMaxSpin, shift);
  PlanformOutcome result = PlanformOutcome::Nothing;
  if (step.changed) result = Applica(quantity, edit.GetLength());
  // Comes after Applica so that the reference lines measure the panel as it is now, not as it was
  // before the step.
  ImpostaQuotaAttiva(quantity);
  return result;
}

}  // namespace wingui
