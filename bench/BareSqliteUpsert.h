#pragma once
// The yardstick for a single-field save: the save file's own pragmas, table and upsert of one int,
// written with bare SQLite calls and no wrapper.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>

inline void RunBareSqliteUpsertOneInt(benchmark::State& state, const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return state.SkipWithError("cannot open the database");
  }
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
               "CREATE TABLE save_values(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
               "value BLOB) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO save_values(key, type, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  std::int32_t gem = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "gem", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 1);
    sqlite3_bind_int(upsert, 3, ++gem);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) {
      state.SkipWithError("upsert failed");
      break;
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
