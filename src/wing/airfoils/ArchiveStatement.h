// A prepared SQLite statement of the airfoil archive with bound parameters (values never enter
// the SQL text) and a scoped transaction that rolls back unless committed.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace archivesql {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    if (db) sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  // Parameters are numbered from 1, as SQLite numbers them.
  Statement& Bind(int at, std::string_view text) {
    sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int at, double value) {
    sqlite3_bind_double(stmt_, at, value);
    return *this;
  }
  Statement& Bind(int at, std::int64_t value) {
    sqlite3_bind_int64(stmt_, at, value);
    return *this;
  }
  Statement& Bind(int at, int value) { return Bind(at, static_cast<std::int64_t>(value)); }

  // True while a row came.
  bool Next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
  // Runs a statement that returns no rows.
  bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Double(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string Text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, column)) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

inline bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// BEGIN IMMEDIATE takes the write lock at once, so a second writer waits on the busy timeout
// here rather than failing half-way through its writes. Inside a transaction already open (a
// batch of stores) it is a savepoint: a failed store undoes its own writes and no others.
class Transaction {
 public:
  explicit Transaction(sqlite3* db)
      : db_(db), nested_(sqlite3_get_autocommit(db) == 0), open_(Exec(db, nested_ ? kSavepoint : "BEGIN IMMEDIATE")) {}
  ~Transaction() {
    if (!open_) return;
    if (!nested_) {
      Exec(db_, "ROLLBACK");
      return;
    }
    Exec(db_, kRollbackToSavepoint);
    Exec(db_, kReleaseSavepoint);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool Began() const { return open_; }
  bool Commit() {
    if (!open_) return false;
    open_ = false;
    return Exec(db_, nested_ ? kReleaseSavepoint : "COMMIT");
  }

 private:
  static constexpr const char* kSavepoint = "SAVEPOINT nested_store";
  static constexpr const char* kRollbackToSavepoint = "ROLLBACK TO nested_store";
  static constexpr const char* kReleaseSavepoint = "RELEASE nested_store";
  sqlite3* db_;
  bool nested_;
  bool open_;
};

}  // namespace archivesql
