#include "game/shell/UI_Quit.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/UIManager.h"
#include "game/stage/Spawn.h"

namespace game {

void UI_Quit::Awake() {
  if (engine::Button* yes = ShellWindows::FindButton(node(), kYesButton)) {
    yes->onClick.Add([this] { ClickYes(); });
  }
  if (engine::Button* no = ShellWindows::FindButton(node(), kNoButton)) {
    no->onClick.Add([this] { ClickNo(); });
  }
}

void UI_Quit::OnStartUI(engine::Transform& /*root*/) {
  // The showcase cat sits in the window, facing the player.
  if (Spawn* stage = Spawn::Instance()) {
    stage->SetSampleBodyTransform({0.0f, 126.0f, 100.0f}, {0.0f, -180.0f, 0.0f}, true, 0, false);
  }
}

void UI_Quit::ClickYes() {
  // Nothing the player earned may wait for a frame that never comes.
  if (DataManager::HasInstance()) DataManager::Instance().FlushPendingSaves();
  engine::PlayerPrefs::Instance().Save();
  engine::LogInfo("Quitting at the player's request");
  engine::Application::Quit();
}

void UI_Quit::ClickNo() { UIManager::Instance().CloseUI(UIId::Quit, false); }

}  // namespace game
