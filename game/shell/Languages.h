#pragma once
// The game's 14 languages by index: the text table of each (assets/lang/<name>.csv) and which
// device languages lead to it.
#include <array>
#include <string_view>

namespace game {

class Languages {
 public:
  static constexpr int kCount = 14;
  static constexpr int kEnglish = 0;
  static constexpr std::array<std::string_view, kCount> kTableNames = {
      "en", "ko", "ja", "zh-Hans", "zh-Hant", "nl", "fr", "es", "pt", "ru", "id", "it", "th", "vi"};

  // The index of a device language as Application::SystemLanguage gives it ("ko", "zh-Hant");
  // English for every language the game has no table for, plain "zh" included.
  static int IndexForDeviceLanguage(std::string_view code);
  // The table of an index; empty outside 0..13.
  static std::string_view TableName(int index);
};

}  // namespace game
