/*
 * Opens popups of each kind and answers them by YES, NO, the back action or the passing of time,
 * then counts which actions ran. The manager shows one popup at a time, and a new one takes the
 * place of the old. Much of the checking concerns actions that open another popup while the first
 * is being answered. The second fixture adds a camera and a fresh UIManager to look at the blur,
 * the labels and the buttons.
 */
#include "game/shell/CommonPopupManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIManager.h"

namespace {

using game::CommonPopupManager;
using game::PopupType;

class CommonPopupManagerTest : public ::testing::Test {
 protected:
  engine::World world;
  // Members are built in the order they are declared, so the world already exists when the manager
  // is first asked for. Keep this line below it.
  CommonPopupManager& popups = CommonPopupManager::Instance();
};

TEST_F(CommonPopupManagerTest, AMessageClosesItselfAfterThreeSecondsWithoutRunningActions) {
  bool ran = false;
  popups.StartPopup(
      PopupType::Message, "hello", [&] { ran = true; }, [&] { ran = true; });
  EXPECT_EQ(popups.CurrentKind(), PopupType::Message);
  // 29 steps of 0.1 s end at 2.9 s with the message still open, and the thirtieth reaches the
  // three seconds.
  for (int i = 0; i < 29; ++i) world.Step(0.1);
  EXPECT_TRUE(popups.IsOpenPopup());
  world.Step(0.1);
  EXPECT_FALSE(popups.IsOpenPopup());
  EXPECT_FALSE(ran);
}

TEST_F(CommonPopupManagerTest, AnActionThatOpensAnotherPopupKeepsThatPopupsActions) {
  int secondYes = 0, secondNo = 0;
  // Opens a popup from inside an answer. The manager has to let go of the first popup's actions
  // before running one of them: clearing them afterwards would wipe those the second popup has
  // just set.
  auto openSecond = [&] {
    popups.StartPopup(
        PopupType::Question, "second", [&] { ++secondYes; }, [&] { ++secondNo; });
  };
  popups.StartPopup(PopupType::Question, "first", openSecond);
  popups.Click_YES();
  EXPECT_EQ(popups.Text(), "second");
  popups.Click_YES();
  EXPECT_EQ(secondYes, 1);

  // The same nesting through NO, with an empty YES action that must be accepted.
  popups.StartPopup(PopupType::Question, "first", {}, openSecond);
  popups.Click_NO();
  ASSERT_TRUE(popups.IsOpenPopup());
  popups.Click_NO();
  EXPECT_EQ(secondNo, 1) << "the NO of a popup opened by a NO action is kept too";
}

TEST_F(CommonPopupManagerTest, BackClosesAsNoAndNothingWhenNoneIsShown) {
  int no = 0;
  // The result tells whether there was a popup to close, so a back key can go on to something else
  // when it is false. When one is closed its NO action does run, whatever the name suggests.
  EXPECT_FALSE(popups.ClosePopupNoInvoke());
  popups.StartPopup(PopupType::Notice, "notice", {}, [&] { ++no; });
  EXPECT_TRUE(popups.ClosePopupNoInvoke());
  EXPECT_FALSE(popups.ClosePopupNoInvoke());
  EXPECT_EQ(no, 1);
}

}  // namespace

namespace popup_more {

using game::UIEffects;
using game::UIManager;

class PopupScene : public ::testing::Test {
 protected:
  // UIManager is reset before and after each test, since a window left open by one test would
  // change the blur seen by the next.
  PopupScene() {
    engine::Node& cameraNode = engine::Node::Create("camera");
    cameraNode.SetTag(engine::Camera::kMainCameraTag);
    cameraNode.AddComponent<engine::Camera>();
    UIManager::ResetInstance();
  }
  ~PopupScene() override { UIManager::ResetInstance(); }
  void Run(double seconds) {
    // 0.125 is exact in binary, so the sum of steps does not drift. The small margin prevents an
    // extra step at the end: Run(0.5) makes exactly four.
    for (double t = 0; t < seconds - 1e-9; t += 0.125) world.Step(0.125);
  }
  // The node, or a test failure thrown (a popup lacking a part).
  static engine::Node& Must(engine::Node* node) {
    // Throws because the ASSERT macros of GoogleTest can be used only in functions returning void,
    // and this one returns a reference. The framework reports the exception as a failure of the
    // test.
    if (!node) throw std::runtime_error("the popup lacks a part");
    return *node;
  }
  static engine::Node& Part(engine::Node* popup, const char* name) {
    return Must(Must(popup).FindChild(name));
  }
  static engine::Node& At(engine::Node& parent, std::size_t index) {
    return Must(parent.GetChild(index));
  }
  template <typename T> static T& Get(engine::Node& node) {
    T* found = node.GetComponent<T>();
    if (!found) throw std::runtime_error("the popup part lacks a widget");
    return *found;
  }
  engine::World world;
  CommonPopupManager& popups = CommonPopupManager::Instance();
};

TEST_F(PopupScene, ANewPopupReplacesTheOldWithoutRunningItsActions) {
  int ran = 0;
  popups.StartPopup(
      PopupType::Question, "first", [&] { ++ran; }, [&] { ++ran; });
  // The node belongs to the kind of popup and outlives its showing, so the pointer can still be
  // asked for its state after the Notice has replaced it.
  engine::Node* question = popups.PopupObject(PopupType::Question);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->activeSelf());
  popups.StartPopup(PopupType::Notice, "second");
  EXPECT_FALSE(question->activeSelf());
  EXPECT_EQ(popups.CurrentKind(), PopupType::Notice);
  // The Notice was given no actions. If those of the replaced Question had stayed behind, ran
  // would be above 0 after these two calls.
  popups.Click_YES();
  popups.ClosePopupNoInvoke();
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(popups.IsOpenPopup());

  // A message shown within another message's three seconds stays its full time.
  popups.StartPopup(PopupType::Message, "one");
  Run(2);
  popups.StartPopup(PopupType::Message, "two");
  // Four seconds after the first message and two after the second. A timer left over from the
  // first would have closed the popup one second ago.
  Run(2);
  EXPECT_TRUE(popups.IsOpenPopup());
  Run(1);
  EXPECT_FALSE(popups.IsOpenPopup());
}

TEST_F(PopupScene, BackAsNoKeepsTheNoActionOfAPopupItsOwnActionShowed) {
  int secondNo = 0;
  popups.StartPopup(PopupType::Question, "first", {}, [&] {
    popups.StartPopup(PopupType::Question, "second", {}, [&] { ++secondNo; });
  });
  EXPECT_TRUE(popups.ClosePopupNoInvoke());
  ASSERT_EQ(popups.Text(), "second");
  EXPECT_TRUE(popups.ClosePopupNoInvoke());
  EXPECT_EQ(secondNo, 1);
  // Shown without a NO action, so an action left from the second popup would raise the counter to
  // 2 here.
  popups.StartPopup(PopupType::Question, "third");
  EXPECT_TRUE(popups.ClosePopupNoInvoke());
  EXPECT_EQ(secondNo, 1) << "a NO action runs once";
}

TEST_F(PopupScene, ThePopupBlursTheTownOnlyWhileNoWindowIsOpen) {
  popups.StartPopup(PopupType::Notice, "hello");
  Run(0.5);
  EXPECT_FLOAT_EQ(UIEffects::Instance().BlurStrength(), 1.0f);
  popups.ClosePopup();
  Run(0.25);
  EXPECT_FLOAT_EQ(UIEffects::Instance().BlurStrength(), 0.0f);

  engine::Node& window = engine::Node::Create("window");
  UIManager::Instance().AddUI(game::UIId::Food, game::UIOpenEffect::None, game::UILayer::Screen,
                              &window, &window, "OnStartUI", "OnCloseUI", false);
  // The window counts as open although it asks for no blur. The popup above it must then leave the
  // blur alone, so the strength stays at 0 after the same half second that brought it to 1 before.
  UIManager::Instance().StartUI(game::UIId::Food);  // this window asks for no blur
  popups.StartPopup(PopupType::Notice, "hello");
  Run(0.5);
  EXPECT_FLOAT_EQ(UIEffects::Instance().BlurStrength(), 0.0f);
}

TEST_F(PopupScene, ButtonLabelsAndIconsFollowTheTextsTheyAreGiven) {
  // The last two texts name the YES and NO buttons of a Question. An empty one leaves the button's
  // own localized label, which is why NO is checked by key and not by text.
  popups.StartPopup(PopupType::Question, "buy?", {}, {}, {}, "Buy", "");
  engine::Node* question = popups.PopupObject(PopupType::Question);
  using engine::Label;
  EXPECT_EQ(Get<Label>(Part(question, CommonPopupManager::kTextName)).text(), "buy?");
  EXPECT_EQ(Get<Label>(At(Part(question, CommonPopupManager::kYesName), 0)).text(), "Buy");
  EXPECT_EQ(Get<Label>(At(Part(question, CommonPopupManager::kNoName), 0)).key(), "popup_no")
      << "an empty text keeps the label the button has";

  // The argument that renames YES on a Question is the title of an Offer, so its meaning depends
  // on the kind.
  popups.StartPopup(PopupType::Offer, "watch an ad?", {}, {}, {}, "Free gems");
  EXPECT_EQ(
      Get<Label>(Part(popups.PopupObject(PopupType::Offer), CommonPopupManager::kTitleName)).text(),
      "Free gems");

  popups.StartPopup(PopupType::Result, "learned!", {}, {}, "common", "top", "bottom", "icon_gold",
                    "");
  engine::Node& result = Must(popups.PopupObject(PopupType::Result));
  // Without a second sprite the overlay node is still there and is only made fully transparent.
  // Checking whether it is active would say nothing.
  EXPECT_FLOAT_EQ(Get<engine::UiSprite>(At(At(result, 0), 0)).alpha(), 0.0f)
      << "no overlay without a second sprite";
  EXPECT_EQ(Get<Label>(At(result, 2)).text(), "top");
  EXPECT_EQ(Get<Label>(At(result, 3)).text(), "bottom");

  // The buttons are wired to the popup's answers.
  int yesRuns = 0;
  popups.StartPopup(PopupType::Question, "sure?", [&] { ++yesRuns; });
  // Uses the Question node fetched at the start of the test, which is still valid after an Offer
  // and a Result were shown. Firing the widget's own event proves the wiring, which a direct
  // Click_YES would bypass.
  Get<engine::Button>(Part(question, CommonPopupManager::kYesName)).onClick.Fire();
  EXPECT_EQ(yesRuns, 1);
  EXPECT_FALSE(popups.IsOpenPopup());
}

}  // namespace popup_more
