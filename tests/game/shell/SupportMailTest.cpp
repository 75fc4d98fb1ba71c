/*
 * Checks the mailto link built for support mail: its Base64 and percent encoding, and that values
 * put into it cannot break out of their field. The link tests fill the account and platform data
 * first, then build the link and take it apart again. Reserved characters are planted in those
 * values on purpose, because a raw one would end a field or start a new one.
 */
#include "game/shell/SupportMail.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "game/data/DataManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::SupportMail;
using SupportMailTest = game::testing::ShellTest;

TEST(SupportMail, Base64AndPercentEncodingOfTheLinkParts) {
  // Lengths 0 to 3 cover each padding case: one byte gives two '=', two bytes give one, and three
  // give none.
  const std::pair<std::string, std::string> base64[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"12,3,0,45", "MTIsMywwLDQ1"}};
  for (const auto& [plain, encoded] : base64) {
    EXPECT_EQ(SupportMail::Base64(plain), encoded);
    EXPECT_EQ(SupportMail::FromBase64(encoded), plain);
  }
  // Text outside ASCII uses bytes above 127, which a signed char turns negative; the round trip
  // shows they survive.
  EXPECT_EQ(SupportMail::FromBase64(SupportMail::Base64("고양이 ñ")), "고양이 ñ");
  EXPECT_EQ(SupportMail::PercentEncode("Cat Town: a&b=c?d\n"), "Cat%20Town%3A%20a%26b%3Dc%3Fd%0A");
  // Escaping works on UTF-8 bytes, not characters, so this one letter becomes two escapes.
  EXPECT_EQ(SupportMail::PercentEncode("ñ"), "%C3%B1");
}

TEST_F(SupportMailTest, TheLinkCarriesTheAccountCodeAndCannotBeExtendedByIt) {
  game::DataManager::Instance().Data().userId = "AB&cc=x";
  // The tick count is the first of the four comma-separated numbers that are Base64-encoded into
  // the body; the other three are 0 here.
  game::DataManager::Instance().Data().tickCount = 12;
  const std::string link = SupportMail::BuildLink(SupportMail::kBlockedSubject);
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  EXPECT_EQ(link.rfind(std::string("mailto:") + SupportMail::kAddress + "?subject=", 0), 0u);
  EXPECT_NE(link.find("AB%26cc%3Dx"), std::string::npos);
  EXPECT_EQ(link.find("&cc="), std::string::npos);
  EXPECT_NE(link.find(SupportMail::PercentEncode(SupportMail::Base64("12,0,0,0"))),
            std::string::npos);
}

// Undoes the link's percent-encoding.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound needs two more characters after the '%'. An escape that ends the text still
    // passes; a cut-off one is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      // Skips the two hex digits; the loop's own increment skips the '%'. So "%26" is read once,
      // as '&'.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST_F(SupportMailTest, EveryValueOfSubjectAndBodyDecodesBackWhole) {
  engine::Application::SetVersion("1.2 #beta");
  platform_->Initialize();
  platform_->SignIn();
  platform_->CompleteSignIn(true, "p+1?x=y&cc=z #2");
  game::DataManager::Instance().Data().userId = "AB&cc=x?y#z+ w";
  game::DataManager::Instance().Data().tickCount = 7;
  const std::string link = SupportMail::BuildLink(SupportMail::kSettingsSubject);
  const std::string head = std::string("mailto:") + SupportMail::kAddress + "?subject=";
  ASSERT_EQ(link.rfind(head, 0), 0u);
  const std::size_t bodyAt = link.find("&body=");
  ASSERT_NE(bodyAt, std::string::npos);
  EXPECT_EQ(link.find('&', bodyAt + 1), std::string::npos) << "no field but subject and body";
  // The search starts after the head, because the head holds the one '?' that belongs in the link.
  EXPECT_EQ(link.find_first_of("?#+ ", head.size()), std::string::npos);
  EXPECT_EQ(Decode(link.substr(head.size(), bodyAt - head.size())),
            std::string(SupportMail::kSettingsSubject) + "AB&cc=x?y#z+ w");
  // 6 is the length of "&body=".
  const std::string body = Decode(link.substr(bodyAt + 6));
  EXPECT_NE(body.find("1.2 #beta"), std::string::npos);
  EXPECT_NE(body.find("p+1?x=y&cc=z #2"), std::string::npos);
  EXPECT_NE(body.find(SupportMail::Base64("7,0,0,0")), std::string::npos);
}

}  // namespace
