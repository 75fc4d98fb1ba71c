#include "game/shell/SupportMail.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/data/DataManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::SupportMail;
using SupportMailTest = game::testing::ShellTest;

TEST(SupportMail, Base64AndPercentEncodingOfTheLinkParts) {
  const std::pair<std::string, std::string> base64[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"12,3,0,45", "MTIsMywwLDQ1"}};
  for (const auto& [plain, encoded] : base64) EXPECT_EQ(SupportMail::Base64(plain), encoded);
  EXPECT_EQ(SupportMail::PercentEncode("Cat Town: a&b=c?d\n"), "Cat%20Town%3A%20a%26b%3Dc%3Fd%0A");
  EXPECT_EQ(SupportMail::PercentEncode("ñ"), "%C3%B1");
}

TEST_F(SupportMailTest, TheLinkCarriesTheAccountCodeAndCannotBeExtendedByIt) {
  game::DataManager::Instance().Data().userId = "AB&cc=x";
  game::DataManager::Instance().Data().tickCount = 12;
  const std::string link = SupportMail::BuildLink(SupportMail::kBlockedSubject);
  EXPECT_EQ(link.rfind(std::string("mailto:") + SupportMail::kAddress + "?subject=", 0), 0u);
  EXPECT_NE(link.find("AB%26cc%3Dx"), std::string::npos);
  EXPECT_EQ(link.find("&cc="), std::string::npos);
  EXPECT_NE(link.find(SupportMail::PercentEncode(SupportMail::Base64("12,0,0,0"))),
            std::string::npos);
}

}  // namespace
