#pragma once
// A value that never sits plainly in memory: it is kept XOR-ed with a key of its own, so a memory
// scanner looking for a known amount finds nothing. Reads and writes go through the plain value.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace services {

namespace masked_detail {
// Each masked value gets a fresh key; splitmix64 over a counter spreads them.
inline std::uint64_t NextKey() {
  static std::atomic<std::uint64_t> counter{0x9E3779B97F4A7C15ull};
  std::uint64_t z = counter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return (z ^ (z >> 31)) | 1u;
}
}  // namespace masked_detail

template <typename T> class Masked {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8,
                "Masked holds numbers and bools; use Masked<std::string> for text");

 public:
  Masked() : Masked(T{}) {}
  Masked(T value) : key_(masked_detail::NextKey()) {
    Set(value);
  }  // NOLINT: reads as the plain value
  Masked(const Masked& other) : Masked(other.Get()) {}
  Masked& operator=(const Masked& other) {
    Set(other.Get());
    return *this;
  }
  Masked& operator=(T value) {
    Set(value);
    return *this;
  }

  T Get() const {
    std::uint64_t bits = stored_ ^ key_;
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
  }
  operator T() const { return Get(); }  // NOLINT: reads as the plain value

  void Set(T value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    stored_ = bits ^ key_;
  }

 private:
  std::uint64_t key_;
  std::uint64_t stored_ = 0;
};

template <> class Masked<std::string> {
 public:
  Masked() : Masked(std::string()) {}
  Masked(const std::string& value) : key_(masked_detail::NextKey()) { Set(value); }  // NOLINT
  Masked(const char* value) : Masked(std::string(value)) {}                          // NOLINT
  Masked(const Masked& other) : Masked(other.Get()) {}
  Masked& operator=(const Masked& other) {
    Set(other.Get());
    return *this;
  }
  Masked& operator=(const std::string& value) {
    Set(value);
    return *this;
  }

  std::string Get() const { return Apply(stored_); }
  operator std::string() const { return Get(); }  // NOLINT
  void Set(const std::string& value) { stored_ = Apply(value); }

  Masked& operator=(const char* value) { return *this = std::string(value); }

  bool operator==(const Masked& other) const { return Get() == other.Get(); }
  bool operator==(const std::string& other) const { return Get() == other; }

 private:
  std::string Apply(const std::string& text) const {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<char>(out[i] ^ static_cast<char>(key_ >> ((i % 8) * 8)));
    }
    return out;
  }

  std::uint64_t key_;
  std::string stored_;
};

using MaskedInt = Masked<std::int32_t>;
using MaskedLong = Masked<std::int64_t>;
using MaskedFloat = Masked<float>;
using MaskedBool = Masked<bool>;
using MaskedString = Masked<std::string>;

}  // namespace services
