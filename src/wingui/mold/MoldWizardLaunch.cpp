// The mold wizard's four pages on one sheet, and its modal run from the Create Plug or Molds
// dialog.
#include "wingui/mold/MoldWizardLaunch.h"

#include "wingui/mold/MoldPage1.h"
#include "wingui/mold/MoldPage2.h"
#include "wingui/mold/MoldPage3.h"
#include "wingui/mold/MoldPage4.h"

namespace wingui {

std::unique_ptr<CWizardMoldSheet> CreateMoldWizard(CProgetto* project, QWidget* parent) {
  auto sheet = std::make_unique<CWizardMoldSheet>(project, parent);
  sheet->AddPage(new CWizardMoldPage1(sheet.get()));
  sheet->AddPage(new CWizardMoldPage2(sheet.get()));
  sheet->AddPage(new CWizardMoldPage3(sheet.get()));
  sheet->AddPage(new CWizardMoldPage4(sheet.get()));
  return sheet;
}

void OpenMoldWizard(CProgetto* project, QWidget* parent) {
  if (project == nullptr) return;
  const std::unique_ptr<CWizardMoldSheet> sheet = CreateMoldWizard(project, parent);
  sheet->Start();
  sheet->exec();
}

}  // namespace wingui
