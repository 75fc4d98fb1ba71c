#pragma once
// A built workplace on the stage: its saved record, its sheet row and its scene objects. A plain
// record; the stage director makes it and owns it, and every absent part is simply skipped.
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/WorkData.h"
#include "game/data/sheets/Entity_Work.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class CatUnit;
class WorkPlaceInfo;

class WorkPlace {
 public:
  std::shared_ptr<WorkData> data;
  const Entity_Work::Param* asset = nullptr;
  // The model's points and rest hooks; none when the model has no such component.
  engine::Handle<WorkPlaceInfo> info;
  int hitCount = 0;
  int batchCount = 0;
  // Its worker, or the cat resting there now; none otherwise.
  CatUnit* unit = nullptr;
  engine::Handle<engine::Node> root;
  engine::Handle<engine::Node> carrierAnchor;
  engine::Handle<engine::Node> flag;
  engine::Handle<engine::Node> itemHolder;
  // What its cat carries on deliveries; only workplaces that need a cat have one.
  engine::Handle<engine::Node> carrier;
  engine::Handle<engine::ParticleSystem> workEffect;
  // Its first child is shown by the ambience; hidden when loaded.
  engine::Handle<engine::Node> marker;
  // Silent until its cat arrives.
  engine::Handle<engine::AudioSource> workSound;
  // Set when a cooking cycle completed; the cooking action runs and clears it.
  std::function<void()> onComplete;
  engine::RoutineHandle shrinkRoutine;
};

}  // namespace game
