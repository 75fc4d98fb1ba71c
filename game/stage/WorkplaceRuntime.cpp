/*
 * Turns a saved workplace record and its sheet row into a WorkPlace on the stage, with model,
 * flag, carrier, sound and effect. LoadWork drives this and, as its last step, hands the finished
 * place to works_, which owns it from then on. Places that need a cat get their saved one or show
 * the add-cat icon; the others, if they have a completion time, get a routine on the host that
 * books their work each second. Apart from loading, the code assigns ingredient boards to
 * kitchens, draws level flags and plays the upgrade effect. Model templates, the flag camera and
 * the effect node are made on first need and shared by all places.
 */
#include "game/stage/WorkplaceRuntime.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenShooter.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/FlagLabel.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/SwayMotion.h"
#include "game/stage/WorkPlaceInfo.h"

namespace game {
namespace {

// The part of a template of that name: a direct child first, else the nearest one further down,
// so a model may tuck its parts into groups.
engine::Node* FindNamed(const engine::Node& root, std::string_view name) {
  // A queue makes the search go level by level, which is what puts the nearest match first. The
  // root's own name is not tested.
  std::deque<const engine::Node*> open{&root};
  while (!open.empty()) {
    const engine::Node* at = open.front();
    open.pop_front();
    for (std::size_t i = 0; i < at->ChildCount(); ++i) {
      engine::Node* child = at->GetChild(i);
      // Skipping a child that is being destroyed skips everything below it too, so no caller gets
      // hold of a part about to vanish.
      if (!child || child->IsDestroying()) continue;
      if (child->Name() == name) return child;
      open.push_back(child);
    }
  }
  return nullptr;
}

// Matches on the id of the saved workplace, not on its kind, since several places can be of one
// kind. The first match wins; null when no cat works there.
std::shared_ptr<UnitData> SavedCatOf(int workId) {
  for (const auto& cat : DataManager::Instance().Data().units) {
    if (cat && cat->workId == workId) return cat;
  }
  return nullptr;
}

// What shows the level: the flag's cloth, else whatever it draws with.
engine::Renderable* ClothOf(engine::Node& flag) {
  // The fallback also serves a flag whose cloth exists but has no renderable of its own.
  if (engine::Node* cloth = FindNamed(flag, stage_art::kFlagCloth)) {
    if (auto* renderer = cloth->GetComponent<engine::Renderable>()) return renderer;
  }
  return flag.GetComponentInChildren<engine::Renderable>(true);
}

// Once a second for the life of the stage: a workplace that no cat works at books its finished
// cycles, unless it waits for a resting cat already.
engine::Routine UnmannedWorkTimer(WorkPlace* work) {
  // Holds a plain pointer across its waits, so the routine must be stopped before its workplace is
  // deleted. The first wait comes before the loop, so nothing is booked in the first second.
  co_await engine::Wait::Seconds(1);
  for (;;) {
    WorkTimerRules& timer = DataManager::Instance().WorkTimer();
    // Both conditions are read anew each second, so booking pauses while a cat is there and
    // resumes by itself once it has left.
    if (!work->unit && !timer.IsRestWorkWaiting(*work)) timer.UpdateWorkTime(*work);
    co_await engine::Wait::Seconds(1);
  }
}

}  // namespace

WorkplaceRuntime::WorkplaceRuntime(engine::Component& host, WorkPlaceList& works,
                                   PlaceSavedCat placeSavedCat)
    : host_(host), works_(works), placeSavedCat_(std::move(placeSavedCat)) {}

WorkPlace* WorkplaceRuntime::LoadWork(int index, bool isNew) {
  // Record, sheet row and template are all checked before anything is built; a failure in any of
  // them returns null and leaves works_ unchanged.
  DataManager& manager = DataManager::Instance();
  std::shared_ptr<WorkData> record = manager.Work().GetWorkDataAt(index);
  if (!record) {
    engine::LogError("No saved workplace at position ", index, "; nothing placed");
    return nullptr;
  }
  const int workIndex = record->workIndex;
  const Entity_Work::Param* asset = manager.Work().GetWorkAsset(workIndex);
  if (!asset) {
    engine::LogError("Workplace ", workIndex, " (saved at position ", index,
                     ") has no row in the workplace sheet; not placed");
    return nullptr;
  }
  engine::Node* root = LoadWorkPrefab(workIndex, nullptr);
  if (!root) return nullptr;

  // Held by this function until the end. The WorkPlace itself stays at the same address when the
  // pointer moves into works_, so the reference, the timer and the returned pointer remain valid.
  auto made = std::make_unique<WorkPlace>();
  WorkPlace& work = *made;
  work.data = record;
  work.asset = asset;
  work.root = root;
  root->transform().SetPosition(FieldGrid::CellToWorld(record->tile));
  if (auto* info = root->GetComponent<WorkPlaceInfo>()) {
    work.info = info;
    info->SetWorkAction(workIndex);
  }
  work.carrierAnchor = FindNamed(*root, stage_art::kCarrierAnchor);
  if (engine::Node* base =
          engine::Resources::Get().Instantiate(stage_art::kWorkBaseTemplate, root)) {
    base->transform().SetLocalPosition(engine::Vec3(0.0f));
  }
  if (auto* sound = root->GetComponent<engine::AudioSource>()) {
    sound->SetEnabled(false);
    work.workSound = sound;
  }
  if (engine::Node* marker = FindNamed(*root, stage_art::kMarker)) {
    work.marker = marker;
    if (marker->ChildCount() > 0) marker->GetChild(0)->SetActive(false);
  }
  AddFlag(work);
  if (engine::Node* holder = FindNamed(*root, stage_art::kItemHolder)) {
    work.itemHolder = holder;
    // The count starts at a random draw bounded by the number of pieces in the holder, not at
    // zero.
    work.hitCount = GameManager::Instance().GetRandom(static_cast<int>(holder->ChildCount()));
  }
  if (engine::Node* effect = FindNamed(*root, stage_art::kEffect)) {
    work.workEffect = effect->GetComponentInChildren<engine::ParticleSystem>(true);
  }

  if (asset->needUnit == 1) {
    // A cooking place gets its own kind here. The others start out with the standard kitchen, and
    // RefreshTargetWork may later point an ingredient board at another one.
    record->materialIndex = asset->type == WorkType::Cooking ? workIndex : FixedWork::Kitchen;
    AddCarrier(work);
    if (!isNew) {
      // Loaded cats do not all walk off to deliver at once.
      work.batchCount = GameManager::Instance().GetRandom(5);
      // Looked up only for loaded places; a new one goes straight on to the icon.
      if (std::shared_ptr<UnitData> cat = SavedCatOf(record->id)) {
        // Runs before the place is added to works_, so the callback must use the reference it is
        // given and cannot find the place in the list.
        if (placeSavedCat_) placeSavedCat_(cat, work);
        works_.push_back(std::move(made));
        return &work;
      }
    }
    // Reached by new places and by loaded ones without a saved cat.
    Ports::Hud().ShowAddUnitIcon(work);
  } else if (asset->completeTime >= 1) {
    // Only for places that need no cat. The address is the key, so UnmannedTimer must be asked
    // with this same object, not a copy.
    timers_[&work] = host_.StartRoutine(UnmannedWorkTimer(&work));
  }
  works_.push_back(std::move(made));
  return &work;
}

engine::Node* WorkplaceRuntime::LoadWorkPrefab(int workIndex, engine::Node* parent) {
  // The subscript adds an empty entry for an unknown kind, and `cached` refers to that entry in
  // the map.
  engine::Handle<engine::Node>& cached = workTemplates_[workIndex];
  if (!cached) {
    const std::string path = stage_art::WorkTemplatePath(workIndex);
    cached = engine::Resources::Get().Load(path);
    if (!cached) {
      engine::LogError("The game data has no template '", path, "' for workplace ", workIndex,
                       "; it is not placed");
      // Removes the empty entry made above. `cached` dangles from here on, hence the immediate
      // return; the next call for this kind tries to load again.
      workTemplates_.erase(workIndex);
      return nullptr;
    }
  }
  // The template itself stays in the cache and is never placed; each call gives the caller a fresh
  // copy.
  return &engine::Node::Instantiate(*cached, parent);
}

void WorkplaceRuntime::AddFlag(WorkPlace& work) {
  const int type = work.asset->type;
  // Index into the flag templates: 0 for ingredient places, 1 for cooking and rest places. Any
  // other type keeps -1 and gets no flag.
  int which = -1;
  if (type == WorkType::Ingredient) which = 0;
  if (type == WorkType::Cooking || type == WorkType::Rest) which = 1;
  if (which < 0) return;
  engine::Node* holder = FindNamed(*work.root, stage_art::kFlagHolder);
  if (!holder) return;
  engine::Node* flag = engine::Resources::Get().Instantiate(
      stage_art::kFlagTemplates[static_cast<std::size_t>(which)], holder);
  if (!flag) return;
  flag->transform().SetLocalPosition(engine::Vec3(0.0f));
  flag->transform().SetLocalRotation(engine::QuatIdentity());
  if (which == 0) {
    engine::Node* cloth = FindNamed(*flag, stage_art::kFlagCloth);
    // Each banner starts somewhere else in its swing, so a row of them never waves in step.
    const float start = static_cast<float>(GameManager::Instance().GetRandom(1000)) / 1000.0f;
    SwayMotion::Attach(cloth ? *cloth : *flag, kSwaySpeed, start, kBannerSwayDegrees,
                       engine::Vec3(0.0f, 1.0f, 0.0f));
  }
  // Has to be set before the next call, which finds the flag through the workplace.
  work.flag = flag;
  SetFlagRender(work);
}

void WorkplaceRuntime::AddCarrier(WorkPlace& work) {
  engine::Node* carrier = engine::Resources::Get().Instantiate(stage_art::kCarrierTemplate);
  if (!carrier) return;
  // The position is copied once. Without an anchor the carrier stays where its template puts it.
  if (engine::Node* anchor = work.carrierAnchor.Get()) {
    carrier->transform().SetPosition(anchor->transform().position());
  }
  // The basket's sway on a cat's back is slow whatever pace the clip was made at.
  auto* clips =
      carrier->ChildCount() > 0 ? carrier->GetChild(0)->GetComponent<engine::Animation>() : nullptr;
  if (engine::AnimationState* carry =
          clips ? clips->GetState(stage_art::kCarrierCarryClip) : nullptr)
    carry->speed = kCarrySpeed;
  work.carrier = carrier;
}

// Shares out the ingredient boards greedily, in the order of works_: each takes the nearest
// kitchen that does not yet have a board of its kind. Only kitchens with a cat count, so the
// result can change when a cat comes or goes.
void WorkplaceRuntime::RefreshTargetWork() {
  std::vector<WorkPlace*> kitchens;
  std::vector<WorkPlace*> boards;
  for (const auto& work : works_) {
    if (!work || !work->data || !work->asset) continue;
    if (work->asset->type == WorkType::Cooking && work->unit) kitchens.push_back(work.get());
    if (work->asset->type == WorkType::Ingredient) boards.push_back(work.get());
  }
  // With no manned kitchen the boards keep the target they had.
  if (kitchens.empty()) return;
  // The kinds of board each kitchen already takes.
  std::vector<std::vector<int>> supplied(kitchens.size());
  for (WorkPlace* board : boards) {
    const int kind = board->data->workIndex;
    const GridCell at = board->data->tile;
    int best = 1000;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < kitchens.size(); ++i) {
      const GridCell kitchen = kitchens[i]->data->tile;
      // Distance in grid steps along both axes: from (2, 3) to (5, 1) it is 3 + 2 = 5.
      const int distance = std::abs(at.x - kitchen.x) + std::abs(at.y - kitchen.y);
      const std::vector<int>& taken = supplied[i];
      // Example with two boards of one kind: the first is 3 and 5 steps from kitchens A and B and
      // takes A. The second is 2 and 6 steps away, but A already has this kind, so it goes to B.
      // On equal distances the earlier kitchen stays chosen, and a board that finds none keeps its
      // old target.
      if (distance < best && std::find(taken.begin(), taken.end(), kind) == taken.end()) {
        // Stores the kitchen's kind, not its id, so two kitchens of the same kind look alike to
        // whoever reads this.
        board->data->materialIndex = kitchens[i]->data->workIndex;
        chosen = i;
        best = distance;
      }
    }
    supplied[chosen].push_back(kind);
  }
}

engine::Node* WorkplaceRuntime::FlagCamera() {
  // One camera serves all flags; it is made again if the earlier node no longer exists.
  if (engine::Node* camera = flagCamera_.Get()) return camera;
  engine::Node* made = engine::Resources::Get().Instantiate(stage_art::kFlagCameraTemplate);
  if (!made) {
    engine::LogError("No flag camera template at '", stage_art::kFlagCameraTemplate,
                     "'; level flags stay blank");
    return nullptr;
  }
  // It draws only when a flag asks; the main frame never sees it.
  made->SetActive(false);
  flagCamera_ = made;
  return made;
}

// The level is drawn into a still picture, so this has to be called again whenever the level
// changes.
void WorkplaceRuntime::SetFlagRender(WorkPlace& work) {
  engine::Node* flag = work.flag.Get();
  if (!flag || !work.data) return;
  engine::Renderable* cloth = ClothOf(*flag);
  if (!cloth) {
    engine::LogWarning("The flag of workplace ", work.data->workIndex.Get(),
                       " draws nothing to show its level on");
    return;
  }
  engine::Node* cameraRoot = FlagCamera();
  if (!cameraRoot) return;
  engine::Camera* camera = cameraRoot->GetComponentInChildren<engine::Camera>(true);
  if (!camera) {
    engine::LogError("The flag camera template '", stage_art::kFlagCameraTemplate,
                     "' has no camera; level flags stay blank");
    return;
  }
  const std::string level = std::to_string(work.data->level.Get());
  engine::Node* labelNode = cameraRoot->ChildCount() > 0 ? cameraRoot->GetChild(0) : nullptr;
  if (labelNode) {
    FlagLabel* label = labelNode->GetComponent<FlagLabel>();
    // Added the first time and found again afterwards, because all flags share the one camera and
    // label.
    if (!label) label = &labelNode->AddComponent<FlagLabel>();
    label->SetCanvas(kFlagPictureSize);
    label->SetText(level);
  }
  camera->SetOrthographicSize(kFlagCameraSize);
  // Camera and label are on only around the render call, and the text must be set before it. Both
  // go off again at once, so that the label does not show up in the main view.
  cameraRoot->SetActive(true);
  if (labelNode) labelNode->SetActive(true);
  engine::Image picture = ScreenShooter::RenderCamera(*camera, kFlagPictureSize, kFlagPictureSize);
  if (labelNode) labelNode->SetActive(false);
  cameraRoot->SetActive(false);

  // A material of its own: every flag shows its own level.
  auto material = cloth->material() ? std::make_shared<engine::Material>(*cloth->material())
                                    : std::make_shared<engine::Material>();
  material->mainTexture = std::make_shared<engine::Texture>(std::move(picture), "flag " + level);
  cloth->SetMaterial(std::move(material));
}

void WorkplaceRuntime::ShowUpgradeWorkEf(WorkPlace& work) {
  engine::Node* root = work.root.Get();
  if (!root) return;
  if (!upgradeEffect_) {
    // Created at the first upgrade and then reused. A second upgrade soon after moves the same
    // node, so only the latest place shows the effect.
    upgradeEffect_ = engine::Resources::Get().Instantiate(stage_art::kUpgradeEffectTemplate);
    if (!upgradeEffect_) {
      engine::LogError("No upgrade effect template at '", stage_art::kUpgradeEffectTemplate, "'");
      return;
    }
  }
  engine::Node& effect = *upgradeEffect_;
  effect.transform().SetPosition(root->transform().position());
  // The node is switched on before Play, since an inactive one would not show its particles.
  effect.SetActive(true);
  if (auto* particles = effect.GetComponentInChildren<engine::ParticleSystem>(true)) {
    particles->Play();
  } else {
    engine::LogWarning("The upgrade effect '", stage_art::kUpgradeEffectTemplate,
                       "' has no particle system to play");
  }
}

engine::RoutineHandle WorkplaceRuntime::UnmannedTimer(const WorkPlace& work) const {
  const auto found = timers_.find(&work);
  // An empty handle means the place never got a timer, because it needs a cat or has a completion
  // time below 1.
  return found == timers_.end() ? engine::RoutineHandle{} : found->second;
}

}  // namespace game
