// The SQLite airfoil archive: store, list, filter, load and delete round trips with exact
// doubles; names with apostrophes and LIKE wildcards are data; unique "~n" names on 50-character
// cuts; cascade delete; one transaction per store; short surfaces refused; foreign files refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/Profilo.h"

namespace airfoil_archive_test {

// A small symmetric-ish section; `t` scales its thickness, `c` adds a camber bump. The
// coordinates carry digits a float would lose.
CProfilo Section(const std::string& name, double t, double c = 0.0) {
  CProfilo p;
  p.name_ = name;
  const double xs[] = {0.0, 2.5000000001, 10.123456789012, 30.0, 60.987654321, 100.0};
  for (double x : xs) {
    // With t = 12 the half thickness at x = 30 is 6, so the surfaces are 12 apart there. It falls
    // to zero at x = 0 and x = 100, where they meet.
    const double half = t * 0.5 * (x < 30 ? x / 30 : (100.0 - x) / 70);  // thickest, t, at 30 %
    // A parabola that is zero at both ends and reaches c at x = 50. No station lies there: the
    // highest sampled value, near x = 61, is about 0.95 c, so c = 4 gives roughly 3.8.
    const double bump = c * (x / 100.0) * (1.0 - x / 100.0) * 4.0;
    p.upper_.AddXY(x, bump + half, 1);
    p.lower_.AddXY(x, bump - half, 1);
  }
  return p;
}

// GoogleTest builds a new fixture object for each test, and SetUp opens the archive before the
// body runs. The path is kept so that a test can close the archive and open the same file again.
struct ArchiveTest : ::testing::Test {
  CAirfoilArchive archive;
  std::filesystem::path path;
  void SetUp() override {
    path = testsupport::FreshDir("archive") / CAirfoilArchive::kFileName;
    ASSERT_TRUE(archive.Open(path));
  }
  // Returns the name the record has after the store, which may have been cut or given a suffix.
  // The check is EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string Store(const std::string& name, double t = 12.0, double c = 0.0, int lib = -1, long n = 0) {
    CProfilo p = Section(name, t, c);
    EXPECT_TRUE(archive.Store(p, lib, n)) << name;
    return p.name_;
  }
  std::vector<std::string> Names(const std::vector<wing::ArchiveListRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name);
    return out;
  }
  // Queries the tables directly on the archive's own connection. A statement that fails to prepare
  // leaves s null, stepping it yields no row, and the answer is -1, which no real count can be.
  long long Count(const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(archive.Handle(), sql, -1, &s, nullptr);
    const long long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }
};

void ExpectSamePoints(const CPointList& a, const CPointList& b) {
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    EXPECT_EQ(a.GetAt(i)->x, b.GetAt(i)->x) << i;  // exactly: doubles stay doubles, order kept
    EXPECT_EQ(a.GetAt(i)->y, b.GetAt(i)->y) << i;
  }
}

TEST_F(ArchiveTest, StoreListLoadDeleteRoundTrip) {
  CProfilo stored = Section("Zeta 12", 12.0, 2.0);
  stored.note_ = "from the test";
  ASSERT_TRUE(archive.Store(stored, -1, 0));
  EXPECT_GT(stored.id_, 0);
  EXPECT_NEAR(stored.maxThickness_, 12.0, 1.0);  // derived values computed on store
  Store("Alpha 9", 9.0);

  // With false the rows come by name although Zeta was stored first; with true Zeta leads.
  EXPECT_EQ(Names(archive.List("", false)), (std::vector<std::string>{"Alpha 9", "Zeta 12"}));
  EXPECT_EQ(Names(archive.List("", true)), (std::vector<std::string>{"Zeta 12", "Alpha 9"}));
  EXPECT_EQ(archive.List("", true)[0].note, "from the test");
  EXPECT_TRUE(archive.List("nothing like it", false).empty());

  CProfilo loaded;
  ASSERT_TRUE(archive.Load("Zeta 12", false, loaded));
  EXPECT_EQ(loaded.id_, stored.id_);
  EXPECT_EQ(loaded.note_, "from the test");
  EXPECT_EQ(loaded.maxCamber_, stored.maxCamber_);
  ExpectSamePoints(loaded.upper_, stored.upper_);
  ExpectSamePoints(loaded.lower_, stored.lower_);

  CProfilo header;
  // The flag asks for the header alone: the name is filled in but no points are read.
  ASSERT_TRUE(archive.Load("Zeta 12", true, header));
  EXPECT_EQ(header.name_, "Zeta 12");
  EXPECT_TRUE(header.upper_.IsEmpty());

  EXPECT_TRUE(archive.Delete("Zeta 12"));
  EXPECT_FALSE(archive.Delete("Zeta 12"));
  EXPECT_FALSE(archive.Load("Zeta 12", false, loaded));
  EXPECT_EQ(Names(archive.List("", false)), (std::vector<std::string>{"Alpha 9"}));
  // Section has six stations, so one airfoil takes 6 upper and 6 lower rows.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate]"), 12);  // only Alpha's points are left

  // Reopened, the archive still holds what was stored.
  archive.Close();
  ASSERT_TRUE(archive.Open(path));
  EXPECT_TRUE(archive.Load("Alpha 9", false, loaded));
}

TEST_F(ArchiveTest, QuotesAndWildcardsInNamesAndSearchesAreData) {
  // The names come in near pairs: a percent sign or underscore taken as a LIKE wildcard would also
  // find the neighbour, such as "axb" for "a_b" or "Root 500" for "50%".
  for (const char* n : {"Tom's foil", "Root 50% thick", "Root 50 thick", "Root 500", "a_b", "axb", "back\\slash"})
    Store(n);
  CProfilo p;
  EXPECT_TRUE(archive.Load("Tom's foil", false, p));
  struct Case {
    const char* search;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"'", {"Tom's foil"}}, {"Tom's", {"Tom's foil"}}, {"50%", {"Root 50% thick"}},         {"_", {"a_b"}},
      {"a_b", {"a_b"}},      {"\\", {"back\\slash"}},   {"'; DROP TABLE [Profili]; --", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(archive.List(c.search, false)), c.found) << c.search;
  // All seven rows are still there after the search that contains a DROP statement.
  EXPECT_EQ(archive.List("", false).size(), 7u);
  wing::ArchiveFilter begins;
  begins.nameText = "Root 50%";
  begins.nameMode = wing::ArchiveFilter::NameMode::BeginsWith;
  EXPECT_EQ(Names(archive.ListFiltered(begins, false)), (std::vector<std::string>{"Root 50% thick"}));
}

TEST(ArchiveNames, NextCandidate) {
  // A last "~n" of one or two digits without a leading zero is counted up, even from 99 to 100.
  // Anything else after the tilde, such as "~100", "~0" or nothing, is treated as part of the name
  // and gets a new "~1". Only the last tilde matters, as "a~b~7" shows.
  const std::pair<const char*, const char*> cases[] = {
      {"x", "x~1"},         {"x~1", "x~2"}, {"x~9", "x~10"},  {"x~99", "x~100"},
      {"x~100", "x~100~1"}, {"x~", "x~~1"}, {"x~0", "x~0~1"}, {"a~b~7", "a~b~8"},
  };
  for (const auto& [name, next] : cases) EXPECT_EQ(wing::NextNameCandidate(name), next) << name;
}

TEST_F(ArchiveTest, DuplicatesGetTheNextFreeSuffixAndKeepTheirNameOnUpdate) {
  EXPECT_EQ(Store("Clark Y"), "Clark Y");
  EXPECT_EQ(Store("Clark Y"), "Clark Y~1");
  // "Clark Y~1" is taken by now, so the search for a free name goes on to the next number.
  EXPECT_EQ(Store("Clark Y"), "Clark Y~2");
  EXPECT_EQ(Store("Wing~99"), "Wing~99");
  EXPECT_EQ(Store("Wing~99"), "Wing~100");

  CProfilo again;
  ASSERT_TRUE(archive.Load("Clark Y~1", false, again));
  const std::int32_t id = again.id_;
  again.note_ = "edited";
  ASSERT_TRUE(archive.Store(again, -1, 0));  // stored with its Id: updated, name kept
  EXPECT_EQ(again.name_, "Clark Y~1");
  EXPECT_EQ(again.id_, id);
  // Still three rows: the update replaced one and added none.
  EXPECT_EQ(archive.List("Clark", false).size(), 3u);

  // A library airfoil is found by (library, number) and keeps its row and name.
  CProfilo lib = Section("Base one", 9.0);
  ASSERT_TRUE(archive.Store(lib, 0, 7));
  // This record was never stored and has no Id of its own, so only the pair (0, 7) can lead to the
  // existing row.
  CProfilo relabelled = Section("Renamed elsewhere", 10.0);
  ASSERT_TRUE(archive.Store(relabelled, 0, 7));
  EXPECT_EQ(relabelled.id_, lib.id_);
  // The row's name wins over the one passed in, and the caller's record is changed to match.
  EXPECT_EQ(relabelled.name_, "Base one");
}

TEST_F(ArchiveTest, LongNamesAreCutBeforeTheSuffixSoTheyStayUnique) {
  const std::string common(50, 'n');
  EXPECT_EQ(Store(common + "-first"), common);
  // Both names cut to the same 50 characters, so the second needs a suffix. The suffix is added
  // after the cut and the result is 52 characters long.
  EXPECT_EQ(Store(common + "-second"), common + "~1");
  EXPECT_EQ(archive.List(common, false).size(), 2u);
  // A cut never splits a character: 49 ASCII letters then a two-byte letter keep the letter.
  std::string kept(49, 'e');
  kept += "\xC3\xA9";
  const std::string accented = kept + "tail";
  // The expected text is 50 characters but 51 bytes; a limit counted in bytes would fall inside
  // the last letter.
  EXPECT_EQ(wing::CutName(accented, CAirfoilArchive::kMaxNameChars), kept);
}

TEST_F(ArchiveTest, DeletedAirfoilsPointsNeverReappearUnderANewOne) {
  CProfilo first = Section("First", 12.0);
  ASSERT_TRUE(archive.Store(first, -1, 0));
  ASSERT_TRUE(archive.Delete("First"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate]"), 0);  // cascade
  CProfilo next = Section("Next", 6.0);
  next.upper_.RemoveAt(1);  // a different point count shows any leftover at once
  ASSERT_TRUE(archive.Store(next, -1, 0));
  // Points refer to their airfoil by id, so a reused id would attach any leftover points to the
  // new airfoil.
  EXPECT_NE(next.id_, first.id_);  // ids are never reused
  CProfilo loaded;
  ASSERT_TRUE(archive.Load("Next", false, loaded));
  ExpectSamePoints(loaded.upper_, next.upper_);
  ExpectSamePoints(loaded.lower_, next.lower_);
}

TEST_F(ArchiveTest, SurfacesWithFewerThanThreePointsDoNotLoad) {
  CProfilo shortLower = Section("Short", 12.0);
  while (shortLower.lower_.GetSize() > 2) shortLower.lower_.RemoveAt(1);
  // Storing two lower points succeeds; it is loading them that is refused.
  ASSERT_TRUE(archive.Store(shortLower, -1, 0));
  Store("Bare");
  // The 2 is the id of "Bare", the second airfoil stored in this new archive, so the order of the
  // two stores above matters.
  sqlite3_exec(archive.Handle(), "DELETE FROM [Coordinate] WHERE [Fk_Id_Profilo] = 2", nullptr, nullptr, nullptr);
  for (const char* name : {"Short", "Bare"}) {
    // The record starts with a name of its own, to show that a refused load does not overwrite it.
    CProfilo p = Section("untouched", 5.0);
    EXPECT_FALSE(archive.Load(name, false, p)) << name;
    EXPECT_EQ(p.name_, "untouched") << name;
    EXPECT_TRUE(archive.Load(name, true, p)) << name;  // the header alone is fine
  }
}

TEST_F(ArchiveTest, AFailedUpdateLeavesTheOldRowAndPoints) {
  CProfilo p = Section("Kept", 12.0);
  ASSERT_TRUE(archive.Store(p, -1, 0));
  // Make the last point write fail half-way through the update (the archive keeps triggers off
  // on its connections; this one is the test's own fault).
  sqlite3_db_config(archive.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
  // No station of Section is at x = 77, so the trigger stops just the points added for it below.
  // It stays in the database and also hits the insert at the end of the test.
  ASSERT_EQ(sqlite3_exec(archive.Handle(),
                         "CREATE TRIGGER [Refuse] BEFORE INSERT ON [Coordinate] WHEN NEW.[X] = 77 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The copy carries the id of the stored airfoil, so this store takes the update path.
  CProfilo changed = p;
  changed.name_ = "Changed";
  changed.lower_.AddXY(77.0, 0.0, 1);
  EXPECT_FALSE(archive.Store(changed, -1, 0));
  CProfilo loaded;
  ASSERT_TRUE(archive.Load("Kept", false, loaded));
  ExpectSamePoints(loaded.lower_, p.lower_);
  // The new name must be gone too: the row and its points are rolled back together.
  EXPECT_FALSE(archive.Load("Changed", true, loaded));
  // A failed insert leaves no row without points behind.
  CProfilo fresh = Section("Fresh", 8.0);
  fresh.upper_.AddXY(77.0, 1.0, 1);
  EXPECT_FALSE(archive.Store(fresh, -1, 0));
  // The record must not keep the id of a row that was rolled back, or a later store would take it
  // for an update.
  EXPECT_EQ(fresh.id_, -1);
  EXPECT_EQ(archive.List("", false).size(), 1u);
}

TEST_F(ArchiveTest, FilterByThicknessCamberAndLibrary) {
  Store("Thin", 6.0, 0.0, -1);
  Store("Mid", 12.0, 0.0, 0, 1);
  Store("Mid cambered", 12.0, 4.0, 0, 2);
  Store("Thick", 18.0, 2.0, 3, 1);
  // Starts from a default filter and lets the case change a few fields, so each row of the table
  // shows just what it filters by.
  auto f = [](auto set) {
    wing::ArchiveFilter a;
    set(a);
    return a;
  };
  struct Case {
    const char* what;
    wing::ArchiveFilter filter;
    std::vector<std::string> found;
  };
  // Conditions are combined: "Thick" has thickness 18 but is cambered, so asking for camber 0 as
  // well finds nothing. The library choice is the stored library number plus two: 1 for user
  // airfoils (-1), 2 for the base library (0) and 5 for library 3.
  const Case cases[] = {
      {"everything", wing::ArchiveFilter{}, {"Mid", "Mid cambered", "Thick", "Thin"}},
      {"thickness 12 +- 1",
       f([](wing::ArchiveFilter& a) { a.thickness = 12, a.thicknessHalfWidth = 1; }),
       {"Mid", "Mid cambered"}},
      {"camber 4 +- 0.5", f([](wing::ArchiveFilter& a) { a.camber = 4, a.camberHalfWidth = 0.5; }), {"Mid cambered"}},
      {"thickness and camber",
       f([](wing::ArchiveFilter& a) { a.thickness = 18, a.thicknessHalfWidth = 1, a.camber = 0; }),
       {}},
      {"user airfoils", f([](wing::ArchiveFilter& a) { a.libraryChoice = 1; }), {"Thin"}},
      {"base library", f([](wing::ArchiveFilter& a) { a.libraryChoice = 2; }), {"Mid", "Mid cambered"}},
      {"library 3", f([](wing::ArchiveFilter& a) { a.libraryChoice = 5; }), {"Thick"}},
      {"begins with",
       f([](wing::ArchiveFilter& a) { a.nameText = "Mi", a.nameMode = wing::ArchiveFilter::NameMode::BeginsWith; }),
       {"Mid", "Mid cambered"}},
      {"includes", f([](wing::ArchiveFilter& a) { a.nameText = "i"; }), {"Mid", "Mid cambered", "Thick", "Thin"}},
      {"begins, not inside",
       f([](wing::ArchiveFilter& a) { a.nameText = "id", a.nameMode = wing::ArchiveFilter::NameMode::BeginsWith; }),
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(archive.ListFiltered(c.filter, false)), c.found) << c.what;
}

TEST(ArchiveFile, ForeignFilesAreRefusedAndLeftIntact) {
  const auto dir = testsupport::FreshDir("foreign");
  // The file has a database extension but plain text inside, so the refusal has to come from its
  // content.
  const auto text = dir / "notes.sqlite";
  testsupport::WriteFileBytes(text, "just some text, not a database\n");
  CAirfoilArchive archive;
  EXPECT_FALSE(archive.Open(text));
  EXPECT_EQ(testsupport::ReadFileBytes(text), "just some text, not a database\n");

  // A SQLite file of another version is refused too.
  const auto other = dir / "other.sqlite";
  // Opening a path with no file creates a valid archive, whose stored version is then changed
  // through the same connection.
  ASSERT_TRUE(archive.Open(other));
  sqlite3_exec(archive.Handle(), "UPDATE [Variabili] SET [Valore] = '2.1' WHERE [Nome] = 'VersioneDB'", nullptr,
               nullptr, nullptr);
  archive.Close();
  EXPECT_FALSE(archive.Open(other));
  // The same object was open a moment ago; after the refusal it must not still report an open
  // archive.
  EXPECT_FALSE(archive.IsOpen());
}

TEST(ArchiveFile, TwoConnectionsShareTheFileAndABusyWriterIsRefusedCleanly) {
  const auto path = testsupport::FreshDir("two") / CAirfoilArchive::kFileName;
  CAirfoilArchive a, b;
  ASSERT_TRUE(a.Open(path));
  ASSERT_TRUE(b.Open(path, 0));  // no wait: shows what happens while the other one writes
  CProfilo one = Section("One", 10.0);
  ASSERT_TRUE(a.Store(one, -1, 0));
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so connection a acts
  // as a writer in the middle of its transaction.
  ASSERT_EQ(sqlite3_exec(a.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  CProfilo two = Section("Two", 10.0);
  EXPECT_FALSE(b.Store(two, -1, 0));
  sqlite3_exec(a.Handle(), "COMMIT", nullptr, nullptr, nullptr);
  // The same record goes in once the lock is released, so the refused attempt left neither it nor
  // connection b in a state that blocks a retry.
  ASSERT_TRUE(b.Store(two, -1, 0));
  CProfilo loaded;
  EXPECT_TRUE(a.Load("Two", false, loaded));
  EXPECT_TRUE(b.Load("One", false, loaded));
}

}  // namespace airfoil_archive_test
