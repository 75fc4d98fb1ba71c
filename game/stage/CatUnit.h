#pragma once
// A cat on the stage: its saved record, its cat-type row and its scene objects. A plain record;
// the stage director makes it and owns it.
#include <array>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/data/records/UnitData.h"
#include "game/data/sheets/Entity_CatType.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace game {

class WorkPlace;

class CatUnit {
 public:
  // Its second child carries the body mesh; its first is what the shadow follows.
  engine::Handle<engine::Node> root;
  engine::Handle<engine::SkinnedMeshRenderer> bodyRenderer;
  engine::Handle<engine::Node> toolBone;
  // Which of faceTextures shows now; 0 is the normal face, and only it blinks.
  int eyeState = 0;
  int heartLevel = 1;
  std::shared_ptr<engine::Material> faceMaterial;
  // From starting to finish a cooking cycle or a delivery until back at work.
  bool busy = false;
  WorkPlace* work = nullptr;
  WorkPlace* restWork = nullptr;
  std::shared_ptr<UnitData> data;
  engine::Handle<engine::Node> head;
  engine::Handle<engine::Node> hatItem;
  engine::Handle<engine::Node> accessoryItem;
  // Production factor of the cat's skill at its own workplace.
  float skillFactor = 1.0f;
  const Entity_CatType::Param* asset = nullptr;
  // Open eyes in the breed's colour, closed eyes, the third face.
  std::array<std::shared_ptr<engine::Texture>, 3> faceTextures;
};

}  // namespace game
