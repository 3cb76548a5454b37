// Screenshots of the toolbar customisation dialog, the options sheets' pages and the notes
// editor, each taken while the dialog runs modally, kept in "dialog_screenshots/" of the test
// folder (under a real display when run with the gui label).
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "../wingui/LayoutCheckTestSupport.h"
#include "AppTestSupport.h"
#include "app/notes/DialTer.h"
#include "app/optionsheets/OpzioniSheet.h"
#include "app/toolbars/CustomizeDialog.h"
#include "app/toolbars/ToolBarEx.h"

namespace dialog_screenshots_test {

std::filesystem::path ShotDir() {
  const std::filesystem::path dir = std::filesystem::current_path() / "dialog_screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// Keeps the screenshot and reports every text the window cuts and every widget outside it.
void Save(QWidget& widget, const std::string& name) {
  for (const std::string& defect : layoutcheck::FindDefects(widget)) ADD_FAILURE() << name << ": " << defect;
  const std::filesystem::path path = ShotDir() / (name + ".png");
  EXPECT_TRUE(widget.grab().save(QString::fromStdString(path.string()))) << path;
  EXPECT_TRUE(std::filesystem::exists(path));
}

class Screenshots : public ::testing::Test {
 protected:
  Screenshots() { apptest::EnsureApplication(); }
};

TEST_F(Screenshots, OptionsSheets) {
  COpzioniGlobali options;
  COpzioniSheet cad(options, {}, nullptr);
  QTimer::singleShot(0, &cad, [&] {
    for (int i = 0; i < cad.PageCount(); ++i) {
      cad.Tabs().setCurrentIndex(i);
      Save(cad, "cad_options_page" + std::to_string(i + 1));
    }
    cad.reject();
  });
  cad.DoModal();
  COpzioniCamSheet cam(options, {}, nullptr);
  QTimer::singleShot(0, &cam, [&] {
    for (int i = 0; i < cam.PageCount(); ++i) {
      cam.Tabs().setCurrentIndex(i);
      Save(cam, "cam_options_page" + std::to_string(i + 1));
    }
    cam.reject();
  });
  cam.DoModal();
}

TEST_F(Screenshots, CustomizeDialog) {
  apptest::ScopedHome home("screenshots_customize");
  CToolBarEx bar(QStringLiteral("Standard"));
  for (int command : {57600, 57601, 57603, 57607})
    bar.addAction(QStringLiteral("Button %1").arg(command))->setData(command);
  bar.InitButtons();
  CCustomizeDialog dialog(bar);
  QTimer::singleShot(0, &dialog, [&] {
    Save(dialog, "toolbar_customize");
    dialog.accept();
  });
  dialog.exec();
}

TEST_F(Screenshots, NotesEditor) {
  std::string text = testsupport::ReadFileBytes(testsupport::FixtureDir() / "fuzz/rtf/seed-hand.rtf");
  CDialTer dialog;
  dialog.SetBuffer(text);
  QTimer::singleShot(0, &dialog, [&] {
    Save(dialog, "notes_editor");
    dialog.OnOk();
  });
  dialog.exec();
}

}  // namespace dialog_screenshots_test
