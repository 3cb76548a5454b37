// Where the file dialogs start: the last folder of each kind of file, remembered in the per-user
// settings file, else the kind's own first folder; the real Qt dialogs of the STL save, the
// project archive and the airfoil import driven offscreen; and the "All pictures" filter entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "../app/AppTestSupport.h"
#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "wing/plug/PlugExport.h"
#include "wingui/FileDialogPlaces.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/projects/DialProgetti.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/projects/ProjectsDialogLogic.h"

namespace fs = std::filesystem;

namespace wingtest {
namespace {

using namespace wingui;
using namespace wing;

class FileDialogPlacesTest : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"file_dialogs"};
  // The settings file's folder, as the start-up makes it.
  bool made_ = fs::create_directories(app::UserSettingsPath().parent_path());
};

TEST_F(FileDialogPlacesTest, EachKindRemembersItsOwnFolderAndAVanishedOneFallsBack) {
  const fs::path fallback = testsupport::FreshDir("fallback"), stl = testsupport::FreshDir("stl_out");
  for (FileKind kind : {FileKind::Picture, FileKind::AirfoilImport, FileKind::Stl, FileKind::ProjectArchive})
    EXPECT_EQ(StartFolder(kind, fallback), fallback);
  RememberFolder(FileKind::Stl, stl / "wing.stl");
  RememberFolder(FileKind::Picture, {});  // a cancelled dialog remembers nothing
  EXPECT_EQ(StartFolder(FileKind::Stl, fallback), stl);
  EXPECT_EQ(StartFolder(FileKind::ProjectArchive, fallback), fallback);
  EXPECT_EQ(StartFolder(FileKind::Picture, fallback), fallback);
  EXPECT_EQ(CSettingsIni().GetString(kFileDialogFoldersSection, "StlFile", ""), stl.string());
  // The proposed name goes into the start folder; a name with its own folder stays as it is.
  EXPECT_EQ(StartPath(FileKind::Stl, fallback, "Wing_R.stl"), stl / "Wing_R.stl");
  EXPECT_EQ(StartPath(FileKind::Stl, fallback, "/elsewhere/w.stl"), fs::path("/elsewhere/w.stl"));
  EXPECT_EQ(StartPath(FileKind::Stl, fallback, ""), stl);
  fs::remove_all(stl);
  EXPECT_EQ(StartFolder(FileKind::Stl, fallback), fallback);
}

TEST_F(FileDialogPlacesTest, PictureFilterStartsWithAllPictures) {
  const std::string filter = QtFileFilter(platform::LoadString(platform::kStrPictureFileFilter));
  const std::string all = WithAllPicturesFilter(filter);
  ASSERT_EQ(all.rfind("All pictures (*.gif *.bmp *.tif *.pcx *.png *.tga *.jpg *.dxf *.kw1);;", 0), 0u) << all;
  EXPECT_EQ(all.substr(all.find(";;") + 2), filter);
  EXPECT_EQ(WithAllPicturesFilter(""), "");
}

// Runs ask while the file dialog it opens is answered: its folder is recorded, then it is
// accepted with answer (a bare name) or cancelled when answer is empty.
template <typename Ask>
fs::path DialogFolder(Ask ask, const std::string& answer) {
  fs::path shown;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    shown = fs::path(dialog->directory().absolutePath().toStdString());
    if (answer.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(answer));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  poll.start();
  ask();
  return shown;
}

TEST_F(FileDialogPlacesTest, StlSaveStartsInTheDocumentsThenWhereTheLastFileWent) {
  SetAskFileStl(nullptr);
  const StlQuestions questions = StlWindowQuestions(nullptr);
  const fs::path documents = platform::MyDocumentsFolder();
  fs::create_directories(documents);
  fs::path chosen;
  EXPECT_EQ(DialogFolder([&] { chosen = questions.askFile("Wing_R.stl"); }, "first"), documents);
  EXPECT_EQ(chosen, documents / "first.stl");
  // Written somewhere else, the next one starts there.
  const fs::path elsewhere = testsupport::FreshDir("stl_elsewhere");
  RememberFolder(FileKind::Stl, elsewhere / "x.stl");
  EXPECT_EQ(DialogFolder([&] { chosen = questions.askFile("Wing_L.stl"); }, ""), elsewhere);
  EXPECT_TRUE(chosen.empty());
}

// The STL save dialog's title names the unit the file is written in: a user who works in inches is
// told before the slicer shows a part 25.4 times too small.
TEST_F(FileDialogPlacesTest, StlSaveDialogTitleNamesTheUnit) {
  SetAskFileStl(nullptr);
  const StlQuestions questions = StlWindowQuestions(nullptr);
  fs::create_directories(platform::MyDocumentsFolder());
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  for (const int unit : {kUnitMillimetres, kUnitInches}) {
    g_pUnitaMisura->SetCode(unit);
    QString title;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      title = dialog->windowTitle();
      dialog->reject();
    });
    poll.start();
    EXPECT_TRUE(questions.askFile("Wing_R.stl").empty());
    EXPECT_EQ(title.toStdString(), unit == kUnitInches ? "Save the STL file - units: inches (1 unit = 25.4 mm)"
                                                       : "Save the STL file - units: millimetres");
  }
  g_pUnitaMisura = std::move(previous);
}

TEST_F(FileDialogPlacesTest, ProjectArchiveAndAirfoilImportStartInTheirOwnFolders) {
  const fs::path documents = platform::MyDocumentsFolder();
  fs::create_directories(documents);
  const ProjectServices projects = DefaultServices();
  fs::path chosen;
  EXPECT_EQ(DialogFolder([&] { chosen = projects.chiediFile(nullptr, AskExport("Glider")); }, "Glider.hvmp"),
            documents);
  EXPECT_EQ(chosen, documents / "Glider.hvmp");
  EXPECT_EQ(StartFolder(FileKind::ProjectArchive, {}), documents);

  const fs::path saved = g_strCartellaProfili;
  g_strCartellaProfili = testsupport::FreshDir("airfoil_library");
  const ArchiveServices airfoils = DefaultArchiveServices();
  FileQuestion q;
  q.qtFilter = QtFileFilter(platform::LoadString(platform::kStrDatFileFilter));
  EXPECT_EQ(DialogFolder([&] { airfoils.chiediFile(nullptr, q, true); }, ""), g_strCartellaProfili);
  g_strCartellaProfili = saved;
}

}  // namespace
}  // namespace wingtest
