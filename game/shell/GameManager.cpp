#include "game/shell/GameManager.h"

#include <algorithm>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/ports/Ports.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

engine::Routine Delayed(GameManager::Action action, std::optional<engine::Wait> wait) {
  // A named wait: GCC 12 mishandles a temporary made by ?: inside co_await.
  const engine::Wait next = wait ? *wait : engine::Wait::NextFrame();
  co_await next;
  if (action) action();
}

}  // namespace

GameManager& GameManager::Instance() {
  engine::World& world = engine::World::Current();
  if (GameManager* found = world.FindObjectOfType<GameManager>(true)) return *found;
  engine::Node& node = engine::Node::Create("GameManager");
  engine::DontDestroyOnLoad(node);
  return node.AddComponent<GameManager>();
}

void GameManager::Awake() {
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetKeepAwake(true);
  RefreshResolution();
  Ports::Online().InitRewardedAds();
}

void GameManager::InitScene() {
  const engine::Scene& scene = engine::World::Current().scenes().ActiveScene();
  engine::LogInfo("Scene ", scene.name(), " entered (build index ", scene.buildIndex(), ")");
  if (Action action = std::exchange(sceneLoadedAction_, {})) action();
}

void GameManager::MoveScene(const std::string& name, Action sceneLoaded) {
  engine::World& world = engine::World::Current();
  if (world.scenes().ActiveScene().name() == name) return;
  isMoveScene_ = true;
  if (name == kBlockSceneName) StopAllRoutines();
  world.scenes().LoadScene(name);
  sceneLoadedAction_ = std::move(sceneLoaded);
}

bool GameManager::IsReadyScene() const {
  return engine::World::Current().scenes().ActiveScene().buildIndex() == 0;
}

bool GameManager::IsStageScene() const {
  return engine::World::Current().scenes().ActiveScene().buildIndex() == 1;
}

void GameManager::RefreshResolution() {
  // Always from the reference size: a running base would drift after a wide screen.
  constexpr int kBaseWidth = 1080;
  constexpr int kBaseHeight = 1920;
  const float aspect =
      static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
  screenRatioFactorReal_ = 0.5625f / aspect;
  screenRatioFactor_ = std::max(screenRatioFactorReal_, 1.0f);
  if (aspect > 0.5625f) {
    screenWidth_ = static_cast<int>(aspect * kBaseHeight);
    screenHeight_ = kBaseHeight;
  } else {
    screenWidth_ = kBaseWidth;
    screenHeight_ = static_cast<int>(kBaseWidth / aspect);
  }
  outlineSize_ = 0.004f / screenRatioFactor_;
}

void GameManager::DoDelayAction(Action action, const engine::Wait* wait) {
  StartRoutine(Delayed(std::move(action), wait ? std::optional(*wait) : std::nullopt));
}

bool GameManager::JudgeRate(float percent) const {
  return percent >= services::Random::Current().Range(0.0f, 100.0f);
}

int GameManager::GetRandomSeed() const {
  const int second = services::DeviceClock::Current().Now().Second();
  const int millisecond = services::DeviceClock::Current().Now().Millisecond();
  return second * millisecond;
}

void GameManager::CloudSave() { DataManager::Instance().FlushPendingSaves(); }

}  // namespace game
