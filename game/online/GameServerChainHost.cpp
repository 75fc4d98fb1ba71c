/*
 * Answers the server check chain's questions and carries out its actions through the game's
 * singletons and ports. The version, language and scene are asked for afresh on each call; nothing
 * is cached here. The actions show an update screen or popup, raise the HUD notice, change scene
 * or leave for the store.
 */
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Localization.h"
#include "game/online/ServerChainHost.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellWindows.h"

namespace game {

namespace {

constexpr std::string_view kUpdateOptionalKey = "update_optional";
constexpr std::string_view kUpdateButtonKey = "update_button";
// The store page of the game; opened by the update prompts.
constexpr const char* kStorePageUrl = "https://cattown.invalid/store";

}  // namespace

std::string GameServerChainHost::AppVersion() { return engine::Application::Version(); }

int GameServerChainHost::LanguageIndex() { return GameManager::Instance().languageIndex(); }

bool GameServerChainHost::IsStageScene() { return GameManager::Instance().IsStageScene(); }

// The forced-update screen opens the store page and quits by itself once its bar is full.
void GameServerChainHost::ShowForcedUpdate() {
  // A failed load is only logged; the caller gets no result to act on.
  if (GameManager::Instance().ResourcesLoadGUI(ShellWindows::kUpdatePath) == nullptr)
    engine::LogWarning("account server: the forced-update screen did not load");
}

// The empty action after yes is the one for a refusal, so declining runs nothing. The last
// argument carries the button's text.
void GameServerChainHost::ShowUpdatePopup(std::function<void()> yes) {
  CommonPopupManager::Instance().StartPopup(
      PopupType::Notice, engine::Localization::Instance().Get(kUpdateOptionalKey), std::move(yes),
      {}, {}, engine::Localization::Instance().Get(kUpdateButtonKey));
}

void GameServerChainHost::NoticeOn() { Ports::Hud().NoticeOn(true); }

void GameServerChainHost::MoveToBlockScene() {
  GameManager::Instance().MoveScene(GameManager::kBlockSceneName);
}

void GameServerChainHost::GotoStore() {
  if (!engine::Application::OpenURL(kStorePageUrl))
    engine::LogWarning("account server: cannot open the store page ", kStorePageUrl);
  // Reached whether or not the page opened, so a failed open still ends the game.
  engine::Application::Quit();
}

}  // namespace game
