/*
 * Carries out the work cats do at their workplaces. A caller fetches a handler chosen by workplace
 * index and calls it with a cat and a number that names the moment: in most of them -1 clears up,
 * 1 sets out the item and 0 is one stroke. Strokes are counted in the workplace's hitCount and
 * finished batches in batchCount, until a delivery starts and clears the latter. Cut levels, tool
 * moves and the end of cooking run as routines on the host. Hooks pass results to the stage, with
 * defaults for those left unset.
 */
#include "game/stage/WorkActions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/WorkPlaceInfo.h"

namespace game {
namespace {

// A material copied for one workplace carries this mark, so it is copied only once.
constexpr std::string_view kOwnMark = " (own)";

// The data's index comes before the asset's. With neither, -1 falls into the default case of every
// switch that uses it.
int WorkIndexOf(const WorkPlace& work) {
  if (work.data) return work.data->workIndex.Get();
  return work.asset ? work.asset->index.Get() : -1;
}

// A null node or an index past the last child gives null, so calls can be nested without checks
// between them.
engine::Node* ChildOf(engine::Node* node, std::size_t index) {
  return node && index < node->ChildCount() ? node->GetChild(index) : nullptr;
}

engine::ParticleSystem* ParticlesOf(engine::Node* node) {
  return node ? node->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

engine::Node* ActionObjectOf(WorkPlace& work) {
  return work.info ? work.info->actionObject() : nullptr;
}

// Stops the object's own clip and plays it from the start.
void Replay(engine::Node* object) {
  if (!object) return;
  if (auto* animation = object->GetComponent<engine::Animation>()) {
    animation->Stop();
    animation->Play();
  }
}

// Unlike Replay, this does not stop the clip first.
void PlayClip(engine::Node* object) {
  if (!object) return;
  if (auto* animation = object->GetComponent<engine::Animation>()) animation->Play();
}

bool EndsWith(const std::string& text, std::string_view tail) {
  // The length is tested first because the subtraction would wrap around for a text shorter than
  // the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::shared_ptr<engine::Texture> ReadGameTexture(const std::string& path) {
  const std::filesystem::path file = GameLoader::AssetsFolder() / "textures" / (path + ".png");
  // A missing file gives null without a message; a file that exists but cannot be decoded is also
  // logged.
  if (!std::filesystem::exists(file)) return nullptr;
  std::optional<engine::Image> image = engine::Png::Read(file);
  if (!image) {
    engine::LogWarning("The texture ", file.string(), " is not a readable PNG");
    return nullptr;
  }
  return std::make_shared<engine::Texture>(std::move(*image), path);
}

}  // namespace

WorkActions::WorkActions(engine::Component& host, Hooks hooks)
    : host_(host), hooks_(std::move(hooks)) {
  // Every hook gets a default when unset, so the handlers call them without testing.
  if (!hooks_.setNext) {
    hooks_.setNext = [](CatUnit& cat) {
      engine::Node* root = cat.root.Get();
      auto* animator = root ? root->GetComponentInChildren<engine::Animator>(true) : nullptr;
      if (animator) animator->SetTrigger(kNextTrigger);
    };
  }
  if (!hooks_.deliver) {
    hooks_.deliver = [](CatUnit&) {
      engine::LogWarning("A cat finished its batches, but the stage has no delivery to start");
    };
  }
  if (!hooks_.setLookAngle) hooks_.setLookAngle = [](CatUnit&, const engine::Vec3&) {};
  if (!hooks_.moveLocalTo) {
    // The default keeps a pointer to this object, so the hook must not be called after it is gone.
    hooks_.moveLocalTo = [this](engine::Node& object, const engine::Vec3& position,
                                const engine::Quat& rotation, float speed) {
      host_.StartRoutine(MoveLocal(&object, position, rotation, speed));
    };
  }
  if (!hooks_.loadTexture) hooks_.loadTexture = ReadGameTexture;
}

// ---- what a workplace installs ----

int WorkActions::GetDeliverBatchCount(const WorkPlace& work) {
  // Batches a workplace finishes before its cat delivers. The handlers compare batchCount with it
  // at the end of the next batch, so the delivery takes the place of one more batch.
  switch (WorkIndexOf(work)) {
    case 1:
    case 25:
    case 35:
    case 39:
    case 45:
      return 3;
    case 4:
    case 27:
      return 5;
    case 13:
      return 6;
    case 19:
      return 8;
    case 21:
      return 10;
    default:
      return 4;
  }
}

engine::Vec3 WorkActions::GetLookDirection(const CatUnit& cat) {
  // The result is a turn per stroke, which Impact_Cut and Impact_Slice multiply by the stroke
  // count. Zero means the workplace has no look of its own, and both then leave the cat's look
  // alone.
  if (!cat.work) return engine::Vec3(0.0f);
  switch (WorkIndexOf(*cat.work)) {
    case 1:
    case 25:
    case 35:
    case 39:
    case 45:
      return {0.0f, -6.0f, 0.0f};
    case 4:
    case 27:
      return {0.0f, 0.0f, -3.2f};
    default:
      return engine::Vec3(0.0f);
  }
}

WorkActions::Handler WorkActions::GetActionHandler(const CatUnit& cat) {
  // The choice is made once, from the workplace the cat has now. A cat that moves to another one
  // needs its handler fetched again, since the returned function does not check the index.
  if (!cat.work) return nullptr;
  using Member = void (WorkActions::*)(CatUnit&, int);
  Member handler = nullptr;
  switch (WorkIndexOf(*cat.work)) {
    case 0:
    case 7:
    case 17:
      handler = &WorkActions::Impact_Cook;
      break;
    case 1:
    case 13:
    case 16:
    case 25:
    case 29:
    case 35:
    case 37:
    case 39:
    case 45:
      handler = &WorkActions::Impact_Cut;
      break;
    case 4:
    case 27:
      handler = &WorkActions::Impact_Slice;
      break;
    case 9:
      handler = &WorkActions::Impact_Rolling;
      break;
    case 19:
    case 31:
    case 33:
    case 41:
      handler = &WorkActions::Impact_Extract;
      break;
    case 21:
      handler = &WorkActions::Impact_Honey;
      break;
    case 23:
    case 43:
      handler = &WorkActions::Impact_Default;
      break;
    default:
      return nullptr;
  }
  // The function holds this object's address and must not outlive it. The cat is passed on each
  // call, so one handler can serve several.
  return [this, handler](CatUnit& unit, int param) { (this->*handler)(unit, param); };
}

WorkActions::Handler WorkActions::GetSecondActionHandler(const CatUnit& cat) {
  if (!cat.work) return nullptr;
  // These three workplaces also have a main handler; the second covers a separate moment of the
  // same work, and its number is ignored.
  switch (WorkIndexOf(*cat.work)) {
    case 9:
      return [this](CatUnit& unit, int param) { RollingCorn(unit, param); };
    case 17:
      return [this](CatUnit& unit, int param) { PutUpPan(unit, param); };
    case 19:
      return [this](CatUnit& unit, int param) { ExtractMotion(unit, param); };
    default:
      return nullptr;
  }
}

WorkActions::Handler WorkActions::RestHandler() {
  return [this](CatUnit& unit, int param) { Impact_Rest(unit, param); };
}

WorkActions::Handler WorkActions::EyeHandler() {
  return [this](CatUnit& unit, int state) { EyeControl(unit, state); };
}

// ---- the two ends of a batch ----

void WorkActions::EndBatch(CatUnit& cat, WorkPlace& work) {
  // Counted before the hook runs, so a hook that looks at the workplace finds this batch included.
  ++work.batchCount;
  hooks_.setNext(cat);
}

void WorkActions::StartDelivery(CatUnit& cat, WorkPlace& work) {
  // Cleared before the hook for the same reason: the next round of batches starts from zero.
  work.batchCount = 0;
  hooks_.deliver(cat);
}

void WorkActions::EndBatchOrDeliver(CatUnit& cat, WorkPlace& work) {
  // At workplace 1 the limit is 3: ends with counts 0, 1 and 2 each finish a batch, and the fourth
  // end, at count 3, starts the delivery.
  if (work.batchCount < GetDeliverBatchCount(work)) {
    EndBatch(cat, work);
  } else {
    StartDelivery(cat, work);
  }
}

void WorkActions::PlayEffect(WorkPlace& work) {
  if (engine::ParticleSystem* effect = work.workEffect.Get()) effect->Play();
}

void WorkActions::PlaySound(WorkPlace& work) {
  engine::AudioSource* sound = work.workSound.Get();
  // A looping sound is left alone; only one-shot sounds follow the strokes.
  if (sound && !sound->loop()) sound->Play();
}

void WorkActions::LookAt(CatUnit& cat, const engine::Vec3& target) {
  hooks_.setLookAngle(cat, target);
}

// ---- the handlers ----

void WorkActions::Impact_Default(CatUnit& cat, int param) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  if (param == 1) {
    // Strokes are cleared here and not at the end of a batch, so this call has to come before the
    // next round of strokes.
    work.hitCount = 0;
    if (auto* particles = ParticlesOf(ChildOf(work.itemHolder.Get(), 0))) particles->Play();
  } else if (param == 0) {
    ++work.hitCount;
    // Tested before the stroke count, so once enough batches are done the very next stroke starts
    // the delivery. Otherwise strokes 1 to 5 just play the effect and the sixth ends the batch.
    if (work.batchCount >= GetDeliverBatchCount(work)) {
      StartDelivery(cat, work);
    } else if (work.hitCount > 5) {
      EndBatch(cat, work);
    }
    PlayEffect(work);
  }
}

void WorkActions::Impact_Honey(CatUnit& cat, int param) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  if (param == -1) {
    work.hitCount = 0;
  } else if (param == 0) {
    ++work.hitCount;
    if (work.batchCount >= GetDeliverBatchCount(work)) {
      StartDelivery(cat, work);
    } else if (work.hitCount > 1 || GameManager::Instance().GetRandom(2) == 0) {
      EndBatch(cat, work);
    }
    PlayEffect(work);
    Replay(ActionObjectOf(work));
  }
}

void WorkActions::Impact_Extract(CatUnit& cat, int param) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  engine::Node* holder = work.itemHolder.Get();
  if (!holder) return;
  if (param == -1) {
    work.hitCount = 0;
    holder->SetActive(false);
  } else if (param == 1) {
    holder->SetActive(true);
    // Children 0 and 1 are the item before and after the work: the first shows here, and the
    // stroke swaps them.
    SetActive(ChildOf(holder, 0), true);
    SetActive(ChildOf(holder, 1), false);
  } else if (param == 0) {
    ++work.hitCount;
    if (work.batchCount >= GetDeliverBatchCount(work)) {
      StartDelivery(cat, work);
    } else {
      EndBatch(cat, work);
    }
    PlayEffect(work);
    SetActive(ChildOf(holder, 0), false);
    SetActive(ChildOf(holder, 1), true);
  }
}

void WorkActions::Impact_Rolling(CatUnit& cat, int param) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  engine::Node* holder = work.itemHolder.Get();
  if (!holder) return;
  if (param == -1) {
    work.hitCount = 0;
    holder->SetActive(false);
  } else if (param == 1) {
    // A shrink still running would lower the level again right after it is set back to full.
    StopShrink(work);
    SetCutLevel(ItemMaterials(work), 0.35f);
    holder->SetActive(true);
  } else if (param == 0) {
    // The count runs round from 0 to 5. From 0 the fifth stroke ends the batch, and a sixth
    // without a reset would wrap to 0.
    work.hitCount = (work.hitCount + 1) % 6;
    if (work.hitCount == 5) EndBatchOrDeliver(cat, work);
  }
}

void WorkActions::RollingCorn(CatUnit& cat, int /*param*/) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  // Reads the stroke count that Impact_Rolling keeps and does not change it, so the order of the
  // two calls decides which step is shown.
  if (engine::Node* object = ActionObjectOf(work)) {
    if (auto* animation = object->GetComponent<engine::Animation>()) {
      animation->Stop();
      animation->Rewind();
      animation->Play();
    }
  }
  if (engine::ParticleSystem* effect = work.workEffect.Get()) {
    // The effect moves along the cob by 0.06 a stroke: at count 2 its z is 0.12.
    effect->transform().SetLocalPosition(
        engine::Vec3(-0.2f, 0.16f, 0.24f - 0.06f * static_cast<float>(work.hitCount)));
    effect->Play();
  }
  PlaySound(work);
  if (work.itemHolder) {
    // At count 2 the level falls from 0.21 to 0.14, which at 0.05 per second takes 1.4 seconds.
    ShrinkItem(work, ItemMaterials(work), nullptr, work.hitCount, 0.35f, 0.07f, 0.05f);
  }
}

void WorkActions::Impact_Slice(CatUnit& cat, int param) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  engine::Node* holder = work.itemHolder.Get();
  if (!holder) return;
  if (param == 0) {
    // The count runs from 0 to 12. The twelfth stroke ends the batch and returns early, without
    // shrink, effect or sound.
    work.hitCount = (work.hitCount + 1) % 13;
    if (work.hitCount == 12) {
      EndBatchOrDeliver(cat, work);
      return;
    }
    // The same sum gives the level at which ShrinkItem starts, so the effect sits at the cut: at
    // count 3 both are 0.08, and the item then shrinks to 0.06.
    const float height = 0.14f - 0.02f * static_cast<float>(work.hitCount);
    ShrinkItem(work, ItemMaterials(work), &GameManager::wait0_2, work.hitCount, 0.14f, 0.02f,
               0.05f);
    if (engine::ParticleSystem* effect = work.workEffect.Get()) {
      // A world position measured from the holder, unlike the local one in RollingCorn.
      effect->transform().SetPosition(holder->transform().position() +
                                      engine::Vec3(0.0f, height, 0.0f));
      effect->Play();
    }
    PlaySound(work);
  } else if (param == 1) {
    StopShrink(work);
    SetCutLevel(ItemMaterials(work), 0.14f);
    holder->SetActive(true);
  } else if (param == -5) {
    const engine::Vec3 look = GetLookDirection(cat);
    if (look != engine::Vec3(0.0f)) {
      // The look swings from one side to the other as the count grows: z is 6.24 at count 0 and
      // -6.56 at count 4.
      LookAt(cat, look * (static_cast<float>(work.hitCount) - 1.95f));
    }
  } else if (param == -1) {
    work.hitCount = 0;
    holder->SetActive(false);
    // Brings the look back to neutral, as the turns above would otherwise stay after the work.
    LookAt(cat, engine::Vec3(0.0f));
  }
}

void WorkActions::Impact_Cut(CatUnit& cat, int param) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  engine::Node* holder = work.itemHolder.Get();
  // The number of children is a divisor below, so a holder without any must leave here.
  if (!holder || holder->ChildCount() == 0) return;
  const int pieces = static_cast<int>(holder->ChildCount());
  switch (param) {
    case 0: {
      // The children are the stages of the cut, one visible at a time. With four, strokes from 0
      // show children 1, 2 and 3, and the last ends the batch. With a single child every stroke
      // ends one.
      work.hitCount = (work.hitCount + 1) % pieces;
      for (int i = 0; i < pieces; ++i) {
        holder->GetChild(static_cast<std::size_t>(i))->SetActive(i == work.hitCount);
      }
      if (work.hitCount >= pieces - 1) EndBatchOrDeliver(cat, work);
      PlayEffect(work);
      PlaySound(work);
      break;
    }
    case 1:
      holder->GetChild(0)->SetActive(true);
      holder->transform().SetLocalRotation(engine::QuatIdentity());
      // Blinking takes over the face again; the face itself is left as it is.
      cat.eyeState = 0;
      break;
    case 9: {
      engine::Node* tool = work.info ? work.info->tool() : nullptr;
      engine::Node* paw = cat.toolBone.Get();
      if (tool && paw) {
        // The new parent comes first because the move works in the parent's local space: a zero
        // position then means the paw itself.
        tool->SetParent(paw, true);
        hooks_.moveLocalTo(*tool, engine::Vec3(0.0f), engine::QuatIdentity(), kToolSpeed);
      }
      break;
    }
    case -9: {
      engine::Node* tool = work.info ? work.info->tool() : nullptr;
      engine::Node* home = work.info ? work.info->toolParent() : nullptr;
      if (tool && home) {
        // The way back: under its old parent the tool slides to the position and rotation stored
        // for it.
        tool->SetParent(home, true);
        hooks_.moveLocalTo(*tool, work.info->toolPos(), work.info->toolRot(), kToolSpeed);
      }
      break;
    }
    case -8:
      // Turns the item by a quarter per stroke, so at count 2 it stands at -180 degrees. Case 1
      // sets the rotation back.
      holder->transform().SetLocalEulerAngles(
          engine::Vec3(0.0f, -90.0f * static_cast<float>(work.hitCount), 0.0f));
      break;
    case -5: {
      const engine::Vec3 look = GetLookDirection(cat);
      if (look != engine::Vec3(0.0f)) {
        // One is added so that the look already moves at count 0: y goes from -6 to -12 at count
        // 1.
        LookAt(cat, look * (static_cast<float>(work.hitCount) + 1.0f));
      }
      EyeControl(cat, 1);
      break;
    }
    case -1:
      work.hitCount = 0;
      for (std::size_t i = 0; i < holder->ChildCount(); ++i) holder->GetChild(i)->SetActive(false);
      // Face 0 also hands the eyes back to blinking, after the face that case -5 put on.
      EyeControl(cat, 0);
      break;
    default:
      break;
  }
}

void WorkActions::Impact_Cook(CatUnit& cat, int /*param*/) {
  // A busy cat is let through here, unlike in the other main handlers, because CookFinish below is
  // what clears that flag.
  if (!cat.work) return;
  WorkPlace& work = *cat.work;
  engine::Node* holder = work.itemHolder.Get();
  // The holder may be null; the nested lookups then give null and the effect is skipped.
  if (auto* steam = ParticlesOf(ChildOf(ChildOf(holder, 1), 0))) steam->Play();
  if (auto* sizzle = ParticlesOf(ChildOf(holder, 2))) {
    sizzle->Stop();
    sizzle->Play();
  }
  // Each call starts its own finish, with no handle kept to stop it, so the workplace must live
  // until the routine is done.
  host_.StartRoutine(CookFinish(&work));
}

engine::Routine WorkActions::CookFinish(WorkPlace* work) {
  co_await GameManager::wait1;
  // The workplace's cat now: a cat taken off the stage meanwhile is never touched.
  if (CatUnit* cook = work->unit) cook->busy = false;
  PlayEffect(*work);
  co_await GameManager::wait0_5;
  if (work->onComplete) {
    // Taken out and cleared before the call. The dish may then set a new callback without losing
    // it, and a second finish running at the same time cannot serve the same dish twice.
    std::function<void()> dish = std::move(work->onComplete);
    work->onComplete = nullptr;
    dish();
  }
}

void WorkActions::PutUpPan(CatUnit& cat, int /*param*/) {
  if (cat.busy || !cat.work) return;
  WorkPlace& work = *cat.work;
  PlayClip(ActionObjectOf(work));
  if (auto* oil = ParticlesOf(ChildOf(work.root.Get(), 2))) {
    oil->Stop();
    // Removes the drops still in the air, so the pan starts with fresh oil.
    oil->Clear();
    oil->Play();
  }
}

void WorkActions::ExtractMotion(CatUnit& cat, int /*param*/) {
  // The face changes even for a cat without a workplace; only the clip needs one.
  EyeControl(cat, 1);
  if (cat.work) Replay(ActionObjectOf(*cat.work));
}

void WorkActions::Impact_Rest(CatUnit& cat, int /*param*/) {
  // Uses the place where the cat rests, which is kept apart from its workplace, and does not look
  // at the busy flag.
  WorkPlace* rest = cat.restWork;
  if (!rest) return;
  PlayClip(ActionObjectOf(*rest));
  PlayEffect(*rest);
}

void WorkActions::EyeControl(CatUnit& cat, int state) {
  // Recorded before the range check, so the state changes even when there is no face for it and
  // the texture stays.
  cat.eyeState = state;
  if (state < 0 || state >= static_cast<int>(cat.faceTextures.size())) {
    engine::LogWarning("No face ", state, " for a cat; the face stays as it is");
    return;
  }
  if (cat.faceMaterial)
    cat.faceMaterial->mainTexture = cat.faceTextures[static_cast<std::size_t>(state)];
}

// ---- the cut level ----

WorkActions::Materials WorkActions::ItemMaterials(const WorkPlace& work) {
  // Gathers the cut-level materials of the holder's first child. The first call gives the
  // workplace its own copies; later calls find these by their mark and return them.
  Materials found;
  engine::Node* item = ChildOf(work.itemHolder.Get(), 0);
  if (!item) return found;
  // Copies are made per workplace: the template's material is shared by every copy of it.
  std::vector<std::pair<engine::Material*, std::shared_ptr<engine::Material>>> made;
  for (engine::Renderable* renderer : item->GetComponentsInChildren<engine::Renderable>(true)) {
    const std::shared_ptr<engine::Material>& material = renderer->material();
    if (!material || material->shader != engine::ShaderKind::CutLevel) continue;
    std::shared_ptr<engine::Material> own = material;
    if (!EndsWith(material->name, kOwnMark)) {
      const auto copied = std::find_if(
          made.begin(), made.end(), [&](const auto& pair) { return pair.first == material.get(); });
      // Renderers that shared a material go on sharing its copy, so one level still moves them
      // together.
      if (copied != made.end()) {
        own = copied->second;
      } else {
        own = std::make_shared<engine::Material>(*material);
        own->name += kOwnMark;
        made.emplace_back(material.get(), own);
      }
      renderer->SetMaterial(own);
    }
    // Keeps a shared material from being listed, and later set, more than once.
    if (std::find(found.begin(), found.end(), own) == found.end()) found.push_back(own);
  }
  return found;
}

void WorkActions::SetCutLevel(const Materials& materials, float level) {
  for (const auto& material : materials) material->SetFloat(kCutLevel, level);
}

void WorkActions::StopShrink(WorkPlace& work) {
  // One handle per workplace means at most one shrink drives its level at a time.
  if (work.shrinkRoutine) host_.StopRoutine(work.shrinkRoutine);
  work.shrinkRoutine = {};
}

void WorkActions::ShrinkItem(WorkPlace& work, Materials materials, const engine::Wait* firstWait,
                             int step, float start, float stepSize, float speed) {
  StopShrink(work);
  // Start and end come from the step number and not from the level shown. A shrink cut off by a
  // quick next stroke thus leaves no error behind: the new one begins at its own step.
  const float from = start - stepSize * static_cast<float>(step);
  work.shrinkRoutine =
      host_.StartRoutine(Shrink(std::move(materials), firstWait, from, from - stepSize, speed));
}

engine::Routine WorkActions::Shrink(Materials materials, const engine::Wait* firstWait, float start,
                                    float target, float speed) {
  // The routine keeps just the pointer, so the wait it names must still exist when the routine
  // reads it. Null means the shrink begins on the next frame.
  if (firstWait) {
    co_await *firstWait;
  } else {
    co_await engine::Wait::NextFrame();
  }
  float level = start;
  while (level > target) {
    // The lower bound makes a long frame land on the target and not below it, which also ends the
    // loop.
    level = std::max(target, level - speed * engine::Time::deltaTime());
    SetCutLevel(materials, level);
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine WorkActions::MoveLocal(engine::Handle<engine::Node> object, engine::Vec3 position,
                                       engine::Quat rotation, float speed) {
  // The object is looked up again on each frame, and the move ends quietly once it is gone.
  while (engine::Node* moved = object.Get()) {
    engine::Transform& transform = moved->transform();
    const engine::Vec3 gap = position - transform.localPosition();
    const float distance = glm::length(gap);
    const float step = speed * engine::Time::deltaTime();
    // Covers a distance of zero as well, so the division below is not reached with one. Position
    // and rotation snap to their ends together.
    if (distance <= step) {
      transform.SetLocalPosition(position);
      transform.SetLocalRotation(rotation);
      co_return;
    }
    transform.SetLocalPosition(transform.localPosition() + gap * (step / distance));
    // Turns by a share of the remaining angle each frame, so it slows near the end; the limit of 1
    // keeps a long frame from overshooting.
    const float turn = std::clamp(3.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform.SetLocalRotation(glm::slerp(transform.localRotation(), rotation, turn));
    co_await engine::Wait::NextFrame();
  }
}

// ---- the delivered-goods particle ----

int WorkActions::GoodsTextureSlot(int deliveringWorkIndex) {
  // Picks the picture by the workplace that sends the goods; those without one of their own share
  // slot 0.
  switch (deliveringWorkIndex) {
    case 4:
    case 27:
      return 3;
    case 9:
      return 2;
    case 13:
      return 1;
    default:
      return 0;
  }
}

int WorkActions::SplashTextureSlot(int receivingWorkIndex) {
  // Picked by the workplace that receives the goods, so one delivery can combine slots from two
  // different places.
  switch (receivingWorkIndex) {
    case 17:
      return 2;
    case 7:
      return 1;
    default:
      return 0;
  }
}

// ---- fish textures ----

std::shared_ptr<engine::Texture> WorkActions::GetFishTex(int fishIndex) {
  // Found textures are kept by index and handed out again without reading the file.
  if (const auto cached = fishTextures_.find(fishIndex); cached != fishTextures_.end()) {
    return cached->second;
  }
  std::shared_ptr<engine::Texture> texture =
      hooks_.loadTexture(std::string(kFishTexturePrefix) + std::to_string(fishIndex));
  // A failed load is not remembered, so the next request for that index tries again.
  if (texture) fishTextures_[fishIndex] = texture;
  return texture;
}

}  // namespace game
