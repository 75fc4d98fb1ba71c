#pragma once
// A short burst of stars from a HUD widget's centre: the HUD's small celebration when an order
// counts or is fulfilled. Its stars are its children, made once and replayed.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class HudSparkle : public engine::Component {
 public:
  static constexpr float kSeconds = 0.5f;

  // Makes count stars of that sprite under this node, hidden until played.
  void Make(std::string_view sprite, int count, float radius, float size, int depth);
  // Starts the burst again from the centre.
  void Play();
  bool playing() const { return static_cast<bool>(burst_); }

 private:
  engine::Routine Burst();

  int count_ = 0;
  float radius_ = 0.0f;
  float size_ = 0.0f;
  engine::RoutineHandle burst_;
};

}  // namespace game
