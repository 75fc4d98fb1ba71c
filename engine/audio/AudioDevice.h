#pragma once
// The back end every source plays through, one for the whole program.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

class AudioDevice {
 public:
  // Headless: the null back end. Otherwise SDL_mixer on the default device; when that cannot
  // open (no sound card), one log line says why and the null back end plays instead.
  static AudioBackend& Open(bool headless);
  // Puts the given back end in place of the current one.
  static AudioBackend& Use(std::unique_ptr<AudioBackend> backend);
  // A fresh null back end, for tests that read what was played.
  static NullAudioBackend& UseNull();
  // What plays now: a null back end until something else is opened.
  static AudioBackend& backend();
  // Closes the device and goes back to a null back end.
  static void Close();
};

}  // namespace engine
