// The airfoil archive dialog offscreen: every way out closes the library and writes the five
// settings, OK refuses a vanished airfoil, browse mode, a closed library disabling filtering and
// importing, imports shown and selected, the sort re-applying the advanced filter, and the
// selection call the panels page uses.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/airfoils/AirfoilLibrary.h"

namespace fs = std::filesystem;
using wingui::CDialArchivioProfili;

namespace {

// Runs the archive dialog against a real library file holding Alpha, Beta and Gamma. The fixture
// writes the library's path to the settings, where the dialog finds it while being built, so
// settings and services have to be ready before the constructor runs. The open library is shared
// through wingui::AirfoilLibrary(), which is null while none is open; leaving the dialog must
// close it. File questions and the advanced filter are answered by functions in services, and
// messages are recorded instead of shown, so nothing waits for a user.
CProfilo Section(const std::string& name, double thickness = 12.0, double tilt = 0.0) {
  CProfilo p;
  p.name_ = name;
  for (double x : {0.0, 10.0, 30.0, 60.0, 100.0}) {
    // A roof shape with its peak at 30 % of the chord: for thickness 12 the half height is 2 at x
    // = 10, 6 at 30, 3.43 at 60 and 0 at both ends. The tilt raises both sides by the same amount,
    // so Gamma's 6 puts its trailing edge at y = 6, out of the standard position.
    const double half = thickness * 0.5 * (x < 30 ? x / 30 : (100.0 - x) / 70);
    p.upper_.AddXY(x, tilt * x / 100 + half, 1);
    p.lower_.AddXY(x, tilt * x / 100 - half, 1);
  }
  return p;
}

QStringList Rows(const CDialArchivioProfili& d) {
  QStringList out;
  for (int i = 0; i < d.List()->topLevelItemCount(); ++i) out << d.List()->topLevelItem(i)->text(0);
  return out;
}

// Void because ASSERT_EQ returns from the function it stands in. The exact match has to give one
// row, so a name filtered out or listed twice fails here instead of selecting something else.
void SelectRow(CDialArchivioProfili& d, const QString& name) {
  const auto found = d.List()->findItems(name, Qt::MatchExactly, 0);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  d.List()->setCurrentItem(found.front());
}

struct ArchiveDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"archive_dialog"};
  platform::ScopedRecordingSink sink;
  fs::path library = testsupport::FreshDir("library") / "Mine.sqlite";
  std::vector<std::vector<fs::path>> answers;  // what the fake file dialog answers, in turn
  wingui::ArchiveServices services;

  void SetUp() override {
    Fill(library, {Section("Alpha", 10.0), Section("Beta", 14.0), Section("Gamma", 12.0, 6.0)});
    fs::create_directories(app::UserSettingsPath().parent_path());
    CSettingsIni ini;
    ini.WriteString("ArchivioProfili", "LibreriaAttuale", library.string());
    ASSERT_TRUE(ini.Flush());
    // Reads answers at the moment of the call, so a test can fill them after building its dialog.
    // Each question uses up one entry; once none is left the empty list stands for a question
    // answered with no file.
    services.chiediFile = [this](QWidget*, const wingui::FileQuestion&, bool) {
      if (answers.empty()) return std::vector<fs::path>{};
      auto next = answers.front();
      answers.erase(answers.begin());
      return next;
    };
  }
  // Closes the library even when a test never left its dialog, since it is shared and would stay
  // open for the next test.
  void TearDown() override { wingui::CloseAirfoilLibrary(); }
  // Opens an archive of its own, which lets a test add airfoils to the file while the dialog has
  // it open.
  static void Fill(const fs::path& path, const std::vector<CProfilo>& airfoils) {
    CAirfoilArchive archive;
    ASSERT_TRUE(archive.Open(path));
    for (CProfilo p : airfoils) ASSERT_TRUE(archive.Store(p, CAirfoilArchive::kUserLibrary, 0));
  }
  // The fallback text tells a key that was never written from one written empty.
  static std::string Key(const char* key) { return CSettingsIni().GetString("ArchivioProfili", key, "<missing>"); }
};

TEST_F(ArchiveDialog, EveryWayOutClosesTheLibraryAndWritesTheFiveKeys) {
  struct Way {
    const char* what;
    std::function<void(CDialArchivioProfili&)> leave;
    int result;
  };
  const Way ways[] = {
      {"OK",
       [](CDialArchivioProfili& d) {
         SelectRow(d, "Beta");
         d.ButtonWithId(wingui::kIdArchiveOk)->click();
       },
       QDialog::Accepted},
      {"Cancel", [](CDialArchivioProfili& d) { d.ButtonWithId(wingui::kIdCancelArchive)->click(); }, QDialog::Rejected},
      {"Esc",
       [](CDialArchivioProfili& d) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&d, &esc);
       },
       QDialog::Rejected},
      {"close box", [](CDialArchivioProfili& d) { d.close(); }, QDialog::Rejected},
  };
  int round = 0;
  for (const Way& way : ways) {
    fs::remove(app::UserSettingsPath());  // every way starts from the same settings
    CSettingsIni clean;
    clean.WriteString("ArchivioProfili", "LibreriaAttuale", library.string());
    ASSERT_TRUE(clean.Flush());
    CProfilo target;
    CDialArchivioProfili dialog(true, nullptr, services);
    dialog.SetDestinationAirfoil(&target);
    dialog.show();
    ASSERT_NE(wingui::AirfoilLibrary(), nullptr) << way.what;
    // Values of this run that the next opening must find.
    dialog.Sorting()->setCurrentIndex(1);
    // The settings hold only the library path, so normalizing starts switched on and this one
    // trigger turns it off, hence the 0 expected below.
    dialog.Command(wingui::kCmdNormalizeImport)->trigger();
    // Typed but not applied: what is in the edit on the way out is what is kept.
    const QString filter = QString("et%1").arg(round);
    dialog.FilterText()->setText(filter);
    way.leave(dialog);
    EXPECT_FALSE(dialog.isVisible()) << way.what;
    EXPECT_EQ(dialog.result(), way.result) << way.what;
    EXPECT_EQ(wingui::AirfoilLibrary(), nullptr) << way.what;
    EXPECT_EQ(Key("LibreriaAttuale"), library.string()) << way.what;
    EXPECT_EQ(Key("Filtro"), filter.toStdString()) << way.what;
    EXPECT_EQ(Key("Ordine"), "1") << way.what;
    EXPECT_EQ(Key("Normalizza"), "0") << way.what;
    EXPECT_EQ(Key("TipoUltimoFiltraggioApplicato"), "1") << way.what;
    EXPECT_EQ(target.name_, way.result == QDialog::Accepted ? "Beta" : "") << way.what;
    ++round;
  }
}

TEST_F(ArchiveDialog, OkRefusesAnAirfoilThatIsNoLongerThereAndStaysOpen) {
  CProfilo target = Section("Caller's own");
  CDialArchivioProfili dialog(true, nullptr, services);
  dialog.SetDestinationAirfoil(&target);
  dialog.show();
  SelectRow(dialog, "Alpha");
  ASSERT_TRUE(dialog.ButtonWithId(wingui::kIdArchiveOk)->isEnabled());
  // Deleted straight from the library, so the list still shows the row and OK stays enabled; the
  // dialog can notice it only when OK looks the airfoil up.
  ASSERT_TRUE(wingui::AirfoilLibrary()->Delete("Alpha"));
  dialog.ButtonWithId(wingui::kIdArchiveOk)->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(target.name_, "Caller's own");
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(platform::kStrAirfoilGone, {std::string("Alpha")}));
  EXPECT_NE(wingui::AirfoilLibrary(), nullptr);
  SelectRow(dialog, "Gamma");
  dialog.ButtonWithId(wingui::kIdArchiveOk)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenName(), "Gamma");
  EXPECT_TRUE(target.IsNormalizzato());  // stored tilted, handed over in the standard position
}

TEST_F(ArchiveDialog, BrowseModeHasNoOkAndReturnsNothing) {
  const fs::path dat = testsupport::FreshDir("browse") / "loose.dat";
  testsupport::WriteFileBytes(dat, "Loose\n1 0.001\n0.5 0.06\n0.25 0.07\n0 0\n0.25 -0.035\n0.5 -0.03\n1 -0.001\n");
  CDialArchivioProfili dialog(false, nullptr, services);
  dialog.show();
  EXPECT_TRUE(dialog.ButtonWithId(wingui::kIdArchiveOk)->isHidden());
  EXPECT_EQ(dialog.ButtonWithId(wingui::kIdCancelArchive)->text().toStdString(),
            platform::LoadString(platform::kStrExit));
  SelectRow(dialog, "Beta");
  // The signal is emitted by hand, so no mouse or laid-out row is needed; in browse mode a double
  // click must not count as a choice.
  emit dialog.List()->itemDoubleClicked(dialog.List()->currentItem(), 0);
  EXPECT_TRUE(dialog.isVisible());
  answers = {{dat}};
  dialog.ButtonWithId(wingui::kIdSelectDat)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(wingui::AirfoilLibrary(), nullptr);
}

TEST_F(ArchiveDialog, AClosedLibraryTurnsFilteringAndImportingOff) {
  const fs::path text = testsupport::FreshDir("bad") / "bad.sqlite";
  testsupport::WriteFileBytes(text, "no library\n");
  CSettingsIni ini;
  ini.WriteString("ArchivioProfili", "LibreriaAttuale", text.string());
  ASSERT_TRUE(ini.Flush());
  // Supplied so that a missing filter function cannot be the reason for the disabled button below.
  services.advancedFilter = [](QWidget*, wing::ArchiveFilter&) { return true; };
  CDialArchivioProfili dialog(true, nullptr, services);
  dialog.show();
  EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
  EXPECT_TRUE(sink->Messages().empty());  // an unusable library at opening is not reported
  EXPECT_FALSE(dialog.ButtonWithId(wingui::kIdFilterName)->isEnabled());
  EXPECT_FALSE(dialog.ButtonWithId(wingui::kIdAdvancedFilter)->isEnabled());
  for (int command : {wingui::kCmdImportPro, wingui::kCmdImportDat, wingui::kCmdImportCor, wingui::kCmdImportKoo})
    EXPECT_FALSE(dialog.Command(command)->isEnabled()) << command;
  // Back to a good library turns them on again.
  answers = {{library}};
  dialog.Command(wingui::kCmdChangeLibrary)->trigger();
  EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(dialog.Libreria()->text().toStdString(), library.string());
  EXPECT_TRUE(dialog.ButtonWithId(wingui::kIdFilterName)->isEnabled());
  EXPECT_TRUE(dialog.ButtonWithId(wingui::kIdAdvancedFilter)->isEnabled());
  EXPECT_TRUE(dialog.Command(wingui::kCmdImportDat)->isEnabled());
}

TEST_F(ArchiveDialog, SortingReappliesTheAdvancedFilterAndTheCountFollows) {
  services.advancedFilter = [](QWidget*, wing::ArchiveFilter& values) {
    // 11 with a half width of 1.5 accepts 9.5 to 12.5, so Alpha at 10 and Gamma at 12 stay and
    // Beta at 14 drops out.
    values.thickness = 11.0;
    values.thicknessHalfWidth = 1.5;
    return true;
  };
  CDialArchivioProfili dialog(true, nullptr, services);
  EXPECT_EQ(dialog.Count()->text(), "3 airfoils in list");
  dialog.ButtonWithId(wingui::kIdAdvancedFilter)->click();
  EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Gamma"}));
  dialog.Sorting()->setCurrentIndex(1);
  EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Gamma"}));
  // Added behind the dialog's back: the row can appear only if the sort change queries the library
  // again, and at thickness 11 it also passes the filter.
  Fill(library, {Section("Aardvark", 11.0)});
  dialog.Sorting()->setCurrentIndex(0);
  EXPECT_EQ(Rows(dialog), (QStringList{"Aardvark", "Alpha", "Gamma"}));
  EXPECT_EQ(dialog.Count()->text(), "3 airfoils in list (filtered by parameters)") << "the list says it is filtered";
}

TEST_F(ArchiveDialog, OneImportedFileIsListedAndSelectedSeveralLeaveTheList) {
  const fs::path dir = testsupport::FreshDir("imports");
  // The leading line break ends the name that is put in front, so the three files share one
  // outline, running from the trailing edge over the top to the nose and back below.
  const std::string body = "\n1 0.001\n0.5 0.06\n0.25 0.07\n0 0\n0.25 -0.035\n0.5 -0.03\n1 -0.001\n";
  for (const char* name : {"Delta", "Epsilon", "Zeta"})
    testsupport::WriteFileBytes(dir / (std::string(name) + ".dat"), name + body);
  CDialArchivioProfili dialog(true, nullptr, services);
  dialog.show();
  EXPECT_FALSE(dialog.Command(wingui::kCmdAdjustAirfoil)->isEnabled());  // nothing selected
  answers = {{dir / "Delta.dat", dir / "Epsilon.dat", dir / "Zeta.dat"}, {dir / "Delta.dat"}};
  dialog.Command(wingui::kCmdImportDat)->trigger();
  // Several imported files are stored but leave the list as it was; a single file is filtered for
  // and selected, as the next run shows.
  EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Beta", "Gamma"}));
  dialog.Command(wingui::kCmdImportDat)->trigger();
  // Delta is already stored from the first import, so the second copy gets the name Delta~1.
  EXPECT_EQ(dialog.FilterText()->text(), "Delta~1");
  EXPECT_EQ(Rows(dialog), QStringList{"Delta~1"});
  EXPECT_EQ(dialog.NomeSelezionato(), "Delta~1");
  EXPECT_EQ(dialog.Count()->text(), "1 airfoil in list (filtered by name: 'Delta~1')");
  EXPECT_FALSE(dialog.Descrizione()->text().isEmpty());
  dialog.FilterText()->clear();
  dialog.ButtonWithId(wingui::kIdFilterName)->click();
  EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Beta", "Delta", "Delta~1", "Epsilon", "Gamma", "Zeta"}));
}

TEST_F(ArchiveDialog, TheDeleteKeyAsksOnce) {
  CDialArchivioProfili dialog(true, nullptr, services);
  dialog.show();
  SelectRow(dialog, "Beta");
  // Queued first because sendEvent handles the key, question included, before it returns. The
  // single message recorded is that question.
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(dialog.List(), &del);
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Gamma"}));
  EXPECT_EQ(dialog.Count()->text(), "2 airfoils in list");
}

// The panels page's call: a modal run in selection mode that hands the confirmed airfoil back.
TEST_F(ArchiveDialog, ChoosingAnAirfoilFillsTheCallersRecord) {
  CProfilo target;
  // The call below blocks in its own event loop, so the timer is set first and fires inside that
  // loop, where the dialog is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CDialArchivioProfili*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    SelectRow(*dialog, "Gamma");
    dialog->ButtonWithId(wingui::kIdArchiveOk)->click();
  });
  EXPECT_TRUE(wingui::ChooseAirfoilFromArchive(nullptr, target));
  EXPECT_EQ(target.name_, "Gamma");
  EXPECT_GT(target.upper_.GetSize(), 2);
  CProfilo kept = Section("Kept");
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_FALSE(wingui::ChooseAirfoilFromArchive(nullptr, kept));
  EXPECT_EQ(kept.name_, "Kept");
}

TEST_F(ArchiveDialog, MenuTextsHoldNoTabAndNoDoubledSpace) {
  // A tab in a menu text is the shortcut column; a run of spaces shows as a gap.
  CDialArchivioProfili dialog(true, nullptr, services);
  const QList<QAction*> actions = dialog.findChildren<QAction*>();
  // Without this an empty search would skip the loop and pass.
  ASSERT_FALSE(actions.isEmpty());
  for (const QAction* a : actions) {
    EXPECT_FALSE(a->text().contains(QLatin1Char('\t'))) << a->text().toStdString();
    EXPECT_FALSE(a->text().contains(QStringLiteral("  "))) << a->text().toStdString();
  }
  EXPECT_EQ(dialog.Command(wingui::kCmdNormalizeImport)->text().toStdString(),
            "Apply coordinates adjustment during importation");
}

}  // namespace
