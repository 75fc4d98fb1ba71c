#pragma once
// The buff popup (window 16): what one of the stage's buff icons means.
#include <string>

#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_BuffInfo : public UIWindow {
 public:
  enum Child { kIcon = 0, kText, kChildCount };
  static constexpr int kNightBuff = 0;
  static constexpr const char* kNightKey = "buffinfo_night";
  static constexpr const char* kBuff1Key = "buffinfo_1";
  static constexpr const char* kBuff2Key = "buffinfo_2";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetBuff(int kind, const std::string& spriteName);
  void OnStartUI(engine::Transform& /*root*/) override {}
  // The kind's text; empty for a kind with none.
  static std::string GetBuffText(int kind);
  // The night's change to energy in whole percent with its sign: a factor of 0.75 gives "-25".
  static std::string NightPercent(float nightFactor);

  engine::Node* Part(Child child) const;

 protected:
  void Awake() override;
};

}  // namespace game
