// What the project wizard's sheet does on each user action, without any window: page changes
// through the project with the refusal shown to the user, the status colour and wizard buttons of
// the page reached, Expert mode, the save button and the exit question.
#pragma once
#include "wing/project/Progetto.h"

namespace wingui {

class WizardLogic {
 public:
  explicit WizardLogic(CProgetto& project);

  CProgetto& Progetto() { return project_; }
  int PaginaAttiva() const { return project_.PaginaAttiva; }

  // Moves to target (a step button): forward validates every page on the way and stops on the
  // first that fails, showing its message; back validates nothing. Returns the page now active.
  int Go(int target);
  int Next();
  int Back();

  // The status colour index and the kBottone* bits of the active page.
  int StatusColour() const { return project_.Passo; }
  int ActiveButtons() const;

  // A page's data-changed flag; setting it also marks the project modified (clearing does not).
  void SetPageModified(int page, int flag);

  // The Expert mode check box: the project's flag, remembered for new projects in the per-user
  // settings file ("Navigazione"/"ExpertMode").
  void SetExpertMode(int on);

  // The "Save actual settings" button and the Finish button: 1 when the project was saved.
  int SalvaDatiAttuali();

  // Cancel or the close box: 1 when the wizard may close.
  int ConfermaUscita();

 private:
  void Activated();
  void ShowRefusal();

  CProgetto& project_;
};

}  // namespace wingui
