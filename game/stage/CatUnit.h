#pragma once
// A cat on the stage: its saved record, its cat-type row and its scene objects.
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/data/records/UnitData.h"
#include "game/data/sheets/Entity_CatType.h"

namespace game {

class WorkPlace;

class CatUnit {
 public:
  engine::Handle<engine::Node> root;
  int eyeState = 0;
  int heartLevel = 1;
  bool busy = false;
  WorkPlace* work = nullptr;
  WorkPlace* restWork = nullptr;
  std::shared_ptr<UnitData> data;
  // Production factor of the cat's skill at its own workplace.
  float skillFactor = 1.0f;
  const Entity_CatType::Param* asset = nullptr;
};

}  // namespace game
