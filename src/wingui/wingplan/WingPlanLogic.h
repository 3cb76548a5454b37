// What the wing plan page of the project wizard decides, without a window: the panel selected in
// the list, the values its edits show, which buttons are enabled, each Apply with its refusals and
// messages, wing tip, split, join, restore, undo and redo over the page's own snapshot stack, and
// the reference lines of the focused edit. The page only shows the result.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settings/options/UnitaMisura.h"
#include "wing/panels/PanelUndo.h"
#include "wing/project/Progetto.h"
#include "wingui/wingplan/PanelSettings.h"

namespace app {
class EditLogic;
}

namespace wingui {

// The quantity an edit measures (its edit has the focus); its reference lines show it.
inline constexpr int kNoDimension = 0;
inline constexpr int kLengthDimension = 1;
inline constexpr int kLeadingEdgeSweepDimension = 2;        // tip LE swept back: LE_root - LE_tip
inline constexpr int kLeadingEdgePositionDimension = 3;     // tip LE as y position
inline constexpr int kTrailingEdgeSweptForthDimension = 4;  // tip TE swept forth: TE_tip - TE_root
inline constexpr int kTrailingEdgePositionDimension = 5;    // tip TE as y position
inline constexpr int kEndChordDimension = 6;
inline constexpr int kRootChordDimension = 7;
inline constexpr int kNumQuote = 7;

// The enabled state of the page's controls.
struct PlanformControlStatus {
  bool wingTip = false;  // the "Is Wing Tip" box and its Apply
  bool wingTipChecked = false;
  bool applyLength = false;
  bool applyEdges = false;  // the edge and tip chord Applies, and Split
  bool merge = false;
  bool cancel = false;
  bool redo = false;
  bool applyRootChord = true;
};

// One segment of a reference line, planform millimetres (before the picture shift).
struct ReferenceSegment {
  CPunto2D da, a;
};
struct ReferenceLines {
  bool withHelp = false;
  ReferenceSegment help;  // dotted, leads to the measured line
  bool withMeasure = false;
  ReferenceSegment measured;  // marked at both ends
};
// The lines of quantity for panel index of the project (none for quantity 0 or no such panel).
ReferenceLines ComputeReferenceLines(const CProgetto& project, int index, int quantity);

// What the page does after an action: nothing, the refresh (redraw, refill, focus back to the
// row's edit), or the refresh without the focus step.
enum class PlanformOutcome { Nothing, Repaint, RepaintKeepFocus };

struct PanelRow {
  std::string nome, length, area;
};

class PlanformLogic {
 public:
  // modified: the page's data-changed flag (the sheet's; set after every change).
  PlanformLogic(CProgetto& project, std::function<void()> modified);

  PanelRules& Rules() { return rules_; }
  const CUndoPannelli& Undo() const { return undo_; }
  // The display unit of the texts (null: millimetres); not owned.
  void SetUnit(const CUnitaMisura* units) { units_ = units ? units : &millimetres_; }

  // The page becomes active: the undo history starts again from the current panels.
  void Attiva();
  void Seleziona(int index) { selected_ = index; }
  int Selezionato() const { return selected_; }
  CPannello* SelectedPanel() const { return project_.Pannelli.GetAt(selected_); }
  // The index the list selects after a refill: the kept one clamped to the panels, -1 without.
  int IndexAfterFilling() const;

  PlanformControlStatus Status() const;
  // The seven edits' values (mm), indexed by quantity - 1; only meaningful with a panel.
  std::array<double, kNumQuote> Values() const;
  std::vector<PanelRow> Rows() const;
  // The information text of the selected panel, empty without one.
  std::string Info() const;

  // The Apply of a row with the value of its edit (mm), for the selected index (-1 allowed).
  PlanformOutcome Applica(int quantity, double valueMM);
  PlanformOutcome ApplyWingTip(bool checked);
  PlanformOutcome Split();
  PlanformOutcome UniteBox();
  PlanformOutcome Ripristina();
  PlanformOutcome Annulla();
  PlanformOutcome RedoEdit();
  // One spin step of a row's edit (delta as the up-down control gives it); when the value
  // changed the row's Apply runs at once. The row's quantity then becomes the focused one.
  PlanformOutcome Spin(int quantity, app::EditLogic& edit, int delta, bool shift);

  // The focused quantity: the reference lines on "TEMP_REF_LINES" are drawn again for it.
  void ImpostaQuotaAttiva(int quantity);
  int ActiveDimension() const { return quota_; }
  // The plan drawn again with the selected panel highlighted.
  void DisegnaPianta();
  // A snapshot of the panels and the data-changed flag.
  void MemorizzaModifica();

 private:
  PlanformOutcome Rifiutato(bool withHint);
  bool BelowMinChord(double valueMM) const;
  void ShowMinChord() const;
  PlanformOutcome AfterRestore();
  void DisegnaRiferimenti();

  CProgetto& project_;
  std::function<void()> modified_;
  PanelRules rules_;
  CUndoPannelli undo_{wing::kPanelUndoDepth};
  CUnitaMisura millimetres_;
  const CUnitaMisura* units_ = &millimetres_;
  int selected_ = -1;
  int quota_ = kNoDimension;
};

}  // namespace wingui
