#pragma once
// A started stage with the HUD, the game's art and text tables and the cat screens registered as
// the program registers them, with helpers to hire cats, hand out fish, open a cat's screen, step
// frames and tap widgets.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/Widget.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerStore.h"
#include "game/screens/cats/CatScreensPort.h"
#include "game/screens/cats/UI_UnitInfo.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/InterfacePicture.h"
#include "tests/support/Must.h"

namespace game::testing {

class CatScreensTest : public HudStageTest {
 protected:
  void SetUp() override {
    // The art first: the HUD's pictures hold the sprites of the library they were made with.
    ASSERT_TRUE(LoadInterfaceArt(false));
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"equipment", "furniture"});
    HudStageTest::SetUp();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    CatScreensPort::Install();
  }
  void TearDown() override {
    engine::Input::Instance().Clear();
    HudStageTest::TearDown();
    engine::Localization::ResetInstance();
    engine::AtlasLibrary::ResetInstance();
  }

  // Frames with the touches of the frame and the layout the drawing makes.
  void Step(int count = 1) {
    auto& canvas = Must(Must(GameManager::Instance().GetRootUI()).GetComponent<engine::UiRoot>());
    for (int i = 0; i < count; ++i) {
      engine::Input::Instance().BeginFrame();
      Frames(1);
      canvas.Layout();
    }
  }
  static engine::Vec2 Centre(engine::Node& node) {
    engine::Vec2 corners[4];
    Must(engine::Widget::Find(node)).PixelCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  void Tap(engine::Node& node) {
    Step();
    const engine::Vec2 at = Centre(node);
    inject_.TouchDown(0, at.x, at.y);
    Step();
    inject_.TouchUp(0);
    Step();
  }

  static DataManager& Data() { return DataManager::Instance(); }
  static UIManager& Windows() { return UIManager::Instance(); }
  static std::string Text(const char* key) { return engine::Localization::Instance().Get(key); }
  static std::string TextOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "<no label>";
  }
  static std::string SpriteOf(const engine::Node* node) {
    const auto* sprite = node ? node->GetComponent<engine::UiSprite>() : nullptr;
    return sprite && sprite->sprite() ? sprite->sprite()->name : "<no sprite>";
  }
  static std::string AtlasName(const char* atlas, const std::string& name) {
    return engine::AtlasLibrary::Instance().FindSprite(atlas, name).name;
  }

  CatUnit& FirstCat() {
    EXPECT_FALSE(stage_->GetUnits().empty());
    return *stage_->GetUnits().front();
  }
  // A workplace of the row built on a free cell, paid from gold given for it.
  WorkPlace& BuildWork(int index) {
    const BigNumber gold = Data().Data().gold;
    Data().Data().gold = BigNumber(1.0f, 60);
    const std::vector<GridCell> free = stage_->ShowGridOn();
    stage_->ShowGridOff();
    EXPECT_FALSE(free.empty()) << "no free cell for workplace " << index;
    WorkPlace* work = free.empty()
                          ? nullptr
                          : stage_->AddWork(Must(AssetManager::Instance().Find<Entity_Work>(index)),
                                            free.front());
    Data().Data().gold = gold;
    return Must(work);
  }
  // Cats until the stage has count of them, each at a new workplace of the row.
  void HireCats(std::size_t count, int workIndex = 1) {
    while (stage_->GetUnits().size() < count) {
      WorkPlace& work = BuildWork(workIndex);
      stage_->AddUnit(work);
      Windows().CloseAll();  // the new-cat reveal
    }
  }
  // What the save file holds now, read by a second store beside the live one.
  static GameData Saved(std::initializer_list<SavedValue> values) {
    PlayerStore file(Data().Store().SaveFilePath());
    for (SavedValue value : values) EXPECT_TRUE(file.Load(value));
    return file.Data();
  }
  static UnitList SavedUnits() { return Saved({SavedValue::Units}).units; }
  static void GiveFish(const std::vector<int>& fishes) {
    Data().Data().fishes.assign(fishes.begin(), fishes.end());
  }
  static std::vector<int> Plain(const MaskedIntList& list) {
    return std::vector<int>(list.begin(), list.end());
  }
  static std::vector<int> Fishes() { return Plain(Data().Data().fishes); }

  UI_UnitInfo& OpenInfo(CatUnit& cat) {
    Windows().OpenUnitInfo(cat);
    Step();
    return Info();
  }
  UI_UnitInfo& Info() {
    engine::Transform& root = Must(Windows().GetUIRoot(UIId::UnitInfo));
    return Must(root.node().GetComponent<UI_UnitInfo>());
  }

  engine::InputInjector inject_{engine::Input::Instance()};
};

}  // namespace game::testing
