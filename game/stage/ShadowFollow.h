#pragma once
// Keeps a ground shadow under a moving object: it follows the target's x and z and stays on the
// ground, so a jumping or lifted cat leaves its shadow below.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace game {

class ShadowFollow : public engine::Component {
 public:
  void SetTarget(engine::Node* target) {
    target_ = target;
    hadTarget_ = target != nullptr;
  }
  engine::Node* target() const { return target_.Get(); }

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::Node> target_;
  bool hadTarget_ = false;
};

}  // namespace game
