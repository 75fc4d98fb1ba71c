#include "engine/audio/AudioDevice.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}

}  // namespace

AudioBackend& AudioDevice::Open(bool headless) {
  if (headless) return Use(std::make_unique<NullAudioBackend>());
  // SDL_mixer can be open only once: close the old device before opening the new one.
  Close();
  std::string error;
  std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(error);
  if (!sdl) {
    LogWarning("audio: cannot open the sound device (", error, "); playing without sound");
    return backend();
  }
  LogInfo("audio: playing through ", sdl->Name());
  return Use(std::move(sdl));
}

AudioBackend& AudioDevice::Use(std::unique_ptr<AudioBackend> replacement) {
  if (!replacement) replacement = std::make_unique<NullAudioBackend>();
  // Voices belong to the old back end; sources forget them before it goes.
  AudioSource::StopAllSources();
  Current() = std::move(replacement);
  return *Current();
}

NullAudioBackend& AudioDevice::UseNull() {
  auto null = std::make_unique<NullAudioBackend>();
  NullAudioBackend& kept = *null;
  Use(std::move(null));
  return kept;
}

AudioBackend& AudioDevice::backend() { return *Current(); }

void AudioDevice::Close() { Use(nullptr); }

}  // namespace engine
