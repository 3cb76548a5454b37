// Start-up and shut-down on a private home with a fixture install folder: the folder tree and
// first-run seeds, what a later start keeps and replaces, sample projects (checked before they
// are unpacked), the single instance, options saved only by a run that loaded them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "../app/AppTestSupport.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/render/CadDC.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/files/FileHistory.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "drawing/services/Services.h"
#include "drawing/text/StileTesto.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/grips/ElementGrips.h"
#include "editing/snap/SnapMarkers.h"
#include "kernel/Tolerance.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/zip/Zip.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/OpzioniGlobali.h"
#include "settings/options/UnitaMisura.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/NacaSections.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/WingOptions.h"

namespace bootstrap_test {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The real install resources, found two levels above the fixture folder. Tests copy single files
// from here when made-up bytes won't do.
const fs::path kSourceInstall = testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install";

// An ASSERT can only be used in a void function and leaves just this helper, so a caller carries
// on after a failure, with the test marked as failed. The map hands over the entries sorted by
// name.
void WriteZip(const fs::path& file, const std::map<std::string, std::string>& entries) {
  platform::ZipWriter zip;
  for (const auto& [name, bytes] : entries) ASSERT_TRUE(zip.Add(name, bytes));
  ASSERT_TRUE(zip.FinishToFile(file));
}

// An install folder with every seed file, one file per style folder, an image and two samples.
fs::path MakeInstallFolder(const std::string& hint) {
  // The hint keeps the install folders of the tests apart. The install folder lies outside the
  // private home, so snapshots of the home don't include it.
  const fs::path install = testsupport::FreshDir(hint) / "install";
  fs::create_directories(install);
  // The [Seed] key has no meaning to the program; tests read it back to tell whether the user's
  // settings came from this file (1) or not (the default 0).
  WriteFileBytes(install / "HalvaneMold.ini", "[UnitaMisura]\r\nCodice=0\r\n[Seed]\r\nFromInstall=1\r\n");
  WriteFileBytes(install / "CadComm.cmd", "\"LINE\",\"Lines\",0,0\r\n");
  fs::copy_file(kSourceInstall / "HalvaneMold.uni", install / "HalvaneMold.uni");
  WriteFileBytes(install / "PSize.ini", "[A4]\r\nW=210\r\n");
  fs::copy_file(kSourceInstall / "Default.too", install / "Default.too");
  fs::copy_file(kSourceInstall / kSnapMarkerFileName, install / kSnapMarkerFileName);
  // copy_file doesn't create parent folders, so these have to exist before the copies below.
  for (const char* folder : {"LinePatterns", "HatchStyles", "Symbols", "InstImages", "InstProgetti"})
    fs::create_directories(install / folder);
  fs::copy_file(kSourceInstall / "LinePatterns" / "ISO02 Dashed.lnp", install / "LinePatterns" / "ISO02 Dashed.lnp");
  fs::copy_file(kSourceInstall / "HatchStyles" / "ANSI31.hst", install / "HatchStyles" / "ANSI31.hst");
  fs::copy_file(kSourceInstall / "Symbols" / "Rivet.kws", install / "Symbols" / "Rivet.kws");
  // Start-up only has to copy images, so bytes that no decoder would accept are enough.
  WriteFileBytes(install / "InstImages" / "photo.png", "not really a picture");
  // The second entry lies in a subfolder, so unpacking also has to create nested folders.
  WriteZip(install / "InstProgetti" / "Glider.hvmp",
           {{"Settings.ini", "[Gen]\r\nNome=Glider\r\n"}, {"Sub/a.cur", "x"}});
  // One harmless entry and one that climbs out: from Projects/Evil, "../../" leads to the
  // HalvaneMold documents folder. The pair shows whether the archive is refused as a whole or
  // entry by entry.
  WriteZip(install / "InstProgetti" / "Evil.hvmp", {{"Settings.ini", "[Gen]\r\n"}, {"../../escape.txt", "gotcha"}});
  // A file with another extension, which must not be taken for a sample.
  WriteFileBytes(install / "InstProgetti" / "notes.txt", "not an archive");
  return install;
}

// Every file and folder under root with the bytes of each file.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Keyed by relative path in a sorted map, so two snapshots compare equal whatever order the file
  // system lists things in. Timestamps are not part of it: rewriting a file with the same bytes
  // goes unnoticed.
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root))
    tree[fs::relative(e.path(), root).string()] = e.is_regular_file() ? ReadFileBytes(e.path()) : "<folder>";
  return tree;
}

// A private home, a window-less main frame, the kernel tolerances put back afterwards.
class Bootstrap : public ::testing::Test {
 protected:
  // The hooks are global, so they are reset before one is filled. InitInstance fails without a
  // createMainFrame hook; this one reports success without making a window.
  void SetUp() override {
    app::GetShellHooks() = app::ShellHooks{}, app::GetShellHooks().createMainFrame = [] { return true; };
  }
  void TearDown() override { app::GetShellHooks() = app::ShellHooks{}; }

  // The home comes first because docs_ and appData_ below are computed from it and members are
  // initialised in order of declaration. It is also destroyed last, after the tolerances and the
  // message sink.
  apptest::ScopedHome home_{"bootstrap"};
  VessaToleranceScope tolerances_;
  // Messages are recorded instead of shown, so a test can require that there were none or check
  // the exact text.
  platform::ScopedRecordingSink sink_;
  // What the user works with (projects, styles, symbols) lives here; settings and the other seed
  // files live in appData_.
  const fs::path docs_ = home_.Root() / "Documents" / "HalvaneMold";
  const fs::path appData_ = home_.Root() / ".local" / "share" / "HalvaneMold";
};

TEST_F(Bootstrap, FirstStartBuildsTheTreeSeedsTheFilesAndSavesOptionsAtExit) {
  // A locale with a decimal comma holds for the whole run, so the numbers checked at the end show
  // that settings are written with a dot regardless. The failure message tells whether the German
  // locale was really in force.
  apptest::ScopedGermanLocale german;
  const fs::path install = MakeInstallFolder("install_first");
  CHalvaneMoldApp app(install);
  // The markers are global and may be left from an earlier test; only after emptying them does a
  // count above zero prove that this start loaded them.
  editing::GetSnapMarkers().RemoveAll();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_GT(editing::GetSnapMarkers().GetSize(), 0) << "the snap markers were not loaded";
  for (const char* sub : {"Temp", "TempProject", "Projects", "Images", "AirfoilLibrary", "LinePatterns", "HatchStyles",
                          "TextStyles", "DimensionStyles", "Symbols"})
    EXPECT_TRUE(fs::is_directory(docs_ / sub)) << sub;
  for (const char* sub : {"UserCommands", "Raster"}) EXPECT_TRUE(fs::is_directory(appData_ / sub)) << sub;
  // The shared folder lies beside the program's own data folder, not inside it.
  EXPECT_TRUE(fs::is_directory(appData_.parent_path() / "KorvelShared"));
  // These seeds must arrive byte for byte. The settings file isn't in the list; it is checked
  // through its [Seed] key instead.
  for (const char* seed : {"CadComm.cmd", "HalvaneMold.uni", "PSize.ini", "Default.too"})
    EXPECT_EQ(ReadFileBytes(appData_ / seed), ReadFileBytes(install / seed)) << seed;
  EXPECT_EQ(CSettingsIni().GetInt("Seed", "FromInstall", 0), 1);
  EXPECT_TRUE(fs::exists(docs_ / "LinePatterns" / "ISO02 Dashed.lnp"));
  EXPECT_TRUE(fs::exists(docs_ / "Symbols" / "Rivet.kws"));
  EXPECT_TRUE(fs::exists(docs_ / "Images" / "photo.png"));
  // The project folder takes the archive's name without its extension: Glider.hvmp becomes
  // Projects/Glider.
  EXPECT_EQ(ReadFileBytes(docs_ / "Projects" / "Glider" / "Sub" / "a.cur"), "x");
  EXPECT_FALSE(fs::exists(install / "HtmlHelp")) << "the install folder is never written into";

  EXPECT_EQ(g_strVersione, "HalvaneMold 1.02a");
  EXPECT_EQ(g_strNone, "None");
  EXPECT_EQ(g_strBackgroundColor, "Background color");
  EXPECT_EQ(g_strCartellaProgetti, docs_ / "Projects");
  EXPECT_EQ(app.GetLanguageCode(), 1);
  ASSERT_NE(g_pUnitaMisura, nullptr);
  EXPECT_EQ(GetBaseTolerance(), 1e-6);
  EXPECT_DOUBLE_EQ(GetToleranceFactor(), 10000.0);
  EXPECT_EQ(CSettingsIni(appData_ / kRegistryFileName).GetString("Installazione", "Path", ""), install.string());
  // The streamed text is evaluated only when the expectation fails, which is when there is a
  // message 0 to show.
  EXPECT_TRUE(sink_->Messages().empty()) << sink_->Messages()[0].text;

  // Options are written by ExitInstance, so the settings file can be checked only after this call.
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(g_pUnitaMisura, nullptr);
  // Read as raw bytes and not through CSettingsIni, because the layout itself is under test: line
  // ends, decimal dot and eight decimals.
  const std::string settings = ReadFileBytes(appData_ / "HalvaneMold.ini");
  // The line breaks on both sides pin the whole line, so neither a longer key name nor further
  // digits would match.
  EXPECT_NE(settings.find("\r\nTollUnits=0.02000000\r\n"), std::string::npos) << (german.German() ? "de_DE" : "C");
  // The header is part of the searched text, so this key must also be the first one in its
  // section.
  EXPECT_NE(settings.find("[OpzioniWing]\r\nPannelloMinimalLengthMM=10.00000000\r\n"), std::string::npos);
  EXPECT_NE(settings.find("\r\nDISABILITA_3D=0\r\n"), std::string::npos);
}

// The first start from an empty user folder seeds the airfoil archive with the install library's
// files and every computed NACA section, as the archive dialog then lists them.
TEST_F(Bootstrap, FirstStartSeedsTheAirfoilArchiveWithTheLibraryAndTheNacaSections) {
  const fs::path install = MakeInstallFolder("install_airfoils");
  // MakeInstallFolder leaves the airfoil library out, so it is added here. Without the recursive
  // option fs::copy takes only the files directly in the folder.
  fs::copy(kSourceInstall / "InstAirfoilLibrary", install / "InstAirfoilLibrary");
  // Seeding belongs to a start that finds no archive, so one left over would make the test
  // meaningless.
  ASSERT_FALSE(fs::exists(CAirfoilArchive::DefaultPath()));
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  // The run ends before the archive is opened, so the test sees what start-up left on disk.
  app.ExitInstance();
  CAirfoilArchive archive;
  ASSERT_TRUE(archive.Open(CAirfoilArchive::DefaultPath()));
  std::set<std::string> names;
  for (const wing::ArchiveListRow& row : archive.List("", false)) names.insert(row.name);
  std::set<std::string> expected;
  for (const auto& e : fs::directory_iterator(install / "InstAirfoilLibrary")) {
    // The expected name is the one the importer reads from the file, not the file name, because
    // that is what the archive lists.
    CProfilo airfoil;
    ASSERT_TRUE(airfoil.ImportaDat(e.path(), false, true, false)) << e.path();
    expected.insert(airfoil.name_);
  }
  // Counted before the computed sections join the set. It is the number of distinct names, so two
  // files with the same airfoil name count once.
  const std::size_t files = expected.size();
  // The designations come as bare digits: "0012" is expected in the list as "NACA 0012".
  for (const std::string& digits : naca::SeededDesignations()) expected.insert("NACA " + digits);
  EXPECT_EQ(names, expected);
  // The equality above would also hold if SeededDesignations returned nothing and nothing was
  // seeded; this lower bound rules that out.
  EXPECT_GT(names.size(), files + 150) << "the computed sections are missing";
}

// The open project's working copy ("TempProject-...") is removed with everything in it at a clean
// exit; the Projects and TempProject folders stay.
TEST_F(Bootstrap, ACleanExitRemovesTheWorkingCopyOfTheProject) {
  CHalvaneMoldApp app(MakeInstallFolder("install_working"));
  ASSERT_TRUE(app.InitInstance());
  const fs::path working = CartellaLavoro();
  ASSERT_FALSE(working.empty());
  // The working copy is a sibling of the TempProject folder and not inside it, which is why one
  // can go while the other stays.
  ASSERT_EQ(working.parent_path(), docs_);
  // A file and a subfolder make sure that the exit has to remove a tree and not just an empty
  // folder.
  WriteFileBytes(working / "Settings.ini", "[Gen]\r\nNome=Open\r\n");
  fs::create_directories(working / "Sub");
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_FALSE(fs::exists(working));
  EXPECT_TRUE(fs::is_directory(docs_ / "Projects"));
  EXPECT_TRUE(fs::is_directory(docs_ / "TempProject"));
  // A later start works in a new one.
  const fs::path next = CartellaLavoro();
  // Only the existence of a folder is checked; its name may or may not equal the one removed.
  EXPECT_TRUE(fs::is_directory(next));
}

TEST_F(Bootstrap, StartLoadsTheDimensionStylesOfTheUsersFolder) {
  const fs::path install = MakeInstallFolder("install_dimstyles");
  // The folder is filled before the first start, so the style must come from the user's own files
  // and not from the install folder.
  fs::create_directories(docs_ / "DimensionStyles");
  fs::copy_file(testsupport::FixtureDir() / "annotation" / "Metric.qst", docs_ / "DimensionStyles" / "Metric.qst");
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  const CStileQuota* metric = g_DimStyleTable.FindByName("METRIC");
  // The pointer is used on the next line, so a missing style has to stop the test here.
  ASSERT_NE(metric, nullptr) << "the start-up's hook loads the folder without being set by hand";
  EXPECT_EQ(metric->decimalSeparator, ',');
  EXPECT_NE(g_DimStyleTable.FindByName("Standard"), nullptr);
  EXPECT_TRUE(sink_->Messages().empty());
  app.ExitInstance();
  // The style table is global and outlives the application object; a fresh one keeps Metric from
  // turning up in later tests.
  g_DimStyleTable = CTabellaStiliQuota();
}

TEST_F(Bootstrap, LaterStartKeepsTheUsersFilesAndReplacesTheCommandList) {
  const fs::path install = MakeInstallFolder("install_later");
  {
    // The first run builds the tree and seeds it. Its scope ends before the edits below, so the
    // second run meets a finished installation and no living first object.
    CHalvaneMoldApp first(install);
    ASSERT_TRUE(first.InitInstance());
    first.ExitInstance();
  }
  // Deliberately without a [Seed] section, so that finding the key later would mean the file had
  // been replaced. TollUnits (0.5) and TollMM (0.03) differ to show which of them wins.
  WriteFileBytes(appData_ / "HalvaneMold.ini",
                 "[UnitaMisura]\r\nCodice=1\r\n[Options]\r\nTollUnits=0.5\r\n[OpzioniWing]\r\nTollMM=0.03\r\n");
  WriteFileBytes(appData_ / "CadComm.cmd", "edited by the user");
  WriteFileBytes(appData_ / "PSize.ini", "[Mine]\r\n");
  WriteFileBytes(appData_ / "Default.too", "my tools");
  WriteFileBytes(appData_ / "HalvaneMold.uni", "\"Mine\",\"mi\",1,1\r\n");
  // Only the file goes and its folder stays, while Symbols below is removed altogether. The pair
  // shows that refilling depends on the folder being absent, not on files missing from it.
  fs::remove(docs_ / "LinePatterns" / "ISO02 Dashed.lnp");
  // An edited sample shows whether a later start unpacks the archive over the user's project.
  WriteFileBytes(docs_ / "Projects" / "Glider" / "Settings.ini", "[Gen]\r\nNome=Edited\r\n");
  fs::remove_all(docs_ / "Symbols");

  CHalvaneMoldApp second(install);
  ASSERT_TRUE(second.InitInstance());
  // The command list is the exception among the seeds: it belongs to the program, so the user's
  // edit is lost at the next start.
  EXPECT_EQ(ReadFileBytes(appData_ / "CadComm.cmd"), ReadFileBytes(install / "CadComm.cmd"));
  EXPECT_EQ(ReadFileBytes(appData_ / "PSize.ini"), "[Mine]\r\n");
  EXPECT_EQ(ReadFileBytes(appData_ / "Default.too"), "my tools") << "the user's tool database is never replaced";
  EXPECT_EQ(ReadFileBytes(appData_ / "HalvaneMold.uni"), "\"Mine\",\"mi\",1,1\r\n");
  EXPECT_EQ(CSettingsIni().GetInt("Seed", "FromInstall", 0), 0) << "an existing settings file is not replaced";
  EXPECT_TRUE(g_pUnitaMisura->IsInches());
  // The 0.5 in the file loses to TollMM=0.03, and the value is taken over unconverted although the
  // unit is now inches.
  EXPECT_EQ(g_GlobalOptions.TollUnits, 0.03) << "TollUnits starts equal to the wing tolerance";
  EXPECT_TRUE(fs::is_empty(docs_ / "LinePatterns")) << "an existing style folder receives nothing";
  EXPECT_TRUE(fs::exists(docs_ / "Symbols" / "Rivet.kws")) << "a style folder made anew is filled";
  EXPECT_EQ(ReadFileBytes(docs_ / "Projects" / "Glider" / "Settings.ini"), "[Gen]\r\nNome=Edited\r\n");
  second.ExitInstance();
}

TEST_F(Bootstrap, SampleArchiveWithAnUnsafeEntryUnpacksNothing) {
  const fs::path install = MakeInstallFolder("install_evil");
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  // The project folder is made even for a refused archive, so an empty Evil folder is the expected
  // outcome.
  EXPECT_TRUE(fs::is_directory(docs_ / "Projects" / "Evil"));
  EXPECT_TRUE(fs::is_empty(docs_ / "Projects" / "Evil")) << "not even its safe entry";
  // The whole home is searched rather than the one place "../../" leads to, so a stray file is
  // found wherever it lands.
  for (const auto& e : fs::recursive_directory_iterator(home_.Root()))
    EXPECT_NE(e.path().filename(), "escape.txt") << e.path();
  EXPECT_FALSE(fs::exists(docs_ / "Projects" / "notes")) << "only .hvmp files are samples";
  app.ExitInstance();
}

TEST_F(Bootstrap, SecondInstanceIsRefusedAndWritesNothing) {
  const fs::path install = MakeInstallFolder("install_second");
  CHalvaneMoldApp first(install);
  ASSERT_TRUE(first.InitInstance());
  // Taken while the first instance runs, so whatever it keeps on disk during a run is part of the
  // comparison.
  const auto before = Snapshot(home_.Root());
  {
    // The inner scope destroys the refused instance before the second snapshot, so its destructor
    // is covered as well.
    CHalvaneMoldApp second(install);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_FALSE(second.OptionsLoaded());
    // Ending a refused run must be harmless: it loaded no options, so it has none to save over the
    // first instance's file.
    EXPECT_EQ(second.ExitInstance(), 0);
  }
  EXPECT_EQ(Snapshot(home_.Root()), before);
  // Exactly one message also means that the first start was silent. The ASSERT guards the indexing
  // below.
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, "An instance of this application is already running!");
  EXPECT_EQ(sink_->Messages()[0].icon, platform::MessageIcon::Information);
  // The first object is still alive when the third starts, so it is ExitInstance, not the
  // destructor, that has to give up the lock.
  first.ExitInstance();
  CHalvaneMoldApp third(install);  // the lock went with the first run
  EXPECT_TRUE(third.InitInstance());
  third.ExitInstance();
}

TEST_F(Bootstrap, StartWithoutAMainFrameEndsAndSavesNoOptions) {
  app::GetShellHooks().createMainFrame = nullptr;  // no window library has filled the hook
  CHalvaneMoldApp app(MakeInstallFolder("install_noframe"));
  EXPECT_FALSE(app.InitInstance());
  app.ExitInstance();
  // The install folder does hold a settings file to seed from, so its absence here means that
  // neither seeding nor the exit wrote one.
  EXPECT_FALSE(fs::exists(appData_ / "HalvaneMold.ini"));
}

TEST_F(Bootstrap, Disable3DSwitchIsReadAndWrittenBack) {
  const fs::path install = MakeInstallFolder("install_3d");
  fs::create_directories(appData_);
  // Written before the first start: an existing settings file is kept, so the switch is read from
  // here and not from the install folder's copy.
  WriteFileBytes(appData_ / "HalvaneMold.ini", "[Settings]\r\nDISABILITA_3D=1\r\n");
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(g_bDisabilita3D, 1);
  // Changed during the run, so the exit has to write the current value and can't pass by leaving
  // the file alone.
  g_bDisabilita3D = 0;
  app.ExitInstance();
  // The default of 7 is neither of the switch's values, so a missing key would fail instead of
  // looking like 0.
  EXPECT_EQ(CSettingsIni().GetInt("Settings", "DISABILITA_3D", 7), 0);
}

// The drawing model's file history takes its settings from the per-user settings file once the
// program has started, and no longer after it has ended.
TEST_F(Bootstrap, DrawingsReadTheirFileHistorySettingsFromTheSettingsFile) {
  const fs::path install = MakeInstallFolder("install_history");
  fs::create_directories(appData_);
  WriteFileBytes(appData_ / "HalvaneMold.ini", "[FileHistory]\r\nNumMaxItems=7\r\nCartellaCustom=/plans\r\n");
  // Taken before start-up, while no settings hook is in place, to get the built-in value.
  const int defaultMax = CFileHistory().maxItems;
  // If the built-in value were 7 as well, reading the settings file would make no visible
  // difference.
  ASSERT_NE(defaultMax, 7);
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_TRUE(HasFileHistoryIniHook());
  // A history picks up its settings when it is constructed, so the object must be made after
  // start-up, and the one made after the exit has the built-in value again.
  const CFileHistory history;
  EXPECT_EQ(history.maxItems, 7);
  EXPECT_EQ(history.customFolder, "/plans");
  app.ExitInstance();
  EXPECT_FALSE(HasFileHistoryIniHook());
  EXPECT_EQ(CFileHistory().maxItems, defaultMax);
}

// The options the drawing model keeps for itself (model tolerance, default text height, date
// format) take the values of the settings file at start-up.
TEST_F(Bootstrap, TheDrawingModelTakesItsOptionsFromTheSettingsFile) {
  // These options are global to the drawing model and are put back at the end of the test.
  const double tolerance = GetModelTolerance(), textHeight = GetDefaultTextHeight();
  const std::string dateFormat = GetProgramDateFormat();
  // A value unlike the expected one, so the format seen later must have been set by start-up. The
  // settings file below names no date format, so what arrives is the options' own default,
  // trailing space included.
  SetProgramDateFormat("%Y");
  const fs::path install = MakeInstallFolder("install_model_options");
  fs::create_directories(appData_);
  WriteFileBytes(appData_ / "HalvaneMold.ini",
                 "[Options]\r\nAltezzaTestoDefault=3.5\r\n[OpzioniWing]\r\nTollMM=0.05\r\n");
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_DOUBLE_EQ(GetModelTolerance(), 0.05);
  EXPECT_DOUBLE_EQ(GetDefaultTextHeight(), 3.5);
  EXPECT_EQ(GetProgramDateFormat(), "%B %d, %Y ");
  app.ExitInstance();
  SetModelTolerance(tolerance);
  SetDefaultTextHeight(textHeight);
  SetProgramDateFormat(dateFormat);
}

// Selected elements draw the editing code's grips once the program has started, and the render
// context's own stand-in again after it has ended.
TEST_F(Bootstrap, TheRenderContextDrawsTheEditingGripsWhileTheProgramRuns) {
  const fs::path install = MakeInstallFolder("install_grips");
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(annotation::GetElementGripsHook(), &editing::ListPointGripsForDrawing);
  app.ExitInstance();
  // Null is the resting state; the hook must not go on pointing at the editing code once the run
  // is over.
  EXPECT_EQ(annotation::GetElementGripsHook(), nullptr);
}

// Opening a ".dxf" drawing works while the program runs: start-up fills the drawing model's DXF
// hook, and the end of the run takes it out again.
TEST_F(Bootstrap, StartUpInstallsTheDxfImport) {
  const fs::path install = MakeInstallFolder("install_dxf");
  // The hook has to be empty beforehand, otherwise finding it filled after InitInstance would
  // prove nothing. This also catches an earlier test that left it set.
  ASSERT_EQ(GetReadDxfHook(), nullptr);
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_NE(GetReadDxfHook(), nullptr);
  app.ExitInstance();
  EXPECT_EQ(GetReadDxfHook(), nullptr);
}

}  // namespace bootstrap_test
