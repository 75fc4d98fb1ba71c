/*
 * Converts text in both directions, with the same substitute for anything UTF-8 cannot carry.
 * Decoding classifies a lead byte, gathers six bits from each following byte and pushes one code
 * point; appending splits a code point into one to four bytes. Neither function keeps state
 * between calls or reports an error to its caller.
 */
#include "engine/ui/text/Utf8.h"

#include <cstdint>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  // Where char is signed, a byte such as 0xE2 would read as negative and slip under the 0x80 test,
  // hence the cast.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t codepoint = 0;
    // The allowed range of the second byte narrows for some leads, which rules out overlong forms,
    // surrogates and values past U+10FFFF (the well-formed table of the Unicode standard).
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codepoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codepoint = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codepoint = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    bool valid = true;
    for (int k = 1; k < length; ++k, ++next) {
      if (next >= text.size()) {
        valid = false;
        break;
      }
      const std::uint8_t trail = byte(next);
      if (trail < (k == 1 ? low : 0x80) || trail > (k == 1 ? high : 0xBF)) {
        valid = false;
        break;
      }
      // E2 82 AC runs 0x2, 0x82, 0x20AC: each step shifts six bits in.
      codepoint = (codepoint << 6) | (trail & 0x3Fu);
    }
    // A broken sequence is replaced as a whole, up to the byte that broke it.
    out.push_back(valid ? codepoint : kReplacementCharacter);
    // The byte that broke a sequence is not consumed but read again as a lead: E2 82 41 gives
    // U+FFFD, then 'A'.
    i = next;
  }
  return out;
}

void AppendUtf8(char32_t codepoint, std::string& out) {
  // Surrogates would otherwise come out as three bytes that DecodeUtf8 rejects.
  if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    codepoint = kReplacementCharacter;
  }
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codepoint < 0x80) {
    put(codepoint);
  } else if (codepoint < 0x800) {
    put(0xC0 | (codepoint >> 6));
    put(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    put(0xE0 | (codepoint >> 12));
    put(0x80 | ((codepoint >> 6) & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  } else {
    put(0xF0 | (codepoint >> 18));
    put(0x80 | ((codepoint >> 12) & 0x3F));
    put(0x80 | ((codepoint >> 6) & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  }
}

}  // namespace engine
