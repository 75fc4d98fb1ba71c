#pragma once
// The development account server's data in one SQLite file: versions, notices, server events,
// gifts, players (their user numbers and blocks) and bottle messages. Safe to use from the
// server's threads.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace accountserver {

struct Notice {
  std::string text;  // plain UTF-8
  int language = 0;
  std::string start;  // YYYY-MM-DD HH:MM:SS
  std::string end;
};

struct Gift {
  int id = 0;
  int mailKind = 0;
  int rewardType = 0;
  int rewardValue = 0;
};

struct Bottle {
  std::int64_t id = 0;
  int number = 0;
  std::string text;
};

struct BottleAnswer {
  std::string text;
  std::string answer;
  int mark = 0;
};

class AccountDatabase {
 public:
  // Opens or makes the file; a file without our tables gets them, and then the seed when given.
  // Throws std::runtime_error with a message naming the file on any failure.
  AccountDatabase(const std::filesystem::path& file, const std::optional<nlohmann::json>& seed);
  ~AccountDatabase();
  AccountDatabase(const AccountDatabase&) = delete;
  AccountDatabase& operator=(const AccountDatabase&) = delete;

  // Reads a seed file; throws with the file and the reason when it is not a seed.
  static nlohmann::json ReadSeed(const std::filesystem::path& file);

  std::string Setting(const std::string& key);
  void SetSetting(const std::string& key, const std::string& value);
  std::vector<Notice> Notices();
  std::vector<std::pair<int, int>> Events();
  // The player's number, made on first sight of the id.
  int UserNumber(const std::string& userId);
  // Gifts for every player and for this one.
  std::vector<Gift> GiftsFor(const std::string& userId);
  int AddGift(const std::string& userId, int mailKind, int rewardType, int rewardValue);
  bool IsBlocked(int userNo);
  void SetBlocked(const std::string& userId, bool blocked);
  void RecordStatus(int userNo, int status);
  // The last status value the player's block check sent (0 before any).
  int StatusOf(const std::string& userId);

  void WriteBottle(int userNo, const std::string& text);
  std::optional<Bottle> BottleFor(int userNo);
  void AnswerBottle(int userNo, std::int64_t bottleId, const std::string& text,
                    const std::string& answer, int mark);
  std::vector<BottleAnswer> AnswersFor(int userNo);

 private:
  class Statement;
  void Exec(const std::string& sql);
  void ApplySeed(const nlohmann::json& seed);

  std::recursive_mutex mutex_;  // the seed calls the writers
  sqlite3* db_ = nullptr;
  std::string name_;
};

}  // namespace accountserver
