/*
 * Registers the reader that turns an "AudioSource" entry of a template into a component on its
 * node, reporting bad values through the site.
 */
#include "engine/audio/AudioTemplateReaders.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"

namespace engine {

void RegisterAudioTemplateReaders(TemplateClipLookup lookup) {
  // The reader owns the lookup, so whatever the lookup refers to must live as long as the
  // registration.
  TemplateReader::RegisterComponent(
      "AudioSource", [lookup = std::move(lookup)](Node& node, const nlohmann::json& fields,
                                                  const TemplateSite& site) {
        site.OnlyKeys(fields, {"type", "sound", "loop", "volume", "playOnAwake"});
        AudioSource& source = node.AddComponent<AudioSource>();
        source.SetLoop(site.Bool(fields, "loop", false));
        source.SetPlayOnAwake(site.Bool(fields, "playOnAwake", false));
        const float volume = site.Float(fields, "volume", 1.0f);
        // Checked here because SetVolume clamps silently: 1.5 would just play as 1. NaN fails the
        // test as well.
        if (volume >= 0.0f && volume <= 1.0f) {
          source.SetVolume(volume);
        } else {
          site.Error("\"volume\" should be from 0 to 1");
        }
        const std::string sound = site.Text(fields, "sound");
        if (sound.empty()) return;
        // With an empty lookup function, every named sound is reported as unknown.
        std::shared_ptr<const AudioClip> clip = lookup ? lookup(sound) : nullptr;
        if (clip) {
          source.SetClip(std::move(clip));
        } else {
          site.Error("no sound is called \"" + sound + "\"");
        }
      });
}

}  // namespace engine
