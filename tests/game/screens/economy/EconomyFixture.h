#pragma once
// A started stage with the HUD and the economy windows the program registers, with helpers to
// build workplaces, set the gold and read the windows' labels.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/screens/economy/EconomyScreensPort.h"
#include "game/shell/UIManager.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/InterfacePicture.h"
#include "tests/support/Must.h"

namespace game::testing {

class EconomyTest : public HudStageTest {
 protected:
  void SetUp() override {
    // The art first: the HUD's pictures hold the sprites of the library they were made with.
    ASSERT_TRUE(LoadInterfaceArt(false));
    HudStageTest::SetUp();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    EconomyScreensPort::Install();
  }
  void TearDown() override {
    HudStageTest::TearDown();
    engine::Localization::ResetInstance();
    engine::AtlasLibrary::ResetInstance();
  }

  static DataManager& Data() { return DataManager::Instance(); }
  static void SetGold(const BigNumber& gold) { Data().Data().gold = gold; }
  static const Entity_Work::Param& Row(int index) {
    return Must(AssetManager::Instance().Find<Entity_Work>(index));
  }

  // A workplace of the row built on a free cell, paid from gold given for it.
  WorkPlace& BuildWork(int index) {
    const BigNumber gold = Data().Data().gold;
    SetGold(BigNumber(1.0f, 60));
    const std::vector<GridCell> free = stage_->ShowGridOn();
    stage_->ShowGridOff();
    EXPECT_FALSE(free.empty()) << "no free cell for workplace " << index;
    WorkPlace* work = free.empty() ? nullptr : stage_->AddWork(Row(index), free.front());
    SetGold(gold);
    return Must(work);
  }

  template <typename Window> static Window* Find(UIId id) {
    const UIData* data = UIManager::Instance().Find(id);
    engine::Node* root = data ? data->root.Get() : nullptr;
    return root ? root->GetComponent<Window>() : nullptr;
  }

  static std::string TextOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "<no label>";
  }
  static std::string SpriteOf(const engine::Node* node) {
    const auto* sprite = node ? node->GetComponent<engine::UiSprite>() : nullptr;
    return sprite && sprite->sprite() ? sprite->sprite()->name : "<no sprite>";
  }
  // The name the atlas gives a sprite asked for by name or alias.
  static std::string AtlasName(const std::string& name) {
    return engine::AtlasLibrary::Instance().FindSprite("common", name).name;
  }
  static engine::Color OutlineOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
    return label ? label->style().effectColor : engine::Color{};
  }
};

}  // namespace game::testing
