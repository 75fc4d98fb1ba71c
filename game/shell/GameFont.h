#pragma once
// One of the game's three fonts. Which faces draw a text follows the language shown (the text
// cache puts the language's own faces first: Noto CJK for Chinese, Japanese and Korean, the Thai
// face for Thai), so a font here names the style a screen asks for.
namespace game {

struct GameFont {
  int slot = 0;  // 0 to 2

  static constexpr GameFont Font0() { return {0}; }
  static constexpr GameFont Font1() { return {1}; }
  static constexpr GameFont Font2() { return {2}; }
  bool operator==(const GameFont&) const = default;
};

}  // namespace game
