// Fixture of the Projects dialog tests: a private home, a temporary projects root with projects
// made on disk, recorded messages, and fakes for the wizard, the file questions and the STL start.
#pragma once
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../app/AppTestSupport.h"
#include "../../wing/ProjectTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "wingui/projects/DialProgetti.h"

namespace wingtest {

namespace fs = std::filesystem;

// A project folder: "Settings.ini" with its description, a cache file the export must skip and,
// when asked, a project drawing of one line for the preview.
inline fs::path MakeProject(const fs::path& root, const std::string& name, const std::string& description,
                            bool withDrawing) {
  const fs::path folder = root / name;
  fs::create_directories(folder);
  std::ofstream(folder / wing::kFileSettings) << "[Gen]\nDescrizione=" << description << "\n";
  std::ofstream(folder / "3D.ztv") << "cache";
  if (withDrawing) {
    CDisegno drawing;
    drawing.Initialize("", nullptr);
    drawing.GetContainer()->NewElement()->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {100, 50})),
                                                      std::monostate{});
    EXPECT_TRUE(drawing.Save((folder / wing::kDrawingFile).string(), false));
  }
  return folder;
}

// The names the list shows, top to bottom.
inline std::vector<std::string> ListNames(const wingui::CDialProgetti& dialog) {
  std::vector<std::string> names;
  for (int i = 0; i < dialog.List()->topLevelItemCount(); ++i)
    names.push_back(dialog.List()->topLevelItem(i)->text(0).toStdString());
  return names;
}

// The sub-folders of the root, sorted (hidden work folders included: none may be left).
inline std::vector<std::string> RootFolders(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline void SelectRow(wingui::CDialProgetti& dialog, const std::string& name) {
  const auto found = dialog.List()->findItems(QString::fromStdString(name), Qt::MatchExactly, 0);
  ASSERT_EQ(found.size(), 1) << name;
  dialog.List()->setCurrentItem(found.front());
}

class ProjectsDialogTest : public testing::Test {
 protected:
  // The fakes: the file questions answer answerFile_ and are kept; the wizard runs wizard_; the
  // STL start runs stl_.
  wingui::ProjectServices Fakes() {
    wingui::ProjectServices s;
    s.chiediFile = [this](QWidget*, const wingui::FileQuestion& q) {
      questions_.push_back(q);
      return answerFile_;
    };
    s.openWizard = [this](const std::string& name, QWidget*) { return wizard_(name); };
    s.startStl = [this](const wing::StlToolCommand& c) { return stl_(c); };
    s.installedStl = [this](const wing::StlToolCommand& c) { return stlInstalled_(c); };
    return s;
  }
  // The per-user settings folder exists as the start-up leaves it.
  void SetUp() override { fs::create_directories(platform::AppDataProgramFolder()); }
  wingui::CDialProgetti& Open() {
    dialog_ = std::make_unique<wingui::CDialProgetti>(wing::ProjectStore(root_), Fakes());
    return *dialog_;
  }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"projects_dialog"};
  fs::path root_ = testsupport::FreshDir("projects_root");
  platform::ScopedRecordingSink sink_;
  fs::path answerFile_;
  std::vector<wingui::FileQuestion> questions_;
  std::function<wingui::WizardOutcome(const std::string&)> wizard_ = [](const std::string&) {
    return wingui::WizardOutcome{};
  };
  std::function<wing::ProjectStoreResult(const wing::StlToolCommand&)> stl_ = [](const wing::StlToolCommand&) {
    return wing::ProjectStoreResult{};
  };
  std::function<bool(const wing::StlToolCommand&)> stlInstalled_ = [](const wing::StlToolCommand&) { return true; };
  std::unique_ptr<wingui::CDialProgetti> dialog_;
};

}  // namespace wingtest
