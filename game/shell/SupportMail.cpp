/*
 * Composes a mailto link for a message to support and asks the application layer to open it.
 * BuildLink collects the user id, the version, the player id and a few figures of the saved
 * record, packs the figures as Base64 and percent-encodes subject and body; Send opens the result.
 * FromBase64 undoes Base64, so the code in a message can be turned back into its figures.
 */
#include "game/shell/SupportMail.h"

#include <array>
#include <cstdint>

#include "engine/app/Application.h"
#include "game/data/DataManager.h"
#include "services/mobile/GameServices.h"

namespace game {

std::string SupportMail::Base64(std::string_view bytes) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four digits of 6 bits: "Man" becomes "TWFu". The casts to
    // unsigned char keep bytes from 0x80 up from turning negative and spoiling their neighbours.
    const auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16 |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                              static_cast<unsigned char>(bytes[i + 2]));
    for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63u];
  }
  // One or two bytes are left over: "M" gives "TQ==" and "Ma" gives "TWE=". Empty input gives an
  // empty string.
  if (i < bytes.size()) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16);
    if (i + 1 < bytes.size())
      n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kDigits[(n >> 18) & 63u];
    out += kDigits[(n >> 12) & 63u];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63u] : '=';
    out += '=';
  }
  return out;
}

std::string SupportMail::FromBase64(std::string_view text) {
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    // Padding, line breaks and other foreign characters are skipped rather than refused.
    if (value < 0) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    // A byte is written once 8 bits are waiting. For "TQ==" the two digits give 12 bits: the first
    // 8 are "M" and the last 4 are dropped.
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFFu);
    }
  }
  return out;
}

std::string SupportMail::PercentEncode(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, so that the upper half stays a valid index from 0 to 15. A line break becomes
    // "%0A", and a "+" from Base64 becomes "%2B".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15u];
    }
  }
  return out;
}

std::string SupportMail::BuildLink(std::string_view subjectPrefix) {
  DataManager& data = DataManager::Instance();
  const GameData& record = data.Data();
  const std::string subject = std::string(subjectPrefix) + data.GetUserId();
  // Four numbers split by commas; whoever reads the code relies on this order.
  const std::string diagnostics =
      std::to_string(record.tickCount) + "," + std::to_string(record.units.size()) + "," +
      std::to_string(record.purchases.size()) + "," + std::to_string(record.gem.Get());
  const std::string body = "Version: " + engine::Application::Version() +
                           "\nPlayer: " + services::GameServices::Current().LocalUserId() +
                           "\nCode: " + Base64(diagnostics) + "\n\n";
  // Subject and body are encoded separately, so the only bare "?", "&" and "=" after the address
  // are the link's own separators.
  return std::string("mailto:") + kAddress + "?subject=" + PercentEncode(subject) +
         "&body=" + PercentEncode(body);
}

bool SupportMail::Send(std::string_view subjectPrefix) {
  return engine::Application::OpenURL(BuildLink(subjectPrefix));
}

}  // namespace game
