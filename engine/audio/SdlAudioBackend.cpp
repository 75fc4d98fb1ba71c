/*
 * Turns clips into raw PCM chunks and plays them on SDL_mixer's channels, where a voice is a
 * channel plus the id that last claimed it. Start finds a free channel, gets a chunk from
 * ChunkFor, which converts on a cache miss, and records the new id in owners_. The other calls
 * look the id up through ChannelOf and do nothing when the voice was stopped or another has taken
 * its channel. Chunks borrow the samples held in cache_, so an entry has to outlive its playback.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kPitchSteps = 200;
// Beyond this many cached copies, those not playing are dropped before adding another.
constexpr std::size_t kMaxCachedChunks = 256;

bool deviceOpen = false;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::int16_t ToInt16(float sample) {
  // Scaling by 32767 keeps both ends symmetric: -1 gives -32767 and 1 gives 32767, with louder
  // samples clipped first.
  return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// The sample after the last is the first, so a looping clip wraps without a step.
std::vector<std::int16_t> SdlAudioBackend::Convert(const AudioClip& clip, double pitch) {
  const std::size_t inFrames = clip.frameCount();
  if (inFrames == 0 || !(pitch > 0)) return {};
  // Source frames to advance per output frame: a 22050 Hz clip at pitch 1 gives 0.5, so 100 frames
  // become 200, while a 44100 Hz clip at pitch 2 gives 2 and 100 become 50.
  const double step = clip.sampleRate() * pitch / SdlAudioBackend::kSampleRate;
  const auto outFrames =
      std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(inFrames) / step));
  const std::vector<float>& in = clip.samples();
  const bool stereo = clip.channels() == 2;
  std::vector<std::int16_t> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * step;
    const auto i0 = std::min(static_cast<std::size_t>(position), inFrames - 1);
    const std::size_t i1 = i0 + 1 < inFrames ? i0 + 1 : 0;
    const auto frac = static_cast<float>(position - static_cast<double>(i0));
    for (std::size_t c = 0; c < 2; ++c) {
      const std::size_t channel = stereo ? c : 0;
      const std::size_t width = stereo ? 2 : 1;
      const float a = in[i0 * width + channel];
      const float b = in[i1 * width + channel];
      out[i * 2 + c] = ToInt16(a + (b - a) * frac);
    }
  }
  return out;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  error.clear();
  if (deviceOpen) {
    error = "SDL_mixer is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts for the device, and every chunk is made in this one.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    // The audio subsystem was started above, so a failed open has to release it again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kVoices);
  deviceOpen = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlAudioBackend>(
      new SdlAudioBackend(std::string("SDL_mixer (") + (driver ? driver : "?") + ")"));
}

SdlAudioBackend::SdlAudioBackend(std::string name) : name_(std::move(name)) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Silence comes first, since a playing channel would still read the samples that clearing the
  // cache frees.
  Mix_HaltChannel(-1);
  // Quick-loaded chunks do not own their samples: this frees the chunk only.
  for (auto& [key, converted] : cache_) Mix_FreeChunk(converted.chunk);
  cache_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
  const CacheKey key{clip.id(), static_cast<int>(std::lround(pitch * kPitchSteps))};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.chunk;
  if (cache_.size() >= kMaxCachedChunks) DropIdleChunks();
  Converted converted;
  // Converts at the rounded pitch of the key, not the one asked for, so requests that share a key
  // get the same sound: 1.003 becomes 201 steps and plays at 1.005.
  converted.pcm = Convert(clip, static_cast<double>(key.second) / kPitchSteps);
  converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.pcm.data()),
                                      static_cast<Uint32>(converted.pcm.size() * 2));
  if (!converted.chunk) return nullptr;
  // The vector's buffer stays put when the entry moves into the map.
  return cache_.emplace(key, std::move(converted)).first->second.chunk;
}

void SdlAudioBackend::DropIdleChunks() {
  std::erase_if(cache_, [](auto& entry) {
    for (int channel = 0; channel < kVoices; ++channel) {
      // Mix_Playing also counts paused channels, so their chunks stay. It is needed beside
      // Mix_GetChunk, which still reports the last chunk after a channel has finished.
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == entry.second.chunk) return false;
    }
    Mix_FreeChunk(entry.second.chunk);
    return true;
  });
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, const VoiceStart& start) {
  if (clip.frameCount() == 0) return kNoVoice;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kVoices) return kNoVoice;
  // The lower bound keeps the key at 10 steps or more, so a pitch of zero does not reach Convert.
  Mix_Chunk* chunk = ChunkFor(clip, std::clamp(start.pitch, 0.05f, 8.0f));
  if (!chunk) return kNoVoice;
  // A voice that starts paused is silent for the moment before the pause takes hold.
  Mix_Volume(channel, start.paused ? 0 : MixVolume(start.volume));
  if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) return kNoVoice;
  if (start.paused) {
    Mix_Pause(channel);
    Mix_Volume(channel, MixVolume(start.volume));
  }
  // Ids count up, so a handle to a finished voice does not match the next voice on the same
  // channel.
  const VoiceId voice = next_++;
  owners_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  for (int channel = 0; channel < kVoices; ++channel) {
    if (owners_[static_cast<std::size_t>(channel)] == voice) return channel;
  }
  return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  owners_[static_cast<std::size_t>(channel)] = kNoVoice;
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A finished voice keeps its channel entry until the channel is reused, so the mixer is asked as
  // well; a paused voice counts as playing.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
