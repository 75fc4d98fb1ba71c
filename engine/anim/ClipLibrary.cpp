/*
 * Loads a folder's JSON files into two maps, one of clips and one of controllers, that are then
 * searched by name. Clips are read first because controllers resolve their clip names through
 * FindClip on this same library. A file that cannot be read or parsed adds to a shared error list
 * and is passed over; the list is logged and returned at the end.
 */
#include "engine/anim/ClipLibrary.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipReader.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The folder's .json files in name order, so loading does not depend on the file system.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
  // A folder that is missing or cannot be opened sets error, so the loop never starts and the list
  // stays empty. LoadFolder relies on this when there is no controllers folder.
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".json")
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool Parse(const fs::path& file, nlohmann::json& out, std::vector<std::string>& errors) {
  const auto text = ReadFileText(file);
  if (!text) {
    errors.push_back(file.string() + ": cannot be read");
    return false;
  }
  try {
    out = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back(file.string() + ": not valid JSON (" + e.what() + ")");
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ClipLibrary::LoadFolder(const fs::path& folder) {
  std::vector<std::string> errors;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    errors.push_back(folder.string() + ": no such folder of clips");
  } else {
    for (const fs::path& file : JsonFiles(folder)) {
      nlohmann::json description;
      if (!Parse(file, description, errors)) continue;
      auto clip =
          AnimationClipReader::Read(description, file.string(), file.stem().string(), errors);
      if (!clip) continue;
      // Checked before AddClip, which replaces an entry without a word. Files come sorted, so of
      // two that name the same clip the later path wins. Clips from an earlier load or AddClip are
      // caught too.
      if (clips_.contains(clip->name))
        errors.push_back(file.string() + ": clip \"" + clip->name +
                         "\" is named again; this one replaces the earlier");
      AddClip(std::move(clip));
    }
    // The lookup sees the whole library, so a controller may also use clips that were added before
    // this call.
    const auto lookup = [this](const std::string& name) { return FindClip(name); };
    for (const fs::path& file : JsonFiles(folder / "controllers")) {
      nlohmann::json description;
      if (!Parse(file, description, errors)) continue;
      auto controller = AnimatorControllerReader::Read(description, file.string(),
                                                       file.stem().string(), lookup, errors);
      if (controller) AddController(std::move(controller));
    }
  }
  for (const std::string& e : errors) LogWarning(e);
  return errors;
}

void ClipLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
  // std::move is only a cast here: the pointer is emptied by the assignment itself, after
  // clip->name has picked the slot. A null clip is ignored.
  if (clip) clips_[clip->name] = std::move(clip);
}

void ClipLibrary::AddController(std::shared_ptr<const AnimatorController> controller) {
  if (controller) controllers_[controller->name] = std::move(controller);
}

std::shared_ptr<const AnimationClip> ClipLibrary::FindClip(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

std::shared_ptr<const AnimatorController> ClipLibrary::FindController(std::string_view name) const {
  const auto found = controllers_.find(name);
  return found == controllers_.end() ? nullptr : found->second;
}

}  // namespace engine
