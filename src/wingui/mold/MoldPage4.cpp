// The mold wizard's last page: the holed halves in the preview and their save buttons.
#include "wingui/mold/MoldPage4.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/errors/TraceLog.h"
#include "app/help/ContextHelp.h"
#include "app/shell/AppGlobals.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/mold/MoldPreviewScene.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/projects/PlugMoldsDialog.h"

namespace wingui {

using namespace wing;

namespace {
// Shows the drilled mold halves and saves one of them for each button pressed. The constructor
// makes a button for each entry of the MoldButtons table, and the entry's id links the rest: it
// names the widget that ButtonWithId looks up and picks the table entry in SaveMold. Both halves
// are read from the sheet's status, so the scene is built again at each activation and emptied
// when the sheet reports deleted molds.
constexpr const char* kTitle = "Mold creation Wizard: last page - mold preview and export";
}  // namespace

CWizardMoldPage4::CWizardMoldPage4(CWizardMoldSheet* sheet, QWidget* parent)
    : CWizardStlPageBase(sheet, kIdMoldPage4, kTitle, parent) {
  for (const MoldButton& b : MoldButtons()) {
    // Starts with the half-wing text; UpdateButtons sets the fitting one when the page is shown.
    auto* button = new QPushButton(QString::fromStdString(MoldButtonText(b, false)), this);
    app::SetControlId(*button, b.id);
    button->setObjectName(QString::number(b.id));
    button->setAutoDefault(false);
    PageColumn().addWidget(button);
    // The id is captured by value because b ends with the loop pass, while the connection lasts as
    // long as the button and the page.
    connect(button, &QPushButton::clicked, this, [this, id = b.id] { SaveMold(id); });
  }
  // Holed halves discarded elsewhere leave no stale meshes here.
  sheet->ListenDeletedMolds([this] { EmptyMoldHalf(*this); });
}

QPushButton* CWizardMoldPage4::ButtonWithId(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CWizardMoldPage4::OnSetActive() {
  AddTraceLine("CWizardMoldPage4::OnSetActive()");
  Sheet()->SetWizardButtons(kWizardBack | kWizardFine);
  {
    WaitCursor wait;
    SetBusy(true);
    BuildScene();
    // The view is set up once, on the first visit, after the meshes are in the scene.
    if (!initialised_) {
      initialised_ = true;
      Init3DView();
      ResetVista();
    }
    SetBusy(false);
  }
  UpdateButtons();
  // The halves fill the render window once the page has its size (the layout settles after this
  // call); the view's direction stays as the user left it.
  QTimer::singleShot(0, this, [this] { FitView(); });
}

// Finishing is allowed whether or not a half has been saved.
bool CWizardMoldPage4::OnWizardFinish() { return true; }

void CWizardMoldPage4::BuildScene() {
  const MoldWizardStatus& s = Sheet()->Status();
  ShowMoldHalves(*this, s, s.holedA, s.holedB);
}

void CWizardMoldPage4::UpdateButtons() {
  const bool full = Sheet()->Status().FullWing();
  for (const MoldButton& b : MoldButtons()) {
    QPushButton* button = ButtonWithId(b.id);
    if (button == nullptr) continue;
    const bool shown = IsMoldButtonVisible(b, full);
    // A hidden button keeps its former text, which is set anew before it is shown again.
    if (shown) button->setText(QString::fromStdString(MoldButtonText(b, full)));
    button->setVisible(shown);
  }
}

StlOutcome CWizardMoldPage4::SaveMold(int id) {
  const MoldButton* button = MoldButtonFor(id);
  // An id without a table entry counts as a cancelled save, and nothing is written.
  if (button == nullptr) return StlOutcome::Cancelled;
  const MoldWizardStatus& s = Sheet()->Status();
  const CStlFile& half = button->half == MoldHalf::A ? s.holedA : s.holedB;
  const bool inches = g_pUnitaMisura != nullptr && g_pUnitaMisura->IsInches();
  return SaveMoldHalf(half, *button, s.FullWing(), inches, StlWindowQuestions(this));
}

void CWizardMoldPage4::OnWizardBack() { AddTraceLine("CWizardMoldPage4::OnWizardBack()"); }

}  // namespace wingui
