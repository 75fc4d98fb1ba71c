/*
 * Builds the display text of amounts, prices and durations, and reads short amounts such as "12A"
 * back into numbers. A BigNumber is cut into digits by DigitsOf, given its letters by UnitSuffix
 * and, if a money type asks for it, a mark in front. Durations are split with integer division and
 * worded through Localized, or padded by Clock. Store prices and average income come from two
 * replaceable callbacks kept in function-local statics; until they are set, GetMoneyCost falls
 * back to an empty price and a default BigNumber.
 */
#include "game/data/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "services/clock/DeviceClock.h"

namespace game {

namespace {

// ---- the program's fixed texts ----

constexpr std::array<std::string_view, NumberText::kUnitCount> kUnits = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Money marks: tokens that stand for the money icons in front of an amount.
constexpr std::string_view kGoldMark = "[gold]";
constexpr std::string_view kEnergyMark = "[energy]";
constexpr std::string_view kGemMark = "[gem]";
constexpr std::string_view kCoinMark = "[coin]";
constexpr std::array<std::string_view, 3> kGoldBoxMarks = {"[goldbox1]", "[goldbox2]",
                                                           "[goldbox3]"};
constexpr std::array<std::string_view, 3> kEnergyBoxMarks = {"[energybox1]", "[energybox2]",
                                                             "[energybox3]"};

// Between a mark and a plain number.
constexpr std::string_view kNumberSeparator = " ";
// Behind a mark: the large-number text.
constexpr std::string_view kLargeNumberFormat = " {0}";
// Mark, amount.
constexpr std::string_view kPriceFormat = "{0} {1}";
constexpr int kFloatDecimals = 1;

constexpr std::string_view kDurationSeparator = " ";
constexpr std::string_view kClockSeparator = ":";
constexpr int kClockDigits = 2;

// Three units name groups up to this one (ZZZ). Past it an amount shows as the largest text the
// scheme can write, 9999ZZZ, so a bigger amount never reads as a smaller one.
constexpr std::int64_t kLastGroup = 18277;
// Groups 0..25 take one letter and 26..701 two (26 + 26 x 26 = 702), so 702 is AAA. Adding the
// 17576 three-letter names makes 18277 the last, ZZZ.
constexpr std::int64_t kFirstThreeUnitGroup = 702;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

// Value number i replaces the first "{i}" only; a placeholder the format lacks is skipped.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string text(format);
  int index = 0;
  for (std::string_view value : values) {
    const std::string placeholder = "{" + std::to_string(index++) + "}";
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

std::string Localized(std::string_view key, std::int64_t value) {
  return engine::Localization::Instance().Format(key, value);
}

// setw pads but does not cut: 5 gives "05", while 100 stays "100".
std::string Clock(int value) {
  std::ostringstream text;
  text << std::setfill('0') << std::setw(kClockDigits) << value;
  return text.str();
}

// The caller must cap group at kLastGroup, as one more would index past kUnits. Each step to the
// left subtracts 1 because the letters have no zero digit. Group 27 gives t = 0, so A then 27 % 26
// = 1, B: "AB". Group 702 gives t = 26, and the three letters are all unit 0: "AAA". For groups
// 0..25 t is -1 and only the last letter is written.
std::string UnitSuffix(std::int64_t group) {
  // Units run like spreadsheet column letters: A..Z, AA..ZZ, AAA..ZZZ. Amounts below 10,000
  // (group -1) have none.
  std::string suffix;
  if (group < 0) return suffix;
  const std::int64_t t = group / NumberText::kUnitCount - 1;
  const auto unit = [](std::int64_t i) { return kUnits[static_cast<std::size_t>(i)]; };
  if (group >= kFirstThreeUnitGroup) suffix += unit(t / NumberText::kUnitCount - 1);
  if (t >= 0) suffix += unit(t % NumberText::kUnitCount);
  suffix += unit(group % NumberText::kUnitCount);
  return suffix;
}

// The significant digits of a mantissa and the power of ten of the first. A float holds seven
// significant digits; the value it stands for is the float rounded to them, so 1.17 (stored as
// 1.1699999...) gives 117 and 9,999,999 stays 9999999. Digits are then cut, never rounded.
struct TrueDigits {
  std::string digits;  // seven, the first not 0
  std::int64_t exponent = 0;
};

// Scientific form with six decimals does the rounding to seven digits and yields the exponent as
// well: 1.17 prints as "1.170000e+00" and gives "1170000" with exponent 0. The sign is dropped
// here and put back by the caller. The mantissa must be finite and not zero.
TrueDigits DigitsOf(float mantissa) {
  constexpr int kFloatDigits = 7;
  std::array<char, 32> buffer{};
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(mantissa),
                    std::chars_format::scientific, kFloatDigits - 1);
  // "d.dddddde+XX"
  const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  TrueDigits result;
  result.digits.reserve(kFloatDigits);
  result.digits += text[0];
  const std::size_t e = text.find('e');
  result.digits += text.substr(2, e - 2);
  int exponent = 0;
  // from_chars accepts a minus but not a plus, so only the plus is skipped.
  const std::string_view power = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
  std::from_chars(power.data(), power.data() + power.size(), exponent);
  result.exponent = exponent;
  return result;
}

// Returned by reference, so the setter and GetMoneyCost work on the same function object, which is
// created empty on first use.
NumberText::StorePriceSource& StorePrice() {
  static NumberText::StorePriceSource source;
  return source;
}

NumberText::AverageIncomeSource& AverageIncome() {
  static NumberText::AverageIncomeSource source;
  return source;
}

BigNumber AverageIncomeOf(NumberText::Income income) {
  return AverageIncome() ? AverageIncome()(income) : BigNumber();
}

// The code point of the last UTF-8 character, or nullopt when the text does not end in one.
std::optional<char32_t> LastCodePoint(std::string_view text) {
  std::size_t start = text.size();
  // Walks back over continuation bytes (10xxxxxx) to the lead byte, four bytes at most, the
  // longest UTF-8 form.
  while (start > 0 && text.size() - start < 4) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
  }
  if (start == text.size()) return std::nullopt;
  const std::string_view bytes = text.substr(start);
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t point = 0;
  if (lead < 0x80) {
    length = 1;
    point = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
  }
  // The lead byte must promise exactly the bytes found; this turns away a cut-off character and a
  // stray continuation byte, for which length is still 0.
  if (length == 0 || bytes.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    // Each continuation byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00.
    point = (point << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return point;
}

}  // namespace

// The shown digits come from the mantissa and the unit from the total exponent, so a BigNumber
// need not be normalised: 12 x 10^3 and 1.2 x 10^4 both read "12A".
std::string NumberText::GetStringNumber(const BigNumber& value, int moneyType) {
  float mantissa = value.Mantissa();
  if (!std::isfinite(mantissa)) {
    engine::LogWarning("number text: amount ", value, " is not a number; shown as 0");
    mantissa = 0.0f;
  }

  std::string text;
  if (mantissa == 0.0f) {
    // A zero keeps its exponent's unit: the difference of two equal amounts reads "0A".
    const std::int64_t group = (std::int64_t{value.Exponent()} - 1) / 3 - 1;
    text = "0" + UnitSuffix(std::min(group, kLastGroup));
  } else {
    const TrueDigits digits = DigitsOf(mantissa);
    // Widened to 64 bits so that adding the mantissa's own exponent cannot overflow.
    const std::int64_t exponent = std::int64_t{value.Exponent()} + digits.exponent;
    const std::int64_t shifted = exponent - 1;
    // Taking 1 off the exponent lets a unit start at two digits, so 9999 keeps no unit and 10,000
    // becomes "10A". For 1..9 shifted is -1, which division truncates to 0, and the group is still
    // -1.
    const std::int64_t group = shifted / 3 - 1;
    const std::string sign = mantissa < 0.0f ? "-" : "";
    if (exponent < 0) {
      // Below 1 the integer part is 0; the digit shift of the unit scheme only holds from 1 up.
      text = "0";
    } else if (group > kLastGroup) {
      text = sign + "9999" + UnitSuffix(kLastGroup);
    } else {
      // Gives two to four digits, or one for 1..9, where -1 % 3 is -1. 1,234,567 has exponent 6
      // and shifted 5: group 0 and 5 % 3 + 2 = 4 digits, "1234A". 10,000,000 has shifted 6: group
      // 1 and two digits, "10B".
      const auto shown = static_cast<std::size_t>(shifted % 3 + 2);
      text = sign + digits.digits.substr(0, shown) + UnitSuffix(group);
    }
  }
  // Any type other than 0 goes through the format, so one without a mark still gets the leading
  // space.
  if (moneyType == 0) return text;
  return GetMoeyTypeString(moneyType) + Fill(kLargeNumberFormat, {text});
}

std::string NumberText::GetStringNumber(int value, int moneyType) {
  return GetMoeyTypeString(moneyType) + std::string(kNumberSeparator) + std::to_string(value);
}

std::string NumberText::GetStringNumber(float value, int moneyType) {
  std::ostringstream number;
  // The classic locale keeps the decimal point a '.' whatever the global locale is.
  number.imbue(std::locale::classic());
  number << std::fixed << std::setprecision(kFloatDecimals) << value;
  return GetMoeyTypeString(moneyType) + std::string(kNumberSeparator) + number.str();
}

// 101 and 102 share the marks of 1 and 2, though GetMoneyCost treats their amounts as multiples of
// average income.
std::string NumberText::GetMoeyTypeString(int moneyType) {
  switch (moneyType) {
    case 1:
    case 101:
      return std::string(kGoldMark);
    case 2:
    case 102:
      return std::string(kEnergyMark);
    case 3:
      return std::string(kGemMark);
    case 4:
      return std::string(kCoinMark);
    case 1101:
    case 1102:
    case 1103:
      // The three codes are consecutive, so the difference is an index of 0..2.
      return std::string(kGoldBoxMarks[static_cast<std::size_t>(moneyType - 1101)]);
    case 1201:
    case 1202:
    case 1203:
      return std::string(kEnergyBoxMarks[static_cast<std::size_t>(moneyType - 1201)]);
    default:
      return {};
  }
}

std::string NumberText::GetCurrencyUnit(int index) {
  if (index < 0 || index >= kUnitCount) {
    engine::LogError("number text: no currency unit ", index, " (there are ", kUnitCount, ")");
    return {};
  }
  return std::string(kUnits[static_cast<std::size_t>(index)]);
}

BigNumber NumberText::StrToBigNumber(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Counts digits anywhere in the text, then requires that many leading characters to be digits.
  // "1A2" counts two, its lead "1A" fails, and the text is refused.
  const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isDigit));
  const std::string_view lead = text.substr(0, digits);
  if (digits == 0 || !std::all_of(lead.begin(), lead.end(), isDigit)) {
    engine::LogError("number text: '", text, "' is not digits followed by unit letters");
    return BigNumber();
  }
  int mantissa = 0;
  if (std::from_chars(lead.data(), lead.data() + lead.size(), mantissa).ec != std::errc{}) {
    engine::LogError("number text: the digits of '", text, "' do not fit an int");
    return BigNumber();
  }

  const std::string_view units = text.substr(digits);
  // Units are read as a base-26 number with A as 1, times three powers of ten. "AB" is 3 x 1 x 26
  // + 3 x 2 = 84, the power at which UnitSuffix starts writing AB.
  double exponent = 0.0;
  for (std::size_t k = 0; k < units.size(); ++k) {
    const float weight = std::trunc(std::pow(26.0f, static_cast<float>(units.size() - 1 - k)));
    for (int i = 0; i < kUnitCount; ++i) {
      const std::string_view unit = kUnits[static_cast<std::size_t>(i)];
      if (unit.size() == 1 && unit[0] == units[k]) {
        exponent += 3.0 * (i + 1) * static_cast<double>(weight);
      }
    }
  }
  // The sum is a double so that a long run of letters can be caught here, even as infinity;
  // casting such a value to int32 would be undefined.
  if (exponent > std::numeric_limits<std::int32_t>::max()) {
    engine::LogError("number text: '", text, "' has too many unit letters");
    return BigNumber();
  }

  const BigNumber result(static_cast<float>(mantissa), static_cast<std::int32_t>(exponent));
  engine::LogDebug("number text: '", text, "' reads as ", mantissa, " x 10^", result.Exponent(),
                   " (", GetStringNumber(result, 0), ")");
  return result;
}

std::string NumberText::GetMoneyCost(int moneyType, int amount, const Entity_Shop::Param* row) {
  switch (moneyType) {
    case 5:
      // Without a row or a price source the cost is empty text.
      if (!row || !StorePrice()) return {};
      return StorePrice()(row->productID.Get());
    case 9:
      return engine::Localization::Instance().Get(kAdPriceKey);
    case 101:
    case 102: {
      const Income income = moneyType == 101 ? Income::Gold : Income::Energy;
      const BigNumber worth = AverageIncomeOf(income) * static_cast<float>(amount);
      // The worth is formatted with type 0 because the format already places the mark; passing
      // moneyType would show it twice.
      return Fill(kPriceFormat, {GetMoeyTypeString(moneyType), GetStringNumber(worth, 0)});
    }
    default:
      return Fill(kPriceFormat, {GetMoeyTypeString(moneyType), std::to_string(amount)});
  }
}

std::string NumberText::KoreanSuffix(std::string_view word) {
  constexpr char32_t kFirstSyllable = 0xAC00;
  constexpr char32_t kLastSyllable = 0xD7A3;
  constexpr char32_t kFinalsPerVowel = 28;
  const std::optional<char32_t> last = LastCodePoint(word);
  if (!last || *last < kFirstSyllable || *last > kLastSyllable) return {};
  // Hangul syllables are laid out in runs of 28 that share their opening consonant and vowel, and
  // the first of each run has no final consonant. U+AC00 leaves 0 and takes the vowel key; U+AC01
  // leaves 1 and takes the consonant key.
  const bool hasFinalConsonant = (*last - kFirstSyllable) % kFinalsPerVowel > 0;
  return engine::Localization::Instance().Get(hasFinalConsonant ? kParticleAfterConsonantKey
                                                                : kParticleAfterVowelKey);
}

std::string NumberText::GetTimeStringHour(int seconds) {
  return Localized(kHoursKey, seconds / kSecondsPerHour);
}

// 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds. From an hour up, zero minutes and
// seconds are still written; below a minute the minutes are left out.
std::string NumberText::GetTimeString(int seconds) {
  const int hours = seconds / kSecondsPerHour;
  const int minutes = seconds / kSecondsPerMinute - hours * 60;
  const std::string secondsText = Localized(kSecondsKey, seconds % kSecondsPerMinute);
  const std::string separator(kDurationSeparator);
  if (seconds < kSecondsPerHour) {
    if (minutes <= 0) return secondsText;
    return Localized(kMinutesKey, minutes) + separator + secondsText;
  }
  return Localized(kHoursKey, hours) + separator + Localized(kMinutesKey, minutes) + separator +
         secondsText;
}

// 65 gives "01:05" and 3725 gives "01:02:05". Hours are not wrapped into days, so 100 hours show
// three digits.
std::string NumberText::GetTimeString2(int seconds) {
  const std::string separator(kClockSeparator);
  const std::string secondsText = Clock(seconds % kSecondsPerMinute);
  if (seconds < kSecondsPerHour) {
    return Clock(seconds / kSecondsPerMinute) + separator + secondsText;
  }
  const int hours = seconds / kSecondsPerHour;
  const int minutes = seconds / kSecondsPerMinute - hours * 60;
  return Clock(hours) + separator + Clock(minutes) + separator + secondsText;
}

// The remainder is dropped: 90000 seconds read as 1 day, and anything under an hour as 0 hours.
std::string NumberText::GetTimeString3(int seconds) {
  if (seconds >= kSecondsPerDay) return Localized(kDaysKey, seconds / kSecondsPerDay);
  return Localized(kHoursKey, seconds / kSecondsPerHour);
}

// 125 gives 2 hours 5 minutes; an exact hour keeps its 0 minutes.
std::string NumberText::GetTimeStringMinute(int minutes) {
  const std::string minutesText = Localized(kMinutesKey, minutes % 60);
  if (minutes < 60) return minutesText;
  return Localized(kHoursKey, minutes / 60) + std::string(kDurationSeparator) + minutesText;
}

// Tested from the largest unit down, so the first match wins. Months count as 30 days and years as
// 365: 29 days read as 4 weeks, 364 days as 12 months. A stamp in the future gives a negative
// span, fails every test and reads as just now.
std::string NumberText::GetTimeStringBefore(const services::DateTime& stamp) {
  using services::TimeSpan;
  const TimeSpan elapsed = services::DeviceClock::Current().Now() - stamp;
  const std::int64_t days = elapsed.Days();
  if (days >= 365) return Localized(kYearsAgoKey, days / 365);
  if (days >= 30) return Localized(kMonthsAgoKey, days / 30);
  if (days >= 7) return Localized(kWeeksAgoKey, days / 7);
  if (days >= 1) return Localized(kDaysAgoKey, days);
  if (const std::int64_t hours = elapsed.Ticks() / TimeSpan::TicksPerHour; hours >= 1) {
    return Localized(kHoursAgoKey, hours);
  }
  if (const std::int64_t minutes = elapsed.Ticks() / TimeSpan::TicksPerMinute; minutes >= 1) {
    return Localized(kMinutesAgoKey, minutes);
  }
  return engine::Localization::Instance().Get(kJustNowKey);
}

void NumberText::SetStorePriceSource(StorePriceSource source) { StorePrice() = std::move(source); }

void NumberText::SetAverageIncomeSource(AverageIncomeSource source) {
  AverageIncome() = std::move(source);
}

}  // namespace game
