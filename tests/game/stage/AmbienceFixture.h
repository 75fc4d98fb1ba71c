#pragma once
// The stage with a few more workplaces, a day of a chosen length, a HUD that records what the
// weather and the visitors tell it, and an online port whose ad readiness the test scripts.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Lighting.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/records/PurchaseData.h"
#include "game/ports/Ports.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {

class AmbienceHud : public NullStageHud {
 public:
  void SetTintColor(const engine::Vec4& rgba) override {
    tint = rgba;
    ++tintCalls;
  }
  void ShowFrogIcon() override { frogIcon = true; }
  void HideFrogIcon() override { frogIcon = false; }
  void ShowGhostIcon() override { ghostIcon = true; }
  void HideGhostIcon() override { ghostIcon = false; }
  engine::Vec4 tint{1.0f};
  int tintCalls = 0;
  bool frogIcon = false;
  bool ghostIcon = false;
};

class ScriptedAds : public NullOnlineServices {
 public:
  bool IsAnyAdsReady() override {
    ++asked;
    if (answers.empty()) return ready;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> answers;
  bool ready = true;
  int asked = 0;
};

class AmbienceTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    engine::Lighting::Current() = engine::Lighting{};
    hud_ = std::make_shared<AmbienceHud>();
    Ports::SetHud(hud_);
    ads_ = std::make_shared<ScriptedAds>();
    Ports::SetOnline(ads_);
  }
  void TearDown() override {
    engine::Lighting::Current() = engine::Lighting{};
    StageTest::TearDown();
  }

  // More workplaces of the given rows on the given cells, saved before the stage loads.
  static void AddWorks(const std::vector<std::pair<int, GridCell>>& works) {
    DataManager& data = DataManager::Instance();
    data.LoadGameData();
    for (const auto& [workIndex, tile] : works) {
      auto work = std::make_shared<WorkData>(*data.Data().works.front());
      work->id = static_cast<int>(data.Data().works.size());
      work->workIndex = workIndex;
      work->tile = tile;
      work->count = 0;
      data.Data().works.push_back(work);
    }
  }

  static void SetTicksPerDay(float ticks) {
    Entity_Init init = AssetManager::Instance().Get<Entity_Init>();
    init.list[14].value = ticks;
    AssetManager::Instance().Set(init);
    InitConstants::ResetInstance();
  }

  static void Own(int shopIndex) {
    auto record = std::make_shared<PurchaseData>();
    record->index = shopIndex;
    record->count = 1;
    DataManager::Instance().Data().purchases.push_back(record);
  }

  static void SetTick(int tick) { DataManager::Instance().Data().tickCount = tick; }

  // Steps whole frames of the fixed dt for about that many seconds.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

  std::shared_ptr<AmbienceHud> hud_;
  std::shared_ptr<ScriptedAds> ads_;
};

}  // namespace game::testing
