/*
 * Awake looks the renderer up by part name unless one was set already; Start then writes the
 * game's outline width to the model's materials. Without a renderer Start does nothing, and it
 * does not run again, so SetRenderer has to come before it.
 */
#include "game/stage/motion/SetOutLine.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/shell/GameManager.h"
#include "game/stage/AnimHash.h"

namespace game {

void SetOutLine::Awake() {
  if (rendererName.empty() || renderer_.Get()) return;
  engine::Node* part = node().FindInTree(rendererName);
  auto* skinned = part ? part->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  if (!skinned) {
    engine::LogWarning(DebugName(), ": no skinned model at \"", rendererName,
                       "\"; its outline keeps its width");
  }
  renderer_ = skinned;
}

void SetOutLine::Start() {
  engine::Renderable* renderer = renderer_.Get();
  if (!renderer) return;
  const std::string& key = AnimHash::Get().OutlineWidth;
  const float width = GameManager::Instance().GetOutLineSize();
  if (const auto& own = renderer->InstanceMaterial()) own->SetFloat(key, width);
  // Our outline is drawn by an extra pass over the body: that pass reads the width too.
  std::vector<std::shared_ptr<engine::Material>> extras = renderer->extraMaterials();
  bool changed = false;
  for (auto& extra : extras) {
    if (!extra || extra->shader != engine::ShaderKind::Outline) continue;
    // The list holds shared pointers, so writing to the material itself would change it for its
    // other users too; the copy belongs to this model.
    extra = std::make_shared<engine::Material>(*extra);
    extra->SetFloat(key, width);
    changed = true;
  }
  // Only the local list has changed so far; this call hands it to the renderer.
  if (changed) renderer->SetExtraMaterials(std::move(extras));
}

}  // namespace game
