#include "game/hud/UITextureFlow.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTexture.h"

namespace game {

void UITextureFlow::Start() {
  tex_ = GetComponent<engine::UiTexture>();
  if (!tex_) engine::LogWarning(DebugName(), ": no texture widget on this node; nothing flows");
}

void UITextureFlow::Update() {
  engine::UiTexture* texture = tex_.Get();
  if (!texture) return;
  const float dt = engine::Time::deltaTime();
  engine::Rect uv = texture->uvRect();
  // Whole turns dropped: the picture repeats, and the offset never grows out of float precision.
  uv.x = std::fmod(uv.x + speed.x * dt, 1.0f);
  uv.y = std::fmod(uv.y + speed.y * dt, 1.0f);
  texture->SetUvRect(uv);
}

}  // namespace game
