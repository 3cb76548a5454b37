// What the wing plan page of the project wizard decides, without a window: the panel selected in
// the list, the values its edits show, which buttons are enabled, each Apply with its refusals and
// messages, wing tip, split, join, restore, undo and redo over the page's own snapshot stack, and
// the reference lines of the focused edit. The page only shows the result.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/settings/UnitaMisura.h"
#include "wing/panels/PanelUndo.h"
#include "wing/project/Progetto.h"
#include "wingui/wingplan/PanelSettings.h"

class EditLogic;

namespace wingui {

// The quantity an edit measures (its edit has the focus); its reference lines show it.
inline constexpr int kQuotaNessuna = 0;
inline constexpr int kQuotaLunghezza = 1;
inline constexpr int kQuotaLEArretramento = 2;  // tip LE swept back: LE_root - LE_tip
inline constexpr int kQuotaLEPosizione = 3;     // tip LE as y position
inline constexpr int kQuotaTEAvanzamento = 4;   // tip TE swept forth: TE_tip - TE_root
inline constexpr int kQuotaTEPosizione = 5;     // tip TE as y position
inline constexpr int kQuotaCordaFine = 6;
inline constexpr int kQuotaCordaRoot = 7;
inline constexpr int kNumQuote = 7;

// The enabled state of the page's controls.
struct StatoControlliPianta {
  bool wingTip = false;         // the "Is Wing Tip" box and its Apply
  bool wingTipSpuntato = false;
  bool applicaLunghezza = false;
  bool applicaBordi = false;    // the edge and tip chord Applies, and Split
  bool unisci = false;
  bool annulla = false;
  bool ripeti = false;
  bool applicaCordaRoot = true;
};

// One segment of a reference line, planform millimetres (before the picture shift).
struct SegmentoRiferimento {
  CPunto2D da, a;
};
struct LineeRiferimento {
  bool conGuida = false;
  SegmentoRiferimento guida;      // dotted, leads to the measured line
  bool conMisura = false;
  SegmentoRiferimento misurata;   // marked at both ends
};
// The lines of quantity for panel index of the project (none for quantity 0 or no such panel).
LineeRiferimento CalcolaLineeRiferimento(const CProgetto& project, int index, int quantity);

// What the page does after an action: nothing, the refresh (redraw, refill, focus back to the
// row's edit), or the refresh without the focus step.
enum class EsitoPianta { Nulla, Aggiorna, AggiornaSenzaFuoco };

struct RigaPannello {
  std::string nome, lunghezza, area;
};

class LogicaPianta {
 public:
  // modificata: the page's data-changed flag (the sheet's; set after every change).
  LogicaPianta(CProgetto& project, std::function<void()> modificata);

  RegolePannelli& Regole() { return regole_; }
  const CUndoPannelli& Undo() const { return undo_; }
  // The display unit of the texts (null: millimetres); not owned.
  void ImpostaUnita(const CUnitaMisura* units) { units_ = units ? units : &millimetri_; }

  // The page becomes active: the undo history starts again from the current panels.
  void Attiva();
  void Seleziona(int index) { selezionato_ = index; }
  int Selezionato() const { return selezionato_; }
  CPannello* PannelloSelezionato() const { return project_.Pannelli.GetAt(selezionato_); }
  // The index the list selects after a refill: the kept one clamped to the panels, -1 without.
  int IndiceDopoRiempimento() const;

  StatoControlliPianta Stato() const;
  // The seven edits' values (mm), indexed by quantity - 1; only meaningful with a panel.
  std::array<double, kNumQuote> Valori() const;
  std::vector<RigaPannello> Righe() const;
  // The information text of the selected panel, empty without one.
  std::string Info() const;

  // The Apply of a row with the value of its edit (mm), for the selected index (-1 allowed).
  EsitoPianta Applica(int quantity, double valueMM);
  EsitoPianta ApplicaWingTip(bool checked);
  EsitoPianta Dividi();
  EsitoPianta Unisci();
  EsitoPianta Ripristina();
  EsitoPianta Annulla();
  EsitoPianta Ripeti();
  // One spin step of a row's edit (delta as the up-down control gives it); when the value
  // changed the row's Apply runs at once. The row's quantity then becomes the focused one.
  EsitoPianta Spin(int quantity, EditLogic& edit, int delta, bool shift);

  // The focused quantity: the reference lines on "TEMP_REF_LINES" are drawn again for it.
  void ImpostaQuotaAttiva(int quantity);
  int QuotaAttiva() const { return quota_; }
  // The plan drawn again with the selected panel highlighted.
  void DisegnaPianta();
  // A snapshot of the panels and the data-changed flag.
  void MemorizzaModifica();

 private:
  EsitoPianta Rifiutato(bool conSuggerimento);
  bool SottoCordaMinima(double valueMM) const;
  void MostraCordaMinima() const;
  EsitoPianta DopoRipristino();
  void DisegnaRiferimenti();

  CProgetto& project_;
  std::function<void()> modificata_;
  RegolePannelli regole_;
  CUndoPannelli undo_{wing::kPanelUndoDepth};
  CUnitaMisura millimetri_;
  const CUnitaMisura* units_ = &millimetri_;
  int selezionato_ = -1;
  int quota_ = kQuotaNessuna;
};

}  // namespace wingui
