// The mini-games and the photo played by taps in the whole game as the program runs it: a fish
// caught and sold, the claw machine dropped, a photo taken and shared, the frog paid after an ad.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RendererFactory.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/QuestType.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudEvents.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/hud/UI_Stage.h"
#include "game/minigames/UI_Capture.h"
#include "game/minigames/UI_Crane.h"
#include "game/minigames/UI_FishInven.h"
#include "game/minigames/UI_Fishing.h"
#include "game/minigames/UI_Frog.h"
#include "game/minigames/UI_Tracking.h"
#include "game/online/OnlineLayer.h"
#include "game/online/OnlineSetup.h"
#include "game/ports/OnlineServices.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/WindowLookup.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/Control.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "services/mobile/NativeShare.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

using game::UIId;
using game::testing::Must;

// The ad broker as the platform answers it: every shown ad is kept until the test says how it
// ended; the rest of the online services stay the game's own.
class ScriptedAds : public game::OnlineServices {
 public:
  explicit ScriptedAds(std::shared_ptr<game::OnlineServices> game) : game_(std::move(game)) {}
  struct Shown {
    std::function<void()> reward;
    std::function<void()> cancel;
  };
  std::string GetNotice() override { return game_->GetNotice(); }
  void GotoStore() override { game_->GotoStore(); }
  void CheckBlock() override { game_->CheckBlock(); }
  void InitRewardedAds() override {}
  bool IsAnyAdsReady() override { return true; }
  void ShowRewardedAds(std::function<void()> reward, std::function<void()> cancel,
                       const std::string& /*message*/, const std::string& /*amount*/) override {
    shown.push_back({std::move(reward), std::move(cancel)});
  }
  void InitStore() override { game_->InitStore(); }
  bool IsStoreInitialized() override { return game_->IsStoreInitialized(); }
  std::string GetPrice(const std::string& id) override { return game_->GetPrice(id); }
  void Purchase(const std::string& id) override { game_->Purchase(id); }

  std::vector<Shown> shown;

 private:
  std::shared_ptr<game::OnlineServices> game_;
};

class MiniGamesFlowTest : public WholeGameTest {
 protected:
  static game::DataManager& Data() { return game::DataManager::Instance(); }
  static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }

  // A mini-game's workplace, as a player who has built it would have it, with its tries.
  game::WorkPlace& BuildGame(int index, int tries) {
    game::WorkPlace& work = BuildWork(index);
    work.data->count = tries;
    work.data->lastTime = clock_->Now();
    Play(30);
    return work;
  }

  static game::HudButtons& Buttons() { return Must(Must(game::UI_Stage::Instance()).buttons()); }

  // Opens the quick menu and taps one of its buttons.
  bool TapQuickMenu(engine::Node* button, const std::string& what) {
    if (!Shown(button) && !Tap(Buttons().quickMenuButton(), "the quick menu", 60)) return false;
    return Tap(button, what);
  }

  // Plays frame by frame until done() holds, at most the frames given.
  // A touch held on the node's widget for the frames given, then let go.
  void Hold(engine::Node& node, int frames) {
    engine::Vec2 corners[4];
    Must(engine::Widget::Find(node)).PixelCorners(corners);
    const engine::Vec2 at = (corners[0] + corners[2]) * 0.5f;
    inject_.TouchDown(0, at.x, at.y);
    Play(frames);
    inject_.TouchUp(0);
    Play(1);
  }

  engine::InputInjector inject_{engine::Input::Instance()};
};

TEST_F(MiniGamesFlowTest, AFishIsCaughtAtTheBiteAndSoldFromTheInventory) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  game::WorkPlace& pond = BuildGame(10, 3);
  ASSERT_TRUE(TapQuickMenu(Buttons().fishingButton(), "the fishing button"));
  ASSERT_TRUE(WindowRoot(UIId::Fishing)) << "the fishing game opens from the quick menu";
  game::UI_Fishing& fishing = Must(game::FindWindow<game::UI_Fishing>(UIId::Fishing));

  // The line goes in; a fish comes, nibbles and bites (the first catch waits for the raise).
  ASSERT_TRUE(PlayUntil([&] { return fishing.isBiting(); }, 60 * 60)) << "no fish ever bit";
  Picture("fishing-bite");
  // The first catch is guided: the paw shows the raise button, then the fish's way.
  Play(3);
  game::HudTutorial& guide = Must(game::UI_Stage::Instance()).tutorial();
  EXPECT_EQ(guide.guideTarget(), fishing.raiseButton());
  ASSERT_TRUE(Tap(fishing.raiseButton(), "raise at the bite", 3 * 60));
  Picture("fishing-catch");
  EXPECT_EQ(pond.data->count, 2) << "the catch used one try";
  ASSERT_TRUE(Shown(fishing.catchDisplay())) << "the catch is on show";
  // With its picture: a fish, not a blank card.
  const auto& shown = Must(Must(Must(fishing.catchDisplay()->GetChild(0)).GetChild(1))
                               .GetComponent<engine::MeshRenderer>());
  EXPECT_TRUE(shown.material() && shown.material()->mainTexture)
      << "the caught fish has its picture";
  player_.TapPixel({540.0f, 1200.0f}, "a tap to go on");
  Play(60);
  ASSERT_EQ(Data().Data().fishes.size(), 1u) << "the fish went into the list";
  const int kind = Data().Data().fishes[0];
  EXPECT_FALSE(Shown(fishing.catchDisplay()));
  EXPECT_EQ(guide.guideTarget(), fishing.fishInvenButton());
  EXPECT_TRUE(Shown(guide.guideMark()));

  // The inventory from its button: the fish is there, and its popup sells it.
  ASSERT_TRUE(Tap(fishing.fishInvenButton(), "the fish inventory", 60));
  ASSERT_TRUE(WindowRoot(UIId::FishInven)) << "the fish inventory opens";
  game::UI_FishInven& inven = Must(game::FindWindow<game::UI_FishInven>(UIId::FishInven));
  engine::Node* cell = nullptr;
  engine::Node& content = Must(inven.content());
  for (std::size_t r = 0; r < content.ChildCount() && !cell; ++r)
    for (std::size_t c = 0; c < content.GetChild(r)->ChildCount() && !cell; ++c)
      if (engine::Node* each = content.GetChild(r)->GetChild(c); Shown(each)) cell = each;
  Picture("fish-inventory");
  ASSERT_TRUE(Tap(cell, "the caught fish", 60));
  Picture("fish-popup");
  ASSERT_TRUE(WindowRoot(UIId::MiniPopup)) << "the fish's sale popup opens";
  game::UI_MiniPopup& popup = Must(game::FindWindow<game::UI_MiniPopup>(UIId::MiniPopup));
  const game::BigNumber gold = Data().Data().gold;
  const game::BigNumber price = Data().Furniture().GetFishSellPrice(
      Must(game::AssetManager::Instance().Find<game::Entity_Fish>(kind)));
  ASSERT_TRUE(Tap(popup.node().GetChild(game::UI_MiniPopup::kButton), "sell the fish", 60));
  EXPECT_FALSE(game::UIManager::Instance().IsOpen(UIId::MiniPopup));
  EXPECT_TRUE(Data().Data().fishes.empty());
  EXPECT_EQ(Data().Data().gold, gold + price);
  EXPECT_TRUE(Shown(inven.emptyHint()));

  // Closing the inventory brings the fishing back, with the line cast anew.
  ASSERT_TRUE(Tap(WindowRoot(UIId::FishInven), game::ScreenFrame::kCloseName, "close the fish"));
  ASSERT_TRUE(WindowRoot(UIId::Fishing)) << "the fishing game comes back";
  ASSERT_TRUE(PlayUntil([&] { return fishing.isLineInWater(); }, 5 * 60)) << "the line goes in";
  EXPECT_FALSE(fishing.tutorialMode());

  // A bite left alone: the fish gets away with a try, the raise button stays for a new cast.
  ASSERT_TRUE(PlayUntil([&] { return fishing.isBiting(); }, 60 * 60)) << "no fish bit again";
  ASSERT_TRUE(PlayUntil([&] { return !fishing.isBiting(); }, 3 * 60));
  EXPECT_EQ(pond.data->count, 1) << "the fish that got away used a try";
  EXPECT_TRUE(Shown(fishing.messageLabel()));
  ASSERT_TRUE(Tap(fishing.raiseButton(), "raise after the escape", 5));
  EXPECT_EQ(pond.data->count, 1) << "scaring the fish costs nothing";

  // The last try: a bite now lasts little more than a second, so the raise comes at once.
  ASSERT_TRUE(PlayUntil([&] { return fishing.isBiting(); }, 60 * 60)) << "no fish bit at the end";
  ASSERT_TRUE(Tap(fishing.raiseButton(), "raise at a quick bite", 3 * 60));
  ASSERT_EQ(pond.data->count, 0);
  player_.TapPixel({540.0f, 1200.0f}, "a tap to go on");
  Play(3 * 60);
  EXPECT_EQ(Data().Data().fishes.size(), 1u);
  // No tries left: no cast, and the wait for the next one is shown.
  EXPECT_FALSE(Shown(fishing.raiseButton()));
  EXPECT_TRUE(Shown(fishing.messageLabel()));
  Picture("fishing-no-tries");

  // Half an hour on, a try is back and the line goes in by itself.
  clock_->Advance(static_cast<double>(Must(pond.asset).completeTime));
  ASSERT_TRUE(PlayUntil([&] { return pond.data->count == 1; }, 3 * 60)) << "no try came back";
  ASSERT_TRUE(PlayUntil([&] { return fishing.isLineInWater(); }, 5 * 60)) << "no cast";
  EXPECT_TRUE(Shown(fishing.raiseButton()));
  EXPECT_FALSE(Shown(fishing.messageLabel()));

  ASSERT_TRUE(Tap(WindowRoot(UIId::Fishing), game::ScreenFrame::kCloseName, "close the fishing"));
  EXPECT_EQ(game::UIManager::Instance().OpenCount(), 0);
  EXPECT_FALSE(Must(game::UI_Stage::Instance()).IsMainUIOff()) << "the town's interface is back";
  EXPECT_FALSE(Shown(fishing.pond()));
}

TEST_F(MiniGamesFlowTest, TheClawMovesByHoldsDropsOnATapAndPaysEachWonBallOnce) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  game::WorkPlace& machine = BuildGame(14, 3);
  ASSERT_TRUE(TapQuickMenu(Buttons().craneButton(), "the claw machine button"));
  engine::Node* root = WindowRoot(UIId::Crane);
  ASSERT_TRUE(root) << "the claw machine opens from the quick menu";
  game::UI_Crane& crane = Must(game::FindWindow<game::UI_Crane>(UIId::Crane));
  ASSERT_TRUE(PlayUntil([&] { return crane.ballsReady() && !crane.isClawBusy(); }, 20 * 60))
      << "the balls are laid and the claw comes in";

  // A hold moves the claw while the finger stays down, and it slows to a stop after.
  Hold(Must(crane.rightButton()), 40);
  Play(60);
  const float right = crane.linePosition().x;
  EXPECT_GT(right, 0.3f) << "holding the right button moves the claw right";
  Hold(Must(crane.leftButton()), 30);
  Play(60);
  EXPECT_LT(crane.linePosition().x, right) << "holding the left button moves it back";

  Picture("crane-moved");
  const std::size_t balls = Data().Data().craneBalls.size();
  const auto played = [] { return Data().Quest().GetQuestProgress(game::QuestType::PlayCrane)[1]; };
  const std::int64_t before = played();
  ASSERT_TRUE(Tap(crane.dropButton(), "drop the claw", 2));
  EXPECT_EQ(machine.data->count, 2) << "the drop used one try";
  Play(100);
  Picture("crane-dropping");
  ASSERT_TRUE(PlayUntil([&] { return !crane.isDropping() && !crane.isClawBusy(); }, 40 * 60))
      << "the drop ends";
  Play(3 * 60);
  const std::size_t won = balls - Data().Data().craneBalls.size();
  EXPECT_EQ(played() - before, static_cast<std::int64_t>(won)) << "each won ball counts once";
  Play(5 * 60);
  EXPECT_EQ(played() - before, static_cast<std::int64_t>(won)) << "and is paid only once";
  EXPECT_EQ(machine.data->count, 2);

  // The last two tries: the claw parks out of sight and the wait for a try shows.
  for (int drop = 0; drop < 2; ++drop) {
    ASSERT_TRUE(PlayUntil([&] { return !crane.isDropping() && !crane.isClawBusy(); }, 40 * 60));
    ASSERT_TRUE(Tap(crane.dropButton(), "drop again", 2));
  }
  ASSERT_TRUE(PlayUntil([&] { return !crane.isDropping() && !crane.isClawBusy(); }, 40 * 60));
  Play(3 * 60);
  EXPECT_EQ(machine.data->count, 0);
  EXPECT_FLOAT_EQ(crane.linePosition().y, game::UI_Crane::kParkedHeight);
  EXPECT_TRUE(Shown(crane.messageLabel()));
  Hold(Must(crane.rightButton()), 30);
  EXPECT_FLOAT_EQ(crane.carriageSpeed(), 0.0f) << "no try, no move";

  // Half an hour on, a try is back and the claw comes in by itself.
  clock_->Advance(static_cast<double>(Must(machine.asset).completeTime));
  ASSERT_TRUE(PlayUntil([&] { return machine.data->count == 1; }, 3 * 60)) << "no try came back";
  ASSERT_TRUE(PlayUntil(
      [&] { return !crane.isClawBusy() && crane.linePosition().y == game::UI_Crane::kRestHeight; },
      10 * 60))
      << "the claw comes back in";
  EXPECT_FALSE(Shown(crane.messageLabel()));

  ASSERT_TRUE(Tap(root, game::ScreenFrame::kCloseName, "close the claw machine"));
  EXPECT_FALSE(game::UIManager::Instance().IsOpen(UIId::Crane));
  EXPECT_FALSE(Must(game::UI_Stage::Instance()).IsMainUIOff()) << "the town's interface is back";

  // Again from the machine on the town: its menu's own button. The claw starts in the middle and
  // the pile is thrown in anew.
  ASSERT_TRUE(TapWorld(Must(machine.root.Get()).transform().position(), "the claw machine", 30));
  game::HudWorkMenu& menu = Must(game::UI_Stage::Instance()).workMenu();
  engine::Node* row = menu.workRow();
  ASSERT_TRUE(Shown(row)) << "the machine's menu opens";
  ASSERT_TRUE(Tap(row->GetChild(0), "the machine's own button"));
  ASSERT_TRUE(WindowRoot(UIId::Crane)) << "the claw machine opens from its menu";
  ASSERT_TRUE(PlayUntil([&] { return crane.ballsReady() && !crane.isClawBusy(); }, 20 * 60));
  EXPECT_FLOAT_EQ(crane.linePosition().x, 0.0f);
  EXPECT_EQ(crane.balls().size(), Data().Data().craneBalls.size());
  for (const game::CraneMachine::Ball& ball : crane.balls())
    EXPECT_TRUE(Shown(ball.node.Get())) << "every ball is back in the machine";
}

TEST_F(MiniGamesFlowTest, ALongPressOnTheTownTakesAPhotoThatIsSharedAsAFile) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  // A finger held on the town for a second: the photo.
  engine::Camera& camera = Must(engine::Camera::main());
  const engine::Vec3 at = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
  inject_.TouchDown(0, at.x, at.y);
  Play(60);
  inject_.TouchUp(0);
  Play(2);
  ASSERT_TRUE(WindowRoot(UIId::Capture)) << "the photo window opens with the picture";
  game::UI_Capture& capture = Must(game::FindWindow<game::UI_Capture>(UIId::Capture));
  ASSERT_TRUE(capture.photo());
  EXPECT_TRUE(Shown(capture.flashPanel())) << "the flash goes off";
  Picture("photo-flash");
  Play(30);
  EXPECT_FALSE(Shown(capture.flashPanel())) << "and fades within a quarter second";
  Picture("photo");

  const std::filesystem::path file =
      services::NativeShare::PathOf(game::UI_Capture::kPhotoFileName);
  const std::size_t opened = engine::Application::OpenedFiles().size();
  ASSERT_TRUE(Tap(capture.shareButton(), "share the photo"));
  const std::optional<engine::Image> written = engine::Png::Read(file);
  ASSERT_TRUE(written) << "the PNG is written to the data folder";
  EXPECT_EQ(written->width, Must(capture.photo()).image().width);
  EXPECT_EQ(written->height, Must(capture.photo()).image().height);
  ASSERT_EQ(engine::Application::OpenedFiles().size(), opened + 1) << "the desktop opener is asked";
  EXPECT_EQ(engine::Application::OpenedFiles().back(), file);
  EXPECT_EQ(file.parent_path(), engine::Application::DataFolder());

  ASSERT_TRUE(Tap(WindowRoot(UIId::Capture), game::ScreenFrame::kCloseName, "close the photo"));
  EXPECT_FALSE(game::UIManager::Instance().IsOpen(UIId::Capture));

  // A town of three cats gets photo missions: the icon over a cat, the camera on it, the shutter.
  game::Spawn& stage = Must(game::Spawn::Instance());
  for (const int index : {1, 4}) stage.AddUnit(BuildGame(index, 0));
  game::UIManager::Instance().CloseAll();
  Play(60);
  ASSERT_GE(stage.GetUnits().size(), 3u);
  game::UI_Stage& hud = Must(game::UI_Stage::Instance());
  hud.events().ShowScreenShotMission();
  Play(10);
  engine::Node* mission = hud.events().missionIcon();
  ASSERT_TRUE(Tap(mission, "the photo mission", 60));
  ASSERT_TRUE(WindowRoot(UIId::Tracking)) << "the photo mission opens";
  EXPECT_TRUE(Must(game::Control::Find()).IsLookAtMode()) << "the camera follows the cat";
  game::UI_Tracking& tracking = Must(game::FindWindow<game::UI_Tracking>(UIId::Tracking));
  Picture("photo-mission");
  const auto photos = [] { return Data().Quest().GetQuestProgress(game::QuestType::TakePhoto)[1]; };
  const std::int64_t taken = photos();
  const game::BigNumber gold = Data().Data().gold;
  const game::BigNumber reward = Data().Offline().GetScreenShotGold();
  ASSERT_TRUE(Tap(tracking.shutterButton(), "the shutter", 5));
  ASSERT_TRUE(WindowRoot(UIId::Capture)) << "the photo window opens with the new picture";
  EXPECT_FALSE(game::UIManager::Instance().IsOpen(UIId::Tracking));
  EXPECT_FALSE(Must(game::Control::Find()).IsLookAtMode());
  EXPECT_FALSE(Shown(mission)) << "the mission is done";
  EXPECT_FALSE(gold + reward > Data().Data().gold) << "the photo paid its gold";
  Play(60);
  EXPECT_EQ(photos(), taken + 1) << "once";

  // A second share writes the same file again, with the newer picture.
  const auto writtenAt = std::filesystem::last_write_time(file);
  ASSERT_TRUE(Tap(capture.shareButton(), "share the mission photo"));
  ASSERT_EQ(engine::Application::OpenedFiles().size(), opened + 2);
  EXPECT_EQ(engine::Application::OpenedFiles().back(), file);
  EXPECT_GE(std::filesystem::last_write_time(file), writtenAt);
}

TEST_F(MiniGamesFlowTest, TheFrogPaysItsEnergyOnceAfterAWatchedAdAndNothingAfterACancelledOne) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  // The game's own online layer for everything but the ad, which the platform answers as scripted.
  auto ads = std::make_shared<ScriptedAds>(std::shared_ptr<game::OnlineServices>(
      &Must(game::InstalledOnline()), [](game::OnlineServices*) {}));
  game::Ports::SetOnline(ads);
  game::Spawn& stage = Must(game::Spawn::Instance());
  stage.SpawnFrog();
  Play(30);
  engine::Node* frog = stage.GetFrogTrans();
  ASSERT_TRUE(Shown(frog)) << "the frog sits on the town";
  game::UI_Stage& hud = Must(game::UI_Stage::Instance());
  engine::Node* icon = hud.events().frogIcon();
  Picture("frog-on-town");
  ASSERT_TRUE(Tap(icon, "the frog's side icon", 90));

  // The camera went to the frog: a tap on it opens its window.
  const auto openFrog = [&] {
    return TapWorld(frog->transform().position(), "the frog", 60) && WindowRoot(UIId::Frog);
  };
  ASSERT_TRUE(openFrog()) << "a tap on the frog opens its window";
  game::UI_Frog& window = Must(game::FindWindow<game::UI_Frog>(UIId::Frog));
  Picture("frog-window");
  const game::BigNumber energy = Data().Data().energy;
  ASSERT_TRUE(Tap(window.rewardButton(), "watch the ad"));
  EXPECT_FALSE(game::UIManager::Instance().IsOpen(UIId::Frog));
  ASSERT_EQ(ads->shown.size(), 1u) << "the ad is asked for";
  // The ad was closed early: no reward, the frog waits to be tapped again.
  if (ads->shown.back().cancel) ads->shown.back().cancel();
  Play(60);
  EXPECT_EQ(Data().Data().energy, energy);
  EXPECT_TRUE(Shown(frog));
  EXPECT_TRUE(Shown(icon));

  ASSERT_TRUE(openFrog()) << "the frog can be tapped again";
  const game::BigNumber reward = Data().Offline().GetFrogReward();
  ASSERT_TRUE(
      Tap(Must(game::FindWindow<game::UI_Frog>(UIId::Frog)).rewardButton(), "watch the ad"));
  ASSERT_EQ(ads->shown.size(), 2u);
  const auto frogs = [] { return Data().Quest().GetQuestProgress(game::QuestType::FrogReward)[1]; };
  const std::int64_t paid = frogs();
  ads->shown.back().reward();
  ads->shown.back().reward();  // a network that reports its reward twice
  Play(60);
  EXPECT_EQ(Data().Data().energy, energy + reward) << "the energy is paid once";
  EXPECT_EQ(frogs(), paid + 1);
  EXPECT_FALSE(Shown(frog)) << "the frog leaves";
  EXPECT_FALSE(Shown(icon));
}

}  // namespace
}  // namespace app::testing
