// Library files the user picks are not trusted: a file whose airfoil or value table is a view
// over an endless recursive query, one with a trigger, or one missing a table is refused by the
// check the archive dialog runs and by Open, quickly and within bounded memory; a real archive
// still passes both.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <string>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "wing/airfoils/AirfoilArchive.h"

namespace {

constexpr double kLimitSeconds = 2.0;
constexpr long kCapMegabytes = 256;
constexpr const char* kEndless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)";

// A fresh archive of ours, then the SQL run on it (as a forger would edit the file).
std::filesystem::path Forged(const std::string& name, const std::string& sql) {
  const auto path = testsupport::FreshDir("trust") / (name + ".sqlite");
  {
    CAirfoilArchive archive;
    EXPECT_TRUE(archive.Open(path));
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << name << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return path;
}

struct TrustCase {
  const char* name;
  std::string sql;
};

std::vector<TrustCase> Cases() {
  const std::string endless(kEndless);
  return {
      {"airfoils_view",
       "DROP TABLE [Coordinate]; DROP TABLE [Profili];"
       "CREATE TABLE [Coordinate] ([Fk_Id_Profilo], [FlagSopraSotto], [Ordine], [X], [Y]);"
       "CREATE VIEW [Profili] AS " +
           endless + " SELECT x AS Id, 'p' || x AS Nome, '' AS Note FROM c ORDER BY x DESC;"},
      {"values_view", "DROP TABLE [Variabili]; CREATE VIEW [Variabili] AS " + endless +
                          " SELECT 'VersioneDB' AS Nome, 'halvane 1.0' AS Valore, x FROM c ORDER BY x DESC;"},
      {"trigger",
       "CREATE TABLE [Log] ([x]); CREATE TRIGGER [t] AFTER INSERT ON [Profili] BEGIN "
       "INSERT INTO [Log] " +
           endless + " SELECT x FROM c; END;"},
      {"missing_table", "DROP TABLE [Librerie];"},
  };
}

TEST(ArchiveTrust, ForgedSchemasAreRefusedQuicklyByTheCheckAndByOpen) {
  for (const TrustCase& c : Cases()) {
    const auto path = Forged(c.name, c.sql);
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          CAirfoilArchive archive;
          return !CAirfoilArchive::IsLibraryFile(path) && !archive.Open(path) ? 0 : 1;
        },
        testsupport::UnderSanitizer() ? 30.0 : kLimitSeconds, kCapMegabytes);
    EXPECT_TRUE(r.finished) << c.name << (r.timedOut ? " timed out" : r.signalName);
    EXPECT_EQ(r.exitCode, 0) << c.name << " was accepted";
  }
}

// A library path that is a FIFO or a folder is refused at once: opening a FIFO would block the
// archive dialog for ever.
TEST(ArchiveTrust, AFifoOrAFolderIsRefusedWithoutBlocking) {
  const auto folder = testsupport::FreshDir("trust-fifo");
  const auto fifo = folder / "library.sqlite";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {fifo, folder}) {
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          CAirfoilArchive archive;
          return !CAirfoilArchive::IsLibraryFile(path) && !archive.Open(path) ? 0 : 1;
        },
        testsupport::UnderSanitizer() ? 30.0 : kLimitSeconds, kCapMegabytes);
    EXPECT_TRUE(r.finished) << path << (r.timedOut ? " timed out" : r.signalName);
    EXPECT_EQ(r.exitCode, 0) << path << " was accepted";
  }
}

TEST(ArchiveTrust, ARealArchivePassesTheCheckAndOpens) {
  const auto path = testsupport::FreshDir("trust-real") / "real.sqlite";
  {
    CAirfoilArchive archive;
    ASSERT_TRUE(archive.Open(path));
  }
  EXPECT_TRUE(CAirfoilArchive::IsLibraryFile(path));
  CAirfoilArchive archive;
  EXPECT_TRUE(archive.Open(path));
}

}  // namespace
