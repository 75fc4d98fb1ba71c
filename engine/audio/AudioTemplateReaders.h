#pragma once
// The audio components of template files (see TemplateReader.h for the nodes around them).
//
// "AudioSource" {"sound" (a name the clip lookup knows), "loop", "volume" (0..1),
//                "playOnAwake"}
// A sound the lookup does not know is a complaint; the source is still made, silent.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// Finds a clip by name when a template is read; none when there is no such sound.
using TemplateClipLookup = std::function<std::shared_ptr<const AudioClip>(std::string_view)>;

// Registers the component types above with TemplateReader, finding sounds through lookup.
void RegisterAudioTemplateReaders(TemplateClipLookup lookup);

}  // namespace engine
