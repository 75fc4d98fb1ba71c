#include "game/screens/ScreenFrame.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"
#include "game/stage/Spawn.h"

namespace game {

void ScreenFrame::ShowTitle(const std::string& titleKey, const std::string& subtitleKey,
                            int height) {
  if (UI_Stage* hud = UI_Stage::Instance())
    hud->ShowTitleOn(engine::Localization::Instance().Get(titleKey),
                     engine::Localization::Instance().Get(subtitleKey), height);
}

void ScreenFrame::HideTitle() {
  if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowTitleOff();
}

void ScreenFrame::PlaceSampleCat(const engine::Vec3& at, bool animate) {
  if (Spawn* stage = Spawn::Instance())
    stage->SetSampleBodyTransform(at, engine::Vec3{0.0f, -180.0f, 0.0f}, animate, 0, false);
}

void ScreenFrame::ShowPriceLook(engine::UiSprite* face, engine::Label* price, bool covered,
                                const char* enabledSprite, const char* disabledSprite) {
  if (face) {
    const engine::Sprite& sprite = engine::AtlasLibrary::Instance().FindSprite(
        "common", covered ? enabledSprite : disabledSprite);
    face->SetSprite(&sprite);
  }
  if (price)
    price->SetEffect(engine::TextEffect::Outline,
                     covered ? GameManager::activeFontEfColor : GameManager::disableFontEfColor, 3);
}

}  // namespace game
