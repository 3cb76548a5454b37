// CWizardMoldSheet, "Creating Molds Wizard": the four pages that turn a loaded wing project into
// the two halves of a mold (cutting plane and mold type, shape and dimensions, reference holes,
// preview and STL export), with Back, Next, Finish and a confirmed Cancel.
#pragma once
#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "wingui/mold/MoldWizardPage.h"
#include "wingui/mold/MoldWizardState.h"

class QPushButton;
class QStackedWidget;

namespace wingui {

class CWizardMoldSheet : public QDialog {
 public:
  // The project is not owned; the caller keeps it alive while the wizard runs.
  explicit CWizardMoldSheet(CProgetto* project, QWidget* parent = nullptr);
  ~CWizardMoldSheet() override;

  // Appends the next page; the sheet owns it. The first page added is shown first.
  void AddPage(CMoldWizardPage* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  CMoldWizardPage* Page(int index) const;
  int PaginaAttiva() const { return active_; }
  // The page of that type, or null.
  template <class Page>
  Page* FindPage() const {
    for (CMoldWizardPage* p : pages_)
      if (auto* page = dynamic_cast<Page*>(p)) return page;
    return nullptr;
  }

  MoldWizardStatus& Status() { return state_; }
  CProgetto& Progetto() { return *state_.project; }

  // Places the sheet over the screen and shows the first page, once: before the sheet's window
  // exists, so that the first page's render window is made with it (a GL view added to a shown
  // window makes the toolkit re-create that window, which then loses its modal state). Showing
  // the sheet calls it too.
  void Start();

  // The pages' wizard buttons (kWizard* or-ed); Cancel is always there.
  void SetWizardButtons(int buttons);
  // Back, Next and Finish as the buttons run them (tests call them too).
  void Back();
  void Next();
  void Fine();
  // 64767, "Are you sure you want to exit this Wizard?", Yes/No with No the default: true on Yes.
  bool ConfirmExit();

  // Pages that hold what derives from the mold halves (holes, the export scene) listen here; the
  // steps that discard the halves call every listener through MoldWarning().
  void ListenDeletedMolds(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  std::function<void()> MoldWarning() {
    return [this] {
      for (const auto& listener : listeners_) listener();
    };
  }

  QPushButton* BackButton() const { return back_; }
  QPushButton* NextButton() const { return next_; }
  QPushButton* EndButton() const { return finish_; }
  QPushButton* CancelButton() const { return cancel_; }

 public:
  void reject() override;  // Cancel and the close box: only after ConfirmExit

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPage(int index);

  MoldWizardStatus state_;
  std::vector<CMoldWizardPage*> pages_;
  QStackedWidget* stack_ = nullptr;
  QPushButton *back_ = nullptr, *next_ = nullptr, *finish_ = nullptr, *cancel_ = nullptr;
  int active_ = -1;
  std::vector<std::function<void()>> listeners_;
};

// The Create Plug or Molds dialog's "Mold wizard": the sheet with its four pages over the project,
// its first page built, run modally over parent (the launcher, which it stays above).
void OpenMoldWizard(CProgetto* project, QWidget* parent);

}  // namespace wingui
