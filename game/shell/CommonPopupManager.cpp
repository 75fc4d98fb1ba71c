#include "game/shell/CommonPopupManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/shell/GameManager.h"

namespace game {
namespace {

constexpr const char* kGoldShortageKey = "popup_short_gold";
constexpr const char* kGemShortageKey = "popup_short_gem";

engine::Routine CloseAfter(CommonPopupManager& manager, engine::Wait wait) {
  co_await wait;
  manager.ClosePopup();
}

}  // namespace

CommonPopupManager& CommonPopupManager::Instance() {
  return engine::FindOrCreate<CommonPopupManager>("CommonPopupManager");
}

void CommonPopupManager::StartPopup(PopupType kind, const std::string& text, Action yes, Action no,
                                    const std::string& /*atlas*/, const std::string& text1,
                                    const std::string& text2, const std::string& /*sprite1*/,
                                    const std::string& /*sprite2*/) {
  ClosePopup();
  if (kind == PopupType::None || kind == PopupType::Unused) return;
  if (autoClose_) {
    StopRoutine(autoClose_);
    autoClose_ = {};
  }
  current_ = kind;
  ++shows_;
  transform().SetLocalPosition({0, 0, 0});
  text_ = text;
  text1_ = text1;
  text2_ = text2;
  yes_ = std::move(yes);
  no_ = std::move(no);
  if (kind == PopupType::Message) autoClose_ = StartRoutine(CloseAfter(*this, GameManager::wait3));
}

bool CommonPopupManager::ClosePopup() {
  if (current_ == PopupType::None) return false;
  current_ = PopupType::None;
  return true;
}

bool CommonPopupManager::ClosePopupNoInvoke() {
  if (!ClosePopup()) return false;
  if (Action no = std::exchange(no_, {})) no();
  return true;
}

void CommonPopupManager::Click_YES() {
  ClosePopup();
  if (!yes_) {
    engine::LogInfo("Popup YES pressed with no action");
    return;
  }
  const int showsBefore = shows_;
  Action yes = yes_;
  yes();
  // An action that opened another popup keeps that popup's own actions.
  if (shows_ == showsBefore) yes_ = {};
}

void CommonPopupManager::Click_NO() {
  ClosePopup();
  if (!no_) return;
  const int showsBefore = shows_;
  Action no = no_;
  no();
  if (shows_ == showsBefore) no_ = {};
}

void CommonPopupManager::ShortGold() {
  engine::LogInfo("Not enough gold");
  StartPopup(PopupType::Question, engine::Localization::Instance().Get(kGoldShortageKey));
}

void CommonPopupManager::ShortGem() {
  engine::LogInfo("Not enough gems");
  StartPopup(PopupType::Question, engine::Localization::Instance().Get(kGemShortageKey));
}

void CommonPopupManager::SimpleError(const std::string& key) {
  StartPopup(PopupType::Message, engine::Localization::Instance().Get(key));
}

void CommonPopupManager::SimpleError_Direct(const std::string& text) {
  StartPopup(PopupType::Message, text);
}

void CommonPopupManager::SimpleError_PosY(const std::string& text, float y) {
  SimpleError_Direct(text);
  SetPopupPosY(y);
}

void CommonPopupManager::SetPopupPosY(float y) { transform().SetLocalPosition({0, y, 0}); }

}  // namespace game
