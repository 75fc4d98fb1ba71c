/*
 * Tests a typed key-value save file built on SQLite: values, batches, byte snapshots, recovery of
 * damaged files, cloud import and failing disks. Many tests write through one SaveFile, let it
 * close at the end of a block, and check through a second one, so the result comes from disk and
 * not from memory. Log lines are checked beside return values, because a refused read gives the
 * same empty result as an absent key and the log alone tells them apart. The fixture gives each
 * test its own folder and clears the simulated disk fault.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/save/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using services::SaveFile;
using Bytes = SaveFile::Bytes;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates what was there, so the file holds exactly these bytes. The stream closes on return,
// which puts them on disk before the caller opens the path.
void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Appends to the whole name, so "save.db" and "-wal" give "save.db-wal". The path operator / would
// add a folder level instead.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

// The folder name joins the test name and the process id, so tests running at the same time in
// separate processes do not share files.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("cattown-save-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The fault is a static setting that outlives any one SaveFile. Clearing it here keeps a test
    // that stopped early at an ASSERT from making the next test's writes fail.
    SaveFile::SimulateDiskFault(SaveFile::DiskFault::None);
    fs::remove_all(dir_);
  }

  fs::path File(const std::string& name = "save.db") const { return dir_ / name; }

  // Throws where a test would use ASSERT, because ASSERT needs a function that returns void. The
  // exception fails the test at once, before an empty optional could be used.
  static SaveFile MustOpen(const fs::path& path) {
    std::optional<SaveFile> file = SaveFile::Open(path);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return std::move(*file);
  }

  fs::path dir_;
};

// ---- values ------------------------------------------------------------------------------

TEST_F(SaveFileTest, EveryTypeRoundTripsAndSurvivesReopening) {
  // The length is given because the text holds a NUL after its sixth byte; without it the string
  // would end there. The two-byte accented letter brings the total to 12.
  const std::string text("caf\xC3\xA9 \0 tail", 12);
  const Bytes blob = {0x00, 0xFF, 0x10, 0x00};
  const nlohmann::json record = {{"id", 3}, {"investedGold", {{"m", 1.5}, {"e", 12}}}};

  // Saving and reading back are separate functions so that readsBack can run twice, before the
  // file closes and again after it reopens.
  struct Case {
    std::string key;
    std::function<bool(SaveFile&, const std::string&)> save;
    std::function<bool(const SaveFile&, const std::string&)> readsBack;
  };
  const std::vector<Case> cases = {
      {"int32 min",
       [](SaveFile& f, auto& k) { return f.SaveInt(k, std::numeric_limits<std::int32_t>::min()); },
       [](auto& f, auto& k) { return f.LoadInt(k) == std::numeric_limits<std::int32_t>::min(); }},
      {"int32 max",
       [](SaveFile& f, auto& k) { return f.SaveInt(k, std::numeric_limits<std::int32_t>::max()); },
       [](auto& f, auto& k) { return f.LoadInt(k) == std::numeric_limits<std::int32_t>::max(); }},
      {"int64", [](SaveFile& f, auto& k) { return f.SaveLong(k, -9'000'000'000'123LL); },
       [](auto& f, auto& k) { return f.LoadLong(k) == -9'000'000'000'123LL; }},
      {"float", [](SaveFile& f, auto& k) { return f.SaveFloat(k, 0.1f); },
       [](auto& f, auto& k) { return f.LoadFloat(k) == 0.1f; }},
      {"double", [](SaveFile& f, auto& k) { return f.SaveDouble(k, 1.0 / 3.0); },
       [](auto& f, auto& k) { return f.LoadDouble(k) == 1.0 / 3.0; }},
      {"bool true", [](SaveFile& f, auto& k) { return f.SaveBool(k, true); },
       [](auto& f, auto& k) { return f.LoadBool(k) == true; }},
      {"bool false", [](SaveFile& f, auto& k) { return f.SaveBool(k, false); },
       [](auto& f, auto& k) { return f.LoadBool(k) == false; }},
      {"text with a NUL", [&](SaveFile& f, auto& k) { return f.SaveText(k, text); },
       [&](auto& f, auto& k) { return f.LoadText(k) == text; }},
      {"empty text", [](SaveFile& f, auto& k) { return f.SaveText(k, ""); },
       [](auto& f, auto& k) { return f.LoadText(k) == std::string(); }},
      {"bytes", [&](SaveFile& f, auto& k) { return f.SaveBytes(k, blob); },
       [&](auto& f, auto& k) { return f.LoadBytes(k) == blob; }},
      {"empty bytes", [](SaveFile& f, auto& k) { return f.SaveBytes(k, Bytes()); },
       [](auto& f, auto& k) { return f.LoadBytes(k) == Bytes(); }},
      {"json", [&](SaveFile& f, auto& k) { return f.SaveJson(k, record); },
       [&](auto& f, auto& k) { return f.LoadJson(k) == record; }},
      {"", [](SaveFile& f, auto& k) { return f.SaveInt(k, 5); },  // an empty key is a key too
       [](auto& f, auto& k) { return f.LoadInt(k) == 5; }},
  };

  {
    SaveFile file = MustOpen(File());
    for (const Case& c : cases) {
      EXPECT_TRUE(c.save(file, c.key)) << c.key;
      EXPECT_TRUE(c.readsBack(file, c.key)) << c.key << " before closing";
    }
  }
  SaveFile reopened = MustOpen(File());
  EXPECT_FALSE(reopened.WasRecovered());
  for (const Case& c : cases)
    EXPECT_TRUE(c.readsBack(reopened, c.key)) << c.key << " after reopening";
}

TEST_F(SaveFileTest, AbsentKeyReadsAsNoneOrTheFallbackWithoutComplaint) {
  SaveFile file = MustOpen(File());
  // Captures the log from here on: a missing key is an ordinary answer, so none of the loads below
  // may write a line.
  engine::LogCapture capture;
  EXPECT_FALSE(file.HasKey("gold"));
  EXPECT_EQ(file.LoadInt("gold"), std::nullopt);
  EXPECT_EQ(file.LoadJson("works"), std::nullopt);
  EXPECT_EQ(file.LoadInt("gold", 7), 7);
  EXPECT_EQ(file.LoadText("version", "1.0.0"), "1.0.0");
  EXPECT_EQ(file.LoadJson("works", nlohmann::json::array()), nlohmann::json::array());
  EXPECT_TRUE(capture.Lines().empty());
}

// Every stored type read as every other: only int32 -> int64 and float -> double are allowed.
TEST_F(SaveFileTest, ReadingAsAnotherTypeIsRefusedAndLoggedExceptLosslessWidening) {
  // The order matches names[], since both are indexed by the same number. Count comes last and
  // serves as the loop limit.
  enum Type { Int32, Int64, Float, Double, Bool, Text, Raw, Json, Count };
  const char* names[] = {"int32", "int64", "float", "double", "bool", "text", "bytes", "json"};
  // The values are picked so that the stored type alone can cause a refusal. The text "[1]" is
  // valid JSON and -7 fits both int types, so a reader that went by content would wrongly accept
  // them.
  auto save = [](SaveFile& f, Type t, const std::string& k) {
    switch (t) {
      case Int32:
        return f.SaveInt(k, -7);
      case Int64:
        return f.SaveLong(k, -7);
      case Float:
        return f.SaveFloat(k, 0.1f);
      case Double:
        return f.SaveDouble(k, 0.1);
      case Bool:
        return f.SaveBool(k, true);
      case Text:
        return f.SaveText(k, "[1]");
      case Raw:
        return f.SaveBytes(k, Bytes{1});
      case Json:
        return f.SaveJson(k, nlohmann::json::array({1}));
      default:
        return false;
    }
  };
  auto readable = [](const SaveFile& f, Type t, const std::string& k) {
    switch (t) {
      case Int32:
        return f.LoadInt(k).has_value();
      case Int64:
        return f.LoadLong(k).has_value();
      case Float:
        return f.LoadFloat(k).has_value();
      case Double:
        return f.LoadDouble(k).has_value();
      case Bool:
        return f.LoadBool(k).has_value();
      case Text:
        return f.LoadText(k).has_value();
      case Raw:
        return f.LoadBytes(k).has_value();
      case Json:
        return f.LoadJson(k).has_value();
      default:
        return false;
    }
  };

  SaveFile file = MustOpen(File());
  for (int stored = 0; stored < Count; ++stored) {
    const std::string key = std::string("value ") + names[stored];
    ASSERT_TRUE(save(file, Type(stored), key));
    for (int read = 0; read < Count; ++read) {
      // Widening goes one way: an int32 reads as int64, but an int64 is refused as int32 even when
      // its value, -7 here, would fit.
      const bool widens = (stored == Int32 && read == Int64) || (stored == Float && read == Double);
      // A new capture for each pair keeps an earlier refusal from satisfying or spoiling this
      // check.
      engine::LogCapture capture;
      const bool ok = readable(file, Type(read), key);
      SCOPED_TRACE(std::string(names[stored]) + " read as " + names[read]);
      if (stored == read || widens) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(capture.Lines().empty());
      } else {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(
            capture.Contains("'" + key + "' holds " + names[stored] + ", not " + names[read]));
      }
    }
  }
  EXPECT_EQ(file.LoadLong("value int32"), -7);
  // Widening keeps the float's exact value, which is not the double 0.1, so the expected value has
  // to go through float as well.
  EXPECT_EQ(file.LoadDouble("value float"), static_cast<double>(0.1f));

  // Saving under another type replaces the type as well as the value.
  ASSERT_TRUE(file.SaveText("value int32", "now text"));
  EXPECT_EQ(file.LoadText("value int32"), "now text");
  EXPECT_EQ(file.LoadInt("value int32"), std::nullopt);
}

// Rows written by something else (a hand-edited file, a later version) are refused, not guessed at.
TEST_F(SaveFileTest, StoredValueThatDoesNotMatchItsTypeIsReportedAsDamaged) {
  {
    // Opening and closing a real save file first creates the save_values table that the raw INSERT
    // below needs.
    SaveFile file = MustOpen(File());
    ASSERT_TRUE(file.SaveInt("placeholder", 0));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // The second column is the type number and the third the value. 5000000000 is above the int32
  // maximum of 2147483647, and 2 is neither false nor true, so both fit their SQLite column but
  // not their declared type.
  sqlite3_exec(db,
               "INSERT INTO save_values VALUES('int as text', 1, 'twelve'), "
               "('int too wide', 1, 5000000000), ('bool of 2', 5, 2), ('json broken', 8, '{oops'), "
               "('future type', 99, 1)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);

  SaveFile file = MustOpen(File());
  engine::LogCapture capture;
  EXPECT_EQ(file.LoadInt("int as text"), std::nullopt);
  EXPECT_EQ(file.LoadInt("int too wide"), std::nullopt);
  EXPECT_EQ(file.LoadBool("bool of 2"), std::nullopt);
  EXPECT_EQ(file.LoadJson("json broken"), std::nullopt);
  EXPECT_EQ(file.LoadInt("future type"), std::nullopt);
  // A known type with an unfitting value is called damaged, while a type number the reader does
  // not know gets its own message.
  for (const char* key :
       {"'int as text' is damaged", "'int too wide' is damaged", "'bool of 2' is damaged",
        "'json broken' is damaged", "'future type' holds a value of unknown type 99"}) {
    EXPECT_TRUE(capture.Contains(key)) << key;
  }
}

TEST_F(SaveFileTest, JsonListsAndMapsAreStoredWholeUnderOneKey) {
  nlohmann::json works = nlohmann::json::array();
  // The lastTime values lie near 6.38e17, where doubles are 128 apart, so neighbouring records
  // would become equal if the number were kept as a double.
  for (int i = 0; i < 40; ++i) {
    works.push_back({{"id", i},
                     {"level", i * 3},
                     {"tile", {{"x", i % 7}, {"y", -i}}},
                     {"investedGold", {{"m", 1.25 + i}, {"e", i * 2}}},
                     {"lastTime", 638'000'000'000'000'000LL + i}});
  }
  const nlohmann::json recipes = {{"0", {{{"index", 4}, {"level", 1}}}},
                                  {"2", nlohmann::json::array()}};
  {
    SaveFile file = MustOpen(File());
    ASSERT_TRUE(file.SaveJson("works", works));
    ASSERT_TRUE(file.SaveJson("recipes", recipes));
  }
  SaveFile file = MustOpen(File());
  // Keys come back sorted by name: "works" was saved first but is listed second.
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"recipes", "works"}));
  EXPECT_EQ(file.LoadJson("works"), works);
  EXPECT_EQ(file.LoadJson("recipes"), recipes);
}

TEST_F(SaveFileTest, KeysCanBeListedAndDeleted) {
  SaveFile file = MustOpen(File());
  ASSERT_TRUE(file.SaveInt("b", 1));
  ASSERT_TRUE(file.SaveInt("a", 2));
  ASSERT_TRUE(file.SaveInt("c", 3));
  EXPECT_TRUE(file.DeleteKey("b"));
  // Deleting a key that does not exist counts as success, since the key is absent afterwards
  // either way.
  EXPECT_TRUE(file.DeleteKey("never saved"));
  EXPECT_FALSE(file.HasKey("b"));
  EXPECT_TRUE(file.HasKey("a"));
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(SaveFileTest, MovedFileKeepsWorkingAndTheEmptyOneRefusesPolitely) {
  SaveFile first = MustOpen(File());
  ASSERT_TRUE(first.SaveInt("gold", 10));
  // The open database goes over to the new object, and the old one is left closed but still
  // callable.
  SaveFile second = std::move(first);
  EXPECT_EQ(second.LoadInt("gold"), 10);

  engine::LogCapture capture;
  EXPECT_FALSE(
      first.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_FALSE(first.SaveInt("gold", 11));
  EXPECT_EQ(first.LoadInt("gold"), std::nullopt);
  EXPECT_TRUE(capture.Contains("not open"));

  // Assigning to the emptied object makes it usable again. The different file name shows that it
  // serves the new file: "gold" is not in its keys.
  first = MustOpen(File("other.db"));
  EXPECT_TRUE(first.Keys().empty());
}

// ---- batches -----------------------------------------------------------------------------

TEST_F(SaveFileTest, CommittedBatchWritesEveryKey) {
  {
    SaveFile file = MustOpen(File());
    SaveFile::Batch batch(file);
    ASSERT_TRUE(batch.IsActive());
    EXPECT_TRUE(file.SaveInt("gem", 5));
    EXPECT_TRUE(file.SaveJson("works", {{{"id", 1}}}));
    // InBatch turns false at Commit, not when the batch object is destroyed at the end of the
    // block.
    EXPECT_TRUE(file.InBatch());
    EXPECT_TRUE(batch.Commit());
    EXPECT_FALSE(file.InBatch());
  }
  SaveFile file = MustOpen(File());
  EXPECT_EQ(file.LoadInt("gem"), 5);
  EXPECT_TRUE(file.HasKey("works"));
}

// Runs several ways of leaving a batch unfinished against the same check: the value committed
// earlier is still there and nothing from the batch is. The optional is passed by reference so
// that a case can destroy the file itself.
TEST_F(SaveFileTest, BatchThatNeverCommitsWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(std::optional<SaveFile>&)> abandon;
  };
  const std::vector<Case> cases = {
      {"file destroyed mid-batch (a crash)",
       [](std::optional<SaveFile>& f) {
         // Begins the batch without a Batch object, so that closing the file is what abandons it.
         ASSERT_TRUE(f->BeginBatch());
         f->SaveInt("gem", 99);
         f->SaveJson("works", nlohmann::json::array());
         f.reset();
       }},
      {"batch object left without commit",
       [](std::optional<SaveFile>& f) {
         SaveFile::Batch batch(*f);
         f->SaveInt("gem", 99);
         f->SaveJson("works", nlohmann::json::array());
       }},
      {"inner batch abandoned: the outer commit fails",
       [](std::optional<SaveFile>& f) {
         SaveFile::Batch outer(*f);
         f->SaveInt("gem", 99);
         {
           // The inner batch is destroyed at the closing brace without a commit. That spoils the
           // outer one as well: its Commit returns false, and even the "gem" written before the
           // inner batch is dropped.
           SaveFile::Batch inner(*f);
           f->SaveJson("works", nlohmann::json::array());
         }
         EXPECT_FALSE(outer.Commit());
       }},
      {"a failed write fails the batch",
       [](std::optional<SaveFile>& f) {
         SaveFile::Batch batch(*f);
         f->SaveInt("gem", 99);
         // JSON text has to be UTF-8, so this value cannot be written out and SaveJson returns
         // false. The batch remembers the failure, and Commit refuses to store the "gem" that had
         // succeeded.
         EXPECT_FALSE(f->SaveJson("works", "\xFF not UTF-8"));
         EXPECT_FALSE(batch.Commit());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the folder too, so each case starts without a file and Open has to create the folder
    // again.
    fs::remove_all(dir_);
    {
      // Commits the value that must survive, then closes the file so that the batch under test
      // starts from what is on disk.
      SaveFile file = MustOpen(File());
      ASSERT_TRUE(file.SaveInt("gem", 1));
    }
    engine::LogCapture capture;
    std::optional<SaveFile> file = SaveFile::Open(File());
    ASSERT_TRUE(file);
    c.abandon(file);
    // Reads through a newly opened file, so values that were pending in the old one cannot pass
    // for stored ones.
    file = SaveFile::Open(File());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->LoadInt("gem"), 1);
    EXPECT_FALSE(file->HasKey("works"));
    EXPECT_FALSE(file->InBatch());
    EXPECT_TRUE(capture.Contains("batch"));
  }
}

// A batch belongs to the database and not to one SaveFile object: it follows the file through a
// move, and it must notice when the file closes before it does.
TEST_F(SaveFileTest, BatchFollowsItsFileThroughAMoveAndIgnoresItsDestruction) {
  std::optional<SaveFile> file = SaveFile::Open(File());
  ASSERT_TRUE(file);
  SaveFile::Batch batch(*file);
  file->SaveInt("gem", 3);
  SaveFile moved = std::move(*file);
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(moved.LoadInt("gem"), 3);

  // Held by pointer so that the test picks the moment of its destruction. The block below moves
  // the file into a local that closes it at the brace, while this batch is still alive.
  auto orphan = std::make_unique<SaveFile::Batch>(moved);
  { SaveFile gone = std::move(moved); }
  orphan.reset();  // must not touch the closed file
  EXPECT_EQ(MustOpen(File()).LoadInt("gem"), 3);
}

// ---- bytes and copies --------------------------------------------------------------------

TEST_F(SaveFileTest, RawBytesOpenAsAReadOnlyCopyWithTheSameValues) {
  SaveFile file = MustOpen(File());
  ASSERT_TRUE(file.SaveInt("tickCount", 321));
  ASSERT_TRUE(file.SaveJson("works", {{{"id", 1}}, {{"id", 2}}}));
  ASSERT_TRUE(file.SaveText("version", "1.2.3"));
  // Still in the -wal file: the snapshot must include it.
  const Bytes bytes = file.RawBytes();
  ASSERT_FALSE(bytes.empty());

  std::optional<SaveFile> copy = SaveFile::OpenFromBytes(bytes);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsReadOnly());
  EXPECT_EQ(copy->Keys(), file.Keys());
  EXPECT_EQ(copy->LoadInt("tickCount"), 321);
  EXPECT_EQ(copy->LoadJson("works")->size(), 2u);
  EXPECT_EQ(copy->LoadText("version"), "1.2.3");
  // A copy opened from bytes reports no time stamp, so callers have to handle the empty case.
  EXPECT_EQ(copy->TimeStamp(), std::nullopt);

  engine::LogCapture capture;
  EXPECT_FALSE(copy->SaveInt("tickCount", 1));
  EXPECT_TRUE(capture.Contains("read-only"));
  EXPECT_EQ(copy->LoadInt("tickCount"), 321);
}

TEST_F(SaveFileTest, RawBytesAreNotTakenInsideABatch) {
  SaveFile file = MustOpen(File());
  SaveFile::Batch batch(file);
  file.SaveInt("gem", 1);
  engine::LogCapture capture;
  // Empty bytes mean refusal, as a real snapshot is not empty. A snapshot taken here would fall in
  // the middle of a change that may still be abandoned.
  EXPECT_TRUE(file.RawBytes().empty());
  EXPECT_TRUE(capture.Contains("inside a batch"));
}

// Makes a sound SQLite file that lacks the save table, so a check that SQLite can open it is not
// enough to accept it. The database is closed before reading, so the bytes are complete.
Bytes SqliteDatabaseWithoutTheSaveTable(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE other(a, b)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadAll(path);
}

TEST_F(SaveFileTest, BytesThatAreNotASaveFileOpenNoCopy) {
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"garbage", Bytes(5000, 0x5A)},
      {"another database", SqliteDatabaseWithoutTheSaveTable(File("other.db"))},
  };
  for (const auto& [name, bytes] : cases) {
    // One capture per case, so each rejected input has to log its own reason.
    engine::LogCapture capture;
    EXPECT_FALSE(SaveFile::OpenFromBytes(bytes)) << name;
    EXPECT_TRUE(capture.Contains("not a save file")) << name;
  }
}

TEST_F(SaveFileTest, TimeStampIsTheLastWriteInUnixSeconds) {
  const auto longAgo = std::chrono::sys_seconds(std::chrono::seconds(1'000'000'000));  // 2001
  {
    // Closes the file before its time is set back, so that closing does not write to it afterwards
    // and renew the time.
    SaveFile file = MustOpen(File());
    ASSERT_TRUE(file.SaveInt("gem", 1));
  }
  fs::last_write_time(File(), std::chrono::file_clock::from_sys(longAgo));
  SaveFile file = MustOpen(File());
  EXPECT_EQ(file.TimeStamp(), 1'000'000'000);
  ASSERT_TRUE(file.SaveInt("gem", 2));  // lands in the -wal file, written now
  // The database file itself still carries the old time, so the newer -wal file has to be taken
  // into account. A missing stamp becomes 0 and fails the check.
  EXPECT_GT(file.TimeStamp().value_or(0), 1'000'000'000);
}

// ---- damaged files -----------------------------------------------------------------------

Bytes SaveFileWithManyValues(const fs::path& path) {
  {
    std::optional<SaveFile> file = SaveFile::Open(path);
    // Writes 300 values of 200 bytes, about 60,000 bytes of text. The database therefore spans
    // many pages, and cutting it in half really loses data.
    for (int i = 0; i < 300; ++i) {
      file->SaveText("key " + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
  }
  // The block above has closed the file, and SQLite folds the -wal into the main file when the
  // last connection closes, so these bytes hold all the values.
  return ReadAll(path);
}

// A damaged save is kept for later rescue, not deleted: the original bytes go to a new name, and
// an empty file that can be written takes its place.
TEST_F(SaveFileTest, UnreadableFileIsMovedAsideUntouchedAndAFreshOneOpens) {
  const Bytes whole = SaveFileWithManyValues(File("donor.db"));
  ASSERT_GT(whole.size(), 40'000u);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"cut short", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
      {"garbage", Bytes(8192, 0xA5)},
      {"another database", SqliteDatabaseWithoutTheSaveTable(File("other.db"))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Each case has a folder of its own, so the number in the moved file's name starts at 1 each
    // time.
    fs::create_directories(dir_ / name);
    const fs::path path = dir_ / name / "save.db";
    WriteAll(path, bytes);
    const Bytes strayWal(300, 0x11);  // a -wal beside a damaged file must go with it
    WriteAll(WithSuffix(path, "-wal"), strayWal);

    engine::LogCapture capture;
    std::optional<SaveFile> file = SaveFile::Open(path);
    ASSERT_TRUE(file);
    const fs::path aside = WithSuffix(path, ".corrupt-1");
    // WasRecovered is how a caller learns that the empty file is a replacement and not a first
    // start.
    ASSERT_TRUE(file->WasRecovered());
    EXPECT_EQ(file->MovedAsideTo(), aside);
    EXPECT_TRUE(capture.Contains(aside.string()));
    EXPECT_EQ(ReadAll(aside), bytes);
    // The side file takes the new base name, giving "save.db.corrupt-1-wal". Left behind, it would
    // sit beside the fresh database under the name SQLite looks for.
    EXPECT_EQ(ReadAll(WithSuffix(aside, "-wal")), strayWal);

    EXPECT_TRUE(file->Keys().empty());
    EXPECT_TRUE(file->SaveInt("gem", 4));
    // Closes the fresh file so that the next line proves it was stored and opens normally.
    file.reset();
    EXPECT_EQ(MustOpen(path).LoadInt("gem"), 4);
  }
}

TEST_F(SaveFileTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
  const fs::path path = File();
  const Bytes first(4096, 0x01), second(4096, 0x02);
  WriteAll(path, first);
  // The first damaged file is moved to ".corrupt-1" here, and the fresh file closes at the end of
  // the statement.
  ASSERT_TRUE(SaveFile::Open(path));
  // Clears the fresh file and its side files, so that the second damaged file stands alone as the
  // first one did.
  fs::remove(path);
  fs::remove(WithSuffix(path, "-wal"));
  fs::remove(WithSuffix(path, "-shm"));
  WriteAll(path, second);
  std::optional<SaveFile> file = SaveFile::Open(path);
  ASSERT_TRUE(file);
  // The number goes up to the first free name: ".corrupt-1" is taken, so the second file becomes
  // ".corrupt-2".
  EXPECT_EQ(file->MovedAsideTo(), WithSuffix(path, ".corrupt-2"));
  EXPECT_EQ(ReadAll(WithSuffix(path, ".corrupt-1")), first);
  EXPECT_EQ(ReadAll(WithSuffix(path, ".corrupt-2")), second);
}

// Recovery is for damaged files. A folder at the path, or a plain file where the parent folder
// should be, is something else, so Open fails and leaves both as they were.
TEST_F(SaveFileTest, PathThatCannotBeAFileFailsWithoutMovingAnything) {
  const fs::path folder = File("a folder");
  fs::create_directories(folder / "inside");
  const fs::path underAFile = File("plain") / "save.db";
  WriteAll(File("plain"), Bytes{1, 2, 3});

  engine::LogCapture capture;
  EXPECT_FALSE(SaveFile::Open(folder));
  EXPECT_FALSE(SaveFile::Open(underAFile));
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  EXPECT_FALSE(fs::exists(WithSuffix(folder, ".corrupt-1")));
  EXPECT_EQ(ReadAll(File("plain")), (Bytes{1, 2, 3}));
  // Two failed opens have to leave at least one log line each.
  EXPECT_GE(capture.Lines().size(), 2u);
}

// ---- cloud import ------------------------------------------------------------------------

TEST_F(SaveFileTest, ReplaceWithBytesRefusesWhatIsNotASaveFile) {
  // A refused import must change nothing: the current values stay readable and no ".backup"
  // appears, so the candidate bytes have to be checked before the present file is touched.
  SaveFile file = MustOpen(File());
  ASSERT_TRUE(file.SaveInt("tickCount", 8));
  engine::LogCapture capture;
  EXPECT_FALSE(file.ReplaceWithBytes(Bytes(4096, 0x33)));
  EXPECT_FALSE(file.ReplaceWithBytes({}));
  EXPECT_TRUE(capture.Contains("kept unchanged"));
  EXPECT_EQ(file.LoadInt("tickCount"), 8);
  EXPECT_FALSE(fs::exists(WithSuffix(File(), ".backup")));
}

TEST_F(SaveFileTest, ReplaceWithBytesImportsAndKeepsTheOldFileAsBackup) {
  Bytes cloud;
  {
    SaveFile other = MustOpen(File("other device.db"));
    ASSERT_TRUE(other.SaveInt("tickCount", 500));
    ASSERT_TRUE(other.SaveText("only in cloud", "yes"));
    // Takes the snapshot while the other file is still open; RawBytes includes what was committed
    // so far.
    cloud = other.RawBytes();
  }
  {
    SaveFile file = MustOpen(File());
    ASSERT_TRUE(file.SaveInt("tickCount", 2));
    ASSERT_TRUE(file.SaveBool("only here", true));
    ASSERT_TRUE(file.ReplaceWithBytes(cloud));
    // The same object serves the imported values without being reopened. The import replaces the
    // whole file and does not merge, so a key that existed here alone is gone.
    EXPECT_EQ(file.LoadInt("tickCount"), 500);
    EXPECT_FALSE(file.HasKey("only here"));
    EXPECT_TRUE(file.SaveInt("after import", 1));
  }
  SaveFile reopened = MustOpen(File());
  // "after import" is in the list, so writes made after the replacement went to the new file and
  // not to the backup.
  EXPECT_EQ(reopened.Keys(),
            (std::vector<std::string>{"after import", "only in cloud", "tickCount"}));

  SaveFile backup = MustOpen(WithSuffix(File(), ".backup"));
  // The backup opens as an ordinary save file. Had it been damaged, opening would have moved it
  // aside and shown an empty one instead.
  EXPECT_FALSE(backup.WasRecovered());
  EXPECT_EQ(backup.LoadInt("tickCount"), 2);
  EXPECT_EQ(backup.LoadBool("only here"), true);
}

// Commits fail as a full or failing disk makes them fail, through SQLite itself, and succeed again
// once the disk is back; the file keeps what its last good commit wrote.
TEST_F(SaveFileTest, WritesFailWhileTheDiskFailsAndSucceedAfterward) {
  // Pairs a fault with words its log line must contain, so the two kinds of failure stay
  // distinguishable.
  struct Case {
    SaveFile::DiskFault fault;
    const char* logged;
  };
  const Case cases[] = {{SaveFile::DiskFault::Full, "full"},
                        {SaveFile::DiskFault::IoError, "disk I/O error"}};
  for (const Case& c : cases) {
    // Starts each fault with a new file, so values from the first round cannot satisfy the second.
    fs::remove_all(dir_);
    {
      SaveFile file = MustOpen(File());
      ASSERT_TRUE(file.SaveInt("gold", 1));
      // Set after the first commit, so there is a good value to fall back to while writes fail.
      SaveFile::SimulateDiskFault(c.fault);
      {
        engine::LogCapture capture;
        EXPECT_FALSE(file.SaveInt("gold", 2)) << c.logged;
        // The results of the two saves are not checked, because the failure has to show at Commit.
        // The batch ends with this block, before the disk comes back.
        SaveFile::Batch batch(file);
        file.SaveInt("gems", 5);
        file.SaveText("mail", "taken");
        EXPECT_FALSE(batch.Commit()) << c.logged;
        EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
      }
      EXPECT_EQ(file.LoadInt("gold"), 1) << "reads go on; the failed write is not there";
      EXPECT_FALSE(file.HasKey("gems"));

      // The same open file has to work again once the fault is gone, without being reopened.
      SaveFile::SimulateDiskFault(SaveFile::DiskFault::None);
      EXPECT_TRUE(file.SaveInt("gold", 3));
      SaveFile::Batch batch(file);
      file.SaveInt("gems", 5);
      file.SaveText("mail", "taken");
      EXPECT_TRUE(batch.Commit());
    }
    SaveFile reloaded = MustOpen(File());
    // A failed commit must not leave damage behind: the file opens as it is, without being moved
    // aside.
    EXPECT_FALSE(reloaded.WasRecovered()) << c.logged;
    EXPECT_EQ(reloaded.LoadInt("gold"), 3) << c.logged;
    EXPECT_EQ(reloaded.LoadInt("gems"), 5) << c.logged;
    EXPECT_EQ(reloaded.LoadText("mail"), "taken") << c.logged;
  }
}

// OpenOrRetryLater returns an object even when the file cannot be opened, where Open returns
// nothing. The object explains itself through Problem, refuses every use tried below, and becomes
// usable when TryReopen succeeds.
TEST_F(SaveFileTest, AFileThatCannotBeOpenedSaysWhyAndCanBeTriedAgain) {
  // block puts the obstacle in place and unblock removes it, so a case can be tried in both states
  // with the same object.
  struct Case {
    const char* name;
    fs::path path;
    std::function<void()> block, unblock;
    const char* problem;
  };
  const fs::path folder = File("save.db");
  const fs::path plain = File("plain");
  const Case cases[] = {
      {"a folder in its place", folder, [&] { fs::create_directories(folder / "inside"); },
       [&] { fs::remove_all(folder); }, "a folder is in its place"},
      {"a file where its folder should be", plain / "save.db", [&] { WriteAll(plain, {1}); },
       [&] { fs::remove(plain); }, "cannot create its folder"},
  };
  for (const Case& c : cases) {
    c.block();
    engine::LogCapture capture;
    SaveFile file = SaveFile::OpenOrRetryLater(c.path);
    EXPECT_FALSE(file.IsOpen()) << c.name;
    EXPECT_FALSE(file.CanSave()) << c.name;
    EXPECT_NE(file.Problem().find(c.problem), std::string::npos)
        << c.name << ": " << file.Problem();
    EXPECT_TRUE(capture.Contains(c.problem)) << c.name;
    // Every use fails plainly.
    EXPECT_FALSE(file.SaveInt("gold", 1)) << c.name;
    EXPECT_FALSE(file.LoadInt("gold")) << c.name;
    EXPECT_TRUE(file.Keys().empty()) << c.name;
    // A batch must not begin on a closed file, or the caller would believe its writes were being
    // collected.
    EXPECT_FALSE(file.BeginBatch()) << c.name;
    EXPECT_TRUE(file.RawBytes().empty()) << c.name;
    // A retry that fails leaves the object able to try again, as the next attempt shows.
    EXPECT_FALSE(file.TryReopen()) << c.name << ": still blocked";

    c.unblock();
    EXPECT_TRUE(file.TryReopen()) << c.name;
    EXPECT_TRUE(file.CanSave()) << c.name;
    // An empty text means no problem, so success has to clear the old reason.
    EXPECT_TRUE(file.Problem().empty()) << c.name;
    EXPECT_TRUE(file.SaveInt("gold", 7)) << c.name;
    // Reads through a second SaveFile while the first is still open, so the value must already be
    // committed to the file.
    EXPECT_EQ(MustOpen(c.path).LoadInt("gold"), 7) << c.name;
  }
}

}  // namespace
