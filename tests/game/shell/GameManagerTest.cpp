#include "game/shell/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::GameManager;
using GameManagerTest = game::testing::ShellTest;

TEST_F(GameManagerTest, ScreenMetricsForPhoneTabletAndWideScreensFromTheReferenceSize) {
  GameManager& manager = GameManager::Instance();
  struct Case {
    int width, height;
    float factor, factorReal;
    int virtualWidth, virtualHeight;
    float camSize;
  };
  // The virtual screen never gets smaller than 1080 x 1920 here: the side with room to spare grows
  // instead. For 1536 x 2048 the height stays 1920 and the width becomes 1920 * 0.75 = 1440; for
  // 1920 x 1080 it becomes 1920 * 16 / 9 = 3413 after dropping the fraction.
  const Case cases[] = {
      {1080, 2340, 1.21875f, 1.21875f, 1080, 2340, 3.046875f},  // tall phone
      {1080, 1920, 1.0f, 1.0f, 1080, 1920, 2.5f},
      {1536, 2048, 1.0f, 0.75f, 1440, 1920, 2.5f},              // 3:4 tablet
      {1920, 1080, 1.0f, 0.31640625f, 3413, 1920, 2.5f},        // wide desktop window
      {1080, 2340, 1.21875f, 1.21875f, 1080, 2340, 3.046875f},  // after a wide one: no drift
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    manager.RefreshResolution();
    EXPECT_NEAR(manager.GetScreenRatioFactor(), c.factor, 1e-4) << c.width << "x" << c.height;
    EXPECT_NEAR(manager.GetScreenRatioFactorReal(), c.factorReal, 1e-4);
    EXPECT_EQ(manager.screenWidth(), c.virtualWidth);
    EXPECT_EQ(manager.screenHeight(), c.virtualHeight);
    EXPECT_NEAR(manager.GetStartCamSize(), c.camSize, 1e-4);
    // The outline thins as the camera widens: 0.004 / 1.21875 is about 0.00328 on the tall phone
    // and 0.004 on the others.
    EXPECT_NEAR(manager.GetOutLineSize(), 0.004f / c.factor, 1e-6);
  }

  // The last case left a virtual width of 1080 and this size gives 1440, so the two checks can
  // tell the old metrics from the new ones.
  engine::Screen::SetSize(1536, 2048);
  manager.RefreshResolutionDelay();
  EXPECT_EQ(manager.screenWidth(), 1080) << "not before the next frame";
  Frames(1);
  EXPECT_EQ(manager.screenWidth(), 1440);
}

TEST_F(GameManagerTest, DelayedActionsAndSharedWaitsWithAFixedStep) {
  GameManager& manager = GameManager::Instance();
  std::vector<std::string> ran;
  // Without a wait the action runs on the next frame; with one it runs on the first frame after
  // the time is up. The waits are passed by address because they are shared static objects.
  manager.DoDelayAction([&] { ran.push_back("frame"); });
  manager.DoDelayAction([&] { ran.push_back("0.5"); }, &GameManager::wait0_5);
  manager.DoDelayAction([&] { ran.push_back("1"); }, &GameManager::wait1);
  Frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"frame"});
  Frames(28);  // 29 frames: just short of half a second
  EXPECT_EQ(ran.size(), 1u);
  // At sixty frames a second this makes 31 frames, or 0.517 s, just past the half second. The 30
  // after them reach 61 frames, just past the full second.
  Frames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"frame", "0.5"}));
  Frames(30);
  EXPECT_EQ(ran, (std::vector<std::string>{"frame", "0.5", "1"}));

  // The shared waits are the standard times, once each.
  EXPECT_DOUBLE_EQ(GameManager::wait0_1.amount(), 0.1);
  EXPECT_DOUBLE_EQ(GameManager::wait24.amount(), 24.0);
  EXPECT_DOUBLE_EQ(GameManager::wait60.amount(), 60.0);
}

TEST_F(GameManagerTest, RandomOperationsGoThroughTheInjectableSource) {
  GameManager& manager = GameManager::Instance();
  // The draw passes when it is less than or equal to the rate: 100 passes 100, 0 passes 0, and 0.5
  // fails against 0.
  random_->PushFloats({100.0f, 0.0f, 0.5f});
  EXPECT_TRUE(manager.JudgeRate(100));
  EXPECT_TRUE(manager.JudgeRate(0)) << "zero passes only on a draw of exactly 0";
  EXPECT_FALSE(manager.JudgeRate(0));

  // The single queued number must survive the two calls with an empty range, so that GetRandom(5)
  // is the one that takes it.
  random_->PushInts({3});
  EXPECT_EQ(manager.GetRandom(0), 0);
  EXPECT_EQ(manager.GetRandom(-4), 0);
  EXPECT_EQ(random_->IntsLeft(), 1u) << "an empty range takes no draw";
  EXPECT_EQ(manager.GetRandom(5), 3);

  std::vector<int> items{10, 20, 30};
  // A shuffle of three items makes three swaps and takes two draws for each. Here 10 20 30 becomes
  // 30 20 10, the swap of item 1 with itself changes nothing, and the last swap restores the
  // start.
  random_->PushInts({0, 2, 1, 1, 2, 0});
  manager.ShuffleArray(items);  // swaps (0,2), (1,1), (2,0)
  EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));
  // Only the first pair moves anything, giving 20 10 30; the other two swap item 0 with itself.
  random_->PushInts({0, 1, 0, 0, 0, 0});
  manager.ShuffleArray(items);
  EXPECT_EQ(items, (std::vector<int>{20, 10, 30}));
  std::vector<int> none;
  manager.ShuffleArray(none);
  // Both shuffles used up their six draws and the empty list asked for none.
  EXPECT_EQ(random_->IntsLeft(), 0u);

  // The seed is the second times the millisecond, 17 * 250 = 4250. During second 0 the product is
  // 0 whatever the milliseconds are.
  clock_->Set(services::DateTime(2024, 3, 1, 12, 0, 17, 250));
  EXPECT_EQ(manager.GetRandomSeed(), 17 * 250);
  clock_->Set(services::DateTime(2024, 3, 1, 12, 1, 0, 999));
  EXPECT_EQ(manager.GetRandomSeed(), 0) << "the first second of a minute";
}

TEST_F(GameManagerTest, ObjectsAreCopiedByPathAndAMissingPathGivesNone) {
  GameManager& manager = GameManager::Instance();
  // The prefab has a position, a scale of 3 and a child, so the checks below can see which of them
  // each way of loading keeps.
  world().resources().Register("ui/badge", [](engine::Node& root) {
    root.transform().SetLocalPosition({5, 6, 0});
    root.transform().SetLocalScale(engine::Vec3(3.0f));
    engine::Node::Create("dot", &root);
  });
  engine::Node& canvas = engine::Node::Create("canvas");
  canvas.SetLayer(game::Layers::kGui);

  // Loading for the interface keeps the prefab's position but sets its scale back to 1, and the
  // child ends up on the same layer as the canvas.
  engine::Node* badge = manager.ResourcesLoadGUI(&canvas, "ui/badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->parent(), &canvas);
  EXPECT_EQ(badge->transform().localPosition(), engine::Vec3(5, 6, 0));
  EXPECT_EQ(badge->transform().localScale(), engine::Vec3(1.0f));
  EXPECT_EQ(badge->FindChild("dot")->layer(), game::Layers::kGui);

  // This way of loading leaves the prefab's scale of 3 alone and gives the copy no parent.
  engine::Node* object = manager.ResourcesLoadObjectWithOriginPos("ui/badge");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->parent(), nullptr);
  EXPECT_EQ(object->transform().localScale(), engine::Vec3(3.0f));

  // The capture has to exist before the failing calls, since their messages are looked up in it
  // afterwards.
  engine::LogCapture log;
  EXPECT_EQ(manager.ResourcesLoadGUI(&canvas, "ui/nothing-here"), nullptr);
  EXPECT_EQ(manager.ResourcesLoadObject("props/nothing-here"), nullptr);
  EXPECT_EQ(manager.ResourcesLoadObjectWithOriginPos("props/nothing-here"), nullptr);
  EXPECT_TRUE(log.Contains("ui/nothing-here"));
  EXPECT_TRUE(log.Contains("props/nothing-here"));
  // Only the badge hangs under the canvas: a failed load leaves no empty node behind.
  EXPECT_EQ(canvas.ChildCount(), 1u);
}

TEST_F(GameManagerTest, LocalNotificationsInThePastAreNotScheduled) {
  GameManager& manager = GameManager::Instance();
  // The time is read once so that every push is placed relative to the same instant and the stored
  // time can be compared exactly.
  const services::DateTime now = clock_->Now();
  engine::LogCapture log;
  manager.SetLocalPush("offline", "Your cats miss you", "Come back!", now.AddMinutes(30));
  manager.SetLocalPush("late", "Too late", "Gone", now.AddSeconds(-1));
  // A time equal to the present counts as past, so of the three pushes only the first one is
  // pending.
  manager.SetLocalPush("now", "Right now", "Now", now);
  EXPECT_TRUE(log.Contains("'late'"));
  ASSERT_EQ(notifications_->Pending().size(), 1u);
  // This is a copy, because the pending list changes further down.
  const services::LocalNotification pushed = notifications_->Pending().front();
  EXPECT_EQ(pushed.id, "offline");
  EXPECT_EQ(pushed.title, "Your cats miss you");
  EXPECT_EQ(pushed.subtitle, "");
  EXPECT_EQ(pushed.body, "Come back!");
  // The id is used for the category as well, and the subtitle stays empty.
  EXPECT_EQ(pushed.category, "offline");
  EXPECT_EQ(pushed.time, now.AddMinutes(30));

  manager.SetLocalPush("fish", "Fish", "Bite", now.AddHours(2));
  manager.CancelLocalPush("offline");
  EXPECT_EQ(notifications_->Pending().size(), 1u);
  manager.CancelAllLocalPush();
  EXPECT_TRUE(notifications_->Pending().empty());
  // The two refused pushes do not appear, so they were turned away before reaching the service.
  EXPECT_EQ(notifications_->calls(), (std::vector<std::string>{"schedule offline", "schedule fish",
                                                               "cancel offline", "cancel all"}));
}

TEST_F(GameManagerTest, AnAchievementIsReportedOnceAndStoredOnlyWhenAccepted) {
  GameManager& manager = GameManager::Instance();
  manager.SetSocialArchivement("cats_5");
  EXPECT_TRUE(platform_->reportLog().empty()) << "the platform is not initialised yet";

  platform_->Initialize();
  manager.SetSocialArchivement("cats_5");
  ASSERT_EQ(platform_->reportLog(), std::vector<std::string>{"cats_5 100"});
  // A report stays open until it is answered here; a refusal must leave the stored flag at 0, or
  // the achievement could not be sent again.
  platform_->CompleteReports(false);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("cats_5"), 0);

  manager.SetSocialArchivement("cats_5");  // refused before: asked again
  platform_->CompleteReports(true);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("cats_5"), 1);
  // The stored 1 stops this call, so the log holds just the refused report and the accepted one.
  manager.SetSocialArchivement("cats_5");
  EXPECT_EQ(platform_->reportLog().size(), 2u);
}

TEST_F(GameManagerTest, BuildingLogsOneLevelUpEventAndTheFixedFlagsHold) {
  GameManager& manager = GameManager::Instance();
  // The event carries only the name, not the level number 7, and the purchase call adds no event.
  manager.LogEvent_Build("work_7", 7);
  manager.LogEvent_Purchase();
  ASSERT_EQ(analytics_->events().size(), 1u);
  EXPECT_EQ(analytics_->events()[0].name, "level_up");
  EXPECT_EQ(analytics_->events()[0].parameters,
            (services::Analytics::Parameters{{"level_name", "work_7"}}));
  EXPECT_EQ(services::LogAnalytics::Line("level_up", {{"level_name", "work_7"}}),
            "Analytics: level_up level_name=work_7");

  manager.ToggleAutoTest();
  EXPECT_FALSE(manager.IsAutoTest());
  EXPECT_EQ(manager.layer_nothing(), 0);
  // The layer getters return bit masks rather than layer numbers, which is why the expected value
  // is shifted and the empty mask is 0.
  EXPECT_EQ(manager.layer_gui(), 1 << game::Layers::kGui);
  EXPECT_EQ(GameManager::faintBlackColor, engine::Color(0, 0, 0, 40));
}

}  // namespace
