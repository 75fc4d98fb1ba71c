/*
 * Keeps one volume and one pause flag for the program and pushes each change to the voices of live
 * sources; voices started later read the values as they start.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

float listenerVolume = 1;
bool listenerPaused = false;

}  // namespace

float AudioListener::volume() { return listenerVolume; }

void AudioListener::SetVolume(float volume) {
  listenerVolume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN too
  for (AudioSource* source : AudioSource::allSources()) source->ApplyVolume();
}

bool AudioListener::pause() { return listenerPaused; }

void AudioListener::SetPause(bool paused) {
  listenerPaused = paused;
  // A source that was paused by itself stays held when this pause ends.
  for (AudioSource* source : AudioSource::allSources()) source->ApplyPause();
}

}  // namespace engine
