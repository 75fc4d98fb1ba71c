/*
 * Keeps the account server's data in one SQLite connection that the server's threads share. The
 * constructor opens the file, creates the tables and, for a file that had none, applies the seed
 * in one transaction. After that each query or update takes mutex_, prepares a Statement, binds
 * its values, steps it and copies the rows out before the lock is released. Failures to prepare or
 * step come out as std::runtime_error with the file's name in front.
 */
#include "tools/account-server/AccountDatabase.h"

#include <fstream>
#include <stdexcept>

namespace accountserver {

// Owns one prepared statement for the length of a scope. Parameters are numbered from 1 and
// columns from 0, as in SQLite itself. Callers declare it after taking the lock, so it is
// finalized before the mutex is released. Copying is ruled out because two owners would finalize
// the same handle.
class AccountDatabase::Statement {
 public:
  Statement(AccountDatabase& db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db.db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int at, std::int64_t value) {
    sqlite3_bind_int64(stmt_, at, value);
    return *this;
  }
  Statement& Bind(int at, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so callers may pass
    // temporaries.
    sqlite3_bind_text(stmt_, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    // A statement that returns no rows, such as an INSERT, ends in SQLITE_DONE and gives false, so
    // writers can ignore the result; any other code throws.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  std::int64_t Long(int column) const { return sqlite3_column_int64(stmt_, column); }
  int Int(int column) const { return sqlite3_column_int(stmt_, column); }
  std::string Text(int column) const {
    // The text is fetched before its length, since sqlite3_column_bytes then counts the bytes of
    // that same UTF-8 form. A NULL column reads as an empty string.
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }

 private:
  // sqlite3_errmsg describes the connection's latest call, so this has to run before anything else
  // uses the connection.
  [[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(db_.name_ + ": " + what + ": " + sqlite3_errmsg(db_.db_));
  }
  AccountDatabase& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

namespace {

// Run on every open; IF NOT EXISTS leaves present tables and their rows alone, so a column changed
// here does not reach a file that already has the table. AUTOINCREMENT numbers users from 1 and
// does not hand out a number again, which leaves user_no 0 free for bottles that no player wrote.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS notices (id INTEGER PRIMARY KEY, text TEXT NOT NULL,
  lang INTEGER NOT NULL, start TEXT NOT NULL, end TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL,
  value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS users (user_no INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT UNIQUE NOT NULL, blocked INTEGER NOT NULL DEFAULT 0,
  status INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS gifts (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL,
  mail INTEGER NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS bottles (id INTEGER PRIMARY KEY, user_no INTEGER NOT NULL,
  text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS answers (id INTEGER PRIMARY KEY, bottle_id INTEGER NOT NULL,
  user_no INTEGER NOT NULL, text TEXT NOT NULL, answer TEXT NOT NULL, mark INTEGER NOT NULL);
)";

// "*" as a gift's player: every player gets it.
constexpr const char* kEveryone = "*";

}  // namespace

AccountDatabase::AccountDatabase(const std::filesystem::path& file,
                                 const std::optional<nlohmann::json>& seed)
    : name_(file.string()) {
  if (sqlite3_open(name_.c_str(), &db_) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the reason and must be closed; it
    // is null when memory ran out.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error(name_ + ": cannot open: " + why);
  }
  // Waits up to 5 seconds for a lock held by another connection before a call fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  try {
    // Whether the file is new must be asked before kSchema runs, because afterwards the settings
    // table is there in either case. The inner braces finalize the query first: SQLite refuses to
    // switch to WAL while a read is still open.
    bool fresh = true;
    {
      Statement s(*this, "SELECT count(*) FROM sqlite_master WHERE name = 'settings'");
      if (s.Step()) fresh = s.Int(0) == 0;
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");  // with WAL: still never corrupt, one sync per checkpoint
    Exec(kSchema);
    // A file that already had its tables is not seeded again, so reopening it does not double the
    // notices and gifts.
    if (fresh && seed) ApplySeed(*seed);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connection is closed here.
    sqlite3_close(db_);
    throw;
  }
}

AccountDatabase::~AccountDatabase() { sqlite3_close(db_); }

// For SQL without parameters or results. The message is copied before it is freed, because SQLite
// allocated it.
void AccountDatabase::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(name_ + ": " + why);
  }
}

nlohmann::json AccountDatabase::ReadSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot read the seed file");
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so it
  // meets the same error as valid JSON of the wrong kind.
  nlohmann::json seed = nlohmann::json::parse(in, nullptr, false);
  if (!seed.is_object())
    throw std::runtime_error(file.string() + ": the seed is not a JSON object");
  return seed;
}

// Writes the whole seed or none of it. The lock is held throughout while SetSetting, AddGift,
// SetBlocked and WriteBottle take it again, which is why the mutex is recursive. A value of the
// wrong type or a missing required field throws a json exception and is rolled back here; a
// failing statement passes on to the constructor, which closes the connection.
void AccountDatabase::ApplySeed(const nlohmann::json& seed) {
  std::lock_guard lock(mutex_);
  try {
    Exec("BEGIN");
    for (const char* key : {"min_version", "latest_version"})
      if (seed.contains(key)) SetSetting(key, seed.at(key).get<std::string>());
    // A notice must have its text; without the other fields it gets language 0 and a span from
    // 2000 to 2999.
    for (const auto& n : seed.value("notices", nlohmann::json::array())) {
      Statement s(*this, "INSERT INTO notices (text, lang, start, end) VALUES (?, ?, ?, ?)");
      s.Bind(1, n.at("text").get<std::string>())
          .Bind(2, n.value("lang", 0))
          .Bind(3, n.value("start", std::string("2000-01-01 00:00:00")))
          .Bind(4, n.value("end", std::string("2999-12-31 23:59:59")));
      s.Step();
    }
    for (const auto& e : seed.value("events", nlohmann::json::array())) {
      Statement s(*this, "INSERT INTO events (kind, value) VALUES (?, ?)");
      s.Bind(1, e.at("kind").get<int>()).Bind(2, e.at("value").get<int>());
      s.Step();
    }
    // A gift that names no user goes to every player.
    for (const auto& g : seed.value("gifts", nlohmann::json::array()))
      AddGift(g.value("user", std::string(kEveryone)), g.at("mail").get<int>(),
              g.at("type").get<int>(), g.at("value").get<int>());
    for (const auto& id : seed.value("blocked", nlohmann::json::array()))
      SetBlocked(id.get<std::string>(), true);
    // Seeded bottles belong to user 0, a number no player gets, so BottleFor can offer them to
    // every player.
    for (const auto& b : seed.value("bottles", nlohmann::json::array()))
      WriteBottle(0, b.get<std::string>());
    Exec("COMMIT");
  } catch (const nlohmann::json::exception& e) {
    Exec("ROLLBACK");
    throw std::runtime_error(name_ + ": the seed does not fit: " + e.what());
  }
}

// A key that was never set reads as an empty string, the same as one set to empty.
std::string AccountDatabase::Setting(const std::string& key) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "SELECT value FROM settings WHERE key = ?");
  s.Bind(1, key);
  return s.Step() ? s.Text(0) : std::string();
}

void AccountDatabase::SetSetting(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)");
  s.Bind(1, key).Bind(2, value);
  s.Step();
}

std::vector<Notice> AccountDatabase::Notices() {
  std::lock_guard lock(mutex_);
  std::vector<Notice> out;
  Statement s(*this, "SELECT text, lang, start, end FROM notices ORDER BY id");
  while (s.Step()) out.push_back({s.Text(0), s.Int(1), s.Text(2), s.Text(3)});
  return out;
}

std::vector<std::pair<int, int>> AccountDatabase::Events() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<int, int>> out;
  Statement s(*this, "SELECT kind, value FROM events ORDER BY id");
  while (s.Step()) out.emplace_back(s.Int(0), s.Int(1));
  return out;
}

// The insert does nothing when the id is known, so the select finds a row either way: in an empty
// table the first id gets 1, and asking for it again gives 1.
int AccountDatabase::UserNumber(const std::string& userId) {
  std::lock_guard lock(mutex_);
  {
    Statement insert(*this, "INSERT OR IGNORE INTO users (user_id) VALUES (?)");
    insert.Bind(1, userId);
    insert.Step();
  }
  Statement s(*this, "SELECT user_no FROM users WHERE user_id = ?");
  s.Bind(1, userId);
  return s.Step() ? s.Int(0) : 0;
}

std::vector<Gift> AccountDatabase::GiftsFor(const std::string& userId) {
  std::lock_guard lock(mutex_);
  std::vector<Gift> out;
  Statement s(*this,
              "SELECT id, mail, type, value FROM gifts WHERE user_id = ? OR user_id = ? "
              "ORDER BY id");
  s.Bind(1, std::string(kEveryone)).Bind(2, userId);
  while (s.Step()) out.push_back({s.Int(0), s.Int(1), s.Int(2), s.Int(3)});
  return out;
}

int AccountDatabase::AddGift(const std::string& userId, int mailKind, int rewardType,
                             int rewardValue) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "INSERT INTO gifts (user_id, mail, type, value) VALUES (?, ?, ?, ?)");
  s.Bind(1, userId).Bind(2, mailKind).Bind(3, rewardType).Bind(4, rewardValue);
  s.Step();
  // Read while the lock is still held: the value belongs to the connection, and another thread's
  // insert would replace it.
  return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

bool AccountDatabase::IsBlocked(int userNo) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "SELECT blocked FROM users WHERE user_no = ?");
  s.Bind(1, userNo);
  // An unknown number counts as not blocked, and the column is read only when there is a row.
  return s.Step() && s.Int(0) != 0;
}

// Also blocks an id that has not been seen yet by creating its row. For a known id just the flag
// changes; replacing the row instead would give the player a new number and lose the status.
void AccountDatabase::SetBlocked(const std::string& userId, bool blocked) {
  std::lock_guard lock(mutex_);
  Statement s(*this,
              "INSERT INTO users (user_id, blocked) VALUES (?, ?) "
              "ON CONFLICT(user_id) DO UPDATE SET blocked = excluded.blocked");
  s.Bind(1, userId).Bind(2, blocked ? 1 : 0);
  s.Step();
}

// A number without a row updates nothing and raises no error.
void AccountDatabase::RecordStatus(int userNo, int status) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "UPDATE users SET status = ? WHERE user_no = ?");
  s.Bind(1, status).Bind(2, userNo);
  s.Step();
}

int AccountDatabase::StatusOf(const std::string& userId) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "SELECT status FROM users WHERE user_id = ?");
  s.Bind(1, userId);
  return s.Step() ? s.Int(0) : 0;
}

void AccountDatabase::WriteBottle(int userNo, const std::string& text) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "INSERT INTO bottles (user_no, text) VALUES (?, ?)");
  s.Bind(1, userNo).Bind(2, text);
  s.Step();
}

// Gives the newest bottle that the asker did not write, reading just the first row. With bottle 1
// from user 0 and bottles 2 and 3 from user 7, user 7 gets bottle 1 and user 8 gets bottle 3. The
// bottle stays in the table, so asking again can return the same one.
std::optional<Bottle> AccountDatabase::BottleFor(int userNo) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "SELECT id, user_no, text FROM bottles WHERE user_no != ? ORDER BY id DESC");
  s.Bind(1, userNo);
  if (!s.Step()) return std::nullopt;
  return Bottle{s.Long(0), s.Int(1), s.Text(2)};
}

void AccountDatabase::AnswerBottle(int userNo, std::int64_t bottleId, const std::string& text,
                                   const std::string& answer, int mark) {
  std::lock_guard lock(mutex_);
  Statement s(
      *this, "INSERT INTO answers (bottle_id, user_no, text, answer, mark) VALUES (?, ?, ?, ?, ?)");
  s.Bind(1, bottleId).Bind(2, userNo).Bind(3, text).Bind(4, answer).Bind(5, mark);
  s.Step();
}

// Finds answers by who wrote the bottle, not by who answered; the answerer's number is in
// a.user_no. The join drops answers whose bottle id matches no bottle. Nothing is marked as
// delivered, so each call returns the full list.
std::vector<BottleAnswer> AccountDatabase::AnswersFor(int userNo) {
  std::lock_guard lock(mutex_);
  std::vector<BottleAnswer> out;
  Statement s(*this,
              "SELECT a.text, a.answer, a.mark FROM answers a JOIN bottles b ON a.bottle_id = b.id "
              "WHERE b.user_no = ? ORDER BY a.id");
  s.Bind(1, userNo);
  while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Int(2)});
  return out;
}

}  // namespace accountserver
