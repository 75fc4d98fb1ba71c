#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// ln(2) / 12: a semitone as a fraction of the frequency, for vibrato's small swings.
constexpr float kSemitone = 0.0577623f;

// A sine table read with linear interpolation: much cheaper than std::sin per sample.
constexpr int kTableSize = 1024;

const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> values{};
    for (int i = 0; i <= kTableSize; ++i) {
      values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    }
    return values;
  }();
  return table;
}

// sin(2 pi phase) for phase in 0..1.
float SineOf(const float* table, float phase) {
  const float position = phase * kTableSize;
  const int index = static_cast<int>(position);
  const float frac = position - static_cast<float>(index);
  const float a = table[index];
  return a + (table[index + 1] - a) * frac;
}

// Rounds off the step of a saw or square wave so high notes do not alias into hiss.
float PolyBlep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // -1..1
  float Signed() { return static_cast<float>(Next()) * (2.0f / 4294967296.0f) - 1.0f; }

 private:
  std::uint32_t state_;
};

std::uint32_t NameHash(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// A stretch of samples over which a value moves by a fixed ratio per sample.
struct Glide {
  std::size_t length = 0;
  float from = 0;
  float ratio = 1;
};

// A value that moves exponentially between points spread evenly over span samples, then holds
// the last point until count samples are covered.
std::vector<Glide> Contour(const std::vector<float>& points, float scale, std::size_t span,
                           std::size_t count) {
  std::vector<Glide> glides;
  std::size_t covered = 0;
  if (points.size() >= 2 && span > 0) {
    const std::size_t segments = points.size() - 1;
    for (std::size_t s = 0; s < segments; ++s) {
      const std::size_t length = span * (s + 1) / segments - span * s / segments;
      if (length == 0) continue;
      const double ratio = std::pow(static_cast<double>(points[s + 1]) / points[s],
                                    1.0 / static_cast<double>(length));
      glides.push_back({length, points[s] * scale, static_cast<float>(ratio)});
      covered += length;
    }
  }
  const float last = points.empty() ? 0.0f : points.back() * scale;
  if (covered < count) glides.push_back({count - covered, last, 1});
  return glides;
}

// One straight ramp of an envelope: length samples going from one level towards the next.
struct Segment {
  std::size_t length = 0;
  float from = 0;
  float to = 0;
};

// An ADSR envelope in samples. The release starts from wherever the envelope is when the gate
// closes and its last sample is zero.
std::array<Segment, 4> EnvelopeSegments(const Envelope& envelope, double rate, std::size_t gate) {
  const auto samples = [rate](float seconds) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
  };
  const std::size_t attack = samples(envelope.attack);
  const std::size_t decay = samples(envelope.decay);
  const float sustain = envelope.sustain;
  // The level n samples after the start while the gate is open.
  const auto held = [&](std::size_t n) {
    if (n < attack) return static_cast<float>(n) / static_cast<float>(attack);
    if (n < attack + decay) {
      return 1 - (1 - sustain) * static_cast<float>(n - attack) / static_cast<float>(decay);
    }
    return sustain;
  };
  const std::size_t attackEnd = std::min(attack, gate);
  const std::size_t decayEnd = std::min(attack + decay, gate);
  const float atGate = held(gate);
  return {{{attackEnd, 0, attackEnd < attack ? atGate : 1.0f},
           {decayEnd - attackEnd, 1, decayEnd < attack + decay ? atGate : sustain},
           {gate - decayEnd, sustain, sustain},
           {samples(envelope.release) + 1, atGate, 0}}};
}

// Adds the voice into target, scaled by the envelope.
void AddEnveloped(const float* voice, std::size_t count, const std::array<Segment, 4>& segments,
                  float gain, float* target) {
  std::size_t n = 0;
  for (std::size_t s = 0; s < segments.size() && n < count; ++s) {
    const Segment& segment = segments[s];
    // The release's last sample is zero: it ramps over one sample fewer and adds nothing there.
    const bool release = s + 1 == segments.size();
    const std::size_t steps = release ? segment.length - 1 : segment.length;
    const std::size_t length = std::min(steps, count - n);
    const float slope =
        (segment.to - segment.from) / static_cast<float>(std::max<std::size_t>(steps, 1));
    const float from = segment.from * gain;
    const float slopeGain = slope * gain;
    const float* __restrict in = voice + n;
    float* __restrict into = target + n;
    // A 32-bit count converts to float in vector registers; no segment is near 2^31 samples.
    const auto samples = static_cast<std::int32_t>(length);
    for (std::int32_t k = 0; k < samples; ++k) {
      into[k] += in[k] * (from + slopeGain * static_cast<float>(k));
    }
    n += length;
  }
}

// One cycle is 2^32 steps of a 32-bit phase, which wraps by itself.
constexpr float kPhaseScale = 1.0f / 4294967296.0f;

std::uint32_t PhaseStep(float frequency, float invRate) {
  const float cycles = std::clamp(frequency * invRate, 0.0f, 0.5f);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(cycles * 4294967296.0f));
}

template <Wave kWave> float WaveAt(const float* table, std::uint32_t phase, std::uint32_t step) {
  if constexpr (kWave == Wave::Sine) {
    // The top 10 bits pick the table entry, the rest interpolate.
    const auto index = static_cast<std::int32_t>(phase >> 22);
    const float frac = static_cast<float>(phase & 0x3fffffu) * (1.0f / 4194304.0f);
    const float a = table[index];
    return a + (table[index + 1] - a) * frac;
  } else {
    const float p = static_cast<float>(phase) * kPhaseScale;
    const float dt = static_cast<float>(step) * kPhaseScale;
    if constexpr (kWave == Wave::Square) {
      const float half = static_cast<float>(phase + 0x80000000u) * kPhaseScale;
      return (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(half, dt);
    } else if constexpr (kWave == Wave::Triangle) {
      const float shifted = static_cast<float>(phase + 0x40000000u) * kPhaseScale;
      return 1 - 4 * std::fabs(shifted - 0.5f);
    } else {
      return 2 * p - 1 - PolyBlep(p, dt);
    }
  }
}

template <Wave kWave> void Oscillate(float* __restrict out, std::size_t count,
                                     const std::vector<Glide>& pitch, const Wobble& vibrato,
                                     float invRate, Random& random) {
  if constexpr (kWave == Wave::Noise) {
    for (std::size_t n = 0; n < count; ++n) out[n] = random.Signed();
    return;
  }
  const float* table = SineTable().data();
  const std::uint32_t vibratoStep = PhaseStep(vibrato.rate, invRate);
  const float vibratoDepth = vibrato.depth * kSemitone;
  std::uint32_t vibratoPhase = 0;
  // A saw starts at its middle, so every wave starts at zero.
  std::uint32_t phase = kWave == Wave::Saw ? 0x80000000u : 0u;
  std::size_t n = 0;
  for (const Glide& glide : pitch) {
    const std::size_t end = std::min(count, n + glide.length);
    if (glide.ratio == 1 && vibratoDepth == 0) {
      // A held pitch: the common case, with nothing but the phase carried between samples.
      const std::uint32_t step = PhaseStep(glide.from, invRate);
      for (; n < end; ++n) {
        out[n] = WaveAt<kWave>(table, phase, step);
        phase += step;
      }
      continue;
    }
    float frequency = glide.from;
    const float ratio = glide.ratio;
    for (; n < end; ++n) {
      float instant = frequency;
      frequency *= ratio;
      if (vibratoDepth > 0) {
        instant *= 1 + vibratoDepth * WaveAt<Wave::Sine>(table, vibratoPhase, 0);
        vibratoPhase += vibratoStep;
      }
      const std::uint32_t step = PhaseStep(instant, invRate);
      out[n] = WaveAt<kWave>(table, phase, step);
      phase += step;
    }
  }
}

// Chamberlin's state-variable filter, in place; its cutoff may sweep.
template <FilterType kType> void ApplyFilter(float* __restrict samples, std::size_t count,
                                             const Filter& filter, double rate, std::size_t gate) {
  const float* table = SineTable().data();
  const float invRate = static_cast<float>(1 / rate);
  // Above a sixth of the rate this filter turns unstable; nothing here needs it to go higher.
  const float maxCutoff = static_cast<float>(rate / 6);
  const auto coefficient = [&](float cutoff) {
    return 2 * SineOf(table, std::min(cutoff, maxCutoff) * invRate * 0.5f);
  };
  const float damping = 1 / std::max(filter.q, 0.5f);
  float low = 0;
  float band = 0;
  std::size_t n = 0;
  for (const Glide& glide : Contour(filter.cutoff, 1, gate, count)) {
    float cutoff = glide.from;
    const float ratio = glide.ratio;
    float f = coefficient(cutoff);
    const std::size_t end = std::min(count, n + glide.length);
    for (; n < end; ++n) {
      if (ratio != 1) {
        f = coefficient(cutoff);
        cutoff *= ratio;
      }
      low += f * band;
      const float high = samples[n] - low - damping * band;
      band += f * high;
      if constexpr (kType == FilterType::Lowpass) {
        samples[n] = low;
      } else if constexpr (kType == FilterType::Highpass) {
        samples[n] = high;
      } else {
        samples[n] = band;
      }
    }
  }
}

void ApplyTremolo(float* __restrict samples, std::size_t count, const Wobble& tremolo,
                  float invRate) {
  const float* table = SineTable().data();
  const std::uint32_t step = PhaseStep(tremolo.rate, invRate);
  const float half = tremolo.depth * 0.5f;
  // Starts at full loudness: the cosine's crest.
  std::uint32_t phase = 0x40000000u;
  for (std::size_t n = 0; n < count; ++n) {
    samples[n] *= 1 - half * (1 - WaveAt<Wave::Sine>(table, phase, 0));
    phase += step;
  }
}

struct VoicePlan {
  const SoundLayer* layer = nullptr;
  const std::vector<float>* freq = nullptr;
  float pitchScale = 1;
  double start = 0;  // seconds
  double gate = 0;   // seconds
};

// Adds one voice (a note, or a layer's tone or noise) into out; where it ends.
std::size_t RenderVoice(const VoicePlan& plan, double rate, Random& random,
                        std::vector<float>& out) {
  const SoundLayer& layer = *plan.layer;
  const auto gate = static_cast<std::size_t>(std::llround(plan.gate * rate));
  const std::array<Segment, 4> envelope = EnvelopeSegments(layer.envelope, rate, gate);
  std::size_t total = 0;
  for (const Segment& segment : envelope) total += segment.length;
  const auto first =
      std::min(static_cast<std::size_t>(std::llround(plan.start * rate)), out.size());
  const std::size_t count = std::min(total, out.size() - first);
  const float invRate = static_cast<float>(1 / rate);

  thread_local std::vector<float> scratch;
  scratch.resize(count);
  float* voice = scratch.data();
  const std::vector<Glide> pitch = Contour(*plan.freq, plan.pitchScale, gate, count);
  switch (layer.wave) {
    case Wave::Sine:
      Oscillate<Wave::Sine>(voice, count, pitch, layer.vibrato, invRate, random);
      break;
    case Wave::Square:
      Oscillate<Wave::Square>(voice, count, pitch, layer.vibrato, invRate, random);
      break;
    case Wave::Triangle:
      Oscillate<Wave::Triangle>(voice, count, pitch, layer.vibrato, invRate, random);
      break;
    case Wave::Saw:
      Oscillate<Wave::Saw>(voice, count, pitch, layer.vibrato, invRate, random);
      break;
    case Wave::Noise:
      Oscillate<Wave::Noise>(voice, count, pitch, layer.vibrato, invRate, random);
      break;
  }
  switch (layer.filter.type) {
    case FilterType::None:
      break;
    case FilterType::Lowpass:
      ApplyFilter<FilterType::Lowpass>(voice, count, layer.filter, rate, gate);
      break;
    case FilterType::Highpass:
      ApplyFilter<FilterType::Highpass>(voice, count, layer.filter, rate, gate);
      break;
    case FilterType::Bandpass:
      ApplyFilter<FilterType::Bandpass>(voice, count, layer.filter, rate, gate);
      break;
  }
  if (layer.tremolo.depth > 0) ApplyTremolo(voice, count, layer.tremolo, invRate);
  AddEnveloped(voice, count, envelope, layer.gain, out.data() + first);
  return first + count;
}

// Every voice the recipe plays, with jitter drawn in a fixed order.
std::vector<VoicePlan> Plan(const SoundRecipe& recipe, Random& random) {
  std::vector<VoicePlan> plans;
  for (const SoundLayer& layer : recipe.layers) {
    const int count = std::max(layer.repeat.count, 1);
    for (int k = 0; k < count; ++k) {
      double offset = layer.start + k * static_cast<double>(layer.repeat.every);
      if (layer.repeat.jitter > 0)
        offset += layer.repeat.jitter * layer.repeat.every * random.Signed();
      float scale = 1;
      if (layer.repeat.pitchJitter > 0) {
        scale = std::exp2(layer.repeat.pitchJitter * random.Signed() / 12);
      }
      offset = std::max(offset, 0.0);
      if (layer.notes.empty()) {
        plans.push_back({&layer, &layer.freq, scale, offset, layer.duration});
        continue;
      }
      for (const Note& note : layer.notes) {
        for (std::size_t i = 0; i < note.freqs.size(); ++i) {
          // Each pitch of a chord is its own voice, its pitch carried as the scale of a unit point.
          plans.push_back(
              {&layer, nullptr, scale * note.freqs[i], offset + note.start, note.length});
        }
      }
    }
  }
  return plans;
}

// The end of the last gate: where a loop ends when its length is not given.
double HeldEnd(const std::vector<VoicePlan>& plans) {
  double end = 0;
  for (const VoicePlan& plan : plans) end = std::max(end, plan.start + plan.gate);
  return end;
}

double RingingEnd(const std::vector<VoicePlan>& plans) {
  double end = 0;
  for (const VoicePlan& plan : plans) {
    end = std::max(end, plan.start + plan.gate + plan.layer->envelope.release);
  }
  return end;
}

std::uint32_t SeedOf(const SoundRecipe& recipe) {
  return recipe.seed ? recipe.seed : NameHash(recipe.name);
}

}  // namespace

double Synth::Length(const SoundRecipe& recipe) {
  Random random(SeedOf(recipe));
  const std::vector<VoicePlan> plans = Plan(recipe, random);
  if (recipe.loop) return recipe.length > 0 ? recipe.length : HeldEnd(plans);
  return RingingEnd(plans);
}

std::vector<float> Synth::RenderSamples(const SoundRecipe& recipe) {
  Random random(SeedOf(recipe));
  const std::vector<VoicePlan> plans = Plan(recipe, random);
  const double rate = recipe.sampleRate;
  const double ringing = RingingEnd(plans);
  double length = ringing;
  if (recipe.loop) length = recipe.length > 0 ? recipe.length : HeldEnd(plans);
  const auto frames = static_cast<std::size_t>(std::llround(length * rate));
  if (frames == 0) return {};

  std::vector<float> out(std::max(frames, static_cast<std::size_t>(std::ceil(ringing * rate)) + 4));
  static const std::vector<float> kUnit{1.0f};
  std::size_t end = 0;
  for (const VoicePlan& plan : plans) {
    VoicePlan voice = plan;
    if (!voice.freq) voice.freq = &kUnit;  // a note: its pitch is the scale
    end = std::max(end, RenderVoice(voice, rate, random, out));
  }
  if (recipe.loop) {
    for (std::size_t i = frames; i < out.size(); ++i) out[i % frames] += out[i];
    out.resize(frames);
  } else {
    // Up to the last voice's closing sample, where its release reaches zero.
    out.resize(end);
  }

  float loudest = 0;
  for (float sample : out) loudest = std::max(loudest, std::fabs(sample));
  if (loudest > 0) {
    const float gain = recipe.peak / loudest;
    for (float& sample : out) sample *= gain;
  }
  return out;
}

std::shared_ptr<AudioClip> Synth::Render(const SoundRecipe& recipe) {
  return std::make_shared<AudioClip>(recipe.name, RenderSamples(recipe), 1, recipe.sampleRate);
}

}  // namespace engine
