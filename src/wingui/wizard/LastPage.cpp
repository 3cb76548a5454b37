// The wizard's last page (see LastPage.h): its three texts, the plug buttons and Finish.
#include "wingui/wizard/LastPage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/frame/AppWindow.h"
#include "app/help/ContextHelp.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

using namespace wing;

namespace {

struct ButtonItem {
  int id;
  int type;
  const char* text;
};
constexpr ButtonItem kButtons[] = {
    {kIdLastPlugRight, kStlRightWing, "Create the Stl file of the plug (positive mold) of the Right Half Wing"},
    {kIdLastPlugLeft, kStlLeftWing, "Create the Stl file of the plug (positive mold) of the Left Half Wing"},
    {kIdLastPlugWhole, kStlFullWing, "Create the Stl file of the plug (positive mold) of the Full Wing"},
};

constexpr const char* kTexts[] = {
    "This is the Final page of the Wizard, pressing Finish you will save the actual settings.",
    "You can create here the STL files for the plugs (positive molds) of the wing, or later using the Create "
    "plug or molds button.",
    "Using that button you can also create upper and lower half molds of the wing",
};

}  // namespace

CProgettoPageLast::CProgettoPageLast(QWidget* parent) : CProgettoPageBase(kLastPage, parent) {
  auto* layout = new QVBoxLayout(Content());
  for (const char* text : kTexts) {
    auto* label = new QLabel(tr(text), Content());
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  for (const ButtonItem& p : kButtons) {
    auto* button = new QPushButton(tr(p.text), Content());
    app::SetControlId(*button, p.id);
    button->setObjectName(QString::number(p.id));
    button->setAutoDefault(false);
    layout->addWidget(button);
    // The buttons take the project in memory as it stands: nothing is validated or saved first.
    const int type = p.type;
    connect(button, &QPushButton::clicked, this, [this, type] {
      if (Sheet() != nullptr) last_ = ExportWingStlFrom(this, Sheet()->Progetto(), type);
    });
  }
  layout->addStretch(1);
}

QPushButton* CProgettoPageLast::ButtonWithId(int id) const {
  return Content()->findChild<QPushButton*>(QString::number(id));
}

bool CProgettoPageLast::OnWizardFinish() {
  using platform::MessageAnswer;
  using platform::MessageButtons;
  using platform::MessageIcon;
  if (Sheet() == nullptr) return false;
  QWidget* mainWindow = app::AppMainWindow();
  if (!Sheet()->SalvaDatiAttuali()) {
    // Leaving without the project saved: the user said so, and no "finished" report follows.
    return platform::ShowMessage(platform::kStrProjectNotSavedExit, MessageButtons::YesNo, MessageAnswer::No,
                                 MessageIcon::Question) == MessageAnswer::Yes;
  }
  // The user may have turned to another program while the project was written.
  if (mainWindow == nullptr || QApplication::activeWindow() != mainWindow)
    platform::ShowMessage(platform::kStrSavingFinished, MessageButtons::Ok, MessageAnswer::Ok,
                          MessageIcon::Information);
  return true;
}

}  // namespace wingui
