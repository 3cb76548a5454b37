// The mold wizard as the user runs it, under a display (gui label, xvfb-run): the Create Plug or
// Molds dialog runs modally, its button runs the wizard modally inside that run, and the wizard
// must then be the application's modal window, stay above the dialog, take real clicks and keys
// through its window all the way to the saved halves, and give the modal state back to the
// dialog, whose Close ends it.
#include "../RealInputTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "../MoldRoadTestSupport.h"
#include "GlTestSupport.h"
#include "wingui/projects/PlugMoldsDialog.h"

namespace moldmodal {
namespace {

using namespace wingui;
using moldroad::Seen;

constexpr int kLimitMs = 60'000;  // a stuck run is ended after this long
const std::vector<std::string> kFiles = {"MoldA_Left.stl", "MoldB_Left.stl", "MoldA_Right.stl", "MoldB_Right.stl"};

bool ConDisplayGl() {
  return QGuiApplication::platformName() != QLatin1String("offscreen") && testsupport::ContestoGl33();
}

using realinput::ClickWidget;
using realinput::Exposed;

// The length typed into the edit; the edit must read it back.
void Scrivi(CEditLengthPos& edit, double value) {
  realinput::TypeInto(edit, QString::number(value));
  EXPECT_DOUBLE_EQ(edit.GetValue(), value);
}

// What the driver saw while the dialog and the wizard ran.
struct ModalRun {
  bool wizardModal = false;  // the wizard's window was the modal one
  bool aboveDialog = false;  // the wizard's window is transient for the dialog's
  bool modalDialog = false;  // after the wizard the dialog was the modal window again
  bool expired = false;      // the run had to be ended from outside
  Seen seen;
};

using MoldWizardModal = moldroad::MoldRoadTest;

TEST_F(MoldWizardModal, RunInsideTheDialogsRunTheWizardIsModalTakesInputAndSavesTheHalves) {
  if (!ConDisplayGl()) GTEST_SKIP() << "needs a display with an OpenGL 3.3 context";
  moldroad::Preview3D on(true);
  const std::filesystem::path out = testsupport::FreshDir("mold_modal_out");
  wizardend::StlAnswers answers(out);
  CDialPlugMolds dialog(project_.get(), nullptr);
  ModalRun run;
  moldroad::Mani mani;
  mani.press = [](QAbstractButton& b) { ClickWidget(b); };
  mani.write = Scrivi;

  // The steps: the dialog's wizard button, the walk once the wizard shows its first page, the
  // dialog's Close once the wizard is gone. A press that runs a modal loop is sent from a timer
  // of its own, so the driver keeps looking while that loop runs.
  int step = 0;
  QTimer driver;
  driver.setInterval(realinput::kStepMs);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (step == 0 && modal == &dialog && Exposed(dialog)) {
      step = 1;
      QTimer::singleShot(0, &dialog, [&] { ClickWidget(*dialog.ButtonWithId(kIdMoldWizard)); });
    } else if (auto* sheet = dynamic_cast<CWizardMoldSheet*>(modal);
               step == 1 && sheet != nullptr && Exposed(*sheet) && sheet->PaginaAttiva() == 0) {
      step = 2;
      run.wizardModal = QGuiApplication::modalWindow() == sheet->windowHandle();
      run.aboveDialog = sheet->windowHandle()->transientParent() == dialog.windowHandle();
      moldroad::Traverse(*sheet, kHalfWingMold, run.seen, mani);
    } else if (step == 2 && modal == &dialog) {
      step = 3;
      run.modalDialog = QGuiApplication::modalWindow() == dialog.windowHandle();
      QTimer::singleShot(0, &dialog, [&] { ClickWidget(*dialog.findChild<QPushButton*>(QStringLiteral("2"))); });
    }
  });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] {
    run.expired = true;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) d->done(QDialog::Rejected);
  });
  driver.start();
  limit.start(kLimitMs);
  dialog.exec();
  driver.stop();

  EXPECT_FALSE(run.expired) << "stuck at step " << step << ": " << UltimoMessaggio();
  EXPECT_TRUE(run.wizardModal) << "the wizard is not the modal window: the dialog blocks it";
  EXPECT_TRUE(run.aboveDialog) << "the wizard is not kept above the dialog that runs it";
  EXPECT_TRUE(run.seen.finished) << UltimoMessaggio();
  EXPECT_TRUE(run.modalDialog) << "the dialog did not get the modal state back";
  EXPECT_EQ(answers.proposti, kFiles);
  std::vector<stltest::StlRead> read;
  moldroad::ReadMolds(out, kFiles, read);
}

}  // namespace
}  // namespace moldmodal
