#pragma once
// The sounds the player-data rules play.
namespace game {

class Sounds {
 public:
  virtual ~Sounds() = default;
  // A workplace or a recipe went up a level.
  virtual void Upgrade() = 0;
};

// Silence.
class NullSounds : public Sounds {
 public:
  void Upgrade() override {}
};

}  // namespace game
