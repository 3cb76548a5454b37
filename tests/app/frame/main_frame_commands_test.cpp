// The main frame's commands: every enabled action of its menus and toolbars does something the
// user sees (a window opens, a message shows, a start-up hook or the help runs, the frame's
// state changes), the once dead ones among them; the units dialog switches and saves the unit;
// a file dropped on the frame reaches the document opening, which says it cannot open it yet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>
#include <QWidgetAction>
#include <set>
#include <string>
#include <vector>

#include "MainFrameTestSupport.h"
#include "app/help/ContextHelp.h"
#include "app/help/HelpRouting.h"
#include "app/settings/UnitsDialog.h"
#include "app/shell/AppGlobals.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "settings/startup/ShellHooks.h"

namespace {

using frametest::FrameFixture;

constexpr int kPollMs = 10;

// The menu actions (submenus walked) and then the toolbar actions, without separators, submenu
// entries and the combo boxes of the format bars.
std::vector<QAction*> Commands(const CMainFrame& frame) {
  std::vector<QAction*> out;
  std::vector<QMenu*> menus;
  for (QAction* a : frame.menuBar()->actions())
    if (a->menu() != nullptr) menus.push_back(a->menu());
  while (!menus.empty()) {
    QMenu* menu = menus.back();
    menus.pop_back();
    for (QAction* a : menu->actions()) {
      if (a->menu() != nullptr)
        menus.push_back(a->menu());
      else if (!a->isSeparator())
        out.push_back(a);
    }
  }
  for (const QToolBar* bar : frame.findChildren<QToolBar*>())
    for (QAction* a : bar->actions())
      if (!a->isSeparator() && qobject_cast<QWidgetAction*>(a) == nullptr) out.push_back(a);
  return out;
}

// The start-up's hooks and the help counted while the object lives; the program's units object
// made when no start-up made one.
class Watch {
 public:
  Watch() : saved_(app::GetShellHooks()) {
    app::GetShellHooks().runProjectsDialog = [this] { ++runs; };
    app::GetShellHooks().runAirfoilArchive = [this] { ++runs; };
    app::SetHelpPageOpener([this](const std::filesystem::path&) { ++runs; });
    if (g_pUnitaMisura == nullptr) {
      g_pUnitaMisura = std::make_unique<CUnitaMisura>();
      madeUnits_ = true;
    }
  }
  ~Watch() {
    app::GetShellHooks() = saved_;
    app::SetHelpPageOpener(nullptr);
    if (madeUnits_) g_pUnitaMisura.reset();
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  int runs = 0;

 private:
  app::ShellHooks saved_;
  bool madeUnits_ = false;
};

// What one command did: the windows it opened (closed again here), the messages it showed, the
// hooks it ran, the What's This mode or the frame's close.
struct Effect {
  std::vector<std::string> windows;
  std::size_t messages = 0;
  int runs = 0;
  bool whatsThis = false, closedFrame = false;
  bool Any() const { return !windows.empty() || messages > 0 || runs > 0 || whatsThis || closedFrame; }
};

Effect Trigger(QAction& action, CMainFrame& frame, Watch& watch, const platform::RecordingMessageSink& sink) {
  Effect e;
  const std::size_t messages = sink.Messages().size();
  const int runs = watch.runs;
  const QWidgetList before = QApplication::topLevelWidgets();
  // A modal window the command runs is noted and closed from inside its own loop.
  QTimer closer;
  closer.setInterval(kPollMs);
  QObject::connect(&closer, &QTimer::timeout, [&e] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      e.windows.push_back(modal->metaObject()->className());
      modal->close();
    }
  });
  closer.start();
  action.trigger();
  QApplication::processEvents();
  closer.stop();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !before.contains(w)) {
      e.windows.push_back(w->metaObject()->className());
      w->close();
    }
  e.messages = sink.Messages().size() - messages;
  e.runs = watch.runs - runs;
  e.whatsThis = QWhatsThis::inWhatsThisMode();
  if (e.whatsThis) QWhatsThis::leaveWhatsThisMode();
  e.closedFrame = !frame.isVisible();
  if (e.closedFrame) frame.show();
  return e;
}

TEST_F(FrameFixture, EveryEnabledMenuAndToolbarCommandDoesSomethingTheUserSees) {
  Watch watch;
  platform::ScopedRecordingSink sink;
  CMainFrame frame(QSize(1280, 900));
  frame.SetDocumentOpener(documents::RefuseToOpen);
  frame.show();
  std::set<std::string> walked;
  for (QAction* action : Commands(frame)) {
    if (!action->isEnabled()) continue;
    const std::string name = (action->text().isEmpty() ? action->toolTip() : action->text()).toStdString();
    walked.insert(name);
    const Effect e = Trigger(*action, frame, watch, *sink);
    EXPECT_TRUE(e.Any()) << "\"" << name << "\" is enabled but does nothing";
    EXPECT_LE(e.windows.size(), 1u) << name;
  }
  // The commands that once did nothing are among the ones walked, not disabled to pass.
  for (const char* once : {"Open the Projects manager", "&Projects", "&Open...", "&Unit of measurement",
                           "&About Halvane Mold...", "CAD &Options...", "CA&M Options...", "&Customize toolbar..."})
    EXPECT_TRUE(walked.count(once)) << "\"" << once << "\" is missing or disabled";
}

// The program runs in English only: English checked with nothing to switch to, Italian says so.
TEST_F(FrameFixture, TheLanguageMenuKeepsEnglishAndSaysItalianIsNotAvailable) {
  platform::ScopedRecordingSink sink;
  CMainFrame frame(QSize(1280, 900));
  auto* english = frame.findChild<QAction*>(QStringLiteral("command%1").arg(kEnglishCommand));
  auto* italian = frame.findChild<QAction*>(QStringLiteral("command%1").arg(kItalianCommand));
  ASSERT_NE(english, nullptr);
  ASSERT_NE(italian, nullptr);
  EXPECT_TRUE(english->isChecked());
  EXPECT_FALSE(english->isEnabled());
  italian->trigger();
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Italian language still not available - Lingua italiana ancora non disponibile");
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Information);
}

// OK takes the unit over and saves it (the next run reads it), Cancel leaves it as it was.
TEST_F(FrameFixture, TheUnitsDialogSwitchesAndSavesTheUnitOnOkOnly) {
  struct Case {
    int from;
    bool pickInches, ok;
    int expected;
  };
  const Case cases[] = {{kUnitMillimetres, true, true, kUnitInches},
                        {kUnitInches, false, true, kUnitMillimetres},
                        {kUnitMillimetres, true, false, kUnitMillimetres},
                        {kUnitInches, false, false, kUnitInches}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.ok ? " OK" : " Cancel"));
    CUnitaMisura units;
    units.SetCode(c.from);
    units.Save();
    CUnitsDialog dialog(units);
    EXPECT_EQ(dialog.Inches().isChecked(), c.from == kUnitInches);
    (c.pickInches ? dialog.Inches() : dialog.Millimetres()).setChecked(true);
    if (c.ok)
      dialog.accept();
    else
      dialog.reject();
    EXPECT_EQ(units.GetCode(), c.expected);
    EXPECT_EQ(CUnitaMisura().GetCode(), c.expected) << "the settings file keeps the unit";
  }
}

// The units dialog's Help opens the manual's page on the unit of measurement.
TEST_F(FrameFixture, TheUnitsDialogsHelpOpensTheUnitsPage) {
  std::vector<std::string> opened;
  app::SetHelpPageOpener([&](const std::filesystem::path& p) { opened.push_back(p.filename().string()); });
  const std::filesystem::path savedHelp = g_strCartellaHtmlHelp;
  g_strCartellaHtmlHelp =
      testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / kHtmlHelpFolderName;
  CUnitaMisura units;
  CUnitsDialog dialog(units);
  QPushButton* help = nullptr;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("&Help")) help = b;
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_EQ(opened, std::vector<std::string>{"AUG.70.090.htm"});
  g_strCartellaHtmlHelp = savedHelp;
  app::SetHelpPageOpener(nullptr);
}

// Settings > Unit of measurement works on the program's units object: the lengths it writes
// afterwards are in the unit chosen.
TEST_F(FrameFixture, UnitOfMeasurementSwitchesTheProgramsUnit) {
  Watch watch;
  g_pUnitaMisura->SetCode(kUnitMillimetres);
  CMainFrame frame(QSize(1280, 900));
  QTimer chooser;
  chooser.setInterval(kPollMs);
  QObject::connect(&chooser, &QTimer::timeout, [] {
    if (auto* dialog = dynamic_cast<CUnitsDialog*>(QApplication::activeModalWidget())) {
      dialog->Inches().setChecked(true);
      dialog->accept();
    }
  });
  chooser.start();
  frame.OnUnitaMisura();
  EXPECT_TRUE(g_pUnitaMisura->IsInches());
  EXPECT_EQ(g_pUnitaMisura->FormatLength(25.4, 2, 3), "1.000 in");
  g_pUnitaMisura->SetCode(kUnitMillimetres);
}

// A file dropped on the frame goes to the document opening the start-up gave it, which names the
// file in its message; File > Open says the same without asking for a file.
TEST_F(FrameFixture, ADroppedFileAndFileOpenSayThatDrawingsCannotBeOpenedYet) {
  platform::ScopedRecordingSink sink;
  CMainFrame frame(QSize(1280, 900));
  frame.SetDocumentOpener(documents::RefuseToOpen);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Wing plan.kw1"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &drop);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("'/tmp/Wing plan.kw1' cannot be opened"), std::string::npos)
      << sink->Messages()[0].text;
  frame.OnFileOpen();
  ASSERT_EQ(sink->Messages().size(), 2u);
  EXPECT_NE(sink->Messages()[1].text.find("Drawings cannot be opened yet"), std::string::npos);
}

}  // namespace
