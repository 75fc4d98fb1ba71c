#pragma once
// The item reveal: a panel inside an item window that, each time it shows, brings the item in
// with a flash and its details one after another, then waits for a touch to hide the toast.
//
// The panel's children, by position: the item icon, three detail parts, a sparkle and a last
// part (a glow behind the icon). Build makes such a panel; any panel laid out so works.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace game {

class UI_ItemReveal : public engine::Component {
 public:
  enum Child { kIcon = 0, kDetail1, kDetail2, kDetail3, kSparkle, kLast, kChildCount };
  static constexpr const char* kToastKey = "itemreveal_toast";
  static constexpr int kToastHeight = -500;

  // A reveal panel named "ItemReveal" under parent, hidden; show it to run the reveal.
  static UI_ItemReveal& Build(engine::Node& parent);

  engine::Node* Part(Child child) const;
  bool isRunning() const { return static_cast<bool>(showRoutine_); }
  // Waiting for the touch that ends it.
  bool isWaiting() const { return waiting_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowSequence();
  void SetBright(bool bright);

  engine::RoutineHandle showRoutine_;
  bool waiting_ = false;
};

}  // namespace game
