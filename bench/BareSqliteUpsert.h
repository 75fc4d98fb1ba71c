#pragma once
// The yardsticks for a save: the save file's own pragmas, table and upsert, written with bare
// SQLite calls and no wrapper; one int, or a text of given bytes (a list as the saver writes it).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

// Runs `bind` then the upsert once per iteration.
template <typename Bind>
void RunBareSqliteUpsert(benchmark::State& state, const std::filesystem::path& file, Bind bind) {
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
  for (auto _ : state) {
    bind(upsert);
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

inline void RunBareSqliteUpsertOneInt(benchmark::State& state, const std::filesystem::path& file) {
  std::int32_t gem = 0;
  RunBareSqliteUpsert(state, file, [&gem](sqlite3_stmt* upsert) {
    sqlite3_bind_text(upsert, 1, "gem", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 1);
    sqlite3_bind_int(upsert, 3, ++gem);
  });
}

// The text is changed by one byte each time, as a saved list changes between saves.
inline void RunBareSqliteUpsertText(benchmark::State& state, const std::filesystem::path& file,
                                    std::string text) {
  std::uint8_t turn = 0;
  RunBareSqliteUpsert(state, file, [&](sqlite3_stmt* upsert) {
    if (!text.empty()) text.back() = text.back() == ' ' ? '\n' : ' ';
    ++turn;
    sqlite3_bind_text(upsert, 1, "works", 5, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 8);
    sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
