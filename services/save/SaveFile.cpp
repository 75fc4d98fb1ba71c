/*
 * Stores typed values by key in one table of a SQLite database, with a type tag beside each value.
 * OpenImpl inspects the file, moves a damaged one aside, sets up the journal and hands over an
 * Impl with its connection and prepared statements. Saves go through Impl::Write; loads go through
 * Impl::Read, which checks the tag and the cell before giving a value. Nested batches share one
 * transaction counted by batchDepth, and one failed write dooms it. An import is checked in a
 * read-only memory copy and the live file backed up before it is overwritten.
 */
#include "services/save/SaveFile.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "services/save/FaultyDisk.h"
#include "services/save/SqliteStatement.h"

namespace fs = std::filesystem;

namespace services {
namespace {

// The numbers are written into players' files: never renumber them.
enum class ValueType : int {
  Int32 = 1,
  Int64 = 2,
  Float = 3,
  Double = 4,
  Bool = 5,
  Text = 6,
  Bytes = 7,
  // ToValueType takes Int32 and Json as the ends of the valid range, so a type added after Json
  // has to move that check too.
  Json = 8,
};

const char* Name(ValueType type) {
  switch (type) {
    case ValueType::Int32:
      return "int32";
    case ValueType::Int64:
      return "int64";
    case ValueType::Float:
      return "float";
    case ValueType::Double:
      return "double";
    case ValueType::Bool:
      return "bool";
    case ValueType::Text:
      return "text";
    case ValueType::Bytes:
      return "bytes";
    case ValueType::Json:
      return "json";
  }
  return "unknown";
}

// Checks before the cast, as a file may hold any integer here: 8 gives Json, while 0 and 9 give
// nullopt, which Read reports as an unknown type.
std::optional<ValueType> ToValueType(sqlite3_int64 stored) {
  if (stored < static_cast<int>(ValueType::Int32) || stored > static_cast<int>(ValueType::Json)) {
    return std::nullopt;
  }
  return static_cast<ValueType>(stored);
}

// Whether the stored cell is what its type tag promises; anything else is a damaged value.
bool CellMatches(ValueType type, sqlite3_stmt* row, int column) {
  // Asked before any value is fetched, because fetching may convert the cell, and SQLite does not
  // define the reported type after a conversion.
  const int storage = sqlite3_column_type(row, column);
  switch (type) {
    case ValueType::Int32: {
      if (storage != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, column);
      // An Int32 tag on 3000000000 is refused here; sqlite3_column_int would otherwise return just
      // its low 32 bits.
      return v >= std::numeric_limits<std::int32_t>::min() &&
             v <= std::numeric_limits<std::int32_t>::max();
    }
    case ValueType::Bool: {
      if (storage != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, column);
      return v == 0 || v == 1;
    }
    case ValueType::Int64:
      return storage == SQLITE_INTEGER;
    case ValueType::Float:
    case ValueType::Double:
      // A whole number such as 2.0 also comes back as SQLITE_FLOAT, since the value column has no
      // affinity that would turn it into an integer.
      return storage == SQLITE_FLOAT;
    case ValueType::Text:
    case ValueType::Json:
      return storage == SQLITE_TEXT;
    case ValueType::Bytes:
      return storage == SQLITE_BLOB;
  }
  return false;
}

// The text is fetched before its length, because sqlite3_column_bytes measures the form the cell
// was last converted to. Using that length keeps zero bytes inside the text, and a NULL cell gives
// an empty string.
std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// A view's data may be null when it is empty; SQLite would store that as NULL.
const char* TextData(std::string_view text) { return text.empty() ? "" : text.data(); }

// Inspect looks the table up by this name, but kCreateTable and the statements in
// PrepareStatements spell it out, so a rename has to touch all of them.
constexpr const char* kTable = "save_values";
// BLOB affinity leaves every value in the storage class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE save_values(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB) "
    "WITHOUT ROWID";

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Appends to the full name, so save.db becomes save.db-wal, the name SQLite itself uses; the
// extension is not replaced.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

// The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT. Other errors, such as a busy file or a failing disk, say nothing about the
// content and must not get the file moved aside.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Header bytes 18 and 19 say whether a database needs a -wal file. A snapshot already holds every
// page, so it is marked as not needing one; an in-memory copy could not open it otherwise.
void MarkSelfContained(std::uint8_t* data, std::size_t size) {
  static constexpr char kMagic[] = "SQLite format 3";
  // sizeof kMagic is 16, as it counts the closing zero byte, which the file header has too. Data
  // shorter than the 100-byte header is left alone, and so is a database whose byte 18 is not 2,
  // the mark of write-ahead logging.
  if (size >= 100 && std::memcmp(data, kMagic, sizeof kMagic) == 0 && data[18] == 2) {
    data[18] = 1;
    data[19] = 1;
  }
}

// Decides what OpenImpl does next: SaveFile and Empty are opened, NotASaveFile is moved aside, and
// Failed leaves the file where it is.
enum class Verdict { SaveFile, Empty, NotASaveFile, Failed };

struct Inspection {
  Verdict verdict = Verdict::Failed;
  std::string reason;
};

// Reads the whole database once (quick_check) and looks for the save table. Writes nothing.
Inspection Inspect(sqlite3* db) {
  auto failure = [db](int rc, const char* what) {
    return Inspection{IsDamage(rc) ? Verdict::NotASaveFile : Verdict::Failed,
                      std::string(what) + ": " + sqlite3_errmsg(db)};
  };

  SqliteStatement check;
  // The argument stops the check at the first problem. An intact database gives a single row with
  // the text ok.
  int rc = check.Prepare(db, "PRAGMA quick_check(1)");
  if (rc != SQLITE_OK) return failure(rc, "cannot read it");
  rc = sqlite3_step(check.Get());
  if (rc != SQLITE_ROW) return failure(rc, "integrity check failed");
  const std::string result = ColumnText(check.Get(), 0);
  if (result != "ok") return {Verdict::NotASaveFile, "integrity check failed: " + result};
  // The statement has stopped on a row and would keep its read open until it is finalized.
  check.Finalize();

  SqliteStatement tables;
  rc = tables.Prepare(db, "SELECT count(*) FROM sqlite_schema");
  if (rc != SQLITE_OK || (rc = sqlite3_step(tables.Get())) != SQLITE_ROW) {
    return failure(rc, "cannot read its tables");
  }
  // A new or zero-length file passes the check above and has no schema entries. It may be filled,
  // unlike a database that already holds something else.
  if (sqlite3_column_int64(tables.Get(), 0) == 0) return {Verdict::Empty, {}};

  SqliteStatement columns;
  rc = columns.Prepare(db, "SELECT name, pk FROM pragma_table_info(?1)");
  if (rc != SQLITE_OK) return failure(rc, "cannot read its tables");
  sqlite3_bind_text(columns.Get(), 1, kTable, -1, SQLITE_STATIC);
  std::vector<std::pair<std::string, int>> found;
  while ((rc = sqlite3_step(columns.Get())) == SQLITE_ROW) {
    found.emplace_back(ColumnText(columns.Get(), 0), sqlite3_column_int(columns.Get(), 1));
  }
  if (rc != SQLITE_DONE) return failure(rc, "cannot read its tables");
  // Names, order and primary key position must match; declared column types are not compared. pk
  // is 1 for the first primary key column and 0 for a column outside the key. A table that does
  // not exist yields no rows, which gets its own message.
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
  if (found.empty()) return {Verdict::NotASaveFile, "it is a database without the save table"};
  if (found != expected) return {Verdict::NotASaveFile, "its save table has another shape"};
  return {Verdict::SaveFile, {}};
}

struct OpenedFile {
  Connection db;
  Inspection inspection;
};

// Opens and inspects the file. Checkpointing on close stays off until the file is accepted, so a
// rejected file and its -wal are left exactly as they were found.
OpenedFile OpenAndInspect(const fs::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 FaultyDisk::VfsName());
  // SQLite can hand back a connection even when opening fails, so it is owned before rc is looked
  // at. The error text below is read from it while it is still open.
  Connection db(raw);
  if (rc != SQLITE_OK) {
    return {nullptr,
            {IsDamage(rc) ? Verdict::NotASaveFile : Verdict::Failed,
             std::string("cannot open it: ") + (raw ? sqlite3_errmsg(raw) : "out of memory")}};
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Inspection inspection = Inspect(raw);
  return {std::move(db), std::move(inspection)};
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // Looks at the link itself rather than its target, so a dangling symbolic link counts as
  // existing and its name is not treated as free.
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file and its companions to the first free "<name>.corrupt-<n>".
std::optional<fs::path> MoveAside(const fs::path& path) {
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = WithSuffix(path, ".corrupt-" + std::to_string(n));
    bool free = !Exists(aside);
    // A companion left under a candidate name rules that number out as well, since SQLite would
    // take the foreign -wal for part of the moved file. If save.db.corrupt-1 is taken in any of
    // its four forms, the next try is save.db.corrupt-2.
    for (const char* companion : kCompanions) free = free && !Exists(WithSuffix(aside, companion));
    if (free) break;
  }
  std::error_code ec;
  // The main file goes first: if this rename fails, nothing has moved and there is nothing to
  // undo.
  fs::rename(path, aside, ec);
  if (ec) {
    engine::LogError("Save file ", path.string(), " is unreadable and could not be moved to ",
                     aside.string(), ": ", ec.message(), "; it was left in place untouched");
    return std::nullopt;
  }
  for (const char* companion : kCompanions) {
    const fs::path from = WithSuffix(path, companion);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(aside, companion), ec);
    // A -wal left behind would be replayed into a fresh file: put everything back and stop.
    if (ec) {
      engine::LogError("Save file ", path.string(), ": could not move ", from.string(),
                       " aside: ", ec.message(), "; not starting a fresh file over it");
      // Puts back only the companions that come before the one that failed, then the main file.
      // Renaming a companion that was not there fails, and that error is ignored.
      for (const char* moved : kCompanions) {
        if (moved == companion) break;
        fs::rename(WithSuffix(aside, moved), WithSuffix(path, moved), ec);
      }
      fs::rename(aside, path, ec);
      return std::nullopt;
    }
  }
  return aside;
}

// The file clock may count from another epoch than the system clock, so the time is converted
// before seconds are taken. Fractions are cut off: 1.9 seconds after the start of 1970 gives 1.
std::int64_t ToUnixSeconds(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    error = sqlite3_errmsg(to);
    return false;
  }
  // The -1 copies all pages in one step. Finish has to run whatever the step returned, as it frees
  // the backup object and rolls back an incomplete copy in the destination. When both report an
  // error, the step's is passed on because it is the cause.
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK) {
    error = sqlite3_errstr(step != SQLITE_DONE ? step : finish);
    return false;
  }
  return true;
}

// Returns false so that a bool method can log and fail in one statement; methods with another
// result ignore the value.
bool NotOpen(const char* action, std::string_view key = {}) {
  engine::LogError("Save file is not open: cannot ", action, key.empty() ? "" : " key '", key,
                   key.empty() ? "" : "'");
  return false;
}

}  // namespace

// The state behind a SaveFile, shared so that a Batch can refer to it weakly and survive a move of
// the SaveFile. Without a db it only remembers the path and the problem for a later TryReopen. A
// read-only Impl has a db and serves loads.
struct SaveFile::Impl {
  Connection db;
  fs::path path;  // empty for a copy made from bytes
  bool readOnly = false;
  std::optional<fs::path> movedAsideTo;
  std::string problem;  // why progress cannot be saved; empty while it can
  // Counts nested batches. Only the step from 0 to 1 runs BEGIN, and only the step back to 0 runs
  // COMMIT or ROLLBACK.
  int batchDepth = 0;
  std::string batchFailure;  // why the open batch can no longer be committed; empty while it can

  // These belong to db. PrepareStatements and Close each list them, so a new statement has to be
  // added in both places as well as here.
  SqliteStatement upsert, select, exists, erase, keys, begin, commit, rollback;

  ~Impl() { Close(); }

  std::string Where() const { return path.empty() ? "Save copy" : "Save file " + path.string(); }

  bool PrepareStatements() {
    // The upsert replaces tag and value together, so a key may change its type: SaveText on a key
    // that held an int makes LoadInt refuse it from then on. BEGIN IMMEDIATE takes the write lock
    // at once, so a file locked by another writer fails in BeginBatch and not halfway through the
    // batch.
    const std::pair<SqliteStatement*, const char*> all[] = {
        {&upsert,
         "INSERT INTO save_values(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&select, "SELECT type, value FROM save_values WHERE key = ?1"},
        {&exists, "SELECT 1 FROM save_values WHERE key = ?1"},
        {&erase, "DELETE FROM save_values WHERE key = ?1"},
        {&keys, "SELECT key FROM save_values ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : all) {
      if (statement->Prepare(db.get(), sql) != SQLITE_OK) {
        engine::LogError(Where(), ": cannot prepare its statements: ", sqlite3_errmsg(db.get()));
        return false;
      }
    }
    return true;
  }

  void Close() {
    if (!db) return;
    if (batchDepth > 0) {
      engine::LogWarning(Where(), ": closed inside a batch; none of the batch's writes were kept");
      RollbackNow();
      batchDepth = 0;
    }
    // The statements go before the connection, because sqlite3_close refuses to close one that
    // still has live statements.
    for (SqliteStatement* s :
         {&upsert, &select, &exists, &erase, &keys, &begin, &commit, &rollback}) {
      s->Finalize();
    }
    db.reset();
  }

  void LogFailure(const char* action, std::string_view key) const {
    engine::LogError(Where(), ": could not ", action, " key '", key,
                     "': ", sqlite3_errmsg(db.get()));
  }

  // A failed write also fails the batch it belongs to.
  bool Fail(const char* action, std::string_view key) {
    // Logged first, while sqlite3_errmsg still describes this failure.
    LogFailure(action, key);
    FailBatch(std::string("could not ") + action + " key '" + std::string(key) + "'");
    return false;
  }

  void FailBatch(std::string reason) {
    // The first reason is kept, as later failures may only follow from it. Outside a batch nothing
    // is recorded, so one failed save does not block the next.
    if (batchDepth > 0 && batchFailure.empty()) batchFailure = std::move(reason);
  }

  bool CanWrite(const char* action, std::string_view key) {
    if (readOnly) {
      engine::LogError(Where(), ": cannot ", action, " key '", key, "': it is read-only");
      return false;
    }
    // After a failure SQLite may already have rolled the transaction back by itself. A further
    // write would then be committed on its own, so it is refused to keep the batch all or nothing.
    if (batchDepth > 0 && !batchFailure.empty()) {
      engine::LogError(Where(), ": did not ", action, " key '", key,
                       "': its batch already failed (", batchFailure, ")");
      return false;
    }
    return true;
  }

  // The bind callback sets parameter 3 and returns SQLite's code, so a value that cannot be bound
  // fails in the same way as the insert. Keys, texts and non-empty blobs are bound with
  // SQLITE_STATIC, which makes no copy; this works because the step runs here, while the caller's
  // buffers are still alive. Outside a batch each write is a transaction of its own.
  template <typename Bind> bool Write(std::string_view key, ValueType type, Bind bind) {
    if (!CanWrite("save", key)) return false;
    SqliteStatement::Scope use(upsert);
    sqlite3_stmt* s = use.Get();
    sqlite3_bind_text(s, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(type));
    int rc = bind(s, 3);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    return rc == SQLITE_DONE || Fail("save", key);
  }

  // Reads the key if it holds one of the accepted types; `extract` turns the cell into a T.
  template <typename T, typename Extract>
  std::optional<T> Read(std::string_view key, ValueType wanted,
                        std::initializer_list<ValueType> accepted, Extract extract) {
    // Each refusal gives nullopt, and only a missing key does so without a log line. A key saved
    // with SaveText has tag 6, so LoadInt logs that it holds text, not int32, and leaves the value
    // as it is. The extract callback runs while the row is current and has to copy text and blobs
    // out, since SQLite's pointers to them do not outlast the row.
    SqliteStatement::Scope use(select);
    sqlite3_stmt* s = use.Get();
    sqlite3_bind_text(s, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      LogFailure("read", key);
      return std::nullopt;
    }
    const sqlite3_int64 tag = sqlite3_column_int64(s, 0);
    const std::optional<ValueType> stored = ToValueType(tag);
    if (!stored) {
      engine::LogError(Where(), ": key '", key, "' holds a value of unknown type ", tag,
                       "; read as ", Name(wanted), " refused");
      return std::nullopt;
    }
    if (std::find(accepted.begin(), accepted.end(), *stored) == accepted.end()) {
      engine::LogError(Where(), ": key '", key, "' holds ", Name(*stored), ", not ", Name(wanted),
                       "; the value was not read");
      return std::nullopt;
    }
    // Tested against the stored type, not the wanted one: LoadLong on an Int32 value still expects
    // a number that fits in 32 bits.
    if (!CellMatches(*stored, s, 1)) {
      engine::LogError(Where(), ": key '", key, "' is damaged: its value is not a valid ",
                       Name(*stored));
      return std::nullopt;
    }
    return extract(s, 1);
  }

  // Runs a statement without parameters or rows.
  bool Run(const SqliteStatement& statement) {
    SqliteStatement::Scope use(statement);
    return sqlite3_step(use.Get()) == SQLITE_DONE;
  }

  // SQLite reports autocommit whenever no transaction is open, and ROLLBACK would then be an
  // error.
  void RollbackNow() {
    // Some failures (a full disk) make SQLite roll back by itself.
    if (sqlite3_get_autocommit(db.get())) return;
    if (!Run(rollback)) {
      engine::LogError(Where(), ": could not roll back a batch: ", sqlite3_errmsg(db.get()));
    }
  }

  bool BeginBatch() {
    if (readOnly) {
      engine::LogError(Where(), ": cannot begin a batch: it is read-only");
      return false;
    }
    // SQLite does not nest BEGIN, so only the outermost batch runs it. The old failure is cleared
    // at that point alone; an inner batch begun after a failure must not make the outer one look
    // healthy again.
    if (batchDepth == 0) {
      if (!Run(begin)) {
        engine::LogError(Where(), ": could not begin a batch: ", sqlite3_errmsg(db.get()));
        return false;
      }
      batchFailure.clear();
    }
    ++batchDepth;
    return true;
  }

  bool CommitBatch() {
    if (batchDepth == 0) {
      engine::LogError(Where(), ": commit without a batch");
      return false;
    }
    // An inner commit writes nothing yet and only tells whether the whole can still succeed. At
    // depth 2 the first call lowers the count to 1 and returns true if nothing has failed; the
    // second reaches 0 and runs COMMIT.
    if (--batchDepth > 0) return batchFailure.empty();
    if (!batchFailure.empty()) {
      RollbackNow();
      engine::LogError(Where(), ": a batch was not written (", batchFailure,
                       "); none of its writes were kept");
      batchFailure.clear();
      return false;
    }
    if (!Run(commit)) {
      // Copied before the rollback, whose own statement would replace the connection's message. A
      // failed COMMIT can leave the transaction open, so the rollback is needed before the next
      // batch can begin.
      const std::string message = sqlite3_errmsg(db.get());
      RollbackNow();
      engine::LogError(Where(), ": could not commit a batch, none of it was written: ", message);
      return false;
    }
    return true;
  }

  void AbandonBatch() {
    if (batchDepth == 0) return;
    // There are no savepoints, so an inner batch's writes cannot be undone alone. Abandoning it
    // therefore fails the outer batch, whose commit will roll everything back and return false.
    if (--batchDepth > 0) {
      FailBatch("an inner batch was abandoned before its commit");
      return;
    }
    RollbackNow();
    batchFailure.clear();
    engine::LogWarning(Where(),
                       ": a batch was abandoned before its commit; none of its writes were kept");
  }
};

// ---- opening -------------------------------------------------------------------------------

namespace {

// Settings and the save table for a file that passed inspection.
bool Prepare(sqlite3* db, const fs::path& path, bool empty) {
  // The file has been accepted, so closing it may fold the -wal back into it again.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // NORMAL in WAL mode: a crash of the game loses nothing; a power cut may lose the last moments
  // of play but never damages the file.
  SqliteStatement mode;
  // SQLite answers with the journal mode now in force. A refusal can therefore arrive as an
  // ordinary row with another word, such as delete, and has to be recognised by its text.
  if (mode.Prepare(db, "PRAGMA journal_mode = WAL") != SQLITE_OK ||
      sqlite3_step(mode.Get()) != SQLITE_ROW || ColumnText(mode.Get(), 0) != "wal") {
    engine::LogWarning("Save file ", path.string(), ": write-ahead journal unavailable (",
                       sqlite3_errmsg(db), "); using the default journal");
  }
  mode.Finalize();
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (empty && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    engine::LogError("Save file ", path.string(),
                     ": cannot create the save table: ", sqlite3_errmsg(db));
    return false;
  }
  return true;
}

}  // namespace

// Gives an Impl ready for use, or null with problem set. After a damaged file has been moved aside
// the open is repeated just once, on the path that is now free, so a second bad verdict ends in
// failure and not in another move.
std::shared_ptr<SaveFile::Impl> SaveFile::OpenImpl(const fs::path& path, std::string& problem) {
  auto fail = [&](std::string why) {
    engine::LogError("Save file ", path.string(), ": ", why);
    problem = std::move(why);
    return nullptr;
  };
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) return fail("cannot create its folder (" + ec.message() + ")");
  if (fs::is_directory(path, ec)) return fail("a folder is in its place");
  // Only a file that has yet to be created is stopped here; an existing one in a read-only folder
  // may still be opened for loading.
  if (!Exists(path) && path.has_parent_path() && ::access(path.parent_path().c_str(), W_OK) != 0) {
    return fail("its folder is read-only (" + std::string(std::strerror(errno)) + ")");
  }

  OpenedFile opened = OpenAndInspect(path);
  std::optional<fs::path> aside;
  if (opened.inspection.verdict == Verdict::NotASaveFile) {
    // The connection is closed before the rename, so that it does not go on working with a file
    // whose name has changed.
    opened.db.reset();
    aside = MoveAside(path);
    if (!aside) {
      problem = "it is damaged and could not be moved aside";
      return nullptr;
    }
    engine::LogWarning("Save file ", path.string(), " is not a readable save file (",
                       opened.inspection.reason, "); kept it as ", aside->string(),
                       " and started a fresh save file");
    opened = OpenAndInspect(path);
  }
  const Verdict verdict = opened.inspection.verdict;
  if (verdict != Verdict::SaveFile && verdict != Verdict::Empty) {
    return fail(opened.inspection.reason);
  }
  if (!Prepare(opened.db.get(), path, verdict == Verdict::Empty)) {
    problem = std::string("cannot create the save table (") + sqlite3_errmsg(opened.db.get()) + ")";
    return nullptr;
  }

  auto impl = std::make_shared<Impl>();
  impl->db = std::move(opened.db);
  impl->path = path;
  impl->movedAsideTo = std::move(aside);
  // SQLite falls back to a read-only connection when a file is write-protected, even though
  // read-write was asked for, so the outcome has to be queried.
  impl->readOnly = sqlite3_db_readonly(impl->db.get(), "main") == 1;
  if (impl->readOnly) {
    impl->problem = "it is read-only";
    engine::LogWarning("Save file ", path.string(), " is read-only: progress will not be saved");
  }
  if (!impl->PrepareStatements()) {
    problem = std::string("cannot prepare its statements (") + sqlite3_errmsg(impl->db.get()) + ")";
    return nullptr;
  }
  return impl;
}

std::optional<SaveFile> SaveFile::Open(const fs::path& path) {
  std::string problem;
  std::shared_ptr<Impl> impl = OpenImpl(path, problem);
  if (!impl) return std::nullopt;
  return SaveFile(std::move(impl));
}

// Gives an object in every case. After a failure it has no connection, so saves and loads are
// refused, but it keeps the path for TryReopen and the reason for Problem.
SaveFile SaveFile::OpenOrRetryLater(const fs::path& path) {
  std::string problem;
  std::shared_ptr<Impl> impl = OpenImpl(path, problem);
  if (!impl) {
    impl = std::make_shared<Impl>();
    impl->path = path;
    impl->problem = std::move(problem);
  }
  return SaveFile(std::move(impl));
}

bool SaveFile::TryReopen() {
  if (!impl_) return NotOpen("open again");
  if (CanSave()) return true;
  if (impl_->batchDepth > 0) {
    engine::LogError(impl_->Where(), ": cannot open it again inside a batch");
    return false;
  }
  // Copied, because impl_ is replaced below while the path is still needed.
  const fs::path path = impl_->path;
  if (path.empty()) {
    engine::LogError(impl_->Where(), ": a copy made from bytes cannot be opened again");
    return false;
  }
  std::string problem;
  impl_->Close();  // a read-only connection would keep the file busy
  std::shared_ptr<Impl> fresh = OpenImpl(path, problem);
  if (!fresh) {
    // The old connection is already closed, so a failed attempt leaves an object without one, from
    // which TryReopen can be called again.
    impl_ = std::make_shared<Impl>();
    impl_->path = path;
    impl_->problem = std::move(problem);
    return false;
  }
  impl_ = std::move(fresh);
  if (!impl_->readOnly) engine::LogInfo(impl_->Where(), " is open again: progress is saved");
  // A file that is still read-only has been opened for loads by now, yet the result is false,
  // because progress still cannot be saved.
  return CanSave();
}

bool SaveFile::CanSave() const { return IsOpen() && !impl_->readOnly; }

// Returns a reference, so the text used when there is no Impl has to be static. The other texts
// belong to the Impl and must not be held across a TryReopen that replaces it.
const std::string& SaveFile::Problem() const {
  static const std::string moved = "it was moved away";
  if (!impl_) return moved;
  return impl_->problem;
}

// Acts on the whole process: FaultyDisk keeps one fault for all files opened through it, including
// those already open, until None is set. Copies made by OpenFromBytes live in memory and are not
// affected.
void SaveFile::SimulateDiskFault(DiskFault fault) {
  switch (fault) {
    case DiskFault::None:
      FaultyDisk::FailWrites(SQLITE_OK);
      break;
    case DiskFault::Full:
      FaultyDisk::FailWrites(SQLITE_FULL);
      break;
    case DiskFault::IoError:
      FaultyDisk::FailWrites(SQLITE_IOERR);
      break;
  }
}

std::optional<SaveFile> SaveFile::OpenFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    engine::LogError("Save data is empty: not a save file");
    return std::nullopt;
  }
  sqlite3* raw = nullptr;
  if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
    engine::LogError("Save data: cannot open an in-memory database: ",
                     raw ? sqlite3_errmsg(raw) : "out of memory");
    sqlite3_close(raw);
    return std::nullopt;
  }
  Connection db(raw);
  // FREEONCLOSE makes SQLite release this buffer itself, so it has to come from SQLite's
  // allocator. The copy also lets MarkSelfContained edit the header without changing the caller's
  // bytes.
  auto* copy = static_cast<std::uint8_t*>(sqlite3_malloc64(bytes.size()));
  if (!copy) {
    engine::LogError("Save data of ", bytes.size(), " bytes: out of memory");
    return std::nullopt;
  }
  std::memcpy(copy, bytes.data(), bytes.size());
  MarkSelfContained(copy, bytes.size());
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  // On failure SQLite frees the copy itself.
  if (sqlite3_deserialize(raw, "main", copy, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
      SQLITE_OK) {
    engine::LogError("Save data of ", bytes.size(),
                     " bytes cannot be loaded: ", sqlite3_errmsg(raw));
    return std::nullopt;
  }
  // Deserializing does not validate the content, so this is where bytes of another kind are
  // caught. An empty database is refused here, though OpenImpl accepts one: importing it would
  // replace the saved values with nothing.
  const Inspection inspection = Inspect(raw);
  if (inspection.verdict != Verdict::SaveFile) {
    engine::LogError(
        "Save data of ", bytes.size(), " bytes is not a save file: ",
        inspection.verdict == Verdict::Empty ? "it has no save table" : inspection.reason);
    return std::nullopt;
  }
  // The path stays empty, which marks the copy for TryReopen, TimeStamp and ReplaceWithBytes:
  // there is no file to reopen, date or overwrite.
  auto impl = std::make_shared<Impl>();
  impl->db = std::move(db);
  impl->readOnly = true;
  if (!impl->PrepareStatements()) return std::nullopt;
  return SaveFile(std::move(impl));
}

SaveFile::SaveFile(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
SaveFile::SaveFile(SaveFile&&) noexcept = default;
SaveFile& SaveFile::operator=(SaveFile&&) noexcept = default;
SaveFile::~SaveFile() = default;

bool SaveFile::IsOpen() const { return impl_ && impl_->db; }
// Also false when nothing is open, so CanSave is the test to make before saving.
bool SaveFile::IsReadOnly() const { return impl_ && impl_->readOnly; }

const fs::path& SaveFile::Path() const {
  static const fs::path none;
  return impl_ ? impl_->path : none;
}

const std::optional<fs::path>& SaveFile::MovedAsideTo() const {
  static const std::optional<fs::path> none;
  return impl_ ? impl_->movedAsideTo : none;
}

// ---- values --------------------------------------------------------------------------------

bool SaveFile::SaveInt(std::string_view key, std::int32_t value) {
  if (!IsOpen()) return NotOpen("save", key);
  return impl_->Write(key, ValueType::Int32,
                      [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int(s, i, value); });
}

bool SaveFile::SaveLong(std::string_view key, std::int64_t value) {
  if (!IsOpen()) return NotOpen("save", key);
  return impl_->Write(key, ValueType::Int64,
                      [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int64(s, i, value); });
}

bool SaveFile::SaveFloat(std::string_view key, float value) {
  if (!IsOpen()) return NotOpen("save", key);
  // Widening a finite float to double loses nothing, so LoadFloat can narrow it back to the same
  // value. The separate tag records that only float precision was saved.
  return impl_->Write(key, ValueType::Float,
                      [value](sqlite3_stmt* s, int i) { return sqlite3_bind_double(s, i, value); });
}

bool SaveFile::SaveDouble(std::string_view key, double value) {
  if (!IsOpen()) return NotOpen("save", key);
  return impl_->Write(key, ValueType::Double,
                      [value](sqlite3_stmt* s, int i) { return sqlite3_bind_double(s, i, value); });
}

bool SaveFile::SaveBool(std::string_view key, bool value) {
  if (!IsOpen()) return NotOpen("save", key);
  return impl_->Write(key, ValueType::Bool, [value](sqlite3_stmt* s, int i) {
    return sqlite3_bind_int(s, i, value ? 1 : 0);
  });
}

bool SaveFile::SaveText(std::string_view key, std::string_view value) {
  if (!IsOpen()) return NotOpen("save", key);
  return impl_->Write(key, ValueType::Text, [value](sqlite3_stmt* s, int i) {
    return sqlite3_bind_text(s, i, TextData(value), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool SaveFile::SaveBytes(std::string_view key, std::span<const std::uint8_t> value) {
  if (!IsOpen()) return NotOpen("save", key);
  return impl_->Write(key, ValueType::Bytes, [value](sqlite3_stmt* s, int i) {
    // A null blob pointer would be stored as NULL, not as empty bytes.
    if (value.empty()) return sqlite3_bind_zeroblob(s, i, 0);
    return sqlite3_bind_blob64(s, i, value.data(), value.size(), SQLITE_STATIC);
  });
}

bool SaveFile::SaveJsonText(std::string_view key, std::string_view json) {
  if (!IsOpen()) return NotOpen("save", key);
  // The text is stored as given and not parsed; malformed JSON shows only when LoadJson refuses
  // it.
  return impl_->Write(key, ValueType::Json, [json](sqlite3_stmt* s, int i) {
    return sqlite3_bind_text(s, i, TextData(json), static_cast<int>(json.size()), SQLITE_STATIC);
  });
}

bool SaveFile::SaveJson(std::string_view key, const nlohmann::json& value) {
  if (!IsOpen()) return NotOpen("save", key);
  std::string text;
  // The dump throws when a string in the value is not valid UTF-8. Write is not reached in that
  // case, so the batch is failed by hand; otherwise it would commit without this key.
  try {
    text = value.dump();
  } catch (const nlohmann::json::exception& e) {
    engine::LogError(impl_->Where(), ": key '", key,
                     "' not saved: its value cannot be written as JSON: ", e.what());
    impl_->FailBatch("key '" + std::string(key) + "' could not be written as JSON");
    return false;
  }
  return impl_->Write(key, ValueType::Json, [&text](sqlite3_stmt* s, int i) {
    return sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  });
}

std::optional<std::int32_t> SaveFile::LoadInt(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  return impl_->Read<std::int32_t>(
      key, ValueType::Int32, {ValueType::Int32},
      [](sqlite3_stmt* s, int i) { return std::optional<std::int32_t>(sqlite3_column_int(s, i)); });
}

std::optional<std::int64_t> SaveFile::LoadLong(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  // An Int32 value always fits, so a key can move from SaveInt to SaveLong and older files still
  // load. The reverse is refused: LoadInt does not take an Int64 tag, even on a small number.
  return impl_->Read<std::int64_t>(key, ValueType::Int64, {ValueType::Int64, ValueType::Int32},
                                   [](sqlite3_stmt* s, int i) {
                                     return std::optional<std::int64_t>(sqlite3_column_int64(s, i));
                                   });
}

std::optional<float> SaveFile::LoadFloat(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  return impl_->Read<float>(key, ValueType::Float, {ValueType::Float}, [](sqlite3_stmt* s, int i) {
    return std::optional<float>(static_cast<float>(sqlite3_column_double(s, i)));
  });
}

std::optional<double> SaveFile::LoadDouble(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  // A stored float is accepted but keeps its float precision: 0.1f comes back as about
  // 0.100000001, not 0.1.
  return impl_->Read<double>(
      key, ValueType::Double, {ValueType::Double, ValueType::Float},
      [](sqlite3_stmt* s, int i) { return std::optional<double>(sqlite3_column_double(s, i)); });
}

std::optional<bool> SaveFile::LoadBool(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  return impl_->Read<bool>(key, ValueType::Bool, {ValueType::Bool}, [](sqlite3_stmt* s, int i) {
    return std::optional<bool>(sqlite3_column_int(s, i) != 0);
  });
}

std::optional<std::string> SaveFile::LoadText(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  return impl_->Read<std::string>(
      key, ValueType::Text, {ValueType::Text},
      [](sqlite3_stmt* s, int i) { return std::optional<std::string>(ColumnText(s, i)); });
}

std::optional<SaveFile::Bytes> SaveFile::LoadBytes(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  return impl_->Read<Bytes>(key, ValueType::Bytes, {ValueType::Bytes}, [](sqlite3_stmt* s, int i) {
    // SQLite gives a null pointer for a blob of length zero. Saved empty bytes therefore load as
    // an empty vector, while a missing key gives nullopt.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, i));
    const int size = sqlite3_column_bytes(s, i);
    return std::optional<Bytes>(data ? Bytes(data, data + size) : Bytes());
  });
}

std::optional<nlohmann::json> SaveFile::LoadJson(std::string_view key) const {
  if (!IsOpen()) {
    NotOpen("load", key);
    return std::nullopt;
  }
  Impl& impl = *impl_;
  return impl.Read<nlohmann::json>(
      key, ValueType::Json, {ValueType::Json}, [&](sqlite3_stmt* s, int i) {
        nlohmann::json value =
            nlohmann::json::parse(ColumnText(s, i), nullptr, /*allow_exceptions=*/false);
        // A discarded value means that parsing failed. A stored JSON null is a proper value and is
        // returned as such, not as nullopt.
        if (value.is_discarded()) {
          engine::LogError(impl.Where(), ": key '", key, "' is damaged: its JSON does not parse");
          return std::optional<nlohmann::json>();
        }
        return std::optional<nlohmann::json>(std::move(value));
      });
}

// In these overloads the fallback replaces every refused load and not just a missing key: a closed
// file, another type or a damaged value gives it too, after a log line.
std::int32_t SaveFile::LoadInt(std::string_view key, std::int32_t fallback) const {
  return LoadInt(key).value_or(fallback);
}
std::int64_t SaveFile::LoadLong(std::string_view key, std::int64_t fallback) const {
  return LoadLong(key).value_or(fallback);
}
float SaveFile::LoadFloat(std::string_view key, float fallback) const {
  return LoadFloat(key).value_or(fallback);
}
double SaveFile::LoadDouble(std::string_view key, double fallback) const {
  return LoadDouble(key).value_or(fallback);
}
bool SaveFile::LoadBool(std::string_view key, bool fallback) const {
  return LoadBool(key).value_or(fallback);
}
std::string SaveFile::LoadText(std::string_view key, std::string fallback) const {
  std::optional<std::string> value = LoadText(key);
  return value ? std::move(*value) : std::move(fallback);
}
nlohmann::json SaveFile::LoadJson(std::string_view key, nlohmann::json fallback) const {
  std::optional<nlohmann::json> value = LoadJson(key);
  return value ? std::move(*value) : std::move(fallback);
}

// Looks for the row alone and ignores its type and value, so true does not promise that a load
// will succeed. A lookup that fails is logged and gives false, like a missing key.
bool SaveFile::HasKey(std::string_view key) const {
  if (!IsOpen()) return NotOpen("look up", key);
  SqliteStatement::Scope use(impl_->exists);
  sqlite3_bind_text(use.Get(), 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(use.Get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) impl_->LogFailure("look up", key);
  return false;
}

bool SaveFile::DeleteKey(std::string_view key) {
  if (!IsOpen()) return NotOpen("delete", key);
  if (!impl_->CanWrite("delete", key)) return false;
  SqliteStatement::Scope use(impl_->erase);
  sqlite3_bind_text(use.Get(), 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  // Deleting a key that is not there also finishes with SQLITE_DONE and counts as success.
  return sqlite3_step(use.Get()) == SQLITE_DONE || impl_->Fail("delete", key);
}

// Keys come sorted by their bytes, so B is listed before a. If reading fails partway, the keys
// read so far are returned and the failure is logged.
std::vector<std::string> SaveFile::Keys() const {
  std::vector<std::string> result;
  if (!IsOpen()) {
    NotOpen("list keys");
    return result;
  }
  SqliteStatement::Scope use(impl_->keys);
  int rc;
  while ((rc = sqlite3_step(use.Get())) == SQLITE_ROW) result.push_back(ColumnText(use.Get(), 0));
  if (rc != SQLITE_DONE) {
    engine::LogError(impl_->Where(),
                     ": could not list its keys: ", sqlite3_errmsg(impl_->db.get()));
  }
  return result;
}

// ---- batches -------------------------------------------------------------------------------

bool SaveFile::BeginBatch() { return IsOpen() ? impl_->BeginBatch() : NotOpen("begin a batch"); }
bool SaveFile::CommitBatch() { return IsOpen() ? impl_->CommitBatch() : NotOpen("commit a batch"); }
// Does nothing when no batch is open, unlike CommitBatch, which logs an error.
void SaveFile::AbandonBatch() {
  if (impl_) impl_->AbandonBatch();
}
bool SaveFile::InBatch() const { return impl_ && impl_->batchDepth > 0; }

// Refers to the Impl and not to the SaveFile, so moving the SaveFile does not disturb the batch.
// If BeginBatch refuses, active_ stays false and neither Commit nor the destructor touches a depth
// that was not raised.
SaveFile::Batch::Batch(SaveFile& file) : impl_(file.impl_), active_(file.BeginBatch()) {}

SaveFile::Batch::~Batch() {
  if (!active_) return;
  // The weak reference does not keep the file open. If the file has gone first, Impl::Close has
  // already rolled the batch back and nothing is left to do.
  if (auto impl = impl_.lock()) impl->AbandonBatch();
}

bool SaveFile::Batch::Commit() {
  if (!active_) {
    engine::LogError("Save batch: commit of a batch that is not active");
    return false;
  }
  // Cleared before the outcome is known, because CommitBatch lowers the depth even when it fails.
  // The destructor would otherwise lower it a second time and abandon an enclosing batch.
  active_ = false;
  auto impl = impl_.lock();
  return impl ? impl->CommitBatch() : NotOpen("commit a batch");
}

// ---- the file as a whole -------------------------------------------------------------------

SaveFile::Bytes SaveFile::RawBytes() const {
  if (!IsOpen()) {
    NotOpen("read its bytes");
    return {};
  }
  // The same connection sees its own uncommitted writes, so a snapshot taken now could contain
  // values that are later rolled back.
  if (impl_->batchDepth > 0) {
    engine::LogError(impl_->Where(), ": its bytes cannot be read inside a batch");
    return {};
  }
  sqlite3_int64 size = 0;
  // Reads the pages through the connection, so changes that still sit in the -wal are included.
  // The buffer belongs to the caller and is freed below once copied.
  unsigned char* data = sqlite3_serialize(impl_->db.get(), "main", &size, 0);
  if (!data) {
    engine::LogError(impl_->Where(),
                     ": could not read its bytes: ", sqlite3_errmsg(impl_->db.get()));
    return {};
  }
  Bytes bytes(data, data + size);
  sqlite3_free(data);
  MarkSelfContained(bytes.data(), bytes.size());
  return bytes;
}

std::optional<std::int64_t> SaveFile::TimeStamp() const {
  if (!IsOpen() || impl_->path.empty()) return std::nullopt;
  std::error_code ec;
  fs::file_time_type latest = fs::last_write_time(impl_->path, ec);
  if (ec) {
    engine::LogWarning(impl_->Where(), ": cannot read its time stamp: ", ec.message());
    return std::nullopt;
  }
  // Recent writes may still sit in the -wal file; an empty one only means the file is open.
  const fs::path wal = WithSuffix(impl_->path, "-wal");
  // On an error file_size returns the largest possible number, which passes the first test, so ec
  // has to be checked as well. With the main file written at 100 and a non-empty -wal at 160, the
  // result is 160.
  if (fs::file_size(wal, ec) > 0 && !ec) {
    const fs::file_time_type walTime = fs::last_write_time(wal, ec);
    if (!ec) latest = std::max(latest, walTime);
  }
  return ToUnixSeconds(latest);
}

// The order protects the current progress: the new bytes are checked first, the live content is
// backed up next, and only then is the live file overwritten. A failure in any of these steps
// returns before the live content has changed.
bool SaveFile::ReplaceWithBytes(std::span<const std::uint8_t> bytes) {
  if (!IsOpen()) return NotOpen("replace its content");
  if (impl_->readOnly || impl_->path.empty()) {
    engine::LogError(impl_->Where(), ": cannot replace the content of a read-only file");
    return false;
  }
  if (impl_->batchDepth > 0) {
    engine::LogError(impl_->Where(), ": cannot replace its content inside a batch");
    return false;
  }
  std::optional<SaveFile> incoming = OpenFromBytes(bytes);
  if (!incoming) {
    engine::LogError(impl_->Where(), " kept unchanged: the data to import is not a save file");
    return false;
  }

  const fs::path path = impl_->path;
  const fs::path backupPath = WithSuffix(path, ".backup");
  std::error_code ec;
  // Old companions go too, as a stale -wal beside the new backup could be taken for part of it.
  // Removing a file that does not exist is not an error.
  for (const fs::path& old : {backupPath, WithSuffix(backupPath, "-wal"),
                              WithSuffix(backupPath, "-shm"), WithSuffix(backupPath, "-journal")}) {
    fs::remove(old, ec);
    if (ec) {
      engine::LogError(impl_->Where(), " kept unchanged: cannot remove the old backup ",
                       old.string(), ": ", ec.message());
      return false;
    }
  }
  std::string error;
  {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(backupPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        FaultyDisk::VfsName());
    Connection backup(raw);
    if (rc != SQLITE_OK) {
      error = raw ? sqlite3_errmsg(raw) : "out of memory";
    } else {
      // Copies from the live connection, so the backup includes writes that are still in the -wal,
      // which a plain copy of the file would miss. The connection to the backup closes at the end
      // of this block, before error is examined.
      CopyDatabase(impl_->db.get(), raw, error);
    }
  }
  if (!error.empty()) {
    engine::LogError(impl_->Where(), " kept unchanged: cannot write the backup ",
                     backupPath.string(), ": ", error);
    return false;
  }
  // One transaction on the live file: a crash leaves either the old content or the new.
  if (!CopyDatabase(incoming->impl_->db.get(), impl_->db.get(), error)) {
    engine::LogError(impl_->Where(), " kept unchanged: cannot write the imported data: ", error);
    return false;
  }
  engine::LogInfo(impl_->Where(), ": replaced by imported data; the previous file is kept as ",
                  backupPath.string());

  // The old connection is closed before the path is opened again, which is why the path was copied
  // out of the Impl above. Open inspects the imported content once more and prepares fresh
  // statements for it.
  impl_.reset();
  std::optional<SaveFile> reopened = Open(path);
  if (!reopened) {
    engine::LogError("Save file ", path.string(), " could not be reopened after the import");
    return false;
  }
  impl_ = std::move(reopened->impl_);
  return true;
}

}  // namespace services
