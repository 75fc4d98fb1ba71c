/*
 * Builds a strip of three tabs, selects on it by injected touches or by a quiet call, and reads
 * the sprites and label effects of the tab nodes back. A listener on the strip records the
 * selected index and that tab's background at the moment of the change, so the tests can check the
 * order of telling and restyling as well as the final look.
 */
#include "game/hud/UI_Tabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {
namespace {

// Three tabs 210 apart across the middle of the canvas.
class UI_TabsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::Node& screen = engine::Node::Create("screen", canvas_);
    // Tab 0 sits at x 330 and tab 2 at 330 + 2 * 210 = 750, the positions the clicks below aim at.
    screen.transform().SetLocalPosition({330, 960, 0});
    tabs_ = &UI_Tabs::Build(screen, 3, 200, 90, 210, nullptr);
    tabs_->onChange.Add([this] {
      // What the strip showed when it told of the change.
      changes_.push_back(tabs_->selectIndex);
      styledWhenTold_.push_back(Background(tabs_->selectIndex));
    });
  }

  std::string Background(int tab) const {
    const auto& picture =
        Must(Must(Tab(tab).FindChild(UI_Tabs::kBackgroundName)).GetComponent<engine::UiSprite>());
    return picture.sprite() ? picture.sprite()->name : "";
  }
  engine::TextEffect Effect(int tab) const {
    return Must(Must(Tab(tab).FindChild(UI_Tabs::kLabelName)).GetComponent<engine::Label>())
        .style()
        .effect;
  }
  engine::Node& Tab(int tab) const {
    return Must(tabs_->node().GetChild(static_cast<std::size_t>(tab)));
  }

  void Click(float x) {
    inject_.TouchDown(0, x, 960);
    Frame();
    inject_.TouchUp(0);
    Frame();
  }

  void ExpectSelected(int selected) {
    // All three tabs are checked, so a highlight left behind on the old tab fails too.
    for (int i = 0; i < 3; ++i) {
      const bool on = i == selected;
      EXPECT_EQ(Background(i), on ? UI_Tabs::kSelectedSprite : UI_Tabs::kNormalSprite) << i;
      EXPECT_EQ(Effect(i), on ? engine::TextEffect::Outline : engine::TextEffect::None) << i;
    }
  }

  UI_Tabs* tabs_ = nullptr;
  std::vector<int> changes_;
  std::vector<std::string> styledWhenTold_;
};

TEST_F(UI_TabsTest, AClickTellsOfTheNewTabBeforeRestylingTheStrip) {
  Frame();
  ExpectSelected(0);
  Click(750);
  EXPECT_EQ(changes_, std::vector<int>{2});
  EXPECT_EQ(styledWhenTold_, std::vector<std::string>{UI_Tabs::kNormalSprite});
  ExpectSelected(2);
  Click(330);
  EXPECT_EQ(changes_, (std::vector<int>{2, 0}));
  ExpectSelected(0);
}

TEST_F(UI_TabsTest, AScreenPicksATabQuietlyAndTheLookComesBackOnEveryEnable) {
  Frame();
  tabs_->SetIndex_NoExecute(1);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(tabs_->selectIndex, 1);
  ExpectSelected(1);

  // A tint part turns white whichever tab it is on.
  engine::Node& tintNode = engine::Node::Create(UI_Tabs::kTintName, &Tab(2));
  auto& tinted = tintNode.AddComponent<engine::UiSprite>();
  tinted.SetColor({200, 30, 30, 255});
  // The selected tab loses its background while the strip is off, so the check below passes only
  // if enabling applies the look again.
  tabs_->SetEnabled(false);
  Must(Must(Tab(1).FindChild(UI_Tabs::kBackgroundName)).GetComponent<engine::UiSprite>())
      .SetSprite(nullptr);
  tabs_->SetEnabled(true);
  ExpectSelected(1);
  EXPECT_EQ(tinted.color(), (engine::Color{255, 255, 255, 255}));
}

}  // namespace
}  // namespace game::testing
