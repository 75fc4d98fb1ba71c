#pragma once
// The parts of the one large cat the windows show (the showcase cat): what its dressing and its
// motion reach into. The stage's showcase owns the record; the stage interface gets a copy.
#include <array>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Material;
class Texture;
}  // namespace engine

namespace game {

class SampleMotion;

struct CatBody {
  engine::Handle<engine::Node> bodyTrans;
  engine::Handle<engine::Animator> animator;
  engine::Handle<SampleMotion> motion;
  engine::Handle<engine::Node> head;
  engine::Handle<engine::Node> hatItem;
  engine::Handle<engine::Node> accessoryItem;
  std::shared_ptr<engine::Material> bodyMaterial;
  engine::Handle<engine::Node> earLeft;
  engine::Handle<engine::Node> earRight;
  engine::Handle<engine::Node> toolBone;
  std::shared_ptr<engine::Material> faceMaterial;
  engine::Handle<engine::Node> itemBone;
  // Open eyes, closed eyes, the third face.
  std::array<std::shared_ptr<engine::Texture>, 3> eyeTextures;
};

}  // namespace game
