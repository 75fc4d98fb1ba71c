/*
 * Stateless adapters that look up the running scene's objects on every call, so they can be
 * installed before a stage exists and keep working when it changes. Stage calls go through
 * Spawn::Instance(), and a null result becomes an empty answer or no action. Sounds and popups
 * check for an engine world before touching their managers.
 */
#include "game/shell/ScenePorts.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/Spawn.h"

namespace game {

std::vector<const WorkPlace*> SceneStageQuery::Works() const {
  std::vector<const WorkPlace*> works;
  if (Spawn* stage = Spawn::Instance()) {
    works.reserve(stage->GetWorkAll().size());
    // The pointers are borrowed: the stage keeps ownership, so callers must not hold them longer
    // than the stage's workplaces live.
    for (const auto& work : stage->GetWorkAll()) works.push_back(work.get());
  }
  return works;
}

const WorkPlace* SceneStageQuery::FindWork(int workIndex) const {
  const Spawn* stage = Spawn::Instance();
  // Null can mean that there is no stage, so callers have to check the result.
  return stage ? stage->GetWork(workIndex) : nullptr;
}

int SceneStageQuery::CookWorkCount() const {
  const Spawn* stage = Spawn::Instance();
  // Without a stage the count is 0, which callers cannot tell apart from a stage with no cook
  // workplaces.
  return stage ? stage->GetCookWorkCount() : 0;
}

bool SceneStageQuery::IsShopOpenOnStage() const {
  // The open window alone is not enough, as the shop must be open in the stage scene. The world
  // check comes before GameManager is asked about the scene.
  if (!UIManager::Instance().IsOpen(UIId::Shop) || !engine::World::HasCurrent()) return false;
  return GameManager::Instance().IsStageScene();
}

void SceneStageEffects::SpawnBird() {
  // With no stage the request is dropped, not queued for the next one; the other effects below
  // behave the same way.
  if (Spawn* stage = Spawn::Instance()) stage->SpawnBird();
}

void SceneStageEffects::ShowUmbrella(bool show) {
  if (Spawn* stage = Spawn::Instance()) stage->ShowUmbrella(show);
}

void SceneStageEffects::ShowBalloon() {
  if (Spawn* stage = Spawn::Instance()) stage->ShowBalloon();
}

void SceneStageEffects::CriticalFood(WorkPlace& work) {
  if (Spawn* stage = Spawn::Instance()) stage->CriticalFood(work);
}

void SceneSounds::Upgrade() {
  if (engine::World::HasCurrent()) SoundManager::Instance().Upgrade();
}

// Rules also run without a scene (tools, tests of other rules): then the log line is all.
void ScenePopups::ShowMessage(const std::string& text) {
  if (!engine::World::HasCurrent()) {
    engine::LogInfo("Message not shown (no scene): ", text);
    return;
  }
  CommonPopupManager::Instance().StartPopup(PopupType::Message, text);
}

void ScenePopups::ShowNotice(const std::string& text) {
  if (!engine::World::HasCurrent()) {
    engine::LogInfo("Notice not shown (no scene): ", text);
    return;
  }
  CommonPopupManager::Instance().StartPopup(PopupType::Notice, text);
}

// Without a world the yes callback is dropped uncalled, so the action it stands for does not
// happen. Otherwise it is moved into the popup.
void ScenePopups::Ask(const std::string& question, std::function<void()> yes) {
  if (!engine::World::HasCurrent()) {
    engine::LogInfo("Question not asked (no scene): ", question);
    return;
  }
  CommonPopupManager::Instance().StartPopup(PopupType::Question, question, std::move(yes));
}

// Each port gets its own shared object. Rules that go through Ports depend on this having run
// first.
void InstallScenePorts() {
  Ports::SetStage(std::make_shared<SceneStageQuery>());
  Ports::SetEffects(std::make_shared<SceneStageEffects>());
  Ports::SetSound(std::make_shared<SceneSounds>());
  Ports::SetPopup(std::make_shared<ScenePopups>());
}

}  // namespace game
