#include "game/shell/CommonPopupManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Localization.h"

namespace {

using game::CommonPopupManager;
using game::PopupType;

class CommonPopupManagerTest : public ::testing::Test {
 protected:
  engine::World world;
  CommonPopupManager& popups = CommonPopupManager::Instance();
};

TEST_F(CommonPopupManagerTest, AMessageClosesItselfAfterThreeSecondsWithoutRunningActions) {
  bool ran = false;
  popups.StartPopup(
      PopupType::Message, "hello", [&] { ran = true; }, [&] { ran = true; });
  EXPECT_EQ(popups.CurrentKind(), PopupType::Message);
  for (int i = 0; i < 29; ++i) world.Step(0.1);
  EXPECT_TRUE(popups.IsOpenPopup());
  world.Step(0.1);
  EXPECT_FALSE(popups.IsOpenPopup());
  EXPECT_FALSE(ran);
}

TEST_F(CommonPopupManagerTest, AnActionThatOpensAnotherPopupKeepsThatPopupsActions) {
  int secondYes = 0, secondNo = 0;
  auto openSecond = [&] {
    popups.StartPopup(
        PopupType::Question, "second", [&] { ++secondYes; }, [&] { ++secondNo; });
  };
  popups.StartPopup(PopupType::Question, "first", openSecond);
  popups.Click_YES();
  EXPECT_EQ(popups.Text(), "second");
  popups.Click_YES();
  EXPECT_EQ(secondYes, 1);

  popups.StartPopup(PopupType::Question, "first", {}, openSecond);
  popups.Click_NO();
  ASSERT_TRUE(popups.IsOpenPopup());
  popups.Click_NO();
  EXPECT_EQ(secondNo, 1) << "the NO of a popup opened by a NO action is kept too";
}

TEST_F(CommonPopupManagerTest, BackClosesAsNoAndNothingWhenNoneIsShown) {
  int no = 0;
  EXPECT_FALSE(popups.ClosePopupNoInvoke());
  popups.StartPopup(PopupType::Notice, "notice", {}, [&] { ++no; });
  EXPECT_TRUE(popups.ClosePopupNoInvoke());
  EXPECT_FALSE(popups.ClosePopupNoInvoke());
  EXPECT_EQ(no, 1);
}

}  // namespace
