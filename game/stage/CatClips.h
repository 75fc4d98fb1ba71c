#pragma once
// The game's animation clips and controllers (assets/clips), loaded once by the art step and
// kept for the life of the program: templates and animators look clips up in it by name.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
class ClipLibrary;
}  // namespace engine

namespace game {

class CatClips {
 public:
  // The controller every cat plays.
  static constexpr const char* kCatController = "cat";

  // Loads the folder's clips and controllers into the library, registers the cat's state
  // behaviours and the animation template components. Returns the complaints (each also logged).
  static std::vector<std::string> Load(const std::filesystem::path& folder);

  static const engine::ClipLibrary& Library();
  // None until loaded, or when the file is missing.
  static std::shared_ptr<const engine::AnimatorController> CatController();
};

}  // namespace game
