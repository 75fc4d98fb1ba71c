/*
 * Gives a renderer a copy of its material, or a default one if it has none, adjusts that copy by
 * kind and sets it back; ApplyOn skips a null node or one without a renderer.
 */
#include "game/stage/InterfaceShaders.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"

namespace game {

void InterfaceShaders::Apply(engine::Renderable& renderer, Kind kind) {
  auto own = renderer.material() ? std::make_shared<engine::Material>(*renderer.material())
                                 : std::make_shared<engine::Material>();
  switch (kind) {
    case Kind::Face:
    case Kind::SpritePet:
      own->shader = engine::ShaderKind::Sprite;
      break;
    case Kind::Transparent:
      own->transparent = true;
      own->renderQueue = kTransparentQueue;
      break;
    // These kinds keep the copied settings; only the sharing with other renderers ends.
    case Kind::BodyAndEquip:
    case Kind::Particle:
      break;
  }
  renderer.SetMaterial(std::move(own));
}

void InterfaceShaders::ApplyOn(engine::Node* node, Kind kind) {
  if (!node) return;
  if (auto* renderer = node->GetComponent<engine::Renderable>()) Apply(*renderer, kind);
}

}  // namespace game
