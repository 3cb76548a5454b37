// Starting the project wizard (see WizardLaunch.h).
#include "wingui/wizard/WizardLaunch.h"

#include "wingui/wizard/WizardPageList.h"

namespace wingui {

std::unique_ptr<CProgettoSheet> CreaWizard(std::unique_ptr<CProgetto> project, QWidget* parent) {
  auto sheet = std::make_unique<CProgettoSheet>(std::move(project), parent);
  for (int passo = 0; passo < wing::kPageCount; ++passo) sheet->AggiungiPagina(CreaPagina(passo));
  sheet->Avvia();
  return sheet;
}

EsitoWizard ApriWizard(const std::string& nomeProgetto, QWidget* parent) {
  std::unique_ptr<CProgettoSheet> sheet = CreaWizard(std::make_unique<CProgetto>(nomeProgetto, 1), parent);
  const int result = sheet->exec();
  EsitoWizard esito;
  esito.finito = result == QDialog::Accepted;
  esito.salvato = sheet->Progetto().Salvato != 0;
  esito.nome = sheet->Progetto().Nome;
  return esito;
}

}  // namespace wingui
