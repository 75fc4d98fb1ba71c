// The HUD over the town: labels that follow the rules' changes, the money coins, the energy
// bubble that collects once, the toast and title, hiding the HUD, the extra camera's viewport.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/PlayerPrefs.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudBuild.h"
#include "game/hud/HudButtons.h"
#include "game/hud/MoneyParticle.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/VolumeSettings.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

// Works on the HUD that the base fixture puts over a running stage. Most tests change the data or
// call the HUD, let some frames pass and read the nodes back.
class UI_StageTest : public HudStageTest {
 protected:
  DataManager& Data() { return DataManager::Instance(); }
  // Asks for the whole chain of parents, so a node that is active itself but sits under a hidden
  // one counts as not shown. Null counts as not shown too.
  static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
  // Casts whatever widget the node has without checking its type, so it may be used only on nodes
  // known to hold a label.
  static const engine::Label& LabelAt(engine::Node* node) {
    return Must(static_cast<const engine::Label*>(engine::Widget::Find(Must(node))));
  }
};

// Gold and energy are written through NumberText, which can shorten them with unit letters; gems,
// coins and the cat count are plain integers.
TEST_F(UI_StageTest, TheStartWritesEveryLabelAndThePortReachesTheHud) {
  ASSERT_TRUE(Ports::Hud().Exists());
  EXPECT_EQ(Must(hud_->goldLabel()).text(),
            NumberText::GetStringNumber(Data().Currency().GetGold(), 0));
  EXPECT_EQ(Must(hud_->energyLabel()).text(),
            NumberText::GetStringNumber(Data().Currency().GetEnergy(), 0));
  EXPECT_EQ(Must(hud_->gemLabel()).text(), std::to_string(Data().Currency().GetGem()));
  EXPECT_EQ(Must(hud_->coinLabel()).text(), std::to_string(Data().Currency().GetCoin()));
  EXPECT_EQ(Must(hud_->unitCountLabel()).text(), std::to_string(stage_->GetUnits().size()));
  // The bar starts with three amounts.
  EXPECT_FALSE(Shown(&Must(hud_->coinLabel()).node()));
}

TEST_F(UI_StageTest, CurrencyLabelsFollowEachChangeWithTheShellsNumberText) {
  // A BigNumber is a mantissa and a power of ten, so this adds 1.5 x 10^7, enough for the text to
  // need unit letters.
  ASSERT_TRUE(Data().Currency().AddGold(BigNumber(1.5f, 7)));
  EXPECT_EQ(Must(hud_->goldLabel()).text(),
            NumberText::GetStringNumber(Data().Currency().GetGold(), 0));
  EXPECT_NE(Must(hud_->goldLabel()).text().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            std::string::npos)
      << "a large amount shows with its unit letters: " << Must(hud_->goldLabel()).text();
  ASSERT_TRUE(Data().Currency().AddEnergy(1234));
  EXPECT_EQ(Must(hud_->energyLabel()).text(),
            NumberText::GetStringNumber(Data().Currency().GetEnergy(), 0));
  ASSERT_TRUE(Data().Currency().AddGem(7));
  EXPECT_EQ(Must(hud_->gemLabel()).text(), std::to_string(Data().Currency().GetGem()));
  ASSERT_TRUE(Data().Currency().AddCoin(3));
  EXPECT_EQ(Must(hud_->coinLabel()).text(), std::to_string(Data().Currency().GetCoin()));
}

TEST_F(UI_StageTest, LabelsChangeOnlyWhenARefreshIsCalled) {
  // Writing the field directly skips AddGold and with it the change that would refresh the label.
  // Three frames later the old text still stands, which shows that the HUD does not poll.
  Data().Data().gold = Data().Currency().GetGold() + BigNumber(5.0f, 3);  // behind the rules' back
  Frames(3);
  EXPECT_NE(Must(hud_->goldLabel()).text(),
            NumberText::GetStringNumber(Data().Currency().GetGold(), 0));
  hud_->RefreshGoldUI();
  EXPECT_EQ(Must(hud_->goldLabel()).text(),
            NumberText::GetStringNumber(Data().Currency().GetGold(), 0));
}

TEST_F(UI_StageTest, FullBarShowsTheCoinsAndMovesTheAmounts) {
  hud_->ShowFullMoneyUI(true);
  EXPECT_TRUE(Shown(&Must(hud_->coinLabel()).node()));
  // The full bar is wider, so gold moves 100 units left, from -170 to -270, and gems 100 right,
  // from 230 to 330, to make room for the coins.
  EXPECT_FLOAT_EQ(Must(hud_->goldLabel()).transform().localPosition().x, -270.0f);
  EXPECT_FLOAT_EQ(Must(hud_->energyLabel()).transform().localPosition().x, -70.0f);
  EXPECT_FLOAT_EQ(Must(hud_->gemLabel()).transform().localPosition().x, 330.0f);
  hud_->ShowFullMoneyUI(false);
  EXPECT_FALSE(Shown(&Must(hud_->coinLabel()).node()));
  EXPECT_FLOAT_EQ(Must(hud_->goldLabel()).transform().localPosition().x, -170.0f);
  EXPECT_FLOAT_EQ(Must(hud_->gemLabel()).transform().localPosition().x, 230.0f);
}

// Each refresh is called with a start position, which is what sends coins flying. Energy bursts 6
// pieces and the other currencies 12.
TEST_F(UI_StageTest, MoneyParticlesBurstPerCurrencyAndLandOnTheIcon) {
  struct Case {
    int kind;
    void (UI_Stage::*refresh)(const engine::Vec3&, bool);
    int count;
  };
  const Case cases[] = {{UI_Stage::kGold, &UI_Stage::RefreshGoldUI, 12},
                        {UI_Stage::kEnergy, &UI_Stage::RefreshEnergyUI, 6},
                        {UI_Stage::kGem, &UI_Stage::RefreshGemUI, 12},
                        {UI_Stage::kCoin, &UI_Stage::RefreshCoinUI, 12}};
  for (const Case& c : cases) {
    (hud_->*c.refresh)({100.0f, -300.0f, 0.0f}, false);
    MoneyParticle* particle = hud_->moneyParticle(c.kind);
    ASSERT_NE(particle, nullptr) << "kind " << c.kind;
    EXPECT_EQ(particle->lastBurst(), c.count) << "kind " << c.kind;
    EXPECT_EQ(particle->Flying(), c.count);
  }
  // One object per currency, re-used.
  MoneyParticle* gold = hud_->moneyParticle(UI_Stage::kGold);
  // A later burst of the same currency must reuse the object made above, and it flies to the icon,
  // which is child 0 of the gold label.
  hud_->ShowMoneyParticle({0.0f, 0.0f, 0.0f}, 101, false, 5);
  EXPECT_EQ(hud_->moneyParticle(UI_Stage::kGold), gold);
  EXPECT_EQ(gold->target(), Must(hud_->goldLabel()).node().GetChild(0));
  // One second is enough for every burst to land, the later gold one included.
  Frames(60);
  for (const Case& c : cases) EXPECT_EQ(hud_->moneyParticle(c.kind)->Flying(), 0);
}

TEST_F(UI_StageTest, MoneyParticlesAreShownOnlyForCurrencies) {
  for (int kind : {0, 5, 7, 103}) {
    hud_->ShowMoneyParticle({0.0f, 0.0f, 0.0f}, kind, false, 12);
    // A null result means that no particle object was even created for the kind.
    EXPECT_EQ(hud_->moneyParticle(kind), nullptr) << "kind " << kind;
  }
}

TEST_F(UI_StageTest, ACatsWordsLeaveWhenAWindowOpens) {
  engine::Node& bubble = Must(hud_->hudBubble());
  hud_->ShowMsgHud("Hello", {0.0f, 0.0f, 0.0f});
  // The bubble itself is switched off, not just covered by a hidden parent. That is why activeSelf
  // is read, and why the words do not come back with the HUD.
  hud_->MainUIOff(true, false);
  EXPECT_FALSE(bubble.activeSelf());
  hud_->MainUIOff(false, false);
  Frames(2);
  EXPECT_FALSE(bubble.activeSelf());
}

TEST_F(UI_StageTest, ACatsWordsOverTheTownStayWholeOnTheScreen) {
  const engine::Transform& eye = Must(engine::Camera::main()).transform();
  const float half = static_cast<float>(GameManager::Instance().screenWidth()) * 0.5f;
  for (float side : {1.0f, -1.0f}) {
    // A workplace far past the screen's side still has its words on the screen.
    const engine::Vec3 far = eye.position() + eye.rotation() * engine::Vec3(side * 50.0f, 0, 20);
    hud_->ShowMsgHud("Hello", far);
    const float x = Must(hud_->hudBubble()).transform().localPosition().x;
    // The two limits hold the centre between half - 300 and half - 230: near enough to the edge to
    // point at the workplace, far enough in for 230 units on either side of it to fit.
    EXPECT_LE(std::abs(x) + 230.0f, half) << side;
    EXPECT_GT(std::abs(x), half - 300.0f) << "as near its workplace as the screen allows";
  }
}

// Adds access to the energy bubbles and a collect action that counts its calls. Bubbles and the
// labels that float up after a collect come from two pools, and the tests follow them by the
// pools' in-use counts.
class EnergyBubbleTest : public UI_StageTest {
 protected:
  // The path to the button, child 1 of child 0, follows the bubble's built tree.
  engine::Button& ButtonOf(engine::Node* bubble) {
    return Must(Must(Must(bubble->GetChild(0)).GetChild(1)).GetComponent<engine::Button>());
  }
  // The last child is the bubble just shown as long as the pool holds a single one, which is how
  // these tests use it.
  engine::Node* LastBubble() {
    engine::Node& root = Must(hud_->energyIconPool().parent());
    return root.GetChild(root.ChildCount() - 1);
  }
  int collected_ = 0;
  // The returned action captures this, so it must not be kept longer than the fixture.
  std::function<void()> Collect() {
    return [this] {
      ++collected_;
      ASSERT_TRUE(DataManager::Instance().Currency().AddEnergy(40));
    };
  }
};

TEST_F(EnergyBubbleTest, ATapCollectsOnceAndTheTimerDoesNotAgain) {
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, Collect());
  engine::Node* bubble = LastBubble();
  ASSERT_EQ(hud_->energyIconPool().InUseCount(), 1u);
  // Half a second in, well before the timer would collect by itself.
  Frames(30);
  ButtonOf(bubble).onClick.Fire();
  // The bubble has already gone back to its pool, so a second click from the same press burst must
  // find nothing left to collect.
  ButtonOf(bubble).onClick.Fire();
  EXPECT_EQ(collected_, 1);
  EXPECT_EQ(hud_->energyIconPool().InUseCount(), 0u);
  ASSERT_EQ(hud_->energyLabelPool().InUseCount(), 1u);
  engine::Node& label = Must(Must(hud_->energyLabelPool().parent()).GetChild(0));
  // The action adds 40 energy, 4.0 x 10^1 as a BigNumber, and the floating label has to show that
  // gain.
  EXPECT_EQ(LabelAt(Must(label.GetChild(0)).GetChild(0)).text(),
            NumberText::GetStringNumber(BigNumber(4.0f, 1), 2));
  // Six seconds pass the five-second mark, so a timer left running after the tap would show up as
  // a second collect.
  Frames(6 * 60);
  EXPECT_EQ(collected_, 1);
  EXPECT_EQ(hud_->energyLabelPool().InUseCount(), 0u);
}

TEST_F(EnergyBubbleTest, ABubbleLeftAloneCollectsItselfAfterFiveSeconds) {
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, Collect());
  // 290 frames are 4.83 s, just short of the timer; the 20 after them reach 5.17 s.
  Frames(4 * 60 + 50);
  EXPECT_EQ(collected_, 0);
  Frames(20);
  EXPECT_EQ(collected_, 1);
  EXPECT_EQ(hud_->energyIconPool().InUseCount(), 0u);
  EXPECT_EQ(hud_->energyLabelPool().InUseCount(), 1u);
  // The floating label lasts about a second, then returns to its pool.
  Frames(62);
  EXPECT_EQ(hud_->energyLabelPool().InUseCount(), 0u);
  // Both widgets came back and are handed out again.
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, Collect());
  // A total of 1 shows that the widget was reused rather than a second one made.
  EXPECT_EQ(hud_->energyIconPool().Count(), 1u);
  EXPECT_EQ(collected_, 1);
}

TEST_F(EnergyBubbleTest, ATappedBubbleFliesItsEnergyFromItsButtonAndATimedOneFromNowhere) {
  // Money flies from a button only on the frame of its click.
  auto energyIn = [this](int frames, std::optional<engine::Vec2> tap) {
    // Shows a bubble, runs the given frames and then taps it if asked. The value in tap is not
    // used, just whether there is one, because the place to touch is worked out from the button's
    // layout.
    engine::Input& input = engine::Input::Instance();
    engine::InputInjector inject(input);
    hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f},
                         [] { ASSERT_TRUE(DataManager::Instance().Currency().AddEnergy(40)); });
    engine::Node* bubble = LastBubble();
    // Laid out every frame, as the drawing does.
    auto& canvas = Must(Must(GameManager::Instance().GetRootUI()).GetComponent<engine::UiRoot>());
    for (int frame = 0; frame < frames; ++frame) {
      // Input has to advance with every step, or a click would still look like this frame's click
      // many frames later.
      input.BeginFrame();
      Frames(1);
      canvas.Layout();
    }
    if (!tap) return;
    engine::Vec2 corners[4];
    Must(engine::Widget::Find(Must(Must(Must(bubble).GetChild(0)).GetChild(1))))
        .PixelCorners(corners);
    // Corners 0 and 2 are diagonal, so their mean is the centre of the button.
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // Press and release go into separate frames so that the button sees both.
    inject.TouchDown(0, centre.x, centre.y);
    input.BeginFrame();
    Frames(1);
    inject.TouchUp(0);
    input.BeginFrame();
    Frames(1);
  };
  energyIn(10, engine::Vec2{});
  MoneyParticle* coins = hud_->moneyParticle(UI_Stage::kEnergy);
  ASSERT_NE(coins, nullptr) << "the tapped bubble's gain flies to the label";
  EXPECT_EQ(coins->lastBurst(), 6);
  // The first burst has to land before the timed collect, or its coins would be mistaken for new
  // ones.
  Frames(60);
  ASSERT_EQ(coins->Flying(), 0);
  // The same bubble again, from the pool, and its button is still the last one pressed.
  energyIn(5 * 60 + 10, std::nullopt);
  // The timer fires at about frame 300 of 310, so a wrongly started burst would still be in the
  // air here.
  EXPECT_EQ(coins->Flying(), 0) << "a timed collect has no button to fly from";
  engine::Input::Instance().Clear();
}

TEST_F(EnergyBubbleTest, ABubbleWithNothingToCollectWaitsForATap) {
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, nullptr);
  // Six seconds would be past the timer if one had been started; without an action the bubble just
  // stays.
  Frames(6 * 60);
  EXPECT_EQ(hud_->energyIconPool().InUseCount(), 1u);
}

TEST_F(UI_StageTest, ANewToastReplacesTheShownOneAndGetsItsOwnTwoSeconds) {
  hud_->ShowMsg("first", 0, 600);
  Frames(60);
  hud_->ShowMsg("second", 1, -520);
  EXPECT_EQ(Must(hud_->toastLabel()).text(), "second");
  EXPECT_FLOAT_EQ(Must(hud_->toast()).transform().localPosition().y, -520.0f);
  EXPECT_TRUE(Shown(Must(hud_->toast()).GetChild(1))) << "the sparkle of a message with effect";
  // 110 frames are 1.83 s of the second message but 2.83 s since the first, so the first one's
  // timer would have hidden the toast by now if it were still running.
  Frames(60 + 50);
  EXPECT_TRUE(Shown(hud_->toast())) << "still inside the second message's two seconds";
  Frames(20);
  EXPECT_FALSE(Shown(hud_->toast()));
  hud_->ShowMsg("third", 0, 600);
  // Hides the toast at once, without waiting for its two seconds.
  hud_->ShowMsgOff();
  EXPECT_FALSE(Shown(hud_->toast()));
}

TEST_F(UI_StageTest, TheWorldBubbleShowsTheLatestTextAndTheFirstRoutineToEndHidesIt) {
  // 9 characters: 1.9 s; 1 character: 1.1 s.
  hud_->ShowMsgHud("meow meow", {0.0f, 0.0f, 0.0f});
  Frames(60);
  hud_->ShowMsgHud("!", {1.0f, 0.0f, 1.0f});
  EXPECT_EQ(LabelAt(Must(hud_->hudBubble()->GetChild(0)).GetChild(0)).text(), "!");
  Frames(50);
  EXPECT_TRUE(Shown(hud_->hudBubble()));
  // The times fit 1 s plus 0.1 s per character. The first call ends at frame 114 and the second,
  // begun at frame 60, at 126. Frame 110 still shows the bubble and frame 120 does not, so the
  // earlier routine hid it.
  Frames(10);
  EXPECT_FALSE(Shown(hud_->hudBubble())) << "the first call's 1.9 s are over";
}

TEST_F(UI_StageTest, NightTintsTheWholeHud) {
  Ports::Hud().SetTintColor({208.0f / 255.0f, 194.0f / 255.0f, 1.0f, 1.0f});
  const engine::Widget& root = Must(engine::Widget::Find(Must(Must(hud_->hudRoot()).parent())));
  // The tint is set on the widget above the HUD's root, and the fractions of 255 come back as
  // whole bytes.
  EXPECT_EQ(root.color(), engine::Color(208, 194, 255, 255));
}

TEST_F(UI_StageTest, TitleIsCentredUnlessItHasADifferentSubtitle) {
  struct Case {
    const char* title;
    const char* subtitle;
    float titleY;
    const char* shownSubtitle;
  };
  // A subtitle that differs from the title just by letter case is dropped and the title moves to
  // 0. An empty one also shows nothing, but the title keeps its raised place at 12.
  const Case cases[] = {{"Shop", "shop", 0.0f, ""},
                        {"Shop", "", 12.0f, ""},
                        {"Cats", "Your friends", 12.0f, "Your friends"}};
  for (const Case& c : cases) {
    hud_->ShowTitleOn(c.title, c.subtitle, 700);
    engine::Node* panel = &Must(hud_->titlePanel());
    EXPECT_TRUE(Shown(panel));
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 700.0f);
    EXPECT_EQ(LabelAt(panel->GetChild(0)).text(), c.title);
    EXPECT_FLOAT_EQ(Must(panel->GetChild(0)).transform().localPosition().y, c.titleY) << c.subtitle;
    EXPECT_EQ(LabelAt(panel->GetChild(1)).text(), c.shownSubtitle);
  }
  hud_->ShowTitleOff();
  EXPECT_FALSE(Shown(hud_->titlePanel()));
}

TEST_F(UI_StageTest, MainUIOffHidesAndShowsAndRestoresTheStoredVolumes) {
  VolumeSettings::Set(VolumeSettings::kMusicKey, 0.8f);
  VolumeSettings::Set(VolumeSettings::kEffectsKey, 0.6f);
  engine::Node* topBar = Must(hud_->hudRoot()).GetChild(0);
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, nullptr);

  // The first flag hides the HUD and lowers the sound; the second says whether the money bar goes
  // as well.
  hud_->MainUIOff(true, false);
  EXPECT_TRUE(hud_->IsMainUIOff());
  EXPECT_TRUE(Shown(topBar)) << "the money bar stays over the screens";
  EXPECT_FALSE(Shown(hud_->energyIconPool().parent()));
  // While the HUD is off, the stored volumes are scaled down: effects to 0.3 x 0.6 = 0.18 and
  // music to 0.5 x 0.8 = 0.4.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.3f * 0.6f);
  // The stage may have no music source, and then there is no music volume to compare.
  if (engine::AudioSource* music = stage_->musicSource()) {
    EXPECT_FLOAT_EQ(music->volume(), 0.5f * 0.8f);
  }

  // Changed while the HUD is off, so coming back has to read the stored setting again and not
  // restore the 0.6 from before.
  VolumeSettings::Set(VolumeSettings::kEffectsKey, 0.4f);
  hud_->MainUIOff(false, false);
  EXPECT_FALSE(hud_->IsMainUIOff());
  EXPECT_TRUE(Shown(hud_->energyIconPool().parent()));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  if (engine::AudioSource* music = stage_->musicSource()) {
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  }

  hud_->MainUIOff(true, true);
  EXPECT_FALSE(Shown(topBar));
  // The bar returns even though this call's second flag is false, so showing the HUD undoes either
  // way of hiding it.
  hud_->MainUIOff(false, false);
  EXPECT_TRUE(Shown(topBar));
}

TEST_F(UI_StageTest, OfflineGoldStaysHiddenWhileTheHudIsOffAndPaysOutCoinsOnHide) {
  hud_->MainUIOff(true, false);
  // The request is remembered while the HUD is off and takes effect when it comes back.
  hud_->ShowOfflineGold(true);
  EXPECT_FALSE(Shown(hud_->offlineGoldWidget()));
  hud_->MainUIOff(false, false);
  EXPECT_TRUE(Shown(hud_->offlineGoldWidget()));
  hud_->ShowOfflineGold(false);
  EXPECT_FALSE(Shown(hud_->offlineGoldWidget()));
  // Hiding the widget sends out 20 gold and 12 energy pieces, more than the bursts of an ordinary
  // refresh.
  EXPECT_EQ(hud_->moneyParticle(UI_Stage::kGold)->lastBurst(), 20);
  EXPECT_EQ(hud_->moneyParticle(UI_Stage::kEnergy)->lastBurst(), 12);
}

// Needs no stage or HUD, because ExtraCamViewport is static and works from its arguments alone.
TEST(ExtraCamViewport, FractionsOfANineBySixteenScreenCentred) {
  struct Case {
    const char* screen;
    float r;
    int offsetY;
    engine::Rect expected;
  };
  // 9:16 gives r 1; 3:4 is wider (r 0.75); 9:19.5 is narrower (r 1.2188).
  const float narrow = 0.5625f / (9.0f / 19.5f);
  // Up to r = 1 the width is multiplied by r: on 3:4 it is 0.75 x 0.66 = 0.495, so x is 0.2525.
  // Above 1 the height is divided by r instead: 0.465 / 1.21875 = 0.3815, so y is 0.3092. The
  // rectangle stays centred, and an offset of 120 out of 1920 raises it by 0.0625.
  const Case cases[] = {
      {"9:16", 1.0f, 0, {0.17f, 0.2675f, 0.66f, 0.465f}},
      {"9:16 raised", 1.0f, 120, {0.17f, 0.2675f + 120.0f / 1920.0f, 0.66f, 0.465f}},
      {"3:4", 0.75f, 0, {(1.0f - 0.75f * 0.66f) * 0.5f, 0.2675f, 0.75f * 0.66f, 0.465f}},
      {"9:19.5", narrow, 0, {0.17f, (1.0f - 0.465f / narrow) * 0.5f, 0.66f, 0.465f / narrow}},
  };
  for (const Case& c : cases) {
    const engine::Rect got = UI_Stage::ExtraCamViewport(c.r, 1920.0f, c.offsetY, 0.66f, 0.465f);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.screen;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.screen;
    EXPECT_NEAR(got.width, c.expected.width, 1e-5f) << c.screen;
    EXPECT_NEAR(got.height, c.expected.height, 1e-5f) << c.screen;
  }
}

TEST_F(UI_StageTest, ExtraCameraComesOnWithItsViewAndLayersAndGoesOffWithItsOwnLayers) {
  engine::Camera& camera = Must(hud_->extraCamera());
  // Taken before the camera is first switched on, as the mask that has to be back at the end.
  const int made = camera.cullingMask();
  hud_->ExtraCamOn({0.0f, 5.0f, -5.0f}, engine::QuatFromEuler({30.0f, 0.0f, 0.0f}), 2.0f, 120,
                   0.66f, 0.465f, Layers::Mask(Layers::kFocus));
  ASSERT_TRUE(camera.isActiveAndEnabled());
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 2.0f);
  EXPECT_NEAR(camera.rect().y, 0.2675f + 120.0f / 1920.0f, 1e-5f);
  EXPECT_EQ(camera.cullingMask(), Layers::Mask(Layers::kFocus));
  // A second screen taking it over before the first let go still leaves the camera's own layers.
  hud_->ExtraCamOn({0.0f, 5.0f, -5.0f}, engine::QuatIdentity(), 2.0f, 0, 0.66f, 0.66f,
                   Layers::Mask(Layers::kBall));
  // One call ends both uses, so the mask to restore must be the one from before the first
  // ExtraCamOn, not the focus layer that the second call found.
  hud_->ExtraCamOff();
  EXPECT_FALSE(camera.isActiveAndEnabled());
  EXPECT_EQ(camera.cullingMask(), made);
}

TEST_F(UI_StageTest, GaugeShowsOnlyWhileArmedAndFilled) {
  // A gauge value is ignored until CastingMagicEfOn has armed the effect.
  hud_->CastingMagicEfContinue(0.5f);
  EXPECT_FALSE(Shown(hud_->castingEffect())) << "not armed";
  // Arming sets the place but shows nothing yet; the first value above zero does that.
  hud_->CastingMagicEfOn({120.0f, -40.0f, 0.0f});
  hud_->CastingMagicEfContinue(-0.2f);
  EXPECT_FALSE(Shown(hud_->castingEffect())) << "the hold has not reached zero yet";
  hud_->CastingMagicEfContinue(0.3f);
  EXPECT_TRUE(Shown(hud_->castingEffect()));
  EXPECT_FLOAT_EQ(Must(hud_->castingGauge()).fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(Must(hud_->castingEffect()).transform().localPosition().x, 120.0f);
  hud_->CastingMagicEfOff();
  EXPECT_FALSE(Shown(hud_->castingEffect()));
}

TEST_F(UI_StageTest, LogoShowsTheRowOfThePlayersLanguage) {
  struct Case {
    int language;
    float y;
  };
  // The texture holds rows a quarter high, counted from the top: languages 0, 1 and 2 give y =
  // 0.75, 0.5 and 0.25. Language 6 has no row of its own here and gets the first.
  for (const Case c : {Case{0, 0.75f}, Case{1, 0.5f}, Case{2, 0.25f}, Case{6, 0.75f}}) {
    GameManager::Instance().SetLanguage(c.language);
    engine::Widget* shown = hud_->ShowLogo(true);
    ASSERT_EQ(shown, hud_->logo());
    EXPECT_FLOAT_EQ(Must(hud_->logo()).uvRect().y, c.y) << "language " << c.language;
    EXPECT_FLOAT_EQ(Must(hud_->logo()).uvRect().height, 0.25f);
    EXPECT_TRUE(Shown(&shown->node()));
  }
  hud_->ShowLogo(false);
  EXPECT_FALSE(Shown(&Must(hud_->logo()).node()));
}

// The window manager opens window 22 and the HUD hands it what it shows.
TEST_F(UI_StageTest, TheSmallInformationPopupOpensWithWhatItWasGiven) {
  // The manager makes its windows through the factories, so the popup has to be registered before
  // it is opened.
  UI_MiniPopup::RegisterWindow();
  UIManager::Instance().OpenMiniPopup("common", "icon_energy", "A title", "What it is", "", "OK",
                                      nullptr);
  engine::Transform* root = UIManager::Instance().GetUIRoot(UIId::MiniPopup);
  ASSERT_NE(root, nullptr);
  // The argument true includes inactive nodes in the search.
  auto* popup = root->node().GetComponentInChildren<UI_MiniPopup>(true);
  ASSERT_NE(popup, nullptr);
  const engine::Node* title = popup->node().GetChild(UI_MiniPopup::kTitle);
  EXPECT_EQ(Must(Must(title).GetComponent<engine::Label>()).text(), "A title");
}

// The build flow's affordability check lights the build button's badge a frame after the gold.
TEST_F(UI_StageTest, TheBuildButtonsBadgeFollowsWhatTheGoldAffords) {
  HudButtons& buttons = Must(hud_->buttons());
  Data().Derived().hasFreeCell = false;
  // Gold of 10^30 is put straight into the data, so the HUD hears of it through the refresh that
  // follows.
  Data().Data().gold = BigNumber(1.0f, 30);
  hud_->RefreshGoldUI();
  // The check runs a frame after the refresh, and two frames leave room for that delay.
  Frames(2);
  EXPECT_TRUE(hud_->hudBuild().buildReady());
  EXPECT_NE(UI_DotMark::Find(Must(buttons.buildButton())), nullptr);
}

}  // namespace
}  // namespace game::testing
