/*
 * Renders small recipes with Synth and measures the samples instead of comparing them with stored
 * audio. Pitch is read by counting upward zero crossings over a stretch of time, and level by the
 * largest absolute sample in a window. Tone and Recipe build inputs with a flat envelope and a
 * peak of 1, so a test changes just what it is about. The loop test also compares the step across
 * the seam with the steps inside the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"

namespace {

using engine::SoundLayer;
using engine::SoundRecipe;
using engine::Synth;
using engine::Wave;

SoundLayer Tone(Wave wave, std::vector<float> freq, float duration) {
  SoundLayer layer;
  layer.wave = wave;
  layer.freq = std::move(freq);
  layer.duration = duration;
  // Attack, decay, sustain and release: full level from the first sample to the last, so the
  // envelope does not disturb what is measured.
  layer.envelope = {0, 0, 1, 0};
  return layer;
}

SoundRecipe Recipe(std::vector<SoundLayer> layers, const char* name = "test") {
  SoundRecipe recipe;
  recipe.name = name;
  // Rendering scales the mix so that its loudest sample meets this peak, which lets the tests
  // expect levels as plain fractions of 1.
  recipe.peak = 1;
  recipe.layers = std::move(layers);
  return recipe;
}

// Upward zero crossings in [from, to) seconds.
int RisingCrossings(const std::vector<float>& samples, double from, double to, int rate = 44100) {
  const auto begin = static_cast<std::size_t>(from * rate);
  const auto end = std::min(samples.size(), static_cast<std::size_t>(to * rate));
  int count = 0;
  // Starts one past begin because it looks back a sample. A sine that starts at exactly zero has
  // no negative sample before it, so its first rise is not counted; hence the tolerance of one in
  // the callers.
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
  }
  return count;
}

// The end is cut to the samples there are, so a window longer than the sound covers all of it; an
// empty window gives 0.
float Loudest(const std::vector<float>& samples, double from, double to, int rate = 44100) {
  const auto begin = static_cast<std::size_t>(from * rate);
  const auto end = std::min(samples.size(), static_cast<std::size_t>(to * rate));
  float loudest = 0;
  for (std::size_t i = begin; i < end; ++i) loudest = std::max(loudest, std::fabs(samples[i]));
  return loudest;
}

TEST(Synth, SineAt440HzCrossesZero440TimesASecondAndStartsAtZero) {
  const std::vector<float> samples = Synth::RenderSamples(Recipe({Tone(Wave::Sine, {440}, 1)}));
  ASSERT_EQ(samples.size(), 44101u);  // one second, and the closing sample of the release
  EXPECT_FLOAT_EQ(samples[0], 0.0f);
  EXPECT_NEAR(RisingCrossings(samples, 0, 1), 440, 1);
  EXPECT_NEAR(Loudest(samples, 0, 1), 1.0f, 1e-6f);
  // A quarter period in: the crest.
  EXPECT_NEAR(samples[25], 1.0f, 0.01f);
}

TEST(Synth, EveryWaveKeepsItsPitchAndAChirpSweepsBetweenItsPoints) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
    const std::vector<float> samples = Synth::RenderSamples(Recipe({Tone(wave, {250}, 1)}));
    EXPECT_NEAR(RisingCrossings(samples, 0, 1), 250, 1) << static_cast<int>(wave);
  }
  // 200 Hz rising to 800 Hz exponentially: about 200 at the start, 800 at the end.
  const std::vector<float> chirp = Synth::RenderSamples(Recipe({Tone(Wave::Sine, {200, 800}, 2)}));
  // Ten times the count in 0.1 s gives hertz, so a single crossing more or less shifts the result
  // by 10.
  EXPECT_NEAR(RisingCrossings(chirp, 0, 0.1) * 10, 210, 20);
  EXPECT_NEAR(RisingCrossings(chirp, 1.9, 2.0) * 10, 790, 20);
  // Halfway through an exponential sweep the pitch is the geometric mean, sqrt(200 * 800) = 400; a
  // linear sweep would be at 500.
  EXPECT_NEAR(RisingCrossings(chirp, 0.95, 1.05) * 10, 400, 20);
}

TEST(Synth, EnvelopePeaksAfterTheAttackHoldsItsSustainAndReleasesToZero) {
  SoundLayer layer = Tone(Wave::Sine, {1000}, 0.2f);
  layer.envelope = {0.05f, 0.05f, 0.5f, 0.1f};
  const std::vector<float> samples = Synth::RenderSamples(Recipe({layer}));
  EXPECT_NEAR(static_cast<double>(samples.size()) / 44100, 0.3, 0.001);
  // After 0.005 s of a 0.05 s attack the level has reached a tenth.
  EXPECT_LT(Loudest(samples, 0, 0.005), 0.11f);
  EXPECT_NEAR(Loudest(samples, 0.045, 0.055), 1.0f, 0.01f);
  EXPECT_NEAR(Loudest(samples, 0.12, 0.19), 0.5f, 0.01f);
  // The release runs from 0.2 to 0.3 s, so at 0.25 half of the sustain level 0.5 is left. At 1000
  // Hz this 2 ms window holds two periods and so includes a crest.
  EXPECT_NEAR(Loudest(samples, 0.249, 0.251), 0.25f, 0.01f);
  EXPECT_LT(Loudest(samples, 0.295, 0.3), 0.025f);
  EXPECT_FLOAT_EQ(samples.back(), 0.0f);
}

TEST(Synth, NoiseStaysInRangeAndIsTheSameForTheSameRecipeOnly) {
  SoundLayer white;
  white.wave = Wave::Noise;
  white.duration = 0.5f;
  SoundRecipe recipe = Recipe({white}, "hiss");
  recipe.peak = 0.6f;
  const std::vector<float> samples = Synth::RenderSamples(recipe);
  EXPECT_NEAR(Loudest(samples, 0, 1), 0.6f, 1e-6f);
  const double mean =
      std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
  EXPECT_NEAR(mean, 0.0, 0.01);
  EXPECT_EQ(Synth::RenderSamples(recipe), samples);

  // The name alone changes the noise, so renaming a recipe changes how its noise layers sound.
  recipe.name = "other_hiss";
  EXPECT_NE(Synth::RenderSamples(recipe), samples);

  // Filtered low, the same noise crosses zero far less often.
  recipe.layers[0].filter = {engine::FilterType::Lowpass, {300}, 0.7f};
  const std::vector<float> low = Synth::RenderSamples(recipe);
  EXPECT_LT(RisingCrossings(low, 0, 0.5) * 5, RisingCrossings(samples, 0, 0.5));
  EXPECT_LE(Loudest(low, 0, 1), 0.6f + 1e-6f);
}

TEST(Synth, NotesPlayInTurnAtTheirPitchesWithRestsBetween) {
  SoundLayer melody;
  melody.wave = Wave::Sine;
  melody.envelope = {0.001f, 0, 1, 0.01f};
  // Each note is its pitches, start and length in seconds. The last ends at 3 s and its 0.01 s
  // release makes the total 3.01.
  melody.notes = {{{440}, 0, 1}, {{880}, 2, 1}};  // A4, a rest, A5 at 60 beats a minute
  const std::vector<float> samples = Synth::RenderSamples(Recipe({melody}));
  EXPECT_NEAR(static_cast<double>(samples.size()) / 44100, 3.01, 0.001);
  EXPECT_NEAR(RisingCrossings(samples, 0, 1), 440, 1);
  // Exact zero can be expected because the first note's release is over at 1.01 s, before the
  // window opens.
  EXPECT_EQ(Loudest(samples, 1.1, 1.9), 0.0f);
  EXPECT_NEAR(RisingCrossings(samples, 2, 3), 880, 1);
}

// The jump across a loop's seam, against the biggest step between neighbours inside it.
void ExpectSeamless(const std::vector<float>& loop) {
  // front and back need a loop that is not empty. A failed ASSERT in a helper returns from the
  // helper alone, and the calling test runs on.
  ASSERT_GT(loop.size(), 2u);
  float biggest = 0;
  for (std::size_t i = 1; i < loop.size(); ++i) {
    biggest = std::max(biggest, std::fabs(loop[i] - loop[i - 1]));
  }
  EXPECT_LE(std::fabs(loop.front() - loop.back()), biggest);
}

TEST(Synth, ALoopIsItsLengthAndWrapsWhatRingsPastTheEndOntoItsStart) {
  // A note ringing over the end: its tail must come back at the start, or the seam clicks.
  SoundLayer pad = Tone(Wave::Sine, {330}, 1);
  // The pad's note ends at 1.5 s, right at the loop's end, so its whole 0.6 s release falls past
  // it and must be added onto the first 0.6 s.
  pad.start = 0.5f;
  pad.envelope = {0.2f, 0, 1, 0.6f};
  SoundLayer hum;
  hum.wave = Wave::Noise;
  hum.duration = 1.5f;
  hum.filter = {engine::FilterType::Lowpass, {800}, 0.7f};
  hum.envelope = {0.3f, 0, 1, 0.3f};  // crossfades with itself across the seam
  SoundRecipe recipe = Recipe({pad, hum});
  recipe.loop = true;
  recipe.length = 1.5f;
  const std::vector<float> loop = Synth::RenderSamples(recipe);
  // Exactly 1.5 * 44100 samples: the loop neither grows by its tails nor gets the closing sample
  // that a one-off sound has.
  ASSERT_EQ(loop.size(), 66150u);
  ExpectSeamless(loop);
  EXPECT_GT(Loudest(loop, 0, 0.05), 0.1f);  // the pad's tail and the noise's fade-out
  EXPECT_DOUBLE_EQ(Synth::Length(recipe), 1.5);
}

}  // namespace
