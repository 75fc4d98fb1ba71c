/*
 * Play arms coins from a reusable list and Update moves them by age, first outwards along a fan,
 * then onto the icon, after which the coin is hidden and free again. Start and landing points are
 * worked out in the units of this node's parent and turned into offsets from the node before use.
 * Setup has to come before Play, because new coins take their picture from the stored sprite name.
 */
#include "game/hud/MoneyParticle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/ScreenParts.h"

namespace game {
namespace {

constexpr float kCoinSize = 56.0f;
constexpr float kSpreadRadius = 110.0f;
constexpr int kCoinDepth = 60;

// A point of a node in the units of ancestor: the HUD's tree is built without turns or scales.
engine::Vec3 PositionIn(const engine::Node& node, const engine::Node* ancestor) {
  // Sums local positions up the parent chain; the ancestor's own position is left out, and a null
  // ancestor sums up to the root.
  engine::Vec3 sum{0.0f};
  for (const engine::Node* at = &node; at && at != ancestor; at = at->parent())
    sum += at->transform().localPosition();
  return sum;
}

float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float EaseIn(float t) { return t * t; }

}  // namespace

void MoneyParticle::Setup(std::string sprite, engine::Node* target) {
  sprite_ = std::move(sprite);
  target_ = target;
}

int MoneyParticle::Flying() const {
  return static_cast<int>(
      std::count_if(coins_.begin(), coins_.end(), [](const Coin& coin) { return coin.flying; }));
}

// The returned reference lasts only until the next call, since push_back may move the list. A coin
// whose node has gone is passed over.
MoneyParticle::Coin& MoneyParticle::FreeCoin() {
  for (Coin& coin : coins_)
    if (!coin.flying && coin.node.Get()) return coin;
  engine::UiSprite& picture =
      ScreenParts::Picture(node(), sprite_, 0.0f, 0.0f, kCoinSize, kCoinSize, kCoinDepth);
  picture.node().SetActive(false);
  coins_.push_back(Coin{&picture.node()});
  return coins_.back();
}

void MoneyParticle::Play(int count) {
  lastBurst_ = count;
  ++bursts_;
  // Coins leave their node's origin; the node itself stands where the money came from.
  const engine::Vec3 origin = transform().localPosition();
  for (int i = 0; i < count; ++i) {
    Coin& coin = FreeCoin();
    // A golden-angle fan: evenly spread with no random draws, different for every burst.
    const float angle = 2.39996f * static_cast<float>(i + bursts_ * 7);
    // The remainder plus one runs from 1 to count, so the radius never passes 110: coin 0 of 8
    // gives 4/8, a factor of 0.725 and about 80 units.
    const float radius =
        kSpreadRadius *
        (0.45f + 0.55f * static_cast<float>((i * 5 + 3) % count + 1) / static_cast<float>(count));
    coin.start = origin;
    coin.spread = {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
    coin.age = 0.0f;
    coin.flying = true;
    engine::Node* coinNode = coin.node.Get();
    if (!coinNode) continue;
    coinNode->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    coinNode->transform().SetLocalScale(engine::Vec3(1.0f));
    coinNode->SetActive(true);
  }
}

engine::Vec3 MoneyParticle::TargetPosition() const {
  const engine::Node* icon = target_.Get();
  if (!icon) return transform().localPosition();
  return PositionIn(*icon, node().parent());
}

void MoneyParticle::Update() {
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 origin = transform().localPosition();
  // Worked out anew each frame, so coins follow an icon that moves; with the icon gone this is
  // zero and they return to the node.
  const engine::Vec3 landing = TargetPosition() - origin;
  for (Coin& coin : coins_) {
    engine::Node* coinNode = coin.node.Get();
    if (!coin.flying || !coinNode) continue;
    coin.age += dt;
    // Placed relative to this node: the burst keeps its own start even when the node moves on.
    const engine::Vec3 start = coin.start - origin;
    engine::Vec3 at;
    if (coin.age < kSpreadSeconds) {
      at = start + coin.spread * EaseOut(coin.age / kSpreadSeconds);
    } else {
      // The cap stops a long frame from carrying a coin past the icon. At age 0.525, t is 0.5: a
      // quarter of the way, at scale 0.825.
      const float t = std::min((coin.age - kSpreadSeconds) / kFlySeconds, 1.0f);
      const engine::Vec3 from = start + coin.spread;
      at = from + (landing - from) * EaseIn(t);
      coinNode->transform().SetLocalScale(engine::Vec3(1.0f - 0.35f * t));
      if (t >= 1.0f) {
        coin.flying = false;
        coinNode->SetActive(false);
        continue;
      }
    }
    coinNode->transform().SetLocalPosition(at);
  }
}

}  // namespace game
