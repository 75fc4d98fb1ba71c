#pragma once
// A mesh drawn with its materials at its node's pose: the plain renderable, nothing to prepare.
#include "engine/render/Renderable.h"

namespace engine {

class MeshRenderer : public Renderable {};

}  // namespace engine
