#pragma once
// UTF-8 to code points and back. Text reaches the renderer from files and players, so a broken
// sequence is replaced, never trusted.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Each ill-formed sequence (stray continuation byte, truncated, overlong, surrogate, beyond
// U+10FFFF) becomes one U+FFFD, and decoding goes on at the next byte that can start a sequence.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(char32_t codepoint, std::string& out);

}  // namespace engine
