#include "game/shell/UIManager.h"

#include <algorithm>

#include "game/ports/Ports.h"

namespace game {

bool UIManager::IsOpen(UIId id) const {
  return std::find(openList_.begin(), openList_.end(), id) != openList_.end();
}

void UIManager::OpenUI(UIId id) {
  if (id != UIId::None && !IsOpen(id)) openList_.push_back(id);
}

void UIManager::CloseUI(UIId id) { std::erase(openList_, id); }

void UIManager::OpenShowCat(CatUnit& unit) {
  OpenUI(UIId::ShowCat);
  Ports::Cats().ShowCatSetUnit(unit);
}

void UIManager::OpenPurchaseConfirm(const Entity_Shop::Param& row, std::function<void()> confirm) {
  OpenUI(UIId::PurchaseConfirm);
  Ports::Economy().PurchaseConfirmSetAsset(row, std::move(confirm));
}

}  // namespace game
