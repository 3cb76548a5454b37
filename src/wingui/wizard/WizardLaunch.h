// Starting the project wizard: the sheet on a project with the page of every step in order, and
// the modal run the Projects dialog makes for New and Modify.
#pragma once
#include <memory>
#include <string>

#include "wingui/wizard/WizardSheet.h"

class QWidget;

namespace wingui {

// The sheet with its pages in step order (WizardPageList), on the first page; not shown yet.
std::unique_ptr<CProjectSheet> CreateWizard(std::unique_ptr<CProgetto> project, QWidget* parent);

struct WizardOutcome {
  bool finished = false;  // ended with Finish
  bool saved = false;     // the project was saved while the wizard ran (Finish, the save step
                          // button, or Yes to the exit question)
  std::string nome;       // the project's name at the end
};

// Runs the wizard modally on the project of that name: an empty name starts a new project with
// the defaults, a name loads that project. The Projects dialog refills its list when the result
// is finished or saved.
WizardOutcome OpenWizard(const std::string& projectName, QWidget* parent);

}  // namespace wingui
