/*
 * Runs three visitors whose state is split between scene nodes and the workplace list. A coroutine
 * on the host waits for an ad, then puts the frog on a random free cell; queries check that cell
 * again, since it can be built on later. The ghost follows the ghost house's count: nightfall can
 * charge it, and collecting succeeds only once a claim has used it up. LoadTemplates has to run
 * first, or there is no frog to copy and no balloon to show.
 */
#include "game/stage/Visitors.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/SavedValues.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/stage/Balloon.h"
#include "game/stage/BalloonMouse.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/TileField.h"

namespace game {

Visitors::Visitors(engine::Component& host, const WorkPlaceList& works, const TileField& field)
    : host_(host), works_(works), field_(field) {}

Visitors::~Visitors() {
  // The frog routine reads this object.
  if (frogRoutine_ && engine::World::HasCurrent()) host_.StopRoutine(frogRoutine_);
}

void Visitors::LoadTemplates(engine::Resources& resources) {
  if (resources.Has(kFrogTemplate)) {
    frogTemplate_ = resources.Load(kFrogTemplate);
  } else {
    engine::LogError("Visitors: no template ", kFrogTemplate, "; no frog comes in the rain");
  }
  if (!resources.Has(kBalloonTemplate)) {
    engine::LogError("Visitors: no template ", kBalloonTemplate, "; no balloon comes");
    return;
  }
  engine::Node* made = resources.Instantiate(kBalloonTemplate);
  // Hidden first, so its entry runs only when it is shown.
  made->SetActive(false);
  Balloon* balloon = made->GetComponent<Balloon>();
  // The template need not carry a Balloon; one is added when it is missing.
  if (!balloon) balloon = &made->AddComponent<Balloon>();
  const engine::Node* mouse =
      resources.Has(kMouseTemplate) ? resources.Load(kMouseTemplate) : nullptr;
  if (!mouse)
    engine::LogWarning("Visitors: no template ", kMouseTemplate, "; the balloon flies empty");
  balloon->Setup(mouse, [this](engine::Node& rider) { MouseRun(rider); });
  balloon_ = balloon;
}

// ---- the frog -----------------------------------------------------------------------------------

void Visitors::SpawnFrog() {
  // At most one routine is kept, so two cannot place the frog in turn.
  if (frogRoutine_) host_.StopRoutine(frogRoutine_);
  frogRoutine_ = host_.StartRoutine(FrogRoutine());
}

void Visitors::SpawnFrogOff() {
  // A frog still waiting for an ad would otherwise come out after the rain.
  if (frogRoutine_ && engine::World::HasCurrent()) host_.StopRoutine(frogRoutine_);
  // Cleared so that neither a later SpawnFrog nor the destructor stops the same routine again.
  frogRoutine_ = {};
  if (engine::Node* frog = frog_.Get()) frog->SetActive(false);
  Ports::Hud().HideFrogIcon();
}

bool Visitors::IsFrogShown() const {
  const engine::Node* frog = frog_.Get();
  return frog && frog->activeSelf();
}

bool Visitors::IsTaken(GridCell cell) const {
  for (const auto& work : works_) {
    if (work && work->data && work->data->tile == cell) return true;
  }
  return false;
}

// frogCell_ keeps its last value after the frog is hidden, so it counts only while IsFrogShown
// holds.
bool Visitors::IsSpawnFrogArea(GridCell cell) const {
  // A frog whose cell was built on is on its way out: it opens nothing.
  return IsFrogShown() && frogCell_ == cell && !IsTaken(cell);
}

engine::Routine Visitors::FrogRoutine() {
  co_await engine::Wait::NextFrame();
  // With kAdTries at 5, readiness is asked up to five times with four waits between; the fifth
  // refusal ends the routine before any frog is placed or moved.
  for (int refusals = 1; !Ports::Online().IsAnyAdsReady(); ++refusals) {
    if (refusals >= kAdTries) co_return;
    co_await GameManager::wait0_2;
  }
  // Read after the last wait, so the list still holds when the cell is picked from it below.
  const std::vector<GridCell> free = field_.FreeCells();
  if (free.empty()) {
    // A frog left standing would sit on a workplace.
    if (engine::Node* frog = frog_.Get()) frog->SetActive(false);
    Ports::Hud().HideFrogIcon();
    co_return;
  }
  // One frog node is reused and moved from cell to cell; a copy is made only when the handle
  // yields none.
  if (!frog_.Get()) {
    if (!frogTemplate_) co_return;
    frog_ = &engine::Node::Instantiate(*frogTemplate_);
  }
  engine::Node& frog = *frog_.Get();
  frog.SetActive(true);
  frogCell_ = free[static_cast<std::size_t>(
      GameManager::Instance().GetRandom(static_cast<int>(free.size())))];
  frog.transform().SetPosition(FieldGrid::CellToWorld(frogCell_));
  Ports::Hud().ShowFrogIcon();
}

// ---- the ghost house ----------------------------------------------------------------------------

WorkPlace* Visitors::GhostHouse() const {
  for (const auto& work : works_) {
    if (work && work->data && work->data->workIndex == FixedWork::GhostHouse) return work.get();
  }
  return nullptr;
}

void Visitors::UpdateGhostHouse(bool night, bool charge) {
  WorkPlace* house = GhostHouse();
  if (!house) return;
  engine::ParticleSystem* effect = house->workEffect.Get();
  engine::Node* ghost = effect ? effect->node().GetChild(0) : nullptr;
  // Daybreak hides the ghost but leaves the count, so an uncollected one shows again next night
  // even without a new charge.
  if (!night) {
    if (effect) effect->Stop();
    if (ghost) ghost->SetActive(false);
    Ports::Hud().HideGhostIcon();
    return;
  }
  if (effect) effect->Play();
  // Only an empty house is charged, so charges do not add up and nothing is saved when nothing
  // changed. A count of 0 with charge becomes 1 and the ghost shows; 0 without charge plays the
  // effect but keeps the ghost hidden.
  if (charge && house->data->count == 0) {
    house->data->count = 1;
    DataManager::Instance().Store().QueueSave(SavedValue::Works);
  }
  const bool shown = house->data->count > 0;
  if (ghost) ghost->SetActive(shown);
  if (shown) {
    Ports::Hud().ShowGhostIcon();
  } else {
    Ports::Hud().HideGhostIcon();
  }
}

bool Visitors::IsPossibleGhostIncome(bool isNight) const {
  const WorkPlace* house = GhostHouse();
  return isNight && house && house->data->count > 0;
}

void Visitors::ShowOffGhost(WorkPlace& work) {
  engine::ParticleSystem* effect = work.workEffect.Get();
  if (engine::Node* ghost = effect ? effect->node().GetChild(0) : nullptr) ghost->SetActive(false);
}

bool Visitors::CollectGhost(bool isNight) {
  if (!IsPossibleGhostIncome(isNight)) return false;
  // GhostHouse cannot return null here: the check above has just found the house.
  WorkPlace& house = *GhostHouse();
  // The claim's outcome is read back from the count, so the ghost and its icon go only when it has
  // dropped to 0.
  DataManager::Instance().Offline().ClaimGhostIncome();
  // A refused payment keeps the charge, and the ghost with it.
  if (house.data->count > 0) return false;
  ShowOffGhost(house);
  Ports::Hud().HideGhostIcon();
  return true;
}

// ---- the balloon --------------------------------------------------------------------------------

void Visitors::ShowBalloon() {
  Balloon* balloon = balloon_.Get();
  // A call while the balloon is already active changes nothing.
  if (!balloon || balloon->node().activeSelf()) return;
  balloon->node().SetActive(true);
}

void Visitors::MouseRun(engine::Node& mouse) {
  if (!field_.IsFieldCell(FieldGrid::WorldToCell(mouse.transform().position()))) return;
  // Unparented before the run, so the mouse no longer moves with the balloon.
  mouse.SetParent(nullptr, true);
  BalloonMouse* runner = mouse.GetComponent<BalloonMouse>();
  if (!runner) runner = &mouse.AddComponent<BalloonMouse>();
  runner->Run(field_.borderCells());
}

}  // namespace game
