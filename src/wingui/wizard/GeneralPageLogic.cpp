// The general-settings page's decisions over the project (see GeneralPageLogic.h).
#include "wingui/wizard/GeneralPageLogic.h"

#include <algorithm>

#include "app/controls/EditLogic.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectSettings.h"

namespace wingui {

namespace {

// The text a length edit shows for a value in millimetres (the unit's short form).
std::string LengthText(double millimetres, const CUnitaMisura* units) {
  // An EditLogic is used here without a window, so the text comes out as the length edit itself
  // would format it for these units.
  app::EditLogic edit(app::EditKind::LengthPos, units);
  edit.SetLength(millimetres);
  return edit.Text();
}

}  // namespace

GeneralPageLogic::GeneralPageLogic(CProgetto& project, const CUnitaMisura* units) : project_(project), units_(units) {}

bool GeneralPageLogic::EditableNumbers() const { return project_.NuovoSenzaNome != 0 && project_.Direzione >= 0; }

// Narrower than EditableNumbers: Direzione must be exactly 0 here, while any value from 0 up keeps
// the numbers editable. With Direzione 1 a new project still has editable fields, but the page no
// longer marks itself changed.
int GeneralPageLogic::ModifiedOnActivation() const {
  return project_.NuovoSenzaNome != 0 && project_.Direzione == 0 ? 1 : 0;
}

GeneralPageFields GeneralPageLogic::FieldsToShow() {
  GeneralPageFields f;
  f.nome = project_.Nome;
  f.descriptionText = project_.Descrizione;
  f.length = LengthText(project_.LunghezzaMM, units_);
  f.distanza = LengthText(project_.DistanzaFraSemialiMM, units_);
  f.chord = LengthText(project_.CordaRootMM, units_);
  f.pannelli = std::to_string(project_.NumPannelli);
  f.wingTip = LengthText(project_.LunghezzaWingTipMM, units_);
  f.applyWingTip = project_.HaWingTip;
  // This copy is what Leggi later compares the typed texts with, so the controls must be filled
  // from the same fields that are returned here.
  shown_ = f;
  return f;
}

double GeneralPageLogic::Length(const std::string& typed, const std::string& shown, double current) const {
  // The texts are compared character by character. Any difference, even one that means the same
  // length, sends the text through the parser and replaces the stored value.
  if (typed == shown) return current;
  app::EditLogic edit(app::EditKind::LengthPos, units_);
  edit.SetText(typed);
  return edit.GetLength();
}

// Expects FieldsToShow to have run first. Until then the remembered texts are empty, so a filled
// length field counts as edited and its rounded text replaces the exact value. The name,
// description, wing tip flag and panel count are taken over without that comparison.
void GeneralPageLogic::Leggi(const GeneralPageFields& f) {
  project_.Nome = f.nome;
  project_.Descrizione = f.descriptionText;
  project_.HaWingTip = f.applyWingTip != 0 ? 1 : 0;
  project_.LunghezzaMM = Length(f.length, shown_.length, project_.LunghezzaMM);
  project_.DistanzaFraSemialiMM = Length(f.distanza, shown_.distanza, project_.DistanzaFraSemialiMM);
  project_.CordaRootMM = Length(f.chord, shown_.chord, project_.CordaRootMM);
  project_.NumPannelli = PanelCount(f.pannelli);
  project_.LunghezzaWingTipMM = Length(f.wingTip, shown_.wingTip, project_.LunghezzaWingTipMM);
}

// Needs no units, since a count is a plain integer. A typed 0 or -3 gives 1, and 12 stays 12 as
// long as the file limit allows it.
int GeneralPageLogic::PanelCount(const std::string& text) {
  app::EditLogic edit(app::EditKind::Integer);
  edit.SetText(text);
  // The file reader refuses a project of more panels than this, so the wizard never makes one.
  return std::clamp(edit.GetInt(), 1, wing::kMaxPanelsInFile);
}

}  // namespace wingui
