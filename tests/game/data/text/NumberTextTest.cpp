/*
 * Pins the exact text NumberText makes from amounts, prices, durations and elapsed times, and the
 * amounts it reads back from text. The words come from the shipped language tables, so a change
 * there can fail a test here. Localization, the current device clock and the two price and income
 * sources are shared by the whole process; the fixture sets up the first two and clears all of
 * them after each test. Tests that do not pick a language expect English.
 */
#include "game/data/text/NumberText.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "services/clock/ManualDeviceClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using B = BigNumber;
using engine::Localization;

// GoogleTest builds a new fixture for each test, so clock_ starts fresh, but the static state it
// is plugged into would carry over without TearDown.
class NumberTextTest : public testing::Test {
 protected:
  void SetUp() override {
    Localization::ResetInstance();
    // A fatal failure here skips the test body, while TearDown still runs.
    ASSERT_TRUE(Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    services::DeviceClock::SetCurrent(clock_);
  }
  void TearDown() override {
    // Removes the lambdas the money test installs; left in place they would answer in later tests,
    // which could then depend on the order of running.
    NumberText::SetStorePriceSource(nullptr);
    NumberText::SetAverageIncomeSource(nullptr);
    services::DeviceClock::SetCurrent(nullptr);
    Localization::ResetInstance();
  }

  std::shared_ptr<services::ManualDeviceClock> clock_ =
      std::make_shared<services::ManualDeviceClock>();
};

TEST_F(NumberTextTest, LargeNumbersKeepUpToFourDigitsBeforeTheirUnits) {
  const struct {
    const char* what;
    B value;
    const char* text;
  } cases[] = {
      {"9,999", B(9999.0f, 0), "9999"},
      {"10,000", B(10000.0f, 0), "10A"},
      {"12,345", B(12345.0f, 0), "12A"},
      {"999,999", B(999999.0f, 0), "999A"},
      {"1,234,567", B(1234567.0f, 0), "1234A"},
      {"9,999,999 is cut, not rounded", B(9999999.0f, 0), "9999A"},
      {"10,000,000", B(10000000.0f, 0), "10B"},
      {"12,345,678", B(12345678.0f, 0), "12B"},
      {"not normalised on the way in", B(0.012f, 6), "12A"},
      {"below 10", B(7.9f, 0), "7"},
      {"0.5", B(5.0f, -1), "0"},
      {"0.05", B(5.0f, -2), "0"},
      {"0.001", B(1.0f, -3), "0"},
      {"far below 1", B(1.0f, -80), "0"},
      {"negative below 1", B(-5.0f, -2), "0"},
      {"negative", B(-1.5f, 4), "-15A"},
      {"zero with exponent 3", B(0.0f, 3), "0"},
      {"zero with exponent 4", B(0.0f, 4), "0A"},
      {"group 25", B(1.0f, 79), "10Z"},
      {"group 26", B(1.0f, 82), "10AA"},
      {"group 701", B(1.0f, 2107), "10ZZ"},
      {"group 702", B(1.0f, 2110), "10AAA"},
      {"last group", B(5.0f, 54837), "5000ZZZ"},
      {"past the last group", B(1.0f, 54838), "9999ZZZ"},
      {"far past, negative", B(-2.0f, 1000000), "-9999ZZZ"},
      {"far past, zero", B(0.0f, 1000000), "0ZZZ"},
      // The digits of the value the float stands for, then cut.
      {"117", B(117.0f, 0), "117"},
      {"117 written as 1.17 x 10^2", B(1.17f, 2), "117"},
      {"1,302,000", B(1302000.0f, 0), "1302A"},
      {"1,302,000 written as 1.302 x 10^6", B(1.302f, 6), "1302A"},
      {"a sum: 1.16 x 10^2 + 1", B(1.16f, 2) + B(1.0f, 0), "117"},
      {"a product: 0.39 x 300", B(0.39f, 0) * 300.0f, "117"},
      {"a quotient: 3.51 x 10^2 / 3", B(3.51f, 2) / 3, "117"},
      {"4.56 x 10^9", B(4.56f, 9), "4560B"},
      {"cut: 12,999,000", B(12999000.0f, 0), "12B"},
      {"cut: 1,999.9", B(1999.9f, 0), "1999"},
      {"cut: 0.99", B(0.99f, 0), "0"},
      {"negative with float error", B(-1.17f, 2), "-117"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NumberText::GetStringNumber(c.value, 0), c.text);
  }
}

// Every unit, as the first amount of its group and that amount less one (which keeps the unit
// before): 10^(3g + 4) is the first to show ten of group g.
TEST_F(NumberTextTest, EveryUnitNamesItsPowerOfAThousand) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Thirty groups take in the 26 single letters and the step to two: group 26 is AA and group 29
  // is AD.
  for (int group = 0; group < 30; ++group) {
    SCOPED_TRACE(group);
    const std::string unit =
        group < 26 ? std::string(1, letters[static_cast<std::size_t>(group)])
                   : "A" + std::string(1, letters[static_cast<std::size_t>(group - 26)]);
    // The bottom, top and middle of a group. For group 0 these are 10,000 as 10A, 9,999,900 as
    // 9999A and 117,000 as 117A.
    EXPECT_EQ(NumberText::GetStringNumber(B(1.0f, 3 * group + 4), 0), "10" + unit);
    EXPECT_EQ(NumberText::GetStringNumber(B(9.9999f, 3 * group + 6), 0), "9999" + unit);
    EXPECT_EQ(NumberText::GetStringNumber(B(1.17f, 3 * group + 5), 0), "117" + unit);
  }
}

TEST_F(NumberTextTest, MoneyTypesPutTheirMarkInFront) {
  // The marks are fetched rather than spelled out, so the checks below concern where a mark goes,
  // not what it looks like.
  const std::string gold = NumberText::GetMoeyTypeString(1);
  const std::string energy = NumberText::GetMoeyTypeString(2);
  EXPECT_EQ(NumberText::GetStringNumber(B(12345.0f, 0), 1), gold + " 12A");
  EXPECT_EQ(NumberText::GetStringNumber(B(12345.0f, 0), 102), energy + " 12A");
  // A type without a mark still leaves the space in front. For a BigNumber only type 0 was seen
  // above to drop it, whereas the int and float forms below keep it even for 0.
  EXPECT_EQ(NumberText::GetStringNumber(B(12345.0f, 0), 7), " 12A");

  EXPECT_EQ(NumberText::GetStringNumber(5, 0), " 5");
  EXPECT_EQ(NumberText::GetStringNumber(-120, 3), NumberText::GetMoeyTypeString(3) + " -120");
  EXPECT_EQ(NumberText::GetStringNumber(1.5f, 1), gold + " 1.5");
  // A whole float keeps one decimal, unlike an int.
  EXPECT_EQ(NumberText::GetStringNumber(2.0f, 0), " 2.0");

  // Ten marks, one per money family; every other type has none.
  EXPECT_EQ(NumberText::GetMoeyTypeString(101), gold);
  EXPECT_EQ(NumberText::GetMoeyTypeString(102), energy);
  std::set<std::string> marks;
  for (int type : {1, 2, 3, 4, 1101, 1102, 1103, 1201, 1202, 1203}) {
    const std::string mark = NumberText::GetMoeyTypeString(type);
    EXPECT_FALSE(mark.empty()) << type;
    marks.insert(mark);
  }
  // The set drops duplicates, so ten entries mean that no two families share a mark.
  EXPECT_EQ(marks.size(), 10u);
  for (int type : {0, 5, 7, 9, 12, 1104, 1200, -1}) {
    EXPECT_EQ(NumberText::GetMoeyTypeString(type), "") << type;
  }
}

TEST_F(NumberTextTest, CurrencyUnitsAndTheirReverse) {
  EXPECT_EQ(NumberText::GetCurrencyUnit(0), "A");
  EXPECT_EQ(NumberText::GetCurrencyUnit(25), "Z");
  {
    // The inner scope limits the capture to these two calls, each of which must log one line. Only
    // indices 0 to 25 have a unit here, although GetStringNumber goes on to AA and beyond.
    engine::LogCapture capture;
    EXPECT_EQ(NumberText::GetCurrencyUnit(26), "");
    EXPECT_EQ(NumberText::GetCurrencyUnit(-1), "");
    EXPECT_EQ(capture.Lines().size(), 2u);
  }

  const struct {
    const char* text;
    float mantissa;
    int exponent;
  } cases[] = {
      {"12A", 12.0f, 3},   {"5", 5.0f, 0},         {"75Z", 75.0f, 78},
      {"10AA", 10.0f, 81}, {"10AAA", 10.0f, 2109}, {"9999ZZZ", 9999.0f, 54834},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The digits become the mantissa unchanged and the unit sets the exponent, three per step: A
    // is 3, Z is 78, AA is 81. So 12A is 12 x 10^3, not 1.2 x 10^4. Exact float comparison works
    // because these whole numbers are small enough for a float to hold exactly.
    const B value = NumberText::StrToBigNumber(c.text);
    EXPECT_EQ(value.Mantissa(), c.mantissa);
    EXPECT_EQ(value.Exponent(), c.exponent);
    // Read back, it shows as it was written.
    EXPECT_EQ(NumberText::GetStringNumber(value, 0), c.text);
  }

  // Reading does not undo all that writing can produce: GetStringNumber writes negative amounts
  // such as -15A, but a minus sign is refused here. Each refusal gives zero and one log line.
  for (const char* broken : {"", "A12", "1A2", "-5A", "99999999999A"}) {
    SCOPED_TRACE(broken);
    engine::LogCapture capture;
    const B value = NumberText::StrToBigNumber(broken);
    EXPECT_EQ(value.Mantissa(), 0.0f);
    EXPECT_EQ(value.Exponent(), 0);
    EXPECT_EQ(capture.Lines().size(), 1u);
  }
}

TEST_F(NumberTextTest, MoneyCostAsksTheStoreAndTheIncomeSources) {
  Entity_Shop::Param row;
  row.productID = "gems_small";
  // Nothing wired yet: no price and no income.
  EXPECT_EQ(NumberText::GetMoneyCost(5, 100, &row), "");
  // Without an income source the amount is zero, but the mark is still shown.
  EXPECT_EQ(NumberText::GetMoneyCost(101, 30), NumberText::GetMoeyTypeString(101) + " 0");

  // The "?" would show up in the text if anything but the row's productID were passed on.
  NumberText::SetStorePriceSource(
      [](const std::string& id) { return id == "gems_small" ? "$0.99" : "?"; });
  NumberText::SetAverageIncomeSource([](NumberText::Income income) {
    return income == NumberText::Income::Gold ? B(2.0f, 3) : B(5.0f, 0);
  });

  // Types 101 and 102 multiply the amount by an average income: 30 x 2,000 is 60,000, shown as
  // 60A, and 3 x 5 is 15. Type 5 shows the store's price and ignores the amount, and has no text
  // without a row. Type 9 shows the ad text. The others show the amount as it is, behind their
  // mark if they have one.
  const struct {
    int type;
    int amount;
    const Entity_Shop::Param* row;
    std::string text;
  } cases[] = {
      {5, 100, &row, "$0.99"},
      {5, 100, nullptr, ""},
      {9, 1, nullptr, Localization::Instance().Get(NumberText::kAdPriceKey)},
      {101, 30, nullptr, NumberText::GetMoeyTypeString(1) + " 60A"},
      {102, 3, nullptr, NumberText::GetMoeyTypeString(2) + " 15"},
      {3, 50, nullptr, NumberText::GetMoeyTypeString(3) + " 50"},
      {1102, 2, nullptr, NumberText::GetMoeyTypeString(1102) + " 2"},
      {0, 50, nullptr, " 50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(NumberText::GetMoneyCost(c.type, c.amount, c.row), c.text);
  }
  // The table case above accepts whatever the language table says; this one fixes the English
  // words.
  EXPECT_EQ(NumberText::GetMoneyCost(9, 1), "Watch Ad");
}

TEST_F(NumberTextTest, KoreanSuffixFollowsTheFinalConsonant) {
  Localization& texts = Localization::Instance();
  ASSERT_TRUE(texts.SetLanguage("ko"));
  const std::string afterConsonant = texts.Get(NumberText::kParticleAfterConsonantKey);
  const std::string afterVowel = texts.Get(NumberText::kParticleAfterVowelKey);
  // If both particles were the same, the cases below could not tell a right choice from a wrong
  // one.
  ASSERT_NE(afterConsonant, afterVowel);
  // Unicode orders Hangul syllables from U+AC00 in runs of 28, one for each final, the first
  // having none. 가 has offset 0, so no final; 국 has offset 365, which leaves 1, so it has one.
  // Only the last character counts: 카페A gets no suffix.
  const struct {
    const char* word;
    std::string suffix;
  } cases[] = {
      {"주방", afterConsonant},  // 방 ends in ㅇ
      {"국", afterConsonant},
      {"카페", afterVowel},
      {"가", afterVowel},      // the first syllable of the block
      {"힣", afterConsonant},  // the last
      {"Kitchen", ""},
      {"カフェ", ""},
      {"카페A", ""},
      {"", ""},
      {"\xEB", ""},  // a cut-off syllable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(NumberText::KoreanSuffix(c.word), c.suffix);
  }
}

TEST_F(NumberTextTest, Durations) {
  using Format = std::string (*)(int);
  // Hours do not roll over into days in the first two formats: 90061 seconds is 25 h, 1 min and 1
  // s. GetTimeString3 and GetTimeStringHour cut what is left over, so 7199 seconds is 1h.
  // GetTimeStringMinute takes minutes, not seconds: 125 is 2h 5m.
  const struct {
    const char* what;
    Format format;
    int value;
    const char* text;
  } cases[] = {
      {"seconds only", NumberText::GetTimeString, 59, "59s"},
      {"a minute", NumberText::GetTimeString, 60, "1m 0s"},
      {"under an hour", NumberText::GetTimeString, 3599, "59m 59s"},
      {"an hour", NumberText::GetTimeString, 3600, "1h 0m 0s"},
      {"over a day", NumberText::GetTimeString, 90061, "25h 1m 1s"},
      {"zero", NumberText::GetTimeString, 0, "0s"},
      {"clock under an hour", NumberText::GetTimeString2, 59, "00:59"},
      {"clock at 59:59", NumberText::GetTimeString2, 3599, "59:59"},
      {"clock at an hour", NumberText::GetTimeString2, 3600, "01:00:00"},
      {"clock over a day", NumberText::GetTimeString2, 90061, "25:01:01"},
      {"hours just under a day", NumberText::GetTimeString3, 86399, "23h"},
      {"a day", NumberText::GetTimeString3, 86400, "1d"},
      {"whole hours", NumberText::GetTimeStringHour, 7199, "1h"},
      {"minutes only", NumberText::GetTimeStringMinute, 59, "59m"},
      {"an hour of minutes", NumberText::GetTimeStringMinute, 60, "1h 0m"},
      {"hours and minutes", NumberText::GetTimeStringMinute, 125, "2h 5m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.format(c.value), c.text);
  }

  ASSERT_TRUE(Localization::Instance().SetLanguage("ko"));
  EXPECT_EQ(NumberText::GetTimeString(3661), "1시간 1분 1초");
}

TEST_F(NumberTextTest, TimeBeforeNamesTheLargestWholeUnit) {
  // Read once, so that all cases count back from the same moment.
  const services::DateTime now = clock_->Now();
  // A week is 7 days, a month 30 and a year 365, each cut to whole units. So 29 days is 4 weeks,
  // and 364 days is 12 months because the year is not yet full. A time in the future counts as
  // just now.
  const struct {
    const char* what;
    double secondsAgo;
    const char* text;
  } cases[] = {
      {"59 seconds", 59, "Just now"},
      {"a minute", 60, "1m ago"},
      {"59 minutes 59 seconds", 3599, "59m ago"},
      {"an hour", 3600, "1h ago"},
      {"23 hours 59 minutes", 86340, "23h ago"},
      {"6 days 23 hours", 6 * 86400 + 23 * 3600, "6d ago"},
      {"7 days", 7 * 86400, "1w ago"},
      {"29 days", 29 * 86400, "4w ago"},
      {"30 days", 30 * 86400, "1mo ago"},
      {"364 days", 364 * 86400, "12mo ago"},
      {"365 days", 365 * 86400, "1y ago"},
      {"in the future", -3600, "Just now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NumberText::GetTimeStringBefore(now.AddSeconds(-c.secondsAgo)), c.text);
  }
}

// The game's language tables, in the order of the language indices.
TEST_F(NumberTextTest, EveryLanguageTableLoadsAndHoldsTheTexts) {
  const std::vector<std::string> languages = {"en", "ko", "ja", "zh-Hans", "zh-Hant", "nl", "fr",
                                              "es", "pt", "ru", "id",      "it",      "th", "vi"};
  const std::string_view keys[] = {
      NumberText::kDaysKey,
      NumberText::kHoursKey,
      NumberText::kMinutesKey,
      NumberText::kSecondsKey,
      NumberText::kYearsAgoKey,
      NumberText::kMonthsAgoKey,
      NumberText::kWeeksAgoKey,
      NumberText::kDaysAgoKey,
      NumberText::kHoursAgoKey,
      NumberText::kMinutesAgoKey,
      NumberText::kJustNowKey,
      NumberText::kAdPriceKey,
      NumberText::kParticleAfterConsonantKey,
      NumberText::kParticleAfterVowelKey,
  };
  Localization& texts = Localization::Instance();
  // Catches a table that was added to the folder but not to the list above.
  EXPECT_EQ(texts.Languages().size(), languages.size());
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    // Starts before the switch of language, so complaints made while the table loads are caught
    // too.
    engine::LogCapture capture;
    ASSERT_TRUE(texts.SetLanguage(language));
    for (std::string_view key : keys) {
      EXPECT_TRUE(texts.Has(key)) << key;
      // The formats take their number.
      const bool takesNumber = key.starts_with("time_") ||
                               (key.starts_with("elapsed_") && key != NumberText::kJustNowKey);
      // The just-now text shares the elapsed_ prefix but shows no number, so it is the exception.
      // A format without the placeholder would have no place for its number.
      if (takesNumber) {
        EXPECT_NE(texts.Get(key).find(Localization::kPlaceholder), std::string::npos) << key;
      }
    }
    EXPECT_TRUE(capture.Lines().empty());
  }
}

}  // namespace
}  // namespace game
