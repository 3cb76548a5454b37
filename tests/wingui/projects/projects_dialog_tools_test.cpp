// The Projects dialog's New, Modify and STL tool buttons offscreen: the wizard runs with the
// dialog busy and the list is refilled only after Finish or a save; a double-click opens the row
// it hits; the STL tool gets the install path and the unit letter, a failed start is shown, and
// the dialog goes on while the tool still runs.
#include <QMouseEvent>
#include <QPushButton>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "ProjectsDialogTestSupport.h"
#include "app/shell/AppGlobals.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/viewer/ChildCadViewer.h"

namespace wingtest {
namespace {

using platform::MessageIcon;
using namespace wingui;

// The install folder and the display unit for the life of the object.
class ScopedInstallAndUnit {
 public:
  ScopedInstallAndUnit(fs::path install, bool inches)
      : install_(g_strCartellaInstallazione), unit_(std::move(g_pUnitaMisura)) {
    g_strCartellaInstallazione = std::move(install);
    g_pUnitaMisura = std::make_unique<CUnitaMisura>();
    g_pUnitaMisura->SetCode(inches ? kUnitInches : kUnitMillimetres);
  }
  ~ScopedInstallAndUnit() {
    g_strCartellaInstallazione = install_;
    g_pUnitaMisura = std::move(unit_);
  }

 private:
  fs::path install_;
  std::unique_ptr<CUnitaMisura> unit_;
};

void Click(QWidget* target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

TEST_F(ProjectsDialogTest, WizardRunsWithTheDialogBusyAndTheListIsRefilledAfterFinishOrASave) {
  MakeProject(root_, "Alpha", "", false);
  CDialProgetti& dialog = Open();
  struct Case {
    int button;
    std::string opened;  // the name the wizard gets ("" a new project)
    std::string made;    // the project the wizard leaves on disk
    WizardOutcome outcome;
    std::vector<std::string> listAfter;
    std::string selectedAfter;
  };
  const std::vector<Case> cases = {
      {kIdNew, "", "Fresh", {false, true, "Fresh"}, {"Alpha", "Fresh"}, "Fresh"},
      // Cancelled without a save: the list is not refilled, so the new folder is not shown yet.
      {kIdNew, "", "Ghost", {false, false, "Ghost"}, {"Alpha", "Fresh"}, "Fresh"},
      {kIdEdit, "Alpha", "", {true, false, "Alpha"}, {"Alpha", "Fresh", "Ghost"}, "Alpha"},
  };
  for (const Case& c : cases) {
    if (c.button == kIdEdit) SelectRow(dialog, c.opened);
    std::vector<std::string> opened;
    wizard_ = [&](const std::string& name) {
      opened.push_back(name);
      EXPECT_TRUE(dialog.Occupato(false));
      EXPECT_FALSE(dialog.Preview()->takeFocus_);
      dialog.ButtonWithId(kIdClone)->click();  // refused while busy
      if (!c.made.empty()) MakeProject(root_, c.made, "", false);
      return c.outcome;
    };
    dialog.ButtonWithId(c.button)->click();
    EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.made;
    EXPECT_FALSE(dialog.Occupato(false));
    EXPECT_TRUE(dialog.Preview()->takeFocus_);
    EXPECT_EQ(ListNames(dialog), c.listAfter) << c.made;
    EXPECT_EQ(dialog.GetNomeSelezionato(), c.selectedAfter) << c.made;
  }
  EXPECT_EQ(RootFolders(root_), (std::vector<std::string>{"Alpha", "Fresh", "Ghost"}));
}

TEST_F(ProjectsDialogTest, DoubleClickSelectsTheRowItHitsAndOpensIt) {
  MakeProject(root_, "Alpha", "", false);
  MakeProject(root_, "Beta", "", false);
  CDialProgetti& dialog = Open();
  dialog.show();
  ASSERT_EQ(dialog.GetNomeSelezionato(), "Alpha");
  std::vector<std::string> opened;
  wizard_ = [&](const std::string& name) {
    opened.push_back(name);
    return WizardOutcome{};
  };
  QWidget* viewport = dialog.List()->viewport();
  const QPoint at = dialog.List()->visualItemRect(dialog.List()->topLevelItem(1)).center();
  for (QEvent::Type type :
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
    Click(viewport, type, at);
  EXPECT_EQ(opened, std::vector<std::string>{"Beta"});
  EXPECT_EQ(dialog.GetNomeSelezionato(), "Beta");
}

TEST_F(ProjectsDialogTest, StlToolGetsTheInstallPathAndUnitLetterAndAFailedStartIsShown) {
  const fs::path install = "/opt/halvane";
  std::vector<wing::StlToolCommand> started;
  for (const bool inches : {false, true}) {
    ScopedInstallAndUnit scope(install, inches);
    CDialProgetti& dialog = Open();
    stl_ = [&](const wing::StlToolCommand& c) {
      started.push_back(c);
      wing::ProjectStoreResult r;
      r.ok = true;
      return r;
    };
    dialog.ButtonWithId(kIdStlTools)->click();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back().executable, install / wing::kStlToolProgram);
    EXPECT_EQ(started.back().args, std::vector<std::string>{inches ? "0i" : "0m"});
    EXPECT_TRUE(sink_->Messages().empty());
  }
  stl_ = [](const wing::StlToolCommand& c) {
    wing::ProjectStoreResult r;
    r.error = "cannot start the STL tool " + c.executable.string();
    return r;
  };
  ScopedInstallAndUnit scope(install, false);
  Open().ButtonWithId(kIdStlTools)->click();
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, "cannot start the STL tool /opt/halvane/" + std::string(wing::kStlToolProgram));
  EXPECT_EQ(sink_->Messages()[0].icon, MessageIcon::Error);
}

// "Other Stl tools..." is offered only when its program is there: a missing or a non-executable
// file disables it, its tip and the message of a start asked anyway name the program, and
// nothing is started.
TEST_F(ProjectsDialogTest, StlToolIsDisabledAndNamedWhileItsProgramIsMissing) {
  const fs::path install = testsupport::FreshDir("stl_missing");
  const fs::path tool = install / wing::kStlToolProgram;
  ScopedInstallAndUnit scope(install, false);
  stlInstalled_ = wing::StlToolInstalled;
  int starts = 0;
  stl_ = [&starts](const wing::StlToolCommand&) {
    ++starts;
    wing::ProjectStoreResult r;
    r.ok = true;
    return r;
  };
  struct Case {
    const char* what;
    bool file, executable;
  };
  for (const Case& c : {Case{"no file", false, false}, Case{"a plain file", true, false}}) {
    SCOPED_TRACE(c.what);
    fs::remove(tool);
    if (c.file) std::ofstream(tool) << "#!/bin/sh\n";
    CDialProgetti& dialog = Open();
    EXPECT_FALSE(dialog.ButtonWithId(kIdStlTools)->isEnabled());
    const std::string tip = dialog.ButtonWithId(kIdStlTools)->toolTip().toStdString();
    EXPECT_NE(tip.find(tool.string()), std::string::npos) << tip;
    dialog.LanciaStlTools(0);
    ASSERT_EQ(sink_->Messages().size(), 1u);
    EXPECT_EQ(sink_->Messages()[0].text, tip);
    EXPECT_EQ(sink_->Messages()[0].icon, MessageIcon::Error);
    sink_->Clear();
  }
  EXPECT_EQ(starts, 0);
  fs::permissions(tool, fs::perms::owner_exec, fs::perm_options::add);
  CDialProgetti& dialog = Open();
  EXPECT_TRUE(dialog.ButtonWithId(kIdStlTools)->isEnabled());
  EXPECT_TRUE(dialog.ButtonWithId(kIdStlTools)->toolTip().isEmpty());
  dialog.ButtonWithId(kIdStlTools)->click();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(sink_->Messages().empty());
}

TEST_F(ProjectsDialogTest, DialogGoesOnWhileTheStlToolStillRuns) {
  // A stand-in tool that waits for a line on its standard input (a pipe this test holds; it gives
  // up after half a minute) and then writes its argument to its standard output (another pipe).
  const fs::path install = testsupport::FreshDir("stl_install");
  const fs::path tool = install / wing::kStlToolProgram;
  std::ofstream(tool) << "#!/bin/bash\nread -r -t 30 line\nprintf '%s' \"$1\"\n";
  fs::permissions(tool, fs::perms::owner_all, fs::perm_options::add);
  ScopedInstallAndUnit scope(install, false);
  stl_ = wing::LaunchStlTool;
  CDialProgetti& dialog = Open();

  int gate[2];
  int answer[2];
  ASSERT_EQ(::pipe(gate), 0);
  ASSERT_EQ(::pipe(answer), 0);
  const int savedInput = ::dup(STDIN_FILENO);
  const int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(gate[0], STDIN_FILENO);
  ::dup2(answer[1], STDOUT_FILENO);
  ::close(gate[0]);
  ::close(answer[1]);
  dialog.ButtonWithId(kIdStlTools)->click();
  ::dup2(savedInput, STDIN_FILENO);
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedInput);
  ::close(savedOutput);
  // Back from the click while the tool still waits for its line and has said nothing: a start
  // that waited for the tool to end would only come back after its answer.
  char buffer[16];
  ::fcntl(answer[0], F_SETFL, O_NONBLOCK);
  errno = 0;
  EXPECT_EQ(::read(answer[0], buffer, sizeof buffer), -1);
  EXPECT_EQ(errno, EAGAIN);
  EXPECT_TRUE(sink_->Messages().empty());
  EXPECT_FALSE(dialog.Occupato(false));
  EXPECT_EQ(::write(gate[1], "go\n", 3), 3);
  ::close(gate[1]);
  // Released, the tool answers with its argument and ends (the pipe's end of file).
  ::fcntl(answer[0], F_SETFL, 0);
  std::string said;
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(answer[0]);
  EXPECT_EQ(said, "0m");
}

}  // namespace
}  // namespace wingtest
