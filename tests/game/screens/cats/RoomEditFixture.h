#pragma once
// A started stage with the HUD, the art and texts, the cat screens registered and the first
// cat's room shown through the extra camera, with the room editor built in a window of the
// interface as the cat's detail screen holds it; helpers to give and count stock.
#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Widget.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/UnitData.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/cats/CatScreensPort.h"
#include "game/screens/cats/UI_RoomEdit.h"
#include "game/shell/GameManager.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatUnit.h"
#include "tests/game/screens/economy/EconomyFixture.h"
#include "tests/support/Must.h"

namespace game::testing {

class RoomEditTest : public EconomyTest {
 protected:
  // Rows of the shipped furniture sheet.
  static constexpr int kPlainFloor = 0;
  static constexpr int kWoodFloor = 2;
  static constexpr int kBrickWall = 8;
  static constexpr int kRoundTable = 10;   // type 3
  static constexpr int kPottedPlant = 15;  // type 4
  static constexpr int kTeaCup = 19;       // type 5, stands on tables
  static constexpr int kYarnBall = 20;     // type 5

  void SetUp() override {
    CatClips::Load(CATTOWN_ASSETS "/clips");
    EconomyTest::SetUp();
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"furniture"});
    CatScreensPort::Install();
    ASSERT_FALSE(stage_->GetUnits().empty());
    cat_ = stage_->GetUnits().front().get();
    engine::Node& canvas = Must(GameManager::Instance().GetRootUI());
    window_ = &engine::Node::Create("CatWindow", &canvas);
    window_parts::WindowRoot(*window_);
    editor_ = &UI_RoomEdit::Build(*window_);
    editor_->transform().SetLocalPosition({0.0f, -640.0f, 0.0f});
    random_->PushInts({0});
    hud_->roomView().FocusOn(true, cat_);
    Step();
  }

  HudRoomView& room() { return hud_->roomView(); }
  UnitData& record() { return *cat_->data; }
  engine::Camera& camera() { return Must(hud_->extraCamera()); }

  static const Entity_Furniture::Param& Furniture(int index) {
    return Must(AssetManager::Instance().Find<Entity_Furniture>(index));
  }
  static void Give(int index, int count = 1) {
    ASSERT_TRUE(Data().Furniture().AddFurniture(&Furniture(index), false, count));
  }
  // Pieces of the row in stock (0 when none).
  static int Owned(int index) {
    for (const auto& stack : Data().Data().furniture)
      if (stack->index == index) return stack->count;
    return 0;
  }
  static int Stacks(int slot) {
    return static_cast<int>(Data().Furniture().GetFurnitureList(slot).size());
  }
  // The stack number of a row in a slot's list, or -1.
  static int StackOf(int slot, int index) {
    const FurnitureList& list = Data().Furniture().GetFurnitureList(slot);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->index == index) return static_cast<int>(i);
    return -1;
  }
  static std::shared_ptr<PlacedFurniture> Placed(int index, engine::Vec3 at, int flip = 0) {
    auto piece = std::make_shared<PlacedFurniture>();
    piece->index = index;
    piece->position = at;
    piece->flip = flip;
    return piece;
  }
  bool Shows(const char* part) {
    engine::Node* node = editor_->Part(part);
    return node && node->activeInHierarchy();
  }
  // Shown cells of the furniture list.
  int ListLength() { return Must(editor_->list()).maxIndex + 1; }
  float RootY() { return Must(room().GetSampleBody().bodyTrans).transform().position().y; }

  CatUnit* cat_ = nullptr;
  engine::Node* window_ = nullptr;
  UI_RoomEdit* editor_ = nullptr;
};

}  // namespace game::testing
