#pragma once
// Each time its effect shows, the particles draw from a fresh seed, so two copies of one effect
// never puff in step.
#include "engine/core/Component.h"

namespace game {

class SetParticleSeed : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace game
