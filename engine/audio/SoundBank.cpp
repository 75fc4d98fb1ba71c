/*
 * Renders sound recipes into clips and hands them out by name. LoadFile reads a whole file and
 * spreads the rendering over threads, while Add renders one recipe on the caller's thread; both
 * store into clips_, where a later sound replaces an earlier one of the same name. Get looks there
 * and notes missing names in reported_.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

#include "engine/audio/SoundRecipeReader.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {

std::size_t SoundBank::LoadFile(const std::filesystem::path& file) {
  SoundRecipeFile read = SoundRecipeReader::ReadFile(file);
  for (const std::string& error : read.errors) LogError(error);
  errors_.insert(errors_.end(), read.errors.begin(), read.errors.end());
  const std::vector<SoundRecipe>& recipes = read.recipes;

  // Sounds are independent: a few threads share them, the longest first, to shorten start-up.
  std::vector<std::size_t> order(recipes.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> cost(recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    cost[i] = Synth::Length(recipes[i]) * recipes[i].sampleRate *
              static_cast<double>(recipes[i].layers.size());
  }
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return cost[a] > cost[b]; });
  std::vector<std::shared_ptr<AudioClip>> clips(recipes.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Each index is taken once from the shared counter and each clip goes to its own slot, so the
    // threads need no lock.
    for (std::size_t i = next++; i < order.size(); i = next++) {
      clips[order[i]] = Synth::Render(recipes[order[i]]);
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  {
    std::vector<std::jthread> helpers;
    // This thread works too, so 4 threads means 3 helpers, and 2 recipes need just one.
    for (unsigned t = 1; t < threads && t < recipes.size(); ++t) helpers.emplace_back(work);
    work();
  }
  // The block above has joined the helpers, so the slots are filled before they are moved out.
  for (std::size_t i = 0; i < recipes.size(); ++i) clips_[recipes[i].name] = std::move(clips[i]);
  return recipes.size();
}

void SoundBank::Add(const SoundRecipe& recipe) { clips_[recipe.name] = Synth::Render(recipe); }

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // insert reports true just for a name's first miss, which limits the log to one line.
  if (reported_.insert(std::string(name)).second) LogWarning("sounds: no sound named '", name, "'");
  return nullptr;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace engine
