/*
 * Runs the registration function of each engine and stage module, then installs two lookups that
 * turn names found in templates into audio clips and sprites.
 */
#include "game/shell/GameTemplateReaders.h"

#include <memory>
#include <string_view>

#include "engine/audio/AudioTemplateReaders.h"
#include "engine/audio/SoundBank.h"
#include "engine/nav/NavTemplateReaders.h"
#include "engine/physics/PhysicsTemplateReaders.h"
#include "engine/render/RenderTemplateReaders.h"
#include "engine/render/SpriteAtlas.h"
#include "game/shell/GameSounds.h"
#include "game/stage/StageTemplateReaders.h"
#include "game/stage/motion/MotionTemplateReaders.h"

namespace game {

void RegisterGameTemplateReaders() {
  engine::RegisterRenderTemplateReaders();
  engine::RegisterPhysicsTemplateReaders();
  engine::RegisterNavTemplateReaders();
  RegisterStageTemplateReaders();
  RegisterMotionTemplateReaders();
  // Templates are read on first use, after the sound step has filled the bank.
  engine::RegisterAudioTemplateReaders(
      [](std::string_view name) -> std::shared_ptr<const engine::AudioClip> {
        // The bank is fetched on each lookup instead of being captured, so a bank replaced by
        // GameSounds::Reset is the one searched. A name it lacks gives null and never reaches Get.
        const engine::SoundBank& bank = GameSounds::Bank();
        return bank.Has(name) ? bank.Get(name) : nullptr;
      });
  engine::SetTemplateSpriteLookup([](std::string_view atlas, std::string_view sprite) {
    return &engine::AtlasLibrary::Instance().FindSprite(atlas, sprite);
  });
}

}  // namespace game
