#pragma once
// A started stage with the HUD, the game's art and text tables and the economy windows
// registered as the program registers them, a scripted ad broker, and helpers to build
// workplaces, set the gold, tap widgets and read the windows' labels.
#include <functional>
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
#include "game/ports/OnlineServices.h"
#include "game/ports/Ports.h"
#include "game/screens/economy/EconomyScreensPort.h"
#include "game/shell/UIManager.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/InterfacePicture.h"
#include "tests/support/Must.h"

namespace game::testing {

// An ad broker whose readiness the test sets and whose ads the test plays: every shown ad is
// kept, and the test reports its reward (as many times as it likes) or declines it.
class ScriptedAdBroker : public NullOnlineServices {
 public:
  struct Shown {
    std::function<void()> reward;
    std::function<void()> cancel;
    std::string message;
    std::string amount;
  };
  bool IsAnyAdsReady() override { return ready; }
  void ShowRewardedAds(std::function<void()> reward, std::function<void()> cancel,
                       const std::string& message, const std::string& amount) override {
    shown.push_back({std::move(reward), std::move(cancel), message, amount});
  }
  bool ready = false;
  std::vector<Shown> shown;
};

class EconomyTest : public HudStageTest {
 protected:
  void SetUp() override {
    // The art first: the HUD's pictures hold the sprites of the library they were made with.
    ASSERT_TRUE(LoadInterfaceArt(false));
    HudStageTest::SetUp();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    EconomyScreensPort::Install();
    ads_ = std::make_shared<ScriptedAdBroker>();
    Ports::SetOnline(ads_);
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
  // Screen pixels of the widget's centre, as last laid out.
  static engine::Vec2 Centre(engine::Node& node) {
    engine::Vec2 corners[4];
    Must(engine::Widget::Find(node)).PixelCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  void Press(engine::Node& node) {
    Step();
    const engine::Vec2 at = Centre(node);
    inject_.TouchDown(0, at.x, at.y);
    Step();
  }
  void Release() {
    inject_.TouchUp(0);
    Step();
  }
  void Tap(engine::Node& node) {
    Press(node);
    Release();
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
  static UIManager& Windows() { return UIManager::Instance(); }
  static std::string Text(const char* key) { return engine::Localization::Instance().Get(key); }

  // The window's component, once the window manager made it.
  template <typename T> T& Window(UIId id) {
    engine::Transform& root = Must(Windows().GetUIRoot(id));
    return Must(root.node().GetComponentInChildren<T>(true));
  }

  std::shared_ptr<ScriptedAdBroker> ads_;
  engine::InputInjector inject_{engine::Input::Instance()};
};

// The scripted ad broker with a store that is ready: every product is priced by its id, and the
// purchases started are kept (the test grants them through the purchase rule when it likes).
class ScriptedStore : public ScriptedAdBroker {
 public:
  bool IsStoreInitialized() override { return true; }
  std::string GetPrice(const std::string& productId) override { return "$" + productId; }
  void Purchase(const std::string& productId) override { purchases.push_back(productId); }
  std::vector<std::string> purchases;
};

}  // namespace game::testing
