/*
 * Turns a reply body into a ServerReply, or refuses it with a reason, and reads single fields out
 * of its JSON. Parse runs the body through StrictSax first, builds the tree only when that pass
 * succeeds, then reads the envelope with the same readers that serve payload fields. Those readers
 * signal a bad field by throwing ReplyError; Parse catches it for the envelope alone, so whoever
 * reads payload fields must catch it too. Percent-encoded texts and dates are checked only when
 * their field is read.
 */
#include "game/online/ServerReply.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <set>
#include <vector>

#include "game/online/ServerFields.h"

namespace game {

namespace {

using nlohmann::json;

// Checks what nlohmann's parser lets through: depth and duplicate keys.
class StrictSax : public json::json_sax_t {
 public:
  // Stays empty until a callback refuses the input; returning false from a callback stops the
  // parse, so the first reason is kept.
  std::string error;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return Deeper();
  }
  // Keys are compared only within the innermost open object, so {"a":{"a":1}} passes and
  // {"a":1,"a":2} is refused. The tree parser would accept the second without complaint.
  bool key(string_t& key) override {
    if (!keys_.back().insert(key).second) {
      error = "duplicate key \"" + key + "\"";
      return false;
    }
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    --depth_;
    return true;
  }
  // An array has no keys, but still pushes a set so that keys_ keeps one entry per open container
  // and end_array can pop its own.
  bool start_array(std::size_t) override {
    keys_.emplace_back();
    return Deeper();
  }
  bool end_array() override {
    keys_.pop_back();
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error = "not JSON at byte " + std::to_string(position) + ": " + ex.what();
    return false;
  }

 private:
  // Counts objects and arrays alike; the root object is depth 1. Refusing here, before any tree
  // exists, bounds the nesting that the later json::parse has to handle.
  bool Deeper() {
    if (++depth_ > server::kMaxReplyDepth) {
      error = "nested deeper than " + std::to_string(server::kMaxReplyDepth);
      return false;
    }
    return true;
  }

  int depth_ = 0;
  std::vector<std::set<std::string>> keys_;
};

// The pointer refers into object and is valid only while that object lives unchanged. A key
// holding JSON null is found, not missing, so the readers refuse it as a wrong kind instead of
// using their fallback.
const json* Find(const json& object, std::string_view key) {
  if (!object.is_object())
    throw ReplyError("expected an object around \"" + std::string(key) + "\"");
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string Name(std::string_view key) { return "\"" + std::string(key) + "\""; }

template <typename T> T ParseDecimal(const json& object, std::string_view key) {
  const json* value = Find(object, key);
  if (value == nullptr) throw ReplyError(Name(key) + " is missing");
  if (!value->is_string()) throw ReplyError(Name(key) + " is not a decimal text");
  const auto& text = value->get_ref<const std::string&>();
  T out{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so "12a" converts to 12 with ptr short
  // of end and is refused here. A leading space or '+' fails as well, and "2147483648" read as int
  // sets ec to out of range.
  if (text.empty() || ec != std::errc() || ptr != end)
    throw ReplyError(Name(key) + " is not a decimal text in range: \"" + text + "\"");
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Copies valid UTF-8 sequences and puts U+FFFD for each maximal invalid part.
std::string RepairUtf8(const std::string& bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  while (i < n) {
    const unsigned char lead = at(i);
    std::size_t length = 0;
    // Bounds for the second byte, narrowed below for some leads: 0xE0 and 0xF0 would otherwise
    // admit overlong forms, and 0xF4 values above U+10FFFF. Later bytes use the full 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    // Counts the bytes that fit so far, the lead included. For E2 82 41 it stops at 2, so one
    // U+FFFD replaces E2 82 and 41 is read again as 'A'. A byte that cannot lead keeps length 0
    // and is replaced alone, so i always advances.
    std::size_t good = 1;
    if (length != 0) {
      for (; good < length && i + good < n; ++good) {
        const unsigned char c = at(i + good);
        const unsigned char lo = good == 1 ? low : 0x80;
        const unsigned char hi = good == 1 ? high : 0xBF;
        if (c < lo || c > hi) break;
      }
    }
    if (length != 0 && good == length) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += kReplacement;
      i += good;
    }
  }
  return out;
}

}  // namespace

std::optional<ServerReply> ServerReply::Parse(std::string_view body, std::string& error) {
  // The size is checked before any parsing, so an oversized body costs nothing more than this
  // comparison.
  if (body.size() > server::kMaxReplyBytes) {
    error = "reply over 1 MiB";
    return std::nullopt;
  }
  StrictSax sax;
  // sax_parse checks the whole input, so text after the root value is refused too.
  if (!json::sax_parse(body, &sax)) {
    error = sax.error.empty() ? "not JSON" : sax.error;
    return std::nullopt;
  }
  ServerReply reply;
  // The same bytes have just passed the strict pass, so this second parse meets neither bad syntax
  // nor duplicate keys.
  reply.root_ = json::parse(body);
  if (!reply.root_.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  try {
    reply.command_ = reply::String(reply.root_, server::kKeyCommand);
    // A reply without a result field counts as success; command and message fall back to empty
    // texts.
    reply.result_ = reply::Int(reply.root_, server::kKeyResult, server::kSuccess);
    reply.message_ = reply::String(reply.root_, server::kKeyMessage);
  } catch (const ReplyError& e) {
    error = e.what();
    return std::nullopt;
  }
  return reply;
}

namespace reply {

int Int(const json& object, std::string_view key, int fallback) {
  const json* value = Find(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_number_integer()) throw ReplyError(Name(key) + " is not an integer");
  // The parser stores non-negative integers as unsigned. They are compared as such because
  // 18446744073709551615 read as int64 would turn into -1 and pass the range check. A number
  // written as 1.0 is a float and was already refused above.
  if (value->is_number_unsigned()) {
    const auto v = value->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      throw ReplyError(Name(key) + " is outside 32 bits");
    return static_cast<int>(v);
  }
  const auto v = value->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw ReplyError(Name(key) + " is outside 32 bits");
  return static_cast<int>(v);
}

std::string String(const json& object, std::string_view key, std::string fallback) {
  const json* value = Find(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_string()) throw ReplyError(Name(key) + " is not a string");
  return value->get<std::string>();
}

int DecimalText(const json& object, std::string_view key) { return ParseDecimal<int>(object, key); }

std::int64_t DecimalText64(const json& object, std::string_view key) {
  return ParseDecimal<std::int64_t>(object, key);
}

std::string EncodedText(const json& object, std::string_view key) {
  const json* value = Find(object, key);
  if (value == nullptr) throw ReplyError(Name(key) + " is missing");
  if (!value->is_string()) throw ReplyError(Name(key) + " is not a string");
  return PercentDecode(value->get_ref<const std::string&>());
}

services::DateTime Date(const json& object, std::string_view key) {
  const json* value = Find(object, key);
  if (value == nullptr) throw ReplyError(Name(key) + " is missing");
  if (!value->is_string()) throw ReplyError(Name(key) + " is not a date text");
  const auto date = ParseServerDate(value->get_ref<const std::string&>());
  if (!date) throw ReplyError(Name(key) + " is not a YYYY-MM-DD HH:MM:SS date");
  return *date;
}

// A missing key gives nullptr, so callers must test the result before using it; a present value of
// another kind throws.
const json* Array(const json& object, std::string_view key) {
  const json* value = Find(object, key);
  if (value != nullptr && !value->is_array()) throw ReplyError(Name(key) + " is not an array");
  return value;
}

const json* Object(const json& object, std::string_view key) {
  const json* value = Find(object, key);
  if (value != nullptr && !value->is_object()) throw ReplyError(Name(key) + " is not an object");
  return value;
}

}  // namespace reply

std::string PercentDecode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must lie inside the text: "%41" gives 'A', while "%4" at the end and "%G1"
    // are copied as they stand. Output is not scanned again, so "%2541" yields "%41".
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  // Repair waits until all escapes are joined, since one character may span several: "%E2%82%AC"
  // is three bytes but a single euro sign.
  return RepairUtf8(bytes);
}

std::optional<services::DateTime> ParseServerDate(std::string_view text) {
  // Fixed positions and digits only, so no locale or library parser is involved.
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t length) {
    int v = 0;
    for (std::size_t i = at; i < at + length; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  // The shape check accepts any digits, such as month 13; an out_of_range thrown while building
  // the DateTime becomes nullopt, like a bad shape.
  try {
    return services::DateTime(number(0, 4), number(5, 2), number(8, 2), number(11, 2),
                              number(14, 2), number(17, 2));
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::string FormatServerDate(services::DateTime time) {
  char text[32];
  // Zero padding gives 19 characters for years up to 9999, the exact shape ParseServerDate
  // accepts.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(),
                time.Day(), time.Hour(), time.Minute(), time.Second());
  return text;
}

}  // namespace game
