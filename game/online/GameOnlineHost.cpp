#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/online/OnlineHost.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
constexpr std::string_view kNoAdKey = "ads_none";
}  // namespace

void GameOnlineHost::ConfirmAd(const std::string& message, const std::string& subText, Action yes,
                               Action no) {
  confirmText_ = message;
  CommonPopupManager::Instance().StartPopup(PopupType::Offer, message, std::move(yes),
                                            std::move(no), {}, subText);
}

bool GameOnlineHost::IsAdConfirmOpen() {
  const CommonPopupManager& popups = CommonPopupManager::Instance();
  return popups.CurrentKind() == PopupType::Offer && popups.Text() == confirmText_;
}

void GameOnlineHost::ShowNoAdMessage() {
  CommonPopupManager::Instance().StartPopup(PopupType::Message,
                                            engine::Localization::Instance().Get(kNoAdKey));
}

// The shell has no input switch yet; the fallback ad's and the networks' blocks wait for it.
void GameOnlineHost::DisableInput(bool disable) {
  engine::LogDebug("online: input ", disable ? "blocked" : "unblocked");
}

int GameOnlineHost::OpenWindowCount() { return UIManager::Instance().OpenCount(); }

// The shell's shop opener joins with the shop screen; until then the fallback ad opens nothing.
void GameOnlineHost::OpenShop() {
  engine::LogDebug("online: the shop would open on its packages tab");
}

}  // namespace game
