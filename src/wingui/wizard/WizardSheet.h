// The project wizard's window: the program's own frame (not a stock wizard) over the six pages,
// holding the project model and the sheet's logic. It paints the status bar across its top,
// shows the wizard buttons each page asks for and asks before leaving with unsaved data.
#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "wing/project/Progetto.h"
#include "wingui/wizard/WizardSheetLogic.h"

class QPushButton;
class QStackedWidget;

namespace wingui {

class CProgettoPageBase;

class CProjectSheet : public QDialog {
  Q_OBJECT

 public:
  // Takes the project; pages are given later in their order, or the plain base pages when none.
  explicit CProjectSheet(std::unique_ptr<CProgetto> project, QWidget* parent = nullptr);
  ~CProjectSheet() override;

  // Adds the next page (its index is its step index); the sheet owns it.
  void AddPage(CProgettoPageBase* page);
  // Fills the missing pages with plain base pages and shows the active one.
  void Start();

  CProgetto& Progetto() { return *project_; }
  WizardLogic& Logic() { return logic_; }
  CProgettoPageBase* Page(int index) const;

  // Page changes as the step, Next and Back buttons ask for them; the page reached is returned.
  int Go(int target);
  void SetExpertMode(int on);
  // The status bar's colour index (kColore*; others count as green), repainted at once.
  void ImpostaPasso(int colour);
  int SalvaDatiAttuali();

  QPushButton* BackButton() const { return back_; }
  QPushButton* NextButton() const { return next_; }
  QPushButton* EndButton() const { return finish_; }
  QPushButton* HelpButton() const { return help_; }
  // The active page's manual page (the Help button and F1).
  void ShowHelp() const;

 public slots:
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowActivePage();
  void Fine();

  std::unique_ptr<CProgetto> project_;
  WizardLogic logic_;
  std::vector<CProgettoPageBase*> pages_;
  QStackedWidget* stack_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* finish_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  bool placed_ = false;
};

}  // namespace wingui
