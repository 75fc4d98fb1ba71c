#pragma once
// Gives a skinned model the outline width that suits the screen (thinner on tall screens), on
// its own material so other models keep theirs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderable;
}

namespace game {

class SetOutLine : public engine::Component {
 public:
  // The part of the object's tree that carries the renderer; found when the object wakes.
  std::string rendererName;

  void SetRenderer(engine::Renderable* renderer) { renderer_ = renderer; }
  engine::Renderable* renderer() const { return renderer_.Get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::Renderable> renderer_;
};

}  // namespace game
