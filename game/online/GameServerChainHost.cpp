#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/online/ServerChainHost.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

constexpr std::string_view kUpdateOptionalKey = "update_optional";
constexpr std::string_view kUpdateForcedKey = "update_forced";
// The store page of the game; opened by the update prompts.
constexpr const char* kStorePageUrl = "https://cattown.invalid/store";

}  // namespace

std::string GameServerChainHost::AppVersion() { return engine::Application::Version(); }

// The shell keeps no language index yet; the server's notices are not split by language.
int GameServerChainHost::LanguageIndex() { return 0; }

bool GameServerChainHost::IsStageScene() { return GameManager::Instance().IsStageScene(); }

// Until the forced-update window exists, a notice whose only button opens the store page.
void GameServerChainHost::ShowForcedUpdate() {
  CommonPopupManager::Instance().StartPopup(PopupType::Notice,
                                            engine::Localization::Instance().Get(kUpdateForcedKey),
                                            [this] { GotoStore(); });
}

void GameServerChainHost::ShowUpdatePopup(std::function<void()> yes) {
  CommonPopupManager::Instance().StartPopup(
      PopupType::Notice, engine::Localization::Instance().Get(kUpdateOptionalKey), std::move(yes),
      {}, {}, "Update");
}

void GameServerChainHost::NoticeOn() { Ports::Hud().NoticeOn(true); }

void GameServerChainHost::MoveToBlockScene() {
  GameManager::Instance().MoveScene(GameManager::kBlockSceneName);
}

void GameServerChainHost::GotoStore() {
  if (!engine::Application::OpenURL(kStorePageUrl))
    engine::LogWarning("account server: cannot open the store page ", kStorePageUrl);
  engine::Application::Quit();
}

}  // namespace game
