/*
 * Decodes byte strings and encodes code points, expecting U+FFFD wherever no valid character can
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/text/Utf8.h"

namespace {

using engine::DecodeUtf8;

struct Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachBrokenSequence) {
  // A cut-off sequence that was valid so far becomes one mark, so E7 8C gives one. In E0 80 AF the
  // 80 may not follow E0, so each byte gets its own. The last literal is split because b would
  // otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"ascii", "Cat", U"Cat"},
      {"two to four bytes", "\xC3\xA9\xE7\x8C\xAB\xF0\x9F\x90\x88", U"é猫\U0001F408"},
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"lead never used", "\xFF\xC0\xC1", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"truncated at the end", "ab\xE7\x8C", U"ab\uFFFD"},
      {"truncated before ascii",
       "\xE7\x8C"
       "b",
       U"\uFFFDb"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesWhatCannotBeEncoded) {
  std::string out;
  for (char32_t c : std::u32string_view(U"é猫\U0001F408")) engine::AppendUtf8(c, out);
  EXPECT_EQ(out, "\xC3\xA9\xE7\x8C\xAB\xF0\x9F\x90\x88");
  out.clear();
  // A surrogate, then the first value past U+10FFFF.
  engine::AppendUtf8(0xD800, out);
  engine::AppendUtf8(0x110000, out);
  EXPECT_EQ(DecodeUtf8(out), U"\uFFFD\uFFFD");
}

}  // namespace
