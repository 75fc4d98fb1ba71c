#pragma once
// The program's sounds by name, synthesised at start from the recipe file.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundBank {
 public:
  // Threads that share the synthesis at start.
  static constexpr unsigned kMaxThreads = 4;

  // Synthesises every good entry of the file, logging each bad one; the number of sounds made.
  std::size_t LoadFile(const std::filesystem::path& file);
  // Adds (or replaces) one sound.
  void Add(const SoundRecipe& recipe);

  // The sound, or none with one log line per unknown name.
  std::shared_ptr<const AudioClip> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  std::size_t size() const { return clips_.size(); }
  std::vector<std::string> Names() const;
  // What was wrong with the file, one line per bad entry.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<std::string> errors_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
