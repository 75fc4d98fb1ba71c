#pragma once
// The swan of the interface: while shown it plays one of its first five clips after another,
// never the same one twice in a row, each for a second (two after clip 4).
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class SwanUIMotion : public engine::Component {
 public:
  // Clip n of the swan is kClipNames[n - 1]; clips 6 and 7 are never picked.
  static constexpr std::array<std::string_view, 7> kClipNames = {
      "swan_1", "swan_2", "swan_3", "swan_4", "swan_5", "swan_6", "swan_7"};
  static constexpr std::array<float, 7> kClipSpeeds = {0.2f, 0.2f, 0.3f, 0.2f, 0.4f, 0.6f, 0.5f};

  // 0 leaves the swan still.
  int lastClip = 1;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Swim();
};

}  // namespace game
