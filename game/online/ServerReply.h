#pragma once
// One account-server reply, read strictly: a reply that breaks any rule is refused whole, so a
// damaged or hostile body can change nothing in the game. The envelope (command, result,
// message) and the payload share the root object; fields are found by key, in any order.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/clock/DateTime.h"

namespace game {

// A field of the wrong kind, out of range, or missing where it must be present.
class ReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerReply {
 public:
  // nullopt, with the reason in error, when the body is over 1 MiB, not one JSON object, nested
  // deeper than 64, holds a duplicate key or text after the root value, or its envelope fields
  // are of the wrong kind.
  static std::optional<ServerReply> Parse(std::string_view body, std::string& error);

  const std::string& Command() const { return command_; }
  int Result() const { return result_; }  // 0 when the reply carries none
  const std::string& Message() const { return message_; }
  const nlohmann::json& Root() const { return root_; }

 private:
  nlohmann::json root_;
  std::string command_;
  int result_ = 0;
  std::string message_;
};

// Readers of one field of an object; each throws ReplyError on a wrong kind.
namespace reply {
// A JSON integer within 32 bits; fallback when the key is missing.
int Int(const nlohmann::json& object, std::string_view key, int fallback = 0);
// A JSON string; fallback when missing.
std::string String(const nlohmann::json& object, std::string_view key, std::string fallback = {});
// A JSON string of decimal digits (an optional '-'), within 32 bits; required.
int DecimalText(const nlohmann::json& object, std::string_view key);
std::int64_t DecimalText64(const nlohmann::json& object, std::string_view key);
// A percent-encoded JSON string, decoded; required.
std::string EncodedText(const nlohmann::json& object, std::string_view key);
// A "YYYY-MM-DD HH:MM:SS" JSON string; required.
services::DateTime Date(const nlohmann::json& object, std::string_view key);
// The array or object under the key, or nullptr when missing.
const nlohmann::json* Array(const nlohmann::json& object, std::string_view key);
const nlohmann::json* Object(const nlohmann::json& object, std::string_view key);
}  // namespace reply

// '%XX' becomes its byte, a bad escape is kept as sent, '+' stays '+'; the result is decoded
// once and any invalid UTF-8 in it becomes U+FFFD.
std::string PercentDecode(std::string_view text);
// "YYYY-MM-DD HH:MM:SS", the same in every locale.
std::optional<services::DateTime> ParseServerDate(std::string_view text);
std::string FormatServerDate(services::DateTime time);

}  // namespace game
