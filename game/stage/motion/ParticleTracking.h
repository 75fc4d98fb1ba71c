#pragma once
// Money particles that fly to a counter: once given a target, each live particle homes in on it,
// the faster the less life it has left, and vanishes there; when none is left the finish action
// runs once and the effect switches itself off.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticleTracking : public engine::Component {
 public:
  using Action = std::function<void()>;

  void SetTarget(engine::Node* target, Action finishAction = {});
  engine::Node* target() const { return target_.Get(); }

 protected:
  void LateUpdate() override;

 private:
  std::vector<engine::Particle> buffer_;
  engine::Handle<engine::Node> target_;
  Action finishAction_;
};

}  // namespace game
