#pragma once
// One dish of the ready-food bar: which counter food it stands for and the sprite names it shows.
// The children are the bar's, in this order: the dish, its category frame, the price label, the
// bonus tag (its label is child 0) and the bonus-dish mark (a dish whose child 0 is its frame).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/BigNumber.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

struct FoodData;

class FoodIcon : public engine::Component {
 public:
  enum Part { kFood = 0, kFrame = 1, kPrice = 2, kBonusTag = 3, kCriticalMark = 4 };

  // The food on the counter; a sale looks it up there, so a food gone already is never paid
  // again.
  std::weak_ptr<FoodData> food;
  std::string foodSprite;
  std::string frameSprite;
  // Waiting for its automatic sale: a tap leaves it alone.
  bool pending = false;
  // Grows each time the pool hands the icon out, so a flight or a sale of its last use knows
  // it is stale.
  int serial = 0;
  // The mole carrying it away, when it is one.
  engine::Handle<engine::Node> mole;
  // The overflow bonus raised the price from this; a sale called off puts it back.
  bool bonusApplied = false;
  BigNumber priceBefore;

  engine::Node* Part(int part) const;
  engine::Label* PriceLabel() const;
  engine::Label* BonusLabel() const;

  // Shows a picture of the common atlas on the sprite of node.
  static void SetSprite(engine::Node* node, std::string_view sprite);
};

}  // namespace game
