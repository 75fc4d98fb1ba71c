#pragma once
// Renders sound recipes into mono clips. The same recipe always gives the same samples: noise
// and jitter come from a generator seeded by the recipe.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class Synth {
 public:
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
  // The samples alone, before they become a clip.
  static std::vector<float> RenderSamples(const SoundRecipe& recipe);
  // Where the sound ends (a loop: its length), in seconds.
  static double Length(const SoundRecipe& recipe);
};

}  // namespace engine
