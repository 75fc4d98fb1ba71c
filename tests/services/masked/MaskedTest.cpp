/*
 * Checks that the masked wrappers give back the plain value they were built or assigned with, and
 * that copies change independently. For the int wrapper it also scans the object's own bytes to
 * show that the plain number is not held there.
 */
#include "services/masked/Masked.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares at each byte offset, aligned or not, and stops while sizeof(T) bytes remain: a 4-byte
// value in an 8-byte object is tried at offsets 0 to 4.
template <typename T> bool BytesAppearIn(const void* object, std::size_t size, T plain) {
  const auto* bytes = static_cast<const unsigned char*>(object);
  for (std::size_t i = 0; i + sizeof(T) <= size; ++i) {
    if (std::memcmp(bytes + i, &plain, sizeof(T)) == 0) return true;
  }
  return false;
}

TEST(Masked, ReadsAndWritesThePlainValueWithoutStoringIt) {
  services::MaskedInt gold(123456789);
  EXPECT_EQ(gold.Get(), 123456789);
  EXPECT_FALSE(BytesAppearIn(&gold, sizeof(gold), 123456789));
  gold = -7;
  EXPECT_EQ(static_cast<int>(gold), -7);

  services::MaskedLong big(9'000'000'000'123LL);
  EXPECT_EQ(big.Get(), 9'000'000'000'123LL);
  services::MaskedFloat rate(0.125f);
  EXPECT_FLOAT_EQ(rate, 0.125f);
  services::MaskedBool flag(true);
  EXPECT_TRUE(flag);
}

TEST(Masked, CopiesStayCorrectAndIndependent) {
  services::MaskedInt a(42);
  services::MaskedInt b = a;
  b = b + 1;
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, 43);
  a = b;
  EXPECT_EQ(a.Get(), 43);
}

TEST(Masked, TextIsMaskedToo) {
  services::MaskedString name("Whiskers");
  EXPECT_EQ(name.Get(), "Whiskers");
  services::MaskedString copy = name;
  copy = "Tom";
  EXPECT_EQ(name.Get(), "Whiskers");
  EXPECT_EQ(copy.Get(), "Tom");
  EXPECT_EQ(services::MaskedString().Get(), "");
}

}  // namespace
