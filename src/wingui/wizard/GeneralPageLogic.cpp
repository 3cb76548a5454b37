// The general-settings page's decisions over the project (see GeneralPageLogic.h).
#include "wingui/wizard/GeneralPageLogic.h"

#include <algorithm>

#include "app/controls/EditLogic.h"
#include "wing/project/ProjectSettings.h"
#include "wing/project/Progetto.h"

namespace wingui {

namespace {

// The text a length edit shows for a value in millimetres (the unit's short form).
std::string TestoLunghezza(double millimetres, const CUnitaMisura* units) {
  EditLogic edit(EditKind::LengthPos, units);
  edit.SetLength(millimetres);
  return edit.Text();
}

}  // namespace

LogicaPaginaGen::LogicaPaginaGen(CProgetto& project, const CUnitaMisura* units) : project_(project), units_(units) {}

bool LogicaPaginaGen::NumeriModificabili() const { return project_.NuovoSenzaNome != 0 && project_.Direzione >= 0; }

int LogicaPaginaGen::ModificataAllAttivazione() const {
  return project_.NuovoSenzaNome != 0 && project_.Direzione == 0 ? 1 : 0;
}

CampiPaginaGen LogicaPaginaGen::Mostra() {
  CampiPaginaGen f;
  f.nome = project_.Nome;
  f.descrizione = project_.Descrizione;
  f.lunghezza = TestoLunghezza(project_.LunghezzaMM, units_);
  f.distanza = TestoLunghezza(project_.DistanzaFraSemialiMM, units_);
  f.corda = TestoLunghezza(project_.CordaRootMM, units_);
  f.pannelli = std::to_string(project_.NumPannelli);
  f.wingTip = TestoLunghezza(project_.LunghezzaWingTipMM, units_);
  f.applicaWingTip = project_.HaWingTip;
  shown_ = f;
  return f;
}

double LogicaPaginaGen::Lunghezza(const std::string& typed, const std::string& shown, double current) const {
  if (typed == shown) return current;
  EditLogic edit(EditKind::LengthPos, units_);
  edit.SetText(typed);
  return edit.GetLength();
}

void LogicaPaginaGen::Leggi(const CampiPaginaGen& f) {
  project_.Nome = f.nome;
  project_.Descrizione = f.descrizione;
  project_.HaWingTip = f.applicaWingTip != 0 ? 1 : 0;
  project_.LunghezzaMM = Lunghezza(f.lunghezza, shown_.lunghezza, project_.LunghezzaMM);
  project_.DistanzaFraSemialiMM = Lunghezza(f.distanza, shown_.distanza, project_.DistanzaFraSemialiMM);
  project_.CordaRootMM = Lunghezza(f.corda, shown_.corda, project_.CordaRootMM);
  project_.NumPannelli = NumeroPannelli(f.pannelli);
  project_.LunghezzaWingTipMM = Lunghezza(f.wingTip, shown_.wingTip, project_.LunghezzaWingTipMM);
}

int LogicaPaginaGen::NumeroPannelli(const std::string& text) {
  EditLogic edit(EditKind::Integer);
  edit.SetText(text);
  // The file reader refuses a project of more panels than this, so the wizard never makes one.
  return std::clamp(edit.GetInt(), 1, wing::kMaxPanelsInFile);
}

}  // namespace wingui
