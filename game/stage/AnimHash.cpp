#include "game/stage/AnimHash.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"

namespace game {

const AnimHash& AnimHash::Get() {
  static const AnimHash table = [] {
    AnimHash t;
    t.Next = engine::StringToHash("Next");
    t.Idle = engine::StringToHash("idle");
    t.RestExit = engine::StringToHash("RestExit");
    t.PetPlay = engine::StringToHash("PetPlay");
    t.MoveMode = engine::StringToHash("MoveMode");
    t.Stand = engine::StringToHash("Stand");
    // The names the engine's shaders read: the body's colour scale, the outline's width, the
    // cut level and the swap shader's flash. No pass reads the outline colour of the body's own
    // material; the outline pass keeps its colour.
    t.BodyColor = engine::Material::kColorScale;
    t.OutlineColor = "outlineColor";
    t.OutlineWidth = "width";
    t.CutLevel = "level";
    t.Flash = engine::Material::kFlash;
    t.Fat = "fat";
    return t;
  }();
  return table;
}

}  // namespace game
