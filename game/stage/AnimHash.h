#pragma once
// The identifiers the stage, the showcase cat and the pets use on animators and materials,
// worked out once from the names the cat controller (assets/clips/controllers/cat.json) and the
// shaders use. Materials key their properties by name, so the shader entries are the names.
#include <string>

namespace game {

struct AnimHash {
  // ---- animator parameters and states ----
  int Next = 0;      // trigger: a batch or a rest is over
  int Idle = 0;      // state: standing
  int RestExit = 0;  // state: getting up after a rest
  int PetPlay = 0;   // trigger on a sprite pet's own animator
  int MoveMode = 0;  // int: 0 on foot, 1 flying vehicle, 2 ridden vehicle
  int Stand = 0;     // bool: true standing, false walking
  // ---- material properties ----
  std::string BodyColor;
  std::string OutlineColor;
  std::string OutlineWidth;
  std::string CutLevel;
  std::string Flash;
  std::string Fat;

  // Filled on first use, never changed after.
  static const AnimHash& Get();
};

}  // namespace game
