// What the panels setting page decides, without a window: the selected panel and its root and tip
// airfoil work copies, which controls are enabled, Apply of a panel and of the global settings
// with the ribs and surfaces recomputed, the reminder of unapplied changes, undo and redo over
// the page's own snapshots, the rib section preview drawing and the 3-D preview. The page only
// reads its controls into DatiPannello / DatiGlobali and shows the answers.
#pragma once
#include <functional>
#include <memory>

#include "wing/panels/PanelUndo.h"
#include "wing/project/Progetto.h"
#include "wingui/panels/PanelsSettingRules.h"

class CDisegno;

namespace wingui {

// Which end of the panel an airfoil button acts on.
enum class Estremo { Radice, Punta };

struct StatoControlliPannelli {
  bool applica = false;             // Apply panel settings
  bool modificaRadice = false, modificaPunta = false;
  bool spessoriTE = false;          // both trailing-edge edits
  bool diedroInterpolato = false;   // the "Interpolated" dihedral choice
  bool angoloDiedro = false, elevazione = false;
  bool washoutRadice = false, washoutPunta = false;
  bool annulla = false, ripeti = false;
};

// The answer of the reminder: nothing to ask, asked and left, asked and applied.
enum class EsitoPromemoria { NessunaModifica, Ignorata, Applicata };

// The preview list's choice: the wing plan, or a rib section of a panel.
struct SceltaAnteprima {
  bool pianta = true;
  int pannello = 0, sezione = 0;
};

class LogicaPannelli {
 public:
  // modificata: the page's data-changed flag (the sheet's).
  LogicaPannelli(CProgetto& project, std::function<void()> modificata);

  CProgetto& Progetto() const { return project_; }
  const CUndoPannelli& Undo() const { return undo_; }

  // The page becomes active: the undo history starts again from the current panels.
  void Attiva();
  // The selected panel (-1 none); selecting loads it: the work copies take its airfoils and the
  // answer is what its controls show.
  DatiPannello Seleziona(int index);
  int Selezionato() const { return selezionato_; }
  CPannello* PannelloSelezionato() const { return project_.Pannelli.GetAt(selezionato_); }
  // The index the list selects after a refill: the kept one clamped to the panels, -1 without.
  int IndiceDopoRiempimento() const;

  const CProfilo& Profilo(Estremo end) const { return end == Estremo::Radice ? radice_ : punta_; }
  CProfilo& ProfiloModificabile(Estremo end) { return end == Estremo::Radice ? radice_ : punta_; }
  // The text of the airfoil static: its name, or the quoted "Interpolated".
  std::string NomeMostrato(Estremo end) const;
  // A chosen (or modified) airfoil becomes the work copy when a rib section can be made of it;
  // otherwise 64732 is shown and the work copy stays. Nothing reaches the panel before Apply.
  bool ImpostaProfilo(Estremo end, const CProfilo& airfoil);
  // The work copy becomes "Interpolated": no name, note or points.
  void RendiInterpolato(Estremo end);
  // True when a rib section of chord 100 can be made of airfoil for panel 0; else 64732 (stop).
  bool VerificaProfilo(const CProfilo& airfoil) const;

  // Enabled states for the controls as read (teType: the trailing-edge thickness type combo).
  StatoControlliPannelli Stato(const DatiPannello& values, int teType) const;

  // Apply panel settings: false without a selected panel; otherwise the panel and its joints take
  // the values, ribs and surfaces are recomputed and a snapshot is stored.
  bool ApplicaPannello(const DatiPannello& values);
  // The reminder: with a selected panel whose controls differ, asks 64614; Yes applies.
  EsitoPromemoria ControllaModifiche(const DatiPannello& values);
  // Apply global settings: the project takes them (normalised), a snapshot, ribs and surfaces.
  void ApplicaGlobali(const DatiGlobali& values);
  // Undo and redo of the page's snapshots, then the chain rebuilt and recomputed.
  void Annulla();
  void Ripeti();
  // After the dihedral editor: OK stores a snapshot and redraws the plan; both recompute.
  void DopoEditorDiedro(bool accepted);

  // The plan drawn again with the selected panel highlighted.
  void DisegnaPianta();
  // The previewed rib section drawn into drawing (emptied first): a copy of the section's region,
  // turned into its place in the wing with washout, with its reference lines; or the text
  // telling why there is none. False when the choice names no section.
  bool DisegnaSezione(CDisegno& drawing, const SceltaAnteprima& choice, bool washout) const;
  // The 3-D preview: 64613 without the airfoils at both ends of the wing; otherwise the wing's
  // skin is shown. True when shown.
  bool Anteprima3D() const;

 private:
  // Ribs and surfaces computed again; Ricostruisci chains and rebuilds the outlines first.
  void Ricalcola();
  void Ricostruisci();
  void MemorizzaModifica();

  CProgetto& project_;
  std::function<void()> modificata_;
  CUndoPannelli undo_{wing::kPanelUndoDepth};
  int selezionato_ = -1;
  CProfilo radice_, punta_;
};

}  // namespace wingui
