#pragma once
// A started stage with the HUD, and workplaces built on free tiles as the build window builds
// them, for the workplace menu's tests.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UI_Stage.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/InterfacePicture.h"
#include "tests/support/Must.h"

namespace game::testing {

class WorkMenuTest : public HudStageTest {
 protected:
  void SetUp() override {
    // The sprites are checked by name: the atlas comes before the HUD is built.
    LoadInterfaceArt(false);
    HudStageTest::SetUp();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    menu_ = &hud_->workMenu();
  }
  void TearDown() override {
    HudStageTest::TearDown();
    engine::AtlasLibrary::ResetInstance();
  }

  DataManager& Data() { return DataManager::Instance(); }

  // A workplace of that index on a free build cell, a new one as the build window makes it; past
  // the cells of the map, on tiles beside them.
  WorkPlace& Build(int workIndex) {
    WorkRules& works = Data().Work();
    const Entity_Work::Param& row = Must(works.GetWorkAsset(workIndex));
    const int count = static_cast<int>(works.GetWorkDataList().size());
    GridCell cell{2 + 2 * (count % 4), 20 + 2 * (count / 4)};
    for (const GridCell& free : works.GetBuildCells()) {
      if (!works.GetWorkDataAtTile(free)) {
        cell = free;
        break;
      }
    }
    works.AddWorkData(row, 1, cell);
    return Must(stage_->LoadWork(count, true));
  }

  WorkPlace& FirstWork() { return Must(stage_->GetWorkAll().front().get()); }

  static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
  static std::string SpriteName(engine::Node* node) {
    const engine::Sprite* sprite = Must(Must(node).GetComponent<engine::UiSprite>()).sprite();
    return sprite ? sprite->name : std::string();
  }
  static std::string TextOf(engine::Node* node) {
    return Must(Must(node).GetComponent<engine::Label>()).text();
  }

  HudWorkMenu* menu_ = nullptr;
};

}  // namespace game::testing
