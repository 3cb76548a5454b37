// The mold wizard put together: the sheet over a project with its four pages in order (cutting
// plane and mold type, shape, reference holes, preview and export).
#pragma once
#include <memory>

#include "wingui/mold/MoldWizardSheet.h"

namespace wingui {

// The sheet with pages 1 to 4, not yet shown. The project is not owned.
std::unique_ptr<CWizardMoldSheet> CreateMoldWizard(CProgetto* project, QWidget* parent);

}  // namespace wingui
