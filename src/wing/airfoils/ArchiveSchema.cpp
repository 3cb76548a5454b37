// Opening, creating and checking the airfoil archive file: its four tables (points carry an order
// column and double coordinates), the version row, foreign keys and the busy timeout; an existing
// file is opened on a hardened connection and checked within a deadline.
#include <system_error>

#include "platform/files/Folders.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/ArchiveGuard.h"
#include "wing/airfoils/ArchiveStatement.h"

namespace {

constexpr const char* kVersionName = "VersioneDB";
// The versions of the older libraries, with the trailing blank one of them was written with.
constexpr const char* kOlderVersions[] = {"2.1 Pro", "2.1 "};

// Coordinates are REAL (doubles) and keep their order in [Ordine]; [Id] never comes back once
// used (AUTOINCREMENT), so a new airfoil can never inherit a deleted one's points.
constexpr const char* kSchema =
    "CREATE TABLE [Profili] ("
    " [Id] INTEGER PRIMARY KEY AUTOINCREMENT,"
    " [Nome] TEXT NOT NULL,"
    " [Note] TEXT NOT NULL DEFAULT '',"
    " [MaxWidth] REAL NOT NULL DEFAULT 0,"
    " [MaxWidthSuCorda] REAL NOT NULL DEFAULT 0,"
    " [MaxCamber] REAL NOT NULL DEFAULT 0,"
    " [MaxCamberSuCorda] REAL NOT NULL DEFAULT 0,"
    " [CodiceLibreria] INTEGER NOT NULL DEFAULT -1,"
    " [IdInLibreria] INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX [ProfiliNome] ON [Profili]([Nome]);"
    "CREATE INDEX [ProfiliLibreria] ON [Profili]([CodiceLibreria], [IdInLibreria]);"
    "CREATE TABLE [Coordinate] ("
    " [Fk_Id_Profilo] INTEGER NOT NULL REFERENCES [Profili]([Id]) ON DELETE CASCADE,"
    " [FlagSopraSotto] INTEGER NOT NULL CHECK ([FlagSopraSotto] IN (0, 1)),"
    " [Ordine] INTEGER NOT NULL,"
    " [X] REAL NOT NULL,"
    " [Y] REAL NOT NULL,"
    " PRIMARY KEY ([Fk_Id_Profilo], [FlagSopraSotto], [Ordine]));"
    "CREATE TABLE [Librerie] ("
    " [Codice] INTEGER PRIMARY KEY,"
    " [Nome] TEXT NOT NULL DEFAULT '',"
    " [DataImportazione] TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
    "CREATE TABLE [Variabili] ([Nome] TEXT PRIMARY KEY, [Valore] TEXT NOT NULL DEFAULT '');";

}  // namespace

CAirfoilArchive::~CAirfoilArchive() { Close(); }

void CAirfoilArchive::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::filesystem::path CAirfoilArchive::DefaultPath() { return platform::AppDataProgramFolder() / kFileName; }

bool CAirfoilArchive::Open(const std::filesystem::path& path, int busyTimeoutMs) {
  Close();
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  // A FIFO, a device or a folder is no archive; SQLite would block on the first or read the second.
  if (exists && !std::filesystem::is_regular_file(path, ec)) return false;
  if (!exists && path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(path.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  archivesql::HardenConnection(db_);
  archivesql::Exec(db_, "PRAGMA foreign_keys = ON");
  bool ok = false;
  if (exists) {
    const archivesql::Deadline deadline(db_, archivesql::kOpeningCheckTime);
    ok = archivesql::HasArchiveTables(db_) && IsOurArchive();
  } else {
    ok = CreateSchema();
  }
  if (!ok) {
    Close();
    // A file we created and could not fill is no archive: leave nothing half-made behind.
    if (!exists) std::filesystem::remove(path, ec);
  }
  return ok;
}

bool CAirfoilArchive::CreateSchema() {
  archivesql::Transaction tx(db_);
  if (!tx.Began() || !archivesql::Exec(db_, kSchema)) return false;
  archivesql::Statement version(db_, "INSERT INTO [Variabili] ([Nome], [Valore]) VALUES (?, ?)");
  if (!version.Bind(1, kVersionName).Bind(2, kVersion).Run()) return false;
  return tx.Commit();
}

bool CAirfoilArchive::IsKnownVersion(const std::string& version) {
  if (version == kVersion) return true;
  for (const char* older : kOlderVersions)
    if (version == older) return true;
  return false;
}

bool CAirfoilArchive::IsOurArchive() {
  std::string version;
  return ReadValue(kVersionName, version) && IsKnownVersion(version);
}

bool CAirfoilArchive::IsLibraryFile(const std::filesystem::path& path) {
  // Only a regular file is opened: SQLite would wait for ever on a FIFO and read a device.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  sqlite3* db = nullptr;
  // Read-only and without SQLITE_OPEN_CREATE: a missing file stays missing, a foreign one intact.
  bool ok = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  if (ok) {
    // The file is the user's pick: its schema is checked, never trusted, and the checks are timed.
    archivesql::HardenConnection(db);
    const archivesql::Deadline deadline(db, archivesql::kOpeningCheckTime);
    ok = archivesql::HasArchiveTables(db);
    if (ok) {
      archivesql::Statement version(db, "SELECT [Valore] FROM [Variabili] WHERE [Nome] = ?");
      ok = version.Ok() && version.Bind(1, kVersionName).Next() && IsKnownVersion(version.Text(0));
    }
    if (ok) {
      archivesql::Statement airfoils(db, "SELECT [Id], [Nome], [Note] FROM [Profili] LIMIT 1");
      ok = airfoils.Ok();
      if (ok) airfoils.Next();
    }
  }
  sqlite3_close_v2(db);
  return ok;
}

bool CAirfoilArchive::ReadValue(const std::string& name, std::string& value) {
  archivesql::Statement q(db_, "SELECT [Valore] FROM [Variabili] WHERE [Nome] = ?");
  if (!q.Ok() || !q.Bind(1, name).Next()) return false;
  value = q.Text(0);
  return true;
}

std::vector<std::pair<int, std::string>> CAirfoilArchive::Libraries() {
  std::vector<std::pair<int, std::string>> out;
  archivesql::Statement q(db_, "SELECT [Codice], [Nome] FROM [Librerie] WHERE [Codice] > 0 ORDER BY [Codice]");
  while (q.Next()) out.emplace_back(static_cast<int>(q.Int(0)), q.Text(1));
  return out;
}
