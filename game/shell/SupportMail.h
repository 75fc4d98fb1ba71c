#pragma once
// The support mail: a mailto link whose subject carries the player's account code and whose body
// carries the app version, the game-services id and four numbers of the player record (ticks,
// cats, purchases, gems) in Base64, so support can look the player up.
#include <string>
#include <string_view>

namespace game {

class SupportMail {
 public:
  static constexpr const char* kAddress = "help@cattown.games";
  static constexpr const char* kSettingsSubject = "Cat Town help: ";
  static constexpr const char* kBlockedSubject = "Cat Town account review: ";

  // Subject and body are percent-encoded, so no text of the player can add to the link.
  static std::string BuildLink(std::string_view subjectPrefix);
  // Opens the link with the desktop's mail handler; false when it was refused.
  static bool Send(std::string_view subjectPrefix);

  static std::string Base64(std::string_view bytes);
  // The bytes of Base64 text; characters outside the alphabet are skipped.
  static std::string FromBase64(std::string_view text);
  static std::string PercentEncode(std::string_view text);
};

}  // namespace game
