#include "game/data/BigNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Amounts more than this many powers of ten apart do not affect each other in a sum.
constexpr std::int64_t kAlignLimit = 10;

float PowerOfTen(std::int64_t power) { return std::pow(10.0f, static_cast<float>(power)); }

// d is taken from the operands as they stand: the caller normalises first where it must.
// A zero takes no part in the alignment: a purse spent down to 0 x 10^15 must still take a gain
// of 100, not swallow it as too small to count. The other operand then comes back normalised, as
// every other sum does.
BigNumber AlignedAdd(const BigNumber& a, const BigNumber& b) {
  if (a.IsZero()) return BigNumber::Normalize(b);
  if (b.IsZero()) return BigNumber::Normalize(a);
  const std::int64_t d = std::int64_t{a.Exponent()} - b.Exponent();
  if (d > kAlignLimit) return a;
  if (d < -kAlignLimit) return b;
  const float mantissa = a.Mantissa() + b.Mantissa() * PowerOfTen(-d);
  return BigNumber::Normalize(BigNumber(mantissa, a.Exponent()));
}

BigNumber AlignedSubtract(const BigNumber& a, const BigNumber& b) {
  if (b.IsZero()) return BigNumber::Normalize(a);
  if (a.IsZero()) return BigNumber::Normalize(BigNumber(-b.Mantissa(), b.Exponent()));
  const std::int64_t d = std::int64_t{a.Exponent()} - b.Exponent();
  if (d > kAlignLimit) return a;
  if (d < -kAlignLimit) return BigNumber(-b.Mantissa(), b.Exponent());
  const float mantissa = a.Mantissa() - b.Mantissa() * PowerOfTen(-d);
  return BigNumber::Normalize(BigNumber(mantissa, a.Exponent()));
}

int Sign(float mantissa) { return (mantissa > 0.0f) - (mantissa < 0.0f); }

}  // namespace

void BigNumber::SetZero() {
  mantissa_ = 0.0f;
  exponent_ = 0;
}

BigNumber BigNumber::Normalize(const BigNumber& value) {
  float mantissa = value.Mantissa();
  std::int32_t exponent = value.Exponent();
  // An infinity would never drop below 10; a NaN has no digits to shift.
  if (mantissa == 0.0f || !std::isfinite(mantissa)) return value;
  const bool negative = mantissa < 0.0f;
  if (negative) mantissa = -mantissa;
  while (mantissa >= 10.0f) {
    mantissa *= 0.1f;
    ++exponent;
  }
  while (mantissa < 1.0f) {
    mantissa *= 10.0f;
    --exponent;
  }
  return BigNumber(negative ? -mantissa : mantissa, exponent);
}

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
  return AlignedAdd(BigNumber::Normalize(a), BigNumber::Normalize(b));
}

BigNumber operator+(const BigNumber& a, float f) {
  return AlignedAdd(a, BigNumber::Normalize(BigNumber(f, 0)));
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) { return AlignedSubtract(a, b); }

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
  return BigNumber::Normalize(BigNumber(a.Mantissa() * b.Mantissa(), a.Exponent() + b.Exponent()));
}

BigNumber operator*(const BigNumber& a, float f) {
  return BigNumber::Normalize(BigNumber(a.Mantissa() * f, a.Exponent()));
}

BigNumber operator*(float f, const BigNumber& a) { return a * f; }

BigNumber operator/(const BigNumber& a, std::int32_t n) {
  return BigNumber::Normalize(BigNumber(a.Mantissa() / static_cast<float>(n), a.Exponent()));
}

BigNumber operator/(const BigNumber& a, const BigNumber& b) {
  return BigNumber::Normalize(BigNumber(a.Mantissa() / b.Mantissa(), a.Exponent() - b.Exponent()));
}

std::partial_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
  const BigNumber x = BigNumber::Normalize(a);
  const BigNumber y = BigNumber::Normalize(b);
  const float xm = x.Mantissa();
  const float ym = y.Mantissa();
  if (std::isnan(xm) || std::isnan(ym)) return std::partial_ordering::unordered;

  const int sign = Sign(xm);
  if (sign != Sign(ym)) return sign <=> Sign(ym);
  if (sign == 0) return std::partial_ordering::equivalent;

  // Same sign: compare magnitudes, then flip for negative amounts. An infinite mantissa was left
  // unnormalised, so its exponent says nothing.
  std::partial_ordering magnitude = std::partial_ordering::equivalent;
  if (std::isinf(xm) || std::isinf(ym) || x.Exponent() == y.Exponent()) {
    magnitude = std::fabs(xm) <=> std::fabs(ym);
  } else {
    magnitude = x.Exponent() <=> y.Exponent();
  }
  return sign > 0 ? magnitude : 0 <=> magnitude;
}

bool operator==(const BigNumber& a, const BigNumber& b) { return (a <=> b) == 0; }

std::ostream& operator<<(std::ostream& out, const BigNumber& value) {
  std::ostringstream text;
  text.precision(std::numeric_limits<float>::max_digits10);
  text << value.Mantissa() << 'e' << value.Exponent();
  return out << text.str();
}

void to_json(nlohmann::json& json, const BigNumber& value) {
  json = nlohmann::json{{"m", value.Mantissa()}, {"e", value.Exponent()}};
}

void from_json(const nlohmann::json& json, BigNumber& value) {
  const nlohmann::json& m = json.at("m");
  const nlohmann::json& e = json.at("e");
  // A cast would turn a mantissa past the float range into an infinity and wrap an exponent past
  // 32 bits; the value is refused instead, as any other unreadable one.
  const double mantissa = m.is_number() ? m.get<double>() : std::nan("");
  const bool mantissaFits =
      std::isfinite(mantissa) && std::fabs(mantissa) <= std::numeric_limits<float>::max();
  const bool exponentFits =
      e.is_number_integer() &&
      (e.is_number_unsigned()
           ? e.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
           : e.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                 e.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
  if (!mantissaFits || !exponentFits) {
    throw nlohmann::json::out_of_range::create(
        406, "a big number needs a finite mantissa within the float range and a 32-bit exponent",
        &json);
  }
  value = BigNumber(static_cast<float>(mantissa), static_cast<std::int32_t>(e.get<std::int64_t>()));
}

}  // namespace game
