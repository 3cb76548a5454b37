// Starting the project wizard (see WizardLaunch.h).
#include "wingui/wizard/WizardLaunch.h"

#include "wingui/wizard/WizardPageList.h"

namespace wingui {

std::unique_ptr<CProjectSheet> CreateWizard(std::unique_ptr<CProgetto> project, QWidget* parent) {
  auto sheet = std::make_unique<CProjectSheet>(std::move(project), parent);
  // AddPage appends, so the loop order is what makes a page's position in the sheet equal to its
  // step index.
  for (int passo = 0; passo < wing::kPageCount; ++passo) sheet->AddPage(CreatePage(passo));
  // Must follow the loop: Start fills the steps still without a page with plain base pages, then
  // activates the current one.
  sheet->Start();
  return sheet;
}

WizardOutcome OpenWizard(const std::string& projectName, QWidget* parent) {
  std::unique_ptr<CProjectSheet> sheet = CreateWizard(std::make_unique<CProgetto>(projectName, 1), parent);
  const int result = sheet->exec();
  WizardOutcome esito;
  // The sheet outlives exec, so its project can still be read here. The two flags are independent:
  // saving with the step button and then cancelling gives finished false and saved true.
  esito.finished = result == QDialog::Accepted;
  esito.saved = sheet->Progetto().Salvato != 0;
  esito.nome = sheet->Progetto().Nome;
  return esito;
}

}  // namespace wingui
