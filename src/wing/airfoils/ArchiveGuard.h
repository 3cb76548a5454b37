// Defences of a connection to an airfoil archive file that may come from anywhere: its schema is
// not trusted (views and triggers are off, the four tables must be tables), memory and temporary
// storage are bounded, and the checks made while opening stop at a deadline.
#pragma once
#include <sqlite3.h>

#include <chrono>

namespace archivesql {

// The checks made when a library file is opened finish within this long or fail: a real
// library answers them in milliseconds; a forged schema can make one run without end.
inline constexpr std::chrono::milliseconds kOpeningCheckTime{1000};
// What SQLite may hold in memory in the whole program (temporary storage included, kept in
// memory): far beyond any airfoil library, below what a forged query could exhaust.
inline constexpr long long kHeapLimitBytes = 256LL << 20;
// The page cache of one connection (negative: KiB, as the pragma takes it).
inline constexpr int kCacheKiB = 16 << 10;
// The longest text or blob one value may hold: notes and names are a few hundred bytes.
inline constexpr int kMaxValueBytes = 1 << 20;

// Turns views and triggers off, no function or virtual table is trusted from the schema, the
// defensive mode forbids writes to the schema, the value and cache sizes are bounded and
// temporary storage stays in memory under the program's SQLite heap limit.
void HardenConnection(sqlite3* db);

// True when Profili, Coordinate, Librerie and Variabili are tables (not views) and the file
// holds no trigger.
bool HasArchiveTables(sqlite3* db);

// While it lives, statements on db stop with SQLITE_INTERRUPT once the time is up.
class Deadline {
 public:
  Deadline(sqlite3* db, std::chrono::milliseconds time);
  ~Deadline();
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  static int Expired(void* self);
  sqlite3* db_;
  std::chrono::steady_clock::time_point end_;
};

}  // namespace archivesql
