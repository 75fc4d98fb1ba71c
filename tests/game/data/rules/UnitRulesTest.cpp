#include <gtest/gtest.h>

#include "game/data/rules/UnitRules.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

class UnitRulesTest : public PlayerDataTest {};

TEST_F(UnitRulesTest, KindListsSortByLevelThenPiecesLargestFirst) {
  auto manager = NewManager();
  auto item = [](int index, int level, int pieces) {
    auto equip = std::make_shared<EquipData>();
    equip->index = index;
    equip->level = level;
    equip->pieces = pieces;
    return equip;
  };
  // One level outweighs 99998 pieces.
  manager->equipsByKind[0] = {item(1, 0, 5), item(2, 0, 99998), item(3, 1, 0), item(4, 0, 7)};
  manager->equipsByKind[2] = {item(5, 0, 0), item(6, 10, 0)};

  manager->SortEquipDictionary();

  auto indexes = [](const EquipList& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e->index);
    return out;
  };
  EXPECT_EQ(indexes(manager->equipsByKind[0]), (std::vector<int>{3, 2, 4, 1}));
  EXPECT_EQ(indexes(manager->equipsByKind[2]), (std::vector<int>{6, 5}));
}

}  // namespace
}  // namespace game::testing
