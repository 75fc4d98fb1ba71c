/*
 * Checks amounts stored as a mantissa and a power of ten, mostly through tables of named cases
 * that compare both parts. Results are generally normalised to a mantissa from 1 up to but not
 * including 10, yet construction and some shortcuts return values as passed. Zeros get many cases
 * because a zero keeps its exponent, and an amount spent down to 0 x 10^15 must not outweigh a
 * small one.
 */
#include "game/data/BigNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using B = BigNumber;

// The requires expression gives false instead of a compile error when the division does not
// compile, so a static_assert can prove that the operator is absent.
template <typename T> constexpr bool kDividesByFloat = requires(T a) { a / 2.5f; };

// Both parts are checked, so 10 x 10^2 does not pass for 1 x 10^3 although the values are equal.
// The mantissa may differ by a few float steps, the exponent not at all.
void ExpectAmount(const B& actual, float mantissa, int exponent) {
  EXPECT_FLOAT_EQ(actual.Mantissa(), mantissa) << actual;
  EXPECT_EQ(actual.Exponent(), exponent) << actual;
}

struct Case {
  const char* what;
  B result;
  float mantissa;
  int exponent;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the case in a failure message, which would otherwise point only into the shared
    // helper.
    SCOPED_TRACE(c.what);
    ExpectAmount(c.result, c.mantissa, c.exponent);
  }
}

TEST(BigNumber, StoresItsArgumentsUnchangedAndTestsTheMantissaOnly) {
  ExpectAmount(B(), 0.0f, 0);
  ExpectAmount(B(250.0f, -3), 250.0f, -3);  // no normalising on construction

  B offline(4.5f, 12);
  offline.SetZero();
  ExpectAmount(offline, 0.0f, 0);

  EXPECT_TRUE(B(0.0f, 9).IsZero());
  EXPECT_TRUE(B(0.2f, -40).IsPositive());
  EXPECT_TRUE(B(-7.0f, 3).IsNegative());
  EXPECT_FALSE(B(0.0f, 5).IsPositive());
  EXPECT_FALSE(B(0.0f, 5).IsNegative());
}

TEST(BigNumber, Normalize) {
  const float inf = std::numeric_limits<float>::infinity();
  // 12345 is divided by ten four times, giving 1.2345 with exponent 4; 0.05 is multiplied twice,
  // taking its exponent from 3 to 1. No scaling can bring a zero up to 1, so it is left alone.
  ExpectAll({
      {"12345 x 10^0", B::Normalize(B(12345.0f, 0)), 1.2345f, 4},
      {"0.05 x 10^3", B::Normalize(B(0.05f, 3)), 5.0f, 1},
      {"-250 x 10^0", B::Normalize(B(-250.0f, 0)), -2.5f, 2},
      {"0 x 10^7 keeps its exponent", B::Normalize(B(0.0f, 7)), 0.0f, 7},
      {"already normal", B::Normalize(B(9.99f, -2)), 9.99f, -2},
      // Not finite: returned as it is instead of looping for ever.
      {"infinity", B::Normalize(B(inf, 2)), inf, 2},
      {"minus infinity", B::Normalize(B(-inf, 2)), -inf, 2},
  });
  const B nan = B::Normalize(B(std::numeric_limits<float>::quiet_NaN(), 4));
  // NaN equals nothing, itself included, so it cannot go through the table.
  EXPECT_TRUE(std::isnan(nan.Mantissa()));
  EXPECT_EQ(nan.Exponent(), 4);
}

TEST(BigNumber, Addition) {
  // Exponents more than 10 apart drop the smaller operand. At exactly 10 the sum is made, but 5 x
  // 10^-10 is too small to change a float mantissa of 1. The shortcut returns its operand
  // unnormalised, as 50 x 10^11 shows. Two halves carry over: 50 x 10^1 and 0.5 x 10^3 are both
  // 500 and make 1 x 10^3.
  ExpectAll({
      {"9.9 + 0.2f", B(9.9f, 0) + 0.2f, 1.01f, 1},
      {"difference 11 drops b", B(1.0f, 20) + B(5.0f, 9), 1.0f, 20},
      {"difference -11 gives b", B(5.0f, 9) + B(1.0f, 20), 1.0f, 20},
      {"difference 10 is summed, below float precision", B(1.0f, 19) + B(5.0f, 9), 1.0f, 19},
      {"difference 10 the other way", B(5.0f, 9) + B(1.0f, 19), 1.0f, 19},
      {"equal and opposite keep the exponent", B(5.0f, 3) + B(-5.0f, 3), 0.0f, 3},
      {"both operands are normalised first", B(50.0f, 1) + B(0.5f, 3), 1.0f, 3},
      {"a float is dropped: a comes back as passed", B(50.0f, 11) + 2.0f, 50.0f, 11},
      {"a negative float spends", B(1.0f, 3) + -250.0f, 7.5f, 2},
      {"a spent-down purse still takes a small gain", B(0.0f, 15) + B(1.0f, 2), 1.0f, 2},
      {"a small amount plus a high zero is the amount", B(1.0f, 2) + B(0.0f, 15), 1.0f, 2},
      {"a float gain after spending everything", B(0.0f, 15) + 250.0f, 2.5f, 2},
  });
}

TEST(BigNumber, Subtraction) {
  // When the first operand is the one dropped, the result is the second with its sign turned, not
  // the second itself. In the aligned case 2 x 10^2 becomes 0.2 x 10^3, and 5 - 0.2 leaves 4.8.
  ExpectAll({
      {"3 - 1e12 gives -b", B(3.0f, 0) - B(1.0f, 12), -1.0f, 12},
      {"1e12 - 3 gives a", B(1.0f, 12) - B(3.0f, 0), 1.0f, 12},
      {"a threshold branch returns a as passed", B(20.0f, 12) - B(3.0f, 0), 20.0f, 12},
      {"aligned", B(5.0f, 3) - B(2.0f, 2), 4.8f, 3},
      {"spent down to nothing keeps the exponent", B(5.0f, 3) - B(5.0f, 3), 0.0f, 3},
      {"into debt", B(1.0f, 2) - B(3.0f, 2), -2.0f, 2},
      {"a high zero takes no part", B(3.0f, 2) - B(0.0f, 15), 3.0f, 2},
      {"from a high zero", B(0.0f, 15) - B(3.0f, 2), -3.0f, 2},
  });
}

// A zero operand takes no part in the alignment, and the other comes back normalised.
TEST(BigNumber, AZeroOperandGivesTheOtherNormalised) {
  ExpectAll({
      {"250 + 0", B(250.0f, 0) + B(0.0f, 0), 2.5f, 2},
      {"250 + 0f", B(250.0f, 0) + 0.0f, 2.5f, 2},
      {"0 x 10^9 + 250", B(0.0f, 9) + B(250.0f, 0), 2.5f, 2},
      {"250 - 0", B(250.0f, 0) - B(0.0f, 0), 2.5f, 2},
      {"250 - a high zero", B(250.0f, 0) - B(0.0f, 15), 2.5f, 2},
      {"0 - 250", B(0.0f, 0) - B(250.0f, 0), -2.5f, 2},
      {"0.05 x 10^3 - 0", B(0.05f, 3) - B(0.0f, -4), 5.0f, 1},
      {"0 - (-0.5)", B(0.0f, 7) - B(-0.5f, 0), 5.0f, -1},
  });
}

TEST(BigNumber, MultiplicationAndDivision) {
  // Results are normalised again: 5 * 4 is 20 x 10^5, stored as 2 x 10^6, and 2 / 4 is 0.5 x 10^2,
  // stored as 5 x 10^1.
  ExpectAll({
      {"a * b", B(5.0f, 2) * B(4.0f, 3), 2.0f, 6},
      {"a * f", B(3.0f, 5) * 0.5f, 1.5f, 5},
      {"f * a", 0.5f * B(3.0f, 5), 1.5f, 5},
      {"a * 0", B(3.0f, 5) * 0.0f, 0.0f, 5},
      {"3e5 / 2", B(3.0f, 5) / 2, 1.5f, 5},
      {"1e5 / 4", B(1.0f, 5) / 4, 2.5f, 4},
      {"2e3 / 4e1", B(2.0f, 3) / B(4.0f, 1), 5.0f, 1},
  });
  static_assert(!kDividesByFloat<B>, "dividing by a float would truncate it");
}

TEST(BigNumber, ComparisonsOrderByValue) {
  enum Order { Less, Equal, Greater };
  struct Comparison {
    const char* what;
    B a, b;
    Order order;
  };
  // Exponents alone would put 0 x 10^3 above 5 x 10^2, so the sign has to be settled first.
  // Between two debts the larger exponent means the smaller value.
  const std::vector<Comparison> cases = {
      {"both normalised before comparing", B(5.0f, 2), B(50.0f, 1), Equal},
      {"larger exponent", B(2.0f, 3), B(9.0f, 2), Greater},
      {"same exponent, mantissa decides", B(1.2f, 3), B(1.5f, 3), Less},
      // Zero and negative amounts go by their sign first.
      {"an empty purse is below any price", B(0.0f, 3), B(5.0f, 2), Less},
      {"0 x 10^3 against 1", B(0.0f, 3), B(1.0f, 0), Less},
      {"-5 x 10^3 against 1", B(-5.0f, 3), B(1.0f, 0), Less},
      {"0 against 0.5", B(0.0f, 0), B(5.0f, -1), Less},
      {"zero against a tiny debt", B(0.0f, 0), B(-1.0f, -5), Greater},
      {"zeros of any exponent are equal", B(0.0f, 7), B(0.0f, -3), Equal},
      {"the bigger debt is smaller", B(-5.0f, 3), B(-1.0f, 0), Less},
      {"debts of one exponent", B(-2.0f, 1), B(-3.0f, 1), Greater},
  };
  for (const Comparison& c : cases) {
    SCOPED_TRACE(c.what);
    // All six operators are held to one expected order, so none can disagree with the others.
    EXPECT_EQ(c.a < c.b, c.order == Less);
    EXPECT_EQ(c.a <= c.b, c.order != Greater);
    EXPECT_EQ(c.a > c.b, c.order == Greater);
    EXPECT_EQ(c.a >= c.b, c.order != Less);
    EXPECT_EQ(c.a == c.b, c.order == Equal);
    EXPECT_EQ(c.a != c.b, c.order != Equal);
  }
}

TEST(BigNumber, SpentBalanceCannotAffordAnything) {
  const B balance = B(5.0f, 3) - B(5.0f, 3);  // 0 x 10^3
  EXPECT_FALSE(balance >= B(5.0f, 2));
  EXPECT_TRUE(balance == B());
}

TEST(BigNumber, NotANumberIsUnordered) {
  const B nan(std::numeric_limits<float>::quiet_NaN(), 0);
  EXPECT_FALSE(nan < B(1.0f, 0));
  // Both < and >= are false for NaN, so neither may be written as the opposite of the other.
  EXPECT_FALSE(nan >= B(1.0f, 0));
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != B());
  // Infinity wins although its exponent of 0 is far below 30.
  EXPECT_TRUE(B(std::numeric_limits<float>::infinity(), 0) > B(9.0f, 30));
}

TEST(BigNumber, JsonKeepsMantissaAndExponentExactly) {
  const B amount = B::Normalize(B(12345.0f, 0));
  const nlohmann::json json = amount;
  EXPECT_EQ(json.at("e").get<int>(), 4);
  // Goes through text, so the digits written out must be enough to restore the same float.
  const B back = nlohmann::json::parse(json.dump()).get<B>();
  EXPECT_EQ(back.Mantissa(), amount.Mantissa());  // bit for bit, not nearly
  EXPECT_EQ(back.Exponent(), amount.Exponent());

  ExpectAmount(nlohmann::json::parse(R"({"m": 0, "e": 3})").get<B>(), 0.0f, 3);
  // A missing exponent is an error and does not default to 0.
  EXPECT_THROW(nlohmann::json::parse(R"({"m": 1.5})").get<B>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace game
