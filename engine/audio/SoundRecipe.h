#pragma once
// A sound described as data: layers of tones or noise, each shaped by an envelope, that the synth
// renders into a clip. Read from the recipe file by SoundRecipeReader; times are in seconds.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Envelope {
  float attack = 0.005f;
  float decay = 0;
  float sustain = 1;  // level held after the decay, 0..1
  float release = 0.02f;
};

// A slow sine that sways a layer: in pitch (depth in semitones) or in loudness (depth 0..1).
struct Wobble {
  float rate = 0;  // Hz
  float depth = 0;
};

struct Filter {
  FilterType type = FilterType::None;
  // Cutoff in Hz: one value, or points spread evenly over the layer's duration.
  std::vector<float> cutoff;
  float q = 0.7f;  // resonance; higher rings more
};

// The layer played count times, every seconds apart, each start and pitch nudged at random.
struct Repeat {
  int count = 1;
  float every = 0;
  float jitter = 0;       // fraction of every
  float pitchJitter = 0;  // semitones
};

struct Note {
  std::vector<float> freqs;  // several for a chord
  float start = 0;           // from the layer's start
  float length = 0;          // how long it is held before its release
};

struct SoundLayer {
  Wave wave = Wave::Sine;
  // Pitch in Hz: one value, or points spread evenly over the duration (a sweep or a contour).
  std::vector<float> freq;
  // When there are notes, the layer plays them instead of freq and duration.
  std::vector<Note> notes;
  float start = 0;
  float duration = 0;  // held before the release
  float gain = 1;
  Envelope envelope;
  Wobble vibrato;
  Wobble tremolo;
  Filter filter;
  Repeat repeat;
};

struct SoundRecipe {
  std::string name;
  int sampleRate = 44100;
  // A loop is exactly length seconds long (0: the end of the last note or held layer); what rings
  // past its end is added onto its start, so it wraps without a click.
  bool loop = false;
  float length = 0;
  // The loudest sample of the finished sound.
  float peak = 0.8f;
  std::uint32_t seed = 0;
  std::vector<SoundLayer> layers;
};

}  // namespace engine
