/*
 * Checks how server text is turned into values: which bodies ServerReply::Parse refuses, what the
 * field readers accept, and how percent escapes and dates are decoded. The tests are mostly tables
 * of input text with the expected result, and need no server.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/online/ServerReply.h"

namespace {

using game::ServerReply;

// The root object counts as the first level, so depth - 1 arrays are added: Nested(64) has 63 of
// them and is accepted, while Nested(65) is refused.
std::string Nested(int depth) {
  std::string body = "{\"cmd\":\"x\",\"a\":";
  for (int i = 1; i < depth; ++i) body += "[";
  body += "0";
  for (int i = 1; i < depth; ++i) body += "]";
  return body + "}";
}

TEST(ServerReplyTest, RefusesBodiesThatBreakTheRules) {
  struct Case {
    const char* name;
    std::string body;
  };
  // The result 4294967296 would become 0 if cut to 32 bits and pass for a success. In the last row
  // the letters alone fill 1 MiB, so the braces and key push the body over.
  const Case cases[] = {
      {"not JSON", "<html>"},
      {"not an object", "[1]"},
      {"text after the root", R"({"cmd":"x"} {"cmd":"y"})"},
      {"duplicate key", R"({"cmd":"x","cmd":"y"})"},
      {"duplicate key deep inside", R"({"cmd":"x","a":[{"k":1,"k":2}]})"},
      {"command of the wrong kind", R"({"cmd":5})"},
      {"result of the wrong kind", R"({"cmd":"x","result":"0"})"},
      {"result outside 32 bits", R"({"cmd":"x","result":4294967296})"},
      {"nested deeper than 64", Nested(65)},
      {"over 1 MiB", "{\"cmd\":\"" + std::string(1 << 20, 'a') + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ServerReply::Parse(c.body, error).has_value());
    // A refusal must also say why.
    EXPECT_FALSE(error.empty());
  }
}

TEST(ServerReplyTest, ReadsTheEnvelopeByKeyInAnyOrder) {
  std::string error;
  const auto reply = ServerReply::Parse(R"({"msg":"hi","result":2,"cmd":"user_info"})", error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(reply->Command(), "user_info");
  EXPECT_EQ(reply->Result(), 2);
  EXPECT_EQ(reply->Message(), "hi");
  const auto bare = ServerReply::Parse(R"({"cmd":"x"})", error);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Result(), 0);  // no result: a success
  EXPECT_TRUE(ServerReply::Parse(Nested(64), error).has_value()) << error;
}

TEST(ServerReplyTest, FieldReadersCheckKindsAndRanges) {
  // "big" is one more than the largest 32-bit value, so DecimalText refuses it and DecimalText64
  // reads it, while "i" is the smallest value that still fits. 2023 was not a leap year, so "bad"
  // has the right shape but names no real day.
  const auto root = nlohmann::json::parse(
      R"({"n":"42","neg":"-7","big":"2147483648","num":42,"word":"4x","empty":"",
          "i":-2147483648,"d":"2024-02-29 23:59:59","bad":"2023-02-29 00:00:00"})");
  using namespace game::reply;
  EXPECT_EQ(DecimalText(root, "n"), 42);
  EXPECT_EQ(DecimalText(root, "neg"), -7);
  EXPECT_EQ(DecimalText64(root, "big"), 2147483648LL);
  EXPECT_EQ(Int(root, "i"), -2147483648);
  EXPECT_EQ(Int(root, "missing", 5), 5);
  // A missing field is an error for DecimalText, while Int can return a given default and Array
  // returns null.
  for (const char* key : {"big", "num", "word", "empty", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(DecimalText(root, key), game::ReplyError);
  }
  EXPECT_THROW(Int(root, "n"), game::ReplyError);
  EXPECT_EQ(Date(root, "d"), services::DateTime(2024, 2, 29, 23, 59, 59));
  EXPECT_THROW(Date(root, "bad"), game::ReplyError);
  EXPECT_THROW(Array(root, "n"), game::ReplyError);
  EXPECT_EQ(Array(root, "missing"), nullptr);
}

TEST(PercentDecodeTest, DecodesOnceKeepingWhatIsNotAnEscape) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In %2541 the %25 becomes a percent sign and 41 stays, and a second pass would wrongly turn the
  // result into A. %C3 opens a two-byte character that never comes, and %ED%A0%80 would be a
  // surrogate, so each of its three bytes is replaced.
  const Case cases[] = {
      {"a%20b", "a b"},
      {"1+1", "1+1"},    // '+' stays '+'
      {"100%", "100%"},  // bad escapes kept as sent
      {"%zz%4", "%zz%4"},
      {"%2541", "%41"},  // decoded once
      {"caf%C3%A9", "caf\xC3\xA9"},
      {"%FF%C3", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // invalid UTF-8 becomes U+FFFD
      {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // no surrogates
      {"%F0%9F%90%B1", "\xF0\x9F\x90\xB1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(game::PercentDecode(c.in), c.out);
  }
}

TEST(ServerDateTest, OneFixedShape) {
  EXPECT_EQ(game::ParseServerDate("2024-03-01 12:05:09"), services::DateTime(2024, 3, 1, 12, 5, 9));
  // Refused in turn: a one-digit month, a T between date and time, hour 24, another field order,
  // and a trailing space.
  for (const char* bad : {"2024-3-01 12:05:09", "2024-03-01T12:05:09", "2024-03-01 24:00:00",
                          "01/03/2024 12:05:09", "2024-03-01 12:05:09 ", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(game::ParseServerDate(bad).has_value());
  }
  EXPECT_EQ(game::FormatServerDate(services::DateTime(2024, 3, 1, 12, 5, 9)),
            "2024-03-01 12:05:09");
}

}  // namespace
