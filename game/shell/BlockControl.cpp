/*
 * Puts the blocked-player screen together from ScreenParts pieces and answers its two buttons.
 * BuildScreen adds the component first, so that both click handlers can refer to it; one hands
 * over to SupportMail and the other asks for a cloud save and then quits the application.
 */
#include "game/shell/BlockControl.h"

#include "engine/app/Application.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"
#include "game/shell/SupportMail.h"

namespace game {

BlockControl& BlockControl::BuildScreen(engine::Node& canvas) {
  BlockControl& control = canvas.AddComponent<BlockControl>();
  engine::UiSprite& panel = ScreenParts::Frame(canvas, "panel_cream", 540, 960, 900, 1080, 1);
  engine::Node& body = panel.node();
  ScreenParts::Picture(body, "cat_05", 0, 330, 280, 280, 2);
  engine::Label& title =
      ScreenParts::Text(body, "block_title", 0, 140, 780, 90, 64, GameManager::activeFontColor, 2);
  title.SetEffect(engine::TextEffect::Outline, GameManager::whiteColor, 3);
  ScreenParts::Frame(body, "panel_inner", 0, -90, 800, 330, 2);
  ScreenParts::Text(body, "block_message", 0, -90, 720, 280, 40, GameManager::activeFontColor, 3);
  // The buttons keep a handle instead of a reference to the component. Get() comes back empty once
  // the component is gone, so a late click does nothing instead of touching freed memory.
  engine::Handle<BlockControl> handle(&control);
  ScreenParts::TextButton(body, "btn_blue", "block_mail", -200, -400, 350, 140, 4, [handle] {
    if (BlockControl* self = handle.Get()) self->SendSupportMail();
  });
  ScreenParts::TextButton(body, "btn_rose", "block_quit", 200, -400, 350, 140, 4, [handle] {
    if (BlockControl* self = handle.Get()) self->Quit();
  });
  return control;
}

void BlockControl::SendSupportMail() { SupportMail::Send(SupportMail::kBlockedSubject); }

void BlockControl::Quit() {
  // Whatever was queued is kept, though a blocked player has little to lose.
  GameManager::Instance().CloudSave();
  engine::Application::Quit();
}

}  // namespace game
