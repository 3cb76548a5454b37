// The panels setting page's decisions over the project (see PanelsSettingLogic.h): selection and
// work copies, enabling, Apply of a panel and of the global settings, the reminder, undo and redo.
#include "wingui/panels/PanelsSettingLogic.h"

#include <algorithm>

#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

namespace wingui {

namespace {
// The chord (mm) of the section an airfoil is tried on before it is taken.
constexpr double kCheckChordMM = 100.0;
// The caption of the progress display of the surfaces' rebuild.
constexpr const char* kSurfaceTitle = "Surface creation...";
}  // namespace

// The project is held by reference and must outlive this object. The modified callback may be
// empty, since it is tested before each call.
PanelLogic::PanelLogic(CProgetto& project, std::function<void()> modified)
    : project_(project), modified_(std::move(modified)) {}

// The history restarts from the current panels, which gives the first later edit a state to go
// back to.
void PanelLogic::Attiva() { undo_.Reimposta(wing::kFullPanelState, &project_.Pannelli); }

// The index is stored before the lookup because SelectedPanel reads selected_. Without a panel
// there, the default values are returned and the work copies keep their former airfoils. Selecting
// a panel overwrites both copies, including airfoils chosen but not applied.
PanelData PanelLogic::Seleziona(int index) {
  selected_ = index;
  const CPannello* panel = SelectedPanel();
  if (panel == nullptr) return {};
  root_ = panel->ProfiloInizio;
  tip_ = panel->ProfiloFine;
  return ReadPanelData(*panel);
}

// With three panels, a kept index of 5 gives 2 and -1 gives 0. selected_ itself is left alone
// until Seleziona is called.
int PanelLogic::IndexAfterFilling() const {
  const int count = project_.Pannelli.GetSize();
  if (count == 0) return -1;
  return std::clamp(selected_ < 0 ? 0 : selected_, 0, count - 1);
}

// An empty name is the mark of an interpolated airfoil, the same test that Status makes for the
// Modify buttons.
std::string PanelLogic::ShownName(PanelEnd end) const {
  const CProfilo& airfoil = ShownAirfoil(end);
  return airfoil.name_.empty() ? platform::LoadString(platform::kStrAirfoilInterpolated) : airfoil.name_;
}

// Tries the airfoil by building a real section owned by panel 0. Without a panel ok stays false,
// so the error message is shown in that case too.
bool PanelLogic::VerificaProfilo(const CProfilo& airfoil) const {
  CPannello* first = project_.Pannelli.GetAt(0);
  bool ok = false;
  if (first != nullptr) {
    // The section re-panels the airfoil it is made of: a copy keeps the caller's as chosen.
    CProfilo trial = airfoil;
    CSezioneCentina section;
    section.owner = first;
    // The steps run in order and stop at the first failure, so outlines and region are only
    // attempted on a section that was created and is valid.
    ok = section.CreaDaProfilo(trial, kCheckChordMM, 0.0) && section.valid && section.CreaContorni() &&
         section.CreaRegione();
  }
  if (!ok)
    platform::ShowMessage(platform::kStrAirfoilInvalidGeometry, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return ok;
}

bool PanelLogic::SetAirfoil(PanelEnd end, const CProfilo& airfoil) {
  if (!VerificaProfilo(airfoil)) return false;
  EditableAirfoil(end) = airfoil;
  return true;
}

// Changes only the work copy. Clearing the name makes ShownName and Status treat the end as
// interpolated.
void PanelLogic::MakeInterpolated(PanelEnd end) {
  CProfilo& airfoil = EditableAirfoil(end);
  airfoil.name_.clear();
  airfoil.note_.clear();
  airfoil.upper_.RemoveAll();
  airfoil.lower_.RemoveAll();
}

PanelControlStatus PanelLogic::Status(const PanelData& values, int teType) const {
  PanelControlStatus s;
  const bool selected = SelectedPanel() != nullptr;
  s.apply = selected;
  s.editRoot = selected && !root_.name_.empty();
  s.editTip = selected && !tip_.name_.empty();
  // Entry 1 of the page's thickness combo is "define it for each Panel", the one choice that needs
  // the two thickness edits.
  s.trailingEdgeThicknesses = teType == 1;
  s.interpolatedDihedral = selected_ != project_.Pannelli.LastRealIndex();
  s.dihedralAngle = values.dihedralType == wing::kDihedralFromAngle;
  s.elevation = values.dihedralType == wing::kDihedralFromElevation;
  s.rootWashout = values.rootWashoutType == wing::kWashoutGiven;
  s.tipWashout = values.tipWashoutType == wing::kWashoutGiven;
  s.cancel = undo_.PuoAnnullare();
  s.redo = undo_.PuoRipristinare();
  return s;
}

// Stores the state after an edit, not before it, so callers must have changed the panels already.
void PanelLogic::MemorizzaModifica() {
  undo_.Memorizza(wing::kFullPanelState, &project_.Pannelli);
  if (modified_) modified_();
}

// Ribs are calculated before the surfaces are created. The progress object lives until the
// function returns and so covers the whole surface creation.
void PanelLogic::Recompute() {
  project_.Pannelli.CalcolaCentine();
  const std::unique_ptr<platform::IProgress> progress = platform::MakeProgress(kSurfaceTitle);
  project_.CreaSuperfici(progress.get());
}

// The snapshot is taken after the recompute and so holds the panels with their new ribs. A refused
// apply returns before anything is recomputed or stored.
bool PanelLogic::ApplyPanel(const PanelData& values) {
  if (!ApplyToPanel(project_.Pannelli, selected_, root_, tip_, values)) return false;
  Recompute();
  MemorizzaModifica();
  return true;
}

// The comparison includes the work copies, so a newly chosen airfoil counts as an unapplied change
// even when no edit was touched.
ReminderOutcome PanelLogic::ControllaModifiche(const PanelData& values) {
  const CPannello* panel = SelectedPanel();
  if (panel == nullptr || !DiffersFromPanel(values, root_, tip_, *panel, GetModelTolerance()))
    return ReminderOutcome::NoEdit;
  const platform::MessageAnswer answer =
      platform::ShowMessage(platform::kStrPanelSettingsReminder, platform::MessageButtons::YesNo,
                            platform::MessageAnswer::Yes, platform::MessageIcon::Question);
  if (answer != platform::MessageAnswer::Yes) return ReminderOutcome::Ignored;
  ApplyPanel(values);
  return ReminderOutcome::Applied;
}

void PanelLogic::ApplyGlobal(const GlobalData& values) {
  WriteGlobalData(values, project_);
  MemorizzaModifica();
  Recompute();
}

// Chains the panels, updates their curves and numbers the ribs before Recompute, which works on
// the result.
void PanelLogic::RebuildOutlines() {
  CArrayPannelli& chain = project_.Pannelli;
  chain.ConcatenaPannelli(0);
  chain.AggiornaCurvePannelli();
  chain.NumeraCentine();
  Recompute();
}

// Calls modified_ directly instead of MemorizzaModifica, because an undo must not store a new
// snapshot in the history it is stepping through. RedoEdit does the same.
void PanelLogic::Annulla() {
  undo_.Annulla(&project_.Pannelli);
  RebuildOutlines();
  if (modified_) modified_();
}

void PanelLogic::RedoEdit() {
  undo_.Ripristina(&project_.Pannelli);
  RebuildOutlines();
  if (modified_) modified_();
}

// The rebuild runs on Cancel as well. The plan is redrawn last, so that it shows the rebuilt
// outlines.
void PanelLogic::AfterDihedralEditor(bool accepted) {
  if (accepted) MemorizzaModifica();
  RebuildOutlines();
  if (accepted) DisegnaPianta();
}

void PanelLogic::DisegnaPianta() { project_.DisegnaPianta(selected_, nullptr); }

}  // namespace wingui
