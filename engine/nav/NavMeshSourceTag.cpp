/*
 * Keeps one shared list of handles to the box colliders of enabled tags and turns it into bake
 * input on request. Enabling adds a handle and disabling removes it; handles whose collider has
 * died are swept out whenever the list is collected or counted.
 */
#include "engine/nav/NavMeshSourceTag.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {

std::vector<engine::Handle<engine::BoxCollider>>& BoxRegister() {
  static std::vector<engine::Handle<engine::BoxCollider>> boxes;
  return boxes;
}

}  // namespace

// Runs the same removal as disabling; after an earlier disable the handle is empty and the list is
// left alone.
NavMeshSourceTag::~NavMeshSourceTag() { OnDisable(); }

void NavMeshSourceTag::OnEnable() {
  engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
  if (!box) return;
  // Remembered so that disabling removes this very box without looking the component up again.
  registered_ = box;
  BoxRegister().emplace_back(box);
}

void NavMeshSourceTag::OnDisable() {
  if (!registered_) {
    registered_.Reset();
    return;
  }
  auto& boxes = BoxRegister();
  const auto found = std::find(boxes.begin(), boxes.end(), registered_);
  // Takes out a single entry; if the same box is listed twice, the other stays.
  if (found != boxes.end()) boxes.erase(found);
  registered_.Reset();
}

void NavMeshSourceTag::Collect(std::vector<NavMeshBuildSource>& sources) {
  sources.clear();
  auto& boxes = BoxRegister();
  std::erase_if(boxes, [](const auto& box) { return !box; });
  for (const auto& handle : boxes) {
    const engine::BoxCollider* box = handle.Get();
    // A collider already marked for destruction can still have a live handle, but must not become
    // ground.
    if (!box || box->IsDestroying()) continue;
    NavMeshBuildSource source;
    source.size = box->size();
    source.transform = box->transform().LocalToWorldMatrix();
    sources.push_back(source);
  }
}

std::size_t NavMeshSourceTag::RegisteredBoxCount() {
  auto& boxes = BoxRegister();
  std::erase_if(boxes, [](const auto& box) { return !box; });
  return boxes.size();
}

}  // namespace engine
