// What the panels setting page decides, without a window: the selected panel and its root and tip
// airfoil work copies, which controls are enabled, Apply of a panel and of the global settings
// with the ribs and surfaces recomputed, the reminder of unapplied changes, undo and redo over
// the page's own snapshots, the rib section preview drawing and the 3-D preview. The page only
// reads its controls into PanelData / GlobalData and shows the answers.
#pragma once
#include <functional>
#include <memory>

#include "wing/panels/PanelUndo.h"
#include "wing/project/Progetto.h"
#include "wingui/panels/PanelsSettingRules.h"

class CDisegno;

namespace wingui {

// Which end of the panel an airfoil button acts on.
enum class PanelEnd { Root, Tip };

struct PanelControlStatus {
  bool apply = false;  // Apply panel settings
  bool editRoot = false, editTip = false;
  bool trailingEdgeThicknesses = false;  // both trailing-edge edits
  bool interpolatedDihedral = false;     // the "Interpolated" dihedral choice
  bool dihedralAngle = false, elevation = false;
  bool rootWashout = false, tipWashout = false;
  bool cancel = false, redo = false;
};

// The answer of the reminder: nothing to ask, asked and left, asked and applied.
enum class ReminderOutcome { NoEdit, Ignored, Applied };

// The preview list's choice: the wing plan, or a rib section of a panel.
struct PreviewChoice {
  bool planform = true;
  int panel = 0, sezione = 0;
};

class PanelLogic {
 public:
  // modified: the page's data-changed flag (the sheet's).
  PanelLogic(CProgetto& project, std::function<void()> modified);

  CProgetto& Progetto() const { return project_; }
  const CUndoPannelli& Undo() const { return undo_; }

  // The page becomes active: the undo history starts again from the current panels.
  void Attiva();
  // The selected panel (-1 none); selecting loads it: the work copies take its airfoils and the
  // answer is what its controls show.
  PanelData Seleziona(int index);
  int Selezionato() const { return selected_; }
  CPannello* SelectedPanel() const { return project_.Pannelli.GetAt(selected_); }
  // The index the list selects after a refill: the kept one clamped to the panels, -1 without.
  int IndexAfterFilling() const;

  const CProfilo& ShownAirfoil(PanelEnd end) const { return end == PanelEnd::Root ? root_ : tip_; }
  CProfilo& EditableAirfoil(PanelEnd end) { return end == PanelEnd::Root ? root_ : tip_; }
  // The text of the airfoil static: its name, or the quoted "Interpolated".
  std::string ShownName(PanelEnd end) const;
  // A chosen (or modified) airfoil becomes the work copy when a rib section can be made of it;
  // otherwise 64732 is shown and the work copy stays. Nothing reaches the panel before Apply.
  bool SetAirfoil(PanelEnd end, const CProfilo& airfoil);
  // The work copy becomes "Interpolated": no name, note or points.
  void MakeInterpolated(PanelEnd end);
  // True when a rib section of chord 100 can be made of airfoil for panel 0; else 64732 (stop).
  bool VerificaProfilo(const CProfilo& airfoil) const;

  // Enabled states for the controls as read (teType: the trailing-edge thickness type combo).
  PanelControlStatus Status(const PanelData& values, int teType) const;

  // Apply panel settings: false without a selected panel; otherwise the panel and its joints take
  // the values, ribs and surfaces are recomputed and a snapshot is stored.
  bool ApplyPanel(const PanelData& values);
  // The reminder: with a selected panel whose controls differ, asks 64614; Yes applies.
  ReminderOutcome ControllaModifiche(const PanelData& values);
  // Apply global settings: the project takes them (normalised), a snapshot, ribs and surfaces.
  void ApplyGlobal(const GlobalData& values);
  // Undo and redo of the page's snapshots, then the chain rebuilt and recomputed.
  void Annulla();
  void RedoEdit();
  // After the dihedral editor: OK stores a snapshot and redraws the plan; both recompute.
  void AfterDihedralEditor(bool accepted);

  // The plan drawn again with the selected panel highlighted.
  void DisegnaPianta();
  // The previewed rib section drawn into drawing (emptied first): a copy of the section's region,
  // turned into its place in the wing with washout, with its reference lines; or the text
  // telling why there is none. False when the choice names no section.
  bool DrawSection(CDisegno& drawing, const PreviewChoice& choice, bool washout) const;
  // The 3-D preview: 64613 without the airfoils at both ends of the wing; otherwise the wing's
  // skin is shown. True when shown.
  bool Preview3D() const;

 private:
  // Ribs and surfaces computed again; RebuildOutlines chains and rebuilds the outlines first.
  void Recompute();
  void RebuildOutlines();
  void MemorizzaModifica();

  CProgetto& project_;
  std::function<void()> modified_;
  CUndoPannelli undo_{wing::kPanelUndoDepth};
  int selected_ = -1;
  CProfilo root_, tip_;
};

}  // namespace wingui
