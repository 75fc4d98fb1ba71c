/*
 * Copies the node's forward axis and both colours into the current Lighting, overwriting what was
 * set before.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Node.h"
#include "engine/render/Lighting.h"

namespace engine {

void DirectionalLight::Apply() const {
  Lighting& lighting = Lighting::Current();
  lighting.direction = node().transform().forward();
  lighting.color = color;
  lighting.ambient = ambient;
}

}  // namespace engine
