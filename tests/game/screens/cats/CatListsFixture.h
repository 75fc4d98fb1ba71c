#pragma once
// The economy screens' started town with the cat screens registered as the program registers
// them, the equipment atlas beside the common one, and helpers to hire cats and to reach the
// player's equipment by kind.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/screens/RewardIconPainter.h"
#include "game/screens/cats/CatScreensPort.h"
#include "game/shell/CommonPopupManager.h"
#include "game/stage/CatUnit.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {

class CatListsTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"equipment"});
    CatScreensPort::Install();
    RewardIconPainter::Install();
  }
  void TearDown() override {
    // Nothing stays open for the next test's window manager to find without its objects.
    Windows().CloseAll();
    RewardRules::SetIconPainter({});
    EconomyTest::TearDown();
  }

  // The town's first cat, at the kitchen.
  CatUnit& FirstCat() { return Cat(0); }
  // A cat hired at a new workplace of that index.
  CatUnit& Hire(int workIndex) {
    WorkPlace& work = BuildWork(workIndex);
    if (!work.unit) stage_->AddUnit(work);
    return Must(work.unit);
  }
  CatUnit& Cat(std::size_t position) { return Must(stage_->GetUnits().at(position).get()); }

  static EquipData& Item(int kind, int position) {
    return Must(Data().Unit().GetEquipOfKind(kind, position).get());
  }
  static int ItemCount(int kind) {
    return static_cast<int>(Data().Derived().equipsByKind[static_cast<std::size_t>(kind)].size());
  }
  static const Entity_Equip::Param& RowOf(const EquipData& item) {
    return Must(AssetManager::Instance().Find<Entity_Equip>(item.index));
  }
  static void Click(engine::Node* node) {
    Must(Must(node).GetComponent<engine::Button>()).onClick.Fire();
  }
  static CommonPopupManager& Popups() { return CommonPopupManager::Instance(); }
};

}  // namespace game::testing
