#pragma once
// The scene layers of the game's objects, and their masks. The interface layer is the one the
// widget kit's canvases use.
namespace game {

struct Layers {
  static constexpr int kGui = 5;
  static constexpr int kFocus = 8;  // pickable furniture of the cat room
  static constexpr int kUnit = 9;   // cats
  static constexpr int kGround = 10;
  static constexpr int kObject = 11;       // tappable stage objects
  static constexpr int kBall = 12;         // the claw machine's balls
  static constexpr int kFlag = 13;         // what the flag camera draws the level flags from
  static constexpr int kWindowModel = 14;  // models standing on the windows (the showcase cat)

  static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace game
