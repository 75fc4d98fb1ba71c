#include "game/screens/RewardIconPainter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/GameCodes.h"
#include "tests/game/screens/cats/CatListsFixture.h"

namespace game::testing {
namespace {

class RewardIconPainterTest : public CatListsTest {
 protected:
  void SetUp() override {
    CatListsTest::SetUp();
    sprite_ = &engine::Node::Create("icon").AddComponent<engine::UiSprite>();
    label_ = &engine::Node::Create("amount").AddComponent<engine::Label>();
  }
  void Paint(int type, int value, const std::string& prefix) {
    Data().Reward().SetRewardIcon(type, value, sprite_, label_, prefix);
  }
  engine::UiSprite* sprite_ = nullptr;
  engine::Label* label_ = nullptr;
};

TEST_F(RewardIconPainterTest, TheIconComesFromItsKindsAtlasAndTheAmountFollowsThePrefix) {
  Paint(RewardType::Gem, 30, "x");
  ASSERT_NE(sprite_->sprite(), nullptr);
  EXPECT_EQ(sprite_->sprite()->name, AtlasName("icon_gem"));
  EXPECT_EQ(label_->text(), "x30");
  Paint(RewardType::Gem, 30, "");
  EXPECT_EQ(label_->text(), "30");

  // An item is drawn from the equipment atlas; it has no amount, so the prefix stays off too.
  const EquipData& hat = Item(0, 0);
  Paint(RewardType::RandomEquip, hat.index, "x");
  ASSERT_NE(sprite_->sprite(), nullptr);
  EXPECT_EQ(sprite_->sprite()->name, RowOf(hat).resName.Get());
  EXPECT_EQ(label_->text(), "");

  // An unknown code shows no stale picture.
  Paint(9999, 1, "");
  EXPECT_EQ(sprite_->sprite(), nullptr);

  // Either widget may be missing.
  Data().Reward().SetRewardIcon(RewardType::Coin, 5, nullptr, label_, "");
  EXPECT_EQ(label_->text(), "5");
}

}  // namespace
}  // namespace game::testing
