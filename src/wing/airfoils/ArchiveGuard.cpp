// The defensive connection settings and the opening checks of airfoil archive files.
#include "wing/airfoils/ArchiveGuard.h"

#include <string>

#include "wing/airfoils/ArchiveStatement.h"

namespace archivesql {
namespace {

// Keeps a file's own schema from running code or exhausting memory: callers harden the connection
// first, then hold a Deadline while HasArchiveTables queries it, so an overlong check fails.
constexpr const char* kArchiveTables[] = {"Profili", "Coordinate", "Librerie", "Variabili"};
// Virtual-machine steps between two looks at the clock.
constexpr int kStepsPerCheck = 1000;

}  // namespace

void HardenConnection(sqlite3* db) {
  if (!db) return;
  // A lower limit set elsewhere stays; 0 means none was set yet.
  const sqlite3_int64 current = sqlite3_hard_heap_limit64(-1);
  // Process-wide, so it is only ever lowered: 64 MiB stays, 512 MiB becomes 256 MiB.
  if (current == 0 || current > kHeapLimitBytes) sqlite3_hard_heap_limit64(kHeapLimitBytes);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  // Gives "-16384", 16 MiB; without the minus SQLite would count pages.
  Exec(db, ("PRAGMA cache_size = -" + std::to_string(kCacheKiB)).c_str());
  Exec(db, "PRAGMA temp_store = MEMORY");
}

bool HasArchiveTables(sqlite3* db) {
  for (const char* name : kArchiveTables) {
    Statement kind(db, "SELECT [type] FROM [sqlite_master] WHERE [name] = ? COLLATE NOCASE");
    // NOCASE because SQLite's table names ignore case; a view of that name yields "view" and
    // fails.
    if (!kind.Ok() || !kind.Bind(1, name).Next() || kind.Text(0) != "table") return false;
  }
  Statement triggers(db, "SELECT 1 FROM [sqlite_master] WHERE [type] = 'trigger' LIMIT 1");
  // An interrupted step also yields no row, so the error code tells a timeout from "no trigger".
  return triggers.Ok() && !triggers.Next() && sqlite3_errcode(db) != SQLITE_INTERRUPT;
}

Deadline::Deadline(sqlite3* db, std::chrono::milliseconds time)
    : db_(db), end_(std::chrono::steady_clock::now() + time) {
  // SQLite keeps one handler per connection: a second Deadline on db would replace this one.
  if (db_) sqlite3_progress_handler(db_, kStepsPerCheck, &Deadline::Expired, this);
}

Deadline::~Deadline() {
  // The handler points at this object, so it must go before the object does, while db is still
  // open.
  if (db_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

int Deadline::Expired(void* self) {
  // Nonzero makes SQLite abort the running statement.
  return std::chrono::steady_clock::now() > static_cast<Deadline*>(self)->end_ ? 1 : 0;
}

}  // namespace archivesql
