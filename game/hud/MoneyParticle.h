#pragma once
// One currency's coins flying into its label: a burst spreads out from where the money came from,
// then every coin is carried onto the label's icon and vanishes there. One object per currency,
// re-used with a new count; its coins are kept for the next burst.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class MoneyParticle : public engine::Component {
 public:
  static constexpr float kSpreadSeconds = 0.25f;
  static constexpr float kFlySeconds = 0.55f;

  // sprite: the coin's picture in the common atlas; target: the icon the coins land on.
  void Setup(std::string sprite, engine::Node* target);
  engine::Node* target() const { return target_.Get(); }
  // Starts count coins at the node's position (HUD units); earlier coins still flying go on.
  void Play(int count);
  int lastBurst() const { return lastBurst_; }
  // Coins still in the air.
  int Flying() const;

 protected:
  void Update() override;

 private:
  struct Coin {
    engine::Handle<engine::Node> node;
    engine::Vec3 start{0.0f};
    engine::Vec3 spread{0.0f};
    float age = 0.0f;
    bool flying = false;
  };
  engine::Vec3 TargetPosition() const;
  Coin& FreeCoin();

  std::string sprite_;
  engine::Handle<engine::Node> target_;
  std::vector<Coin> coins_;
  int lastBurst_ = 0;
  int bursts_ = 0;
};

}  // namespace game
