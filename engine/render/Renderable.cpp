#include "engine/render/Renderable.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Renderable*>& LiveRenderables() {
  static std::vector<Renderable*> renderables;
  return renderables;
}

}  // namespace

Renderable::~Renderable() { std::erase(LiveRenderables(), this); }

const std::vector<Renderable*>& Renderable::All() { return LiveRenderables(); }

void Renderable::OnEnable() {
  auto& live = LiveRenderables();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Renderable::OnDisable() { std::erase(LiveRenderables(), this); }

}  // namespace engine
