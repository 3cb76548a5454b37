// The airfoil archive dialog's decisions without a window: typed quotes and LIKE wildcards are
// data, the library versions accepted, the five settings and the connection on the way out, the
// confirm and import refusals, the multi-file imports, adjusting and deleting.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilArchiveLogic.h"
#include "wingui/airfoils/AirfoilLibrary.h"

namespace airfoil_archive_logic_test {

namespace fs = std::filesystem;
using wingui::AirfoilArchiveLogic;

// A small section, its chord from (0, 0) to (100, tilt): tilt 0 is in the standard position.
CProfilo Section(const std::string& name, double thickness = 12.0, double tilt = 0.0) {
  CProfilo p;
  p.name_ = name;
  for (double x : {0.0, 10.0, 30.0, 60.0, 100.0}) {
    // The half thickness climbs in a straight line to its peak at x = 30 and falls back to zero at
    // x = 100, so both surfaces meet at the two ends. With thickness 12 the five stations get 0,
    // 2, 6, about 3.43 and 0.
    const double half = thickness * 0.5 * (x < 30 ? x / 30 : (100.0 - x) / 70);
    // Tilt raises both surfaces by the same amount at a given x, so the vertical gap between them
    // does not change. With tilt 8 the last point sits at y = 8 while the first stays at 0.
    p.upper_.AddXY(x, tilt * x / 100 + half, 1);
    p.lower_.AddXY(x, tilt * x / 100 - half, 1);
  }
  return p;
}

// A Selig .dat file of a small section named title.
std::string SeligText(const std::string& title) {
  // The points run from the trailing edge along the upper surface to the nose at 0 0 and back
  // along the lower one, on a chord of 1. The first line is the title, which the import tests
  // expect back as the airfoil's name.
  return title + "\n1 0.001\n0.5 0.06\n0.25 0.07\n0.1 0.05\n0 0\n0.1 -0.03\n0.25 -0.035\n0.5 -0.03\n1 -0.001\n";
}

// Keeps the rows in list order, so a comparison with an expected vector checks the sorting as well
// as the contents.
std::vector<std::string> Names(const std::vector<wing::ArchiveListRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.name);
  return out;
}

// Matches the whole text exactly but at any position in the recording, so further messages beside
// it do not matter.
bool Said(platform::RecordingMessageSink& sink, const std::string& text) {
  for (const auto& m : sink.Messages())
    if (m.text == text) return true;
  return false;
}

// Shared setup: a home directory of its own, a sink that records messages and hands out queued
// answers, and a path for a library. The library file does not exist until a test calls Fill.
// Members are built in this order and destroyed in reverse, so the home outlives the others.
struct ArchiveLogic : ::testing::Test {
  apptest::ScopedHome home{"archive_logic"};
  platform::ScopedRecordingSink sink;
  fs::path library = testsupport::FreshDir("library") / "Mine.sqlite";

  // The open library is reached through wingui::AirfoilLibrary(), not through the logic object,
  // and several tests end without Chiudi. Closing it here keeps a connection from one test from
  // being found by the next.
  void TearDown() override { wingui::CloseAirfoilLibrary(); }
  // Creates the library if it is missing, through an archive object of its own that ends with this
  // call. An empty list therefore still gives a valid library without airfoils. A failed ASSERT
  // leaves only Fill, not the test that called it.
  void Fill(const fs::path& path, const std::vector<CProfilo>& airfoils) {
    CAirfoilArchive archive;
    ASSERT_TRUE(archive.Open(path));
    // Airfoils are stored in the order given, which is what the chronological listing is later
    // compared with. Each is copied first, so Store works on the copy and not on the caller's
    // list.
    for (CProfilo p : airfoils) ASSERT_TRUE(archive.Store(p, CAirfoilArchive::kUserLibrary, 0)) << p.name_;
  }
  // Builds the logic with default settings except for the library path. Nothing is opened yet: a
  // test calls Apri or ChangeLibrary for that. The selection flag says whether the caller wants an
  // airfoil back.
  AirfoilArchiveLogic Logic(const fs::path& path, bool selection = true) {
    wingui::ArchiveSettings settings;
    settings.library = path;
    return AirfoilArchiveLogic(selection, settings);
  }
};

TEST_F(ArchiveLogic, QuotesAndWildcardsInAFilterTextAreData) {
  // Each special character has a near miss beside it. If % or _ still worked as a wildcard, "50
  // flap" would turn up for "50%", and "NACA 0012" and "NACAx0012" would turn up for "A_0".
  Fill(library, {Section("Clark Y"), Section("O'Neil 12"), Section("50% flap"), Section("50 flap"),
                 Section("NACA_0012"), Section("NACA 0012"), Section("NACAx0012")});
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  struct Case {
    std::string text;
    std::vector<std::string> found;
  };
  // Expected names stand in list order: a space sorts before % and before _, so "50 flap" precedes
  // "50% flap". The "naca" row shows that letter case is ignored, and the empty text shows that no
  // name condition is set.
  const Case cases[] = {
      {"'", {"O'Neil 12"}},
      {"O'N", {"O'Neil 12"}},
      {"%", {"50% flap"}},
      {"50%", {"50% flap"}},
      {"_", {"NACA_0012"}},
      {"A_0", {"NACA_0012"}},
      {"naca", {"NACA 0012", "NACA_0012", "NACAx0012"}},
      {"", {"50 flap", "50% flap", "Clark Y", "NACA 0012", "NACA_0012", "NACAx0012", "O'Neil 12"}},
  };
  // One logic object serves every case, so each filter has to replace the former list and not
  // narrow it: "naca" finds three rows right after "A_0" found one.
  for (const Case& c : cases) {
    logic.Impostazioni().filter = c.text;
    ASSERT_TRUE(logic.ApplicaFiltroNome()) << c.text;
    EXPECT_EQ(Names(logic.Rows()), c.found) << c.text;
    // The count under the list says "airfoil" for one and "airfoils" for more, and which filter
    // made the list.
    const std::string count = std::to_string(c.found.size());
    // An empty filter adds no suffix. For "naca" the whole text is "3 airfoils in list (filtered
    // by name: 'naca')"; for "%" it starts with "1 airfoil in list".
    const std::string filtered = c.text.empty() ? "" : " (filtered by name: '" + c.text + "')";
    EXPECT_EQ(logic.CountText(), count + (c.found.size() == 1 ? " airfoil in list" : " airfoils in list") + filtered)
        << c.text;
  }
  // The advanced filter's name text is bound the same way, from the start or anywhere.
  logic.AdvancedFilter().nameText = "50%";
  logic.AdvancedFilter().nameMode = wing::ArchiveFilter::NameMode::BeginsWith;
  ASSERT_TRUE(logic.ApplicaFiltroAvanzato());
  EXPECT_EQ(Names(logic.Rows()), std::vector<std::string>{"50% flap"});
  // As a wildcard, "_0" would also match the space and the x before 0012 and give three rows
  // instead of one.
  logic.AdvancedFilter().nameText = "_0";
  logic.AdvancedFilter().nameMode = wing::ArchiveFilter::NameMode::Includes;
  ASSERT_TRUE(logic.ApplicaFiltroAvanzato());
  EXPECT_EQ(Names(logic.Rows()), std::vector<std::string>{"NACA_0012"});
  EXPECT_EQ(logic.CountText(), "1 airfoil in list (filtered by parameters)");
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(ArchiveLogic, ChronologicalOrderIsTheOrderOfEntryAndTheLastFilterIsReapplied) {
  // Stored in neither alphabetical nor reverse alphabetical order, so the two list orders cannot
  // be mistaken for each other.
  Fill(library, {Section("Zeta", 9.0), Section("Alpha", 12.0), Section("Mu", 15.0)});
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  EXPECT_EQ(Names(logic.Rows()), (std::vector<std::string>{"Alpha", "Mu", "Zeta"}));
  // The band is 10.5 plus or minus 2, from 8.5 to 12.5: it keeps Zeta at 9 and Alpha at 12 and
  // drops Mu at 15.
  logic.AdvancedFilter().thickness = 10.5;
  logic.AdvancedFilter().thicknessHalfWidth = 2.0;
  ASSERT_TRUE(logic.ApplicaFiltroAvanzato());
  logic.Impostazioni().listOrder = wingui::ListOrder::Chronological;
  // The filter to repeat comes from lastFilter, which ApplicaFiltroAvanzato has set to Advanced.
  // Had the name filter with its empty text run instead, Mu would be back in the list.
  ASSERT_TRUE(logic.ReapplyLastFilter());
  EXPECT_EQ(Names(logic.Rows()), (std::vector<std::string>{"Zeta", "Alpha"}));
  EXPECT_EQ(logic.Impostazioni().lastFilter, wingui::FilterType::Advanced);
}

// The library check reads the version row exactly; a refused file is neither changed nor created.
TEST_F(ArchiveLogic, OnlyTheKnownLibraryVersionsAreAccepted) {
  Fill(library, {Section("Kept")});
  struct Case {
    std::string version;
    bool accepted;
  };
  // The comparison respects case and spaces: "2.1 " with its trailing space passes while "2.1"
  // does not, and "2.1 Pro" passes while "2.1 pro" does not.
  const Case cases[] = {{"halvane 1.0", true}, {"2.1 Pro", true},  {"2.1 ", true},
                        {"2.1", false},        {"2.1 pro", false}, {"", false}};
  for (const Case& c : cases) {
    const fs::path other = testsupport::FreshDir("version") / "Other.sqlite";
    // Starts from a complete, acceptable library, so the version row rewritten below is the only
    // thing that can cause a refusal.
    Fill(other, {Section("Other airfoil")});
    {
      // The inner scope ends this archive object before the logic opens the same file.
      CAirfoilArchive archive;
      ASSERT_TRUE(archive.Open(other));
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(archive.Handle(), "UPDATE [Variabili] SET [Valore] = ? WHERE [Nome] = 'VersioneDB'", -1, &s,
                         nullptr);
      // SQLITE_TRANSIENT makes SQLite copy the text at once, and the length -1 means up to the
      // terminating null, so the empty version is stored as an empty string and not as NULL.
      sqlite3_bind_text(s, 1, c.version.c_str(), -1, SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
      // SQLite does not fully close a connection that still has a live statement, so this has to
      // come before the archive goes out of scope.
      sqlite3_finalize(s);
    }
    AirfoilArchiveLogic logic = Logic(library);
    ASSERT_TRUE(logic.Apri());
    sink->Clear();
    // A refusal has to leave everything as it was: the setting still names the first library, its
    // rows are still listed, and the user is told why. An accepted file replaces both setting and
    // rows without that message.
    EXPECT_EQ(logic.ChangeLibrary(other), c.accepted) << '"' << c.version << '"';
    EXPECT_EQ(logic.Impostazioni().library, c.accepted ? other : library) << '"' << c.version << '"';
    EXPECT_EQ(Names(logic.Rows()), std::vector<std::string>{c.accepted ? "Other airfoil" : "Kept"})
        << '"' << c.version << '"';
    EXPECT_EQ(Said(*sink, platform::LoadString(platform::kStrNotAirfoilLibrary)), !c.accepted);
    // Opened as the current library at the dialog's start, a refused one lists nothing, silently.
    AirfoilArchiveLogic start = Logic(other);
    // ChangeLibrary has just left its message in the sink for the refused versions; without this
    // the check for silence below would see it.
    sink->Clear();
    EXPECT_EQ(start.Apri(), c.accepted);
    EXPECT_EQ(start.OpenLibrary(), c.accepted);
    EXPECT_TRUE(sink->Messages().empty());
  }
}

TEST_F(ArchiveLogic, ForeignMissingAndTablelessFilesAreRefusedUntouched) {
  const fs::path dir = testsupport::FreshDir("foreign");
  const fs::path text = dir / "notes.sqlite";
  testsupport::WriteFileBytes(text, "not a library\n");
  const fs::path missing = dir / "missing.sqlite";
  const fs::path tableless = dir / "tableless.sqlite";
  // An empty list still makes Fill create the tables and the version row, so this begins as a
  // valid library.
  Fill(tableless, {});
  {
    CAirfoilArchive archive;
    ASSERT_TRUE(archive.Open(tableless));
    // Only the two airfoil tables go. The version row in Variabili stays, so a check of the
    // version alone would accept this file.
    ASSERT_EQ(
        sqlite3_exec(archive.Handle(), "DROP TABLE [Coordinate]; DROP TABLE [Profili]", nullptr, nullptr, nullptr),
        SQLITE_OK);
  }
  for (const fs::path& path : {text, missing, tableless}) {
    // Apri is not called here: ChangeLibrary has to refuse, and keep the old setting, even when no
    // library has been opened by this object.
    AirfoilArchiveLogic logic = Logic(library);
    EXPECT_FALSE(logic.ChangeLibrary(path)) << path;
    EXPECT_EQ(logic.Impostazioni().library, library);
  }
  EXPECT_EQ(testsupport::ReadFileBytes(text), "not a library\n");
  // SQLite creates a missing file when it opens one in its default mode, so the check has to avoid
  // that for a path that does not exist.
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ArchiveLogic, TheSettingsReadTheirDefaultsAndAreWrittenInTheirOrder) {
  CFileIni empty;
  wingui::ArchiveSettings read;
  // With no keys in the file, each field has to come from its default.
  read.Leggi(empty);
  EXPECT_EQ(read.library, wingui::PercorsoLibreriaDefault());
  EXPECT_EQ(read.filter, "");
  EXPECT_EQ(read.lastFilter, wingui::FilterType::Nome);
  EXPECT_EQ(read.listOrder, wingui::ListOrder::Alphabetical);
  EXPECT_TRUE(read.normalizeImport);

  // Each value set here differs from the default checked above, so a field lost in writing or
  // reading would show up in the round trip below.
  wingui::ArchiveSettings written;
  written.library = "/data/Other library.sqlite";
  written.filter = "O'N%";
  written.lastFilter = wingui::FilterType::Advanced;
  written.listOrder = wingui::ListOrder::Chronological;
  written.normalizeImport = false;
  CFileIni ini;
  written.Scrivi(ini);
  // Compares the whole text, which fixes the key order, the CRLF line ends and the stored numbers:
  // false is 0, Advanced is 2 and Chronological is 1. The filter keeps its quote and percent sign
  // unescaped.
  EXPECT_EQ(ini.ToText(),
            "[ArchivioProfili]\r\nLibreriaAttuale=/data/Other library.sqlite\r\nNormalizza=0\r\nFiltro=O'N%\r\n"
            "TipoUltimoFiltraggioApplicato=2\r\nOrdine=1\r\n");
  wingui::ArchiveSettings back;
  back.Leggi(ini);
  EXPECT_EQ(back.library, written.library);
  EXPECT_EQ(back.filter, written.filter);
  EXPECT_EQ(back.lastFilter, written.lastFilter);
  EXPECT_EQ(back.listOrder, written.listOrder);
  EXPECT_EQ(back.normalizeImport, written.normalizeImport);
}

TEST_F(ArchiveLogic, ClosingClosesTheConnectionAndWritesTheFiveKeys) {
  Fill(library, {Section("One")});
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  ASSERT_NE(wingui::AirfoilLibrary(), nullptr);
  // Changed but not applied: Chiudi writes the settings as they stand, not those of the last list
  // shown.
  logic.Impostazioni().filter = "On";
  CFileIni ini;
  logic.Chiudi(ini);
  EXPECT_EQ(wingui::AirfoilLibrary(), nullptr);
  // The imports no longer have a store to write into.
  EXPECT_FALSE(wing::HasAirfoilArchiveStore());
  EXPECT_EQ(ini.GetString("ArchivioProfili", "LibreriaAttuale", ""), library.string());
  EXPECT_EQ(ini.GetString("ArchivioProfili", "Filtro", ""), "On");
  // Only their presence is checked here; how the values are written is covered by the settings
  // test above.
  for (const char* key : {"Normalizza", "TipoUltimoFiltraggioApplicato", "Ordine"})
    EXPECT_TRUE(ini.HasKey("ArchivioProfili", key)) << key;
}

TEST_F(ArchiveLogic, ConfirmingAGoneAirfoilStaysOpenWithAMessage) {
  Fill(library, {Section("Tilted", 12.0, 8.0), Section("Doomed")});
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  CProfilo target = Section("Caller's own");
  // Deleted through the shared connection, behind the logic's back, as if the airfoil had gone
  // between listing and choosing it.
  ASSERT_TRUE(wingui::AirfoilLibrary()->Delete("Doomed"));
  CFileIni ini;
  // When loading fails, Confirm must stop before its other effects: the target keeps its contents,
  // the library stays open and no settings are written.
  EXPECT_FALSE(logic.Confirm("Doomed", &target, ini));
  EXPECT_TRUE(Said(*sink, platform::FormatString(platform::kStrAirfoilGone, {std::string("Doomed")})));
  EXPECT_EQ(target.name_, "Caller's own");
  EXPECT_NE(wingui::AirfoilLibrary(), nullptr);  // still open: the user can choose another
  EXPECT_FALSE(ini.HasKey("ArchivioProfili", "LibreriaAttuale"));

  // A present airfoil reaches the caller in the standard position with its figures.
  EXPECT_TRUE(logic.Confirm("Tilted", &target, ini));
  EXPECT_EQ(target.name_, "Tilted");
  EXPECT_TRUE(target.IsNormalizzato());
  // The 12 was laid out vertically on a chord that rises 8 in 100. Measured square to that chord
  // it is about 11.96, so the figure is compared with a tolerance.
  EXPECT_NEAR(target.maxThickness_, 12.0, 0.5);
  EXPECT_EQ(wingui::AirfoilLibrary(), nullptr);
  EXPECT_TRUE(ini.HasKey("ArchivioProfili", "LibreriaAttuale"));
}

TEST_F(ArchiveLogic, WithoutAnOpenLibraryFilteringAndImportingAreRefusedWithAMessage) {
  const fs::path text = testsupport::FreshDir("bad") / "bad.sqlite";
  testsupport::WriteFileBytes(text, "no library\n");
  const fs::path dat = testsupport::FreshDir("dat") / "one.dat";
  // A readable airfoil file, so the refused import below can only be due to the closed library.
  testsupport::WriteFileBytes(dat, SeligText("Lonely"));
  AirfoilArchiveLogic logic = Logic(text);
  EXPECT_FALSE(logic.Apri());
  EXPECT_TRUE(sink->Messages().empty());
  const std::string closed = platform::FormatString(platform::kStrAirfoilLibraryClosed, {text.string()});
  // Each request is wrapped as a call that returns bool, so one loop can hold all three to the
  // same rule. Import returns an optional name, and has_value turns that into success or failure.
  const std::function<bool()> asks[] = {
      [&] { return logic.ApplicaFiltroNome(); },
      [&] { return logic.ApplicaFiltroAvanzato(); },
      [&] { return logic.Import(wingui::ImportKind::Dat, {dat}).has_value(); },
  };
  for (const auto& ask : asks) {
    // Cleared for each request, so each one has to report the closed library by itself and exactly
    // once.
    sink->Clear();
    EXPECT_FALSE(ask());
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, closed);
    EXPECT_TRUE(logic.Rows().empty());
  }
  EXPECT_EQ(testsupport::ReadFileBytes(text), "no library\n");
}

TEST_F(ArchiveLogic, EveryChosenFileIsImportedAsItsOwnRow) {
  Fill(library, {Section("Before")});
  const fs::path dir = testsupport::FreshDir("many");
  testsupport::WriteFileBytes(dir / "a.dat", SeligText("First"));
  // The unreadable file stands in the middle, so the test also shows that its failure does not
  // stop the files after it.
  testsupport::WriteFileBytes(dir / "b.dat", "not coordinates at all\n");
  testsupport::WriteFileBytes(dir / "c.dat", SeligText("Third"));
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  // Several files: all stored (the broken one reported by its reader), the list left as it was.
  EXPECT_FALSE(logic.Import(wingui::ImportKind::Dat, {dir / "a.dat", dir / "b.dat", dir / "c.dat"}));
  // Rows holds the result of the last filter. The two new airfoils are in the library but appear
  // only once a filter runs again.
  EXPECT_EQ(Names(logic.Rows()), std::vector<std::string>{"Before"});
  logic.Impostazioni().filter.clear();
  ASSERT_TRUE(logic.ApplicaFiltroNome());
  EXPECT_EQ(Names(logic.Rows()), (std::vector<std::string>{"Before", "First", "Third"}));

  // One file: its archive name comes back (made unique), and showing it lists it alone.
  const auto shown = logic.Import(wingui::ImportKind::Dat, {dir / "a.dat"});
  ASSERT_TRUE(shown);
  // The name "First" is already taken by the earlier import of the same file, so the new row gets
  // the suffix ~1. A single import has one name to hand back; the import of three files returned
  // none, although two were stored.
  EXPECT_EQ(*shown, "First~1");
  // Showing an airfoil puts its name in the name filter and applies it. The older "First" does not
  // contain "First~1", so just one row is left.
  logic.MostraProfilo(*shown);
  EXPECT_EQ(logic.Impostazioni().filter, "First~1");
  EXPECT_EQ(Names(logic.Rows()), std::vector<std::string>{"First~1"});
}

TEST_F(ArchiveLogic, ProFilesAreReadAsEitherVersion) {
  Fill(library, {});
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  for (const char* file : {"v2_triangle.pro", "v1_long_note.pro"}) {
    CProfilo expected;
    const fs::path path = testsupport::FixtureDir() / "wing" / file;
    // The expected airfoil is read straight from the fixture, first as version 2 and, if that
    // fails, as version 1, so one loop serves both kinds of file.
    ASSERT_TRUE(expected.LeggiFileV2(path, false, true) || expected.LeggiFileV1(path, false, true)) << file;
    const auto shown = logic.Import(wingui::ImportKind::Pro, {path});
    ASSERT_TRUE(shown) << file;
    CProfilo stored;
    ASSERT_TRUE(wingui::AirfoilLibrary()->Load(*shown, false, stored)) << file;
    // Point counts are compared, not coordinates: imports run here with normalizeImport at its
    // default of true, while the expected section is read directly.
    EXPECT_EQ(stored.upper_.GetSize(), expected.upper_.GetSize()) << file;
    EXPECT_EQ(stored.lower_.GetSize(), expected.lower_.GetSize()) << file;
  }
}

TEST_F(ArchiveLogic, AdjustingWorksOnlyInTheDefaultLibraryOnAnAirfoilOutOfPosition) {
  const fs::path standard = wingui::PercorsoLibreriaDefault();
  Fill(standard, {Section("Tilted", 12.0, 8.0), Section("Level")});
  Fill(library, {Section("Tilted", 12.0, 8.0)});
  struct Case {
    fs::path path;
    std::string name;
    bool enabled;
  };
  // Only the first case meets both conditions. Each of the others takes one thing away: an airfoil
  // already level, no name selected, or a library that is not the default one.
  const Case cases[] = {
      {standard, "Tilted", true}, {standard, "Level", false}, {standard, "", false}, {library, "Tilted", false}};
  for (const Case& c : cases) {
    AirfoilArchiveLogic logic = Logic(c.path);
    ASSERT_TRUE(logic.Apri());
    EXPECT_EQ(logic.EnabledAdjustment(c.name), c.enabled) << c.path << " " << c.name;
  }
  AirfoilArchiveLogic logic = Logic(standard);
  ASSERT_TRUE(logic.Apri());
  // Rule replaces the airfoil under its own name: it returns "Tilted", and the list at the end
  // still holds two names with no suffixed copy. Once it is in position, adjusting is no longer
  // offered.
  const auto adjusted = logic.Rule("Tilted");
  ASSERT_TRUE(adjusted);
  EXPECT_EQ(*adjusted, "Tilted");
  EXPECT_FALSE(logic.EnabledAdjustment("Tilted"));
  CProfilo stored;
  ASSERT_TRUE(wingui::AirfoilLibrary()->Load("Tilted", false, stored));
  EXPECT_TRUE(stored.IsNormalizzato());
  EXPECT_EQ(Names(wingui::AirfoilLibrary()->List("", false)), (std::vector<std::string>{"Level", "Tilted"}));
}

TEST_F(ArchiveLogic, DeletingAsksOnceAndNoKeepsTheAirfoil) {
  Fill(library, {Section("Keep"), Section("Drop")});
  AirfoilArchiveLogic logic = Logic(library);
  ASSERT_TRUE(logic.Apri());
  // The answer has to be queued before the call, because DeleteSelected asks its question and acts
  // on the reply before it returns.
  sink->QueueAnswer(platform::MessageAnswer::No);
  EXPECT_FALSE(logic.DeleteSelected({"Drop"}));
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(Names(logic.Rows()), (std::vector<std::string>{"Drop", "Keep"}));
  sink->Clear();
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  EXPECT_TRUE(logic.DeleteSelected({"Drop"}));
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrAskDeleteAirfoil));
  // The list is refreshed by the deletion itself; no filter is applied in between.
  EXPECT_EQ(Names(logic.Rows()), std::vector<std::string>{"Keep"});
  sink->Clear();
  // With nothing selected it returns false before asking, so no answer is queued.
  EXPECT_FALSE(logic.DeleteSelected({}));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(ArchiveLogic, SelectingFromADatFileFillsOnlyAChoosingCaller) {
  const fs::path dat = testsupport::FreshDir("just") / "just.dat";
  testsupport::WriteFileBytes(dat, SeligText("Loose"));
  // The second round opens the library left by the first, and Fill with an empty list adds nothing
  // to it.
  for (bool selection : {true, false}) {
    Fill(library, {});
    AirfoilArchiveLogic logic = Logic(library, selection);
    ASSERT_TRUE(logic.Apri());
    CProfilo target = Section("Untouched");
    CFileIni ini;
    // Succeeds in both rounds, closing the library and writing the settings. Only the selection
    // flag decides whether the target takes the airfoil from the file.
    EXPECT_TRUE(logic.SelectFromDat(dat, &target, ini));
    EXPECT_EQ(target.name_, selection ? "Loose" : "Untouched");
    EXPECT_EQ(wingui::AirfoilLibrary(), nullptr);
    EXPECT_TRUE(ini.HasKey("ArchivioProfili", "Ordine"));
    // The logic has closed the shared connection, so the library is inspected through a separate
    // archive object.
    CAirfoilArchive check;
    ASSERT_TRUE(check.Open(library));
    EXPECT_TRUE(check.List("", false).empty());  // nothing was added to the library
  }
}

}  // namespace airfoil_archive_logic_test
