#pragma once
// The amount type of gold and energy: a float mantissa and a decimal exponent, so amounts can grow
// past every machine integer. All arithmetic is 32-bit float (about seven significant digits).
//
// Values are not kept normalised: the constructor stores what it is given, and each operator
// normalises only where it must, so a zero keeps the exponent it was computed with.
#include <compare>
#include <cstdint>
#include <iosfwd>

#include <nlohmann/json_fwd.hpp>

#include "services/masked/Masked.h"

namespace game {

class BigNumber {
 public:
  BigNumber() : BigNumber(0.0f, 0) {}
  BigNumber(float mantissa, std::int32_t exponent) : mantissa_(mantissa), exponent_(exponent) {}

  float Mantissa() const { return mantissa_.Get(); }
  std::int32_t Exponent() const { return exponent_.Get(); }

  // Empties a stored amount in place (a paid-out offline amount, for instance).
  void SetZero();

  // 1 <= |mantissa| < 10; a zero, or a mantissa that is not finite, comes back unchanged.
  static BigNumber Normalize(const BigNumber& value);

  // Sign tests read the mantissa only, without normalising.
  bool IsPositive() const { return Mantissa() > 0.0f; }
  bool IsZero() const { return Mantissa() == 0.0f; }
  bool IsNegative() const { return Mantissa() < 0.0f; }

  friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator+(const BigNumber& a, float f);
  friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator*(const BigNumber& a, float f);
  friend BigNumber operator*(float f, const BigNumber& a);
  friend BigNumber operator/(const BigNumber& a, std::int32_t n);
  friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
  // Without this, a / 2.5f would quietly divide by 2.
  friend BigNumber operator/(const BigNumber& a, float f) = delete;

  // Ordered by value: sign first, then magnitude. Every zero equals every other zero. A mantissa
  // that is not a number is unordered (every comparison but != is false).
  friend std::partial_ordering operator<=>(const BigNumber& a, const BigNumber& b);
  friend bool operator==(const BigNumber& a, const BigNumber& b);

 private:
  services::MaskedFloat mantissa_;
  services::MaskedInt exponent_;
};

// For logs and test output only ("1.5e3"); the player-facing text is the number formatter's.
std::ostream& operator<<(std::ostream& out, const BigNumber& value);

// The save file keeps an amount as {"m": mantissa, "e": exponent}.
void to_json(nlohmann::json& json, const BigNumber& value);
void from_json(const nlohmann::json& json, BigNumber& value);

}  // namespace game
