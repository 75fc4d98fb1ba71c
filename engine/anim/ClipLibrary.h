#pragma once
// The game's animation clips and animator controllers, by name: a folder's *.json files are
// clips named after their files (or their "name"), and controllers/*.json below it are
// controllers. Every fault is reported as "<file>: <what>" (also logged as a warning) and the
// other files are still loaded.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;

class ClipLibrary {
 public:
  // Adds the folder's clips, then its controllers. Returns the complaints.
  std::vector<std::string> LoadFolder(const std::filesystem::path& folder);

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddController(std::shared_ptr<const AnimatorController> controller);

  std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
  std::size_t ClipCount() const { return clips_.size(); }
  std::size_t ControllerCount() const { return controllers_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
