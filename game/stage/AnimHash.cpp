#include "game/stage/AnimHash.h"

#include "engine/anim/AnimatorController.h"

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
    // "width" and "level" are what the outline and cut-level shaders read.
    t.BodyColor = "bodyColor";
    t.OutlineColor = "outlineColor";
    t.OutlineWidth = "width";
    t.CutLevel = "level";
    t.Flash = "flash";
    t.Fat = "fat";
    return t;
  }();
  return table;
}

}  // namespace game
