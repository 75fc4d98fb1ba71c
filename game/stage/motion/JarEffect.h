#pragma once
// The jar that hops between three spots on its shelf, one hop every half second.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class JarEffect : public engine::Component {
 public:
  static constexpr int kSpots = 3;
  const std::array<engine::Vec3, kSpots>& spots() const { return spots_; }

 protected:
  void Start() override;

 private:
  engine::Routine Hop();

  std::array<engine::Vec3, kSpots> spots_{};
  int index_ = 0;
};

}  // namespace game
