#pragma once
// A prepared SQLite statement kept for reuse, finalized with its owner.
#include <sqlite3.h>

namespace services {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement() { Finalize(); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Returns SQLite's result code; the statement stays empty on failure.
  int Prepare(sqlite3* db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* Get() const { return stmt_; }

  // Resets the statement when the scope ends, so a cached statement never keeps a read open.
  class Scope {
   public:
    explicit Scope(const SqliteStatement& statement) : stmt_(statement.stmt_) {}
    ~Scope() { sqlite3_reset(stmt_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    sqlite3_stmt* Get() const { return stmt_; }

   private:
    sqlite3_stmt* stmt_;
  };

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace services
