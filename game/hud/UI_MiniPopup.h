#pragma once
// The small information popup (window 22): an icon, a title, a description, a sub text and an
// optional action button over a cream frame that fits what it shows. One instance, filled again
// by each SetInfo.
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_MiniPopup : public UIWindow {
 public:
  using Action = std::function<void()>;

  // Children of the popup, by position.
  enum Child { kIcon = 0, kDescription, kTitle, kSubText, kBackground, kButton, kChildCount };

  // Frames: with a button, without one and no description, without one with a description.
  static constexpr float kButtonFrame[2] = {640.0f, 520.0f};
  static constexpr float kBareFrame[2] = {400.0f, 300.0f};
  static constexpr float kTextFrame[2] = {640.0f, 400.0f};

  engine::Transform* popupTrans() const { return &transform(); }

  void SetInfo(const std::string& atlas, const std::string& sprite, const std::string& title,
               const std::string& description, const std::string& subText,
               const std::string& buttonText, Action btAction);

  // Makes the popup's tree on root in the game's look.
  static void Build(engine::Node& root);
  // Lets the window manager make window 22 from that tree.
  static void RegisterWindow();

 private:
  engine::Node* Part(Child child) const;
};

}  // namespace game
