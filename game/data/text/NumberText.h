#pragma once
// Every amount and duration the player reads, as text. Words come from the current text table;
// unit letters, money marks, separators and numeric formats are the program's own and fixed here.
//
// Large amounts keep one to four digits in front of unit letters: up to 9999 no unit, then A for
// thousands, B for millions ... Z, then two letters (AA, AB ... ZZ) and three (AAA ... ZZZ).
// The digits are those of the value the float stands for (1.17 x 10^2 shows 117, not 116);
// digits past those shown are cut off, never rounded. Below 1 shows 0. Main thread only.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/data/BigNumber.h"
#include "game/data/sheets/Entity_Shop.h"
#include "services/clock/DateTime.h"

namespace game {

class NumberText {
 public:
  enum class Income { Gold, Energy };
  // The store's localised price of a product id.
  using StorePriceSource = std::function<std::string(const std::string& productId)>;
  // The player's average income per second of gold or energy.
  using AverageIncomeSource = std::function<BigNumber(Income)>;

  static constexpr int kUnitCount = 26;

  // Text keys of the tables, shared by every place that shows that unit.
  static constexpr std::string_view kDaysKey = "time_days";
  static constexpr std::string_view kHoursKey = "time_hours";
  static constexpr std::string_view kMinutesKey = "time_minutes";
  static constexpr std::string_view kSecondsKey = "time_seconds";
  static constexpr std::string_view kYearsAgoKey = "elapsed_years";
  static constexpr std::string_view kMonthsAgoKey = "elapsed_months";
  static constexpr std::string_view kWeeksAgoKey = "elapsed_weeks";
  static constexpr std::string_view kDaysAgoKey = "elapsed_days";
  static constexpr std::string_view kHoursAgoKey = "elapsed_hours";
  static constexpr std::string_view kMinutesAgoKey = "elapsed_minutes";
  static constexpr std::string_view kJustNowKey = "elapsed_just_now";
  static constexpr std::string_view kAdPriceKey = "price_ad";
  static constexpr std::string_view kParticleAfterConsonantKey = "korean_particle_final";
  static constexpr std::string_view kParticleAfterVowelKey = "korean_particle_open";

  // Money type 0 gives the bare amount; any other type puts its mark in front.
  static std::string GetStringNumber(const BigNumber& value, int moneyType);
  // Mark, separator, then the value in decimal (the separator stays for money type 0).
  static std::string GetStringNumber(int value, int moneyType);
  // Mark, separator, then the value with one decimal.
  static std::string GetStringNumber(float value, int moneyType);
  // The mark of a money type; empty for a type that has none.
  static std::string GetMoeyTypeString(int moneyType);
  // Empty, with a log line, outside 0..25.
  static std::string GetCurrencyUnit(int index);
  // Digits followed by unit letters ("12A" is 12 x 10^3), not normalised. A text that does not
  // start with its digits is reported and reads as zero.
  static BigNumber StrToBigNumber(std::string_view text);
  // 5 the store price of row's product, 9 the ad text, 101 and 102 average income x amount,
  // any other type its mark and the amount.
  static std::string GetMoneyCost(int moneyType, int amount,
                                  const Entity_Shop::Param* row = nullptr);
  // The object particle that fits a word ending in a Hangul syllable; empty for any other word.
  static std::string KoreanSuffix(std::string_view word);

  static std::string GetTimeStringHour(int seconds);
  // Seconds below a minute, minutes and seconds below an hour, else hours, minutes and seconds.
  static std::string GetTimeString(int seconds);
  // A clock: "mm:ss" below an hour, else "hh:mm:ss".
  static std::string GetTimeString2(int seconds);
  // Whole days from a day up, else whole hours.
  static std::string GetTimeString3(int seconds);
  static std::string GetTimeStringMinute(int minutes);
  // Time since stamp on the device clock, in its largest whole unit (years ... minutes).
  static std::string GetTimeStringBefore(const services::DateTime& stamp);

  // nullptr puts back the defaults: no price, zero income.
  static void SetStorePriceSource(StorePriceSource source);
  static void SetAverageIncomeSource(AverageIncomeSource source);
};

}  // namespace game
