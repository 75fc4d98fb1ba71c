/*
 * Forwards calls made through the economy port to the windows that carry them out. Install
 * registers the windows and puts an instance of this class into Ports; after that, each call looks
 * up its window by id and passes the arguments on. The port keeps no state of its own, and a call
 * whose window is not found does nothing.
 */
#include "game/screens/economy/EconomyScreensPort.h"

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/economy/UI_Build.h"
#include "game/screens/economy/UI_Collection.h"
#include "game/screens/economy/UI_EventBeginner.h"
#include "game/screens/economy/UI_Food.h"
#include "game/screens/economy/UI_FunctionInfo.h"
#include "game/screens/economy/UI_Gacha.h"
#include "game/screens/economy/UI_Mail.h"
#include "game/screens/economy/UI_OfflineGold.h"
#include "game/screens/economy/UI_PurchaseConfirm.h"
#include "game/screens/economy/UI_Quest.h"
#include "game/screens/economy/UI_Shop.h"
#include "game/screens/economy/UI_SpecialOrder.h"
#include "game/screens/economy/UI_Upgrade.h"
#include "game/shell/UIManager.h"

namespace game {

// The windows are registered before the port is set, so a caller that reaches the port finds their
// makers in place. A new window that the port looks up needs its line here as well.
void EconomyScreensPort::Install() {
  UI_Food::RegisterWindow();
  UI_Build::RegisterWindow();
  UI_Upgrade::RegisterWindow();
  UI_FunctionInfo::RegisterWindow();
  UI_SpecialOrder::RegisterWindow();
  UI_OfflineGold::RegisterWindow();
  UI_EventBeginner::RegisterWindow();
  UI_Quest::RegisterWindow();
  UI_Collection::RegisterWindow();
  UI_Mail::RegisterWindow();
  UI_Gacha::RegisterWindow();
  UI_Shop::RegisterWindow();
  UI_PurchaseConfirm::RegisterWindow();
  Ports::SetEconomy(std::make_shared<EconomyScreensPort>());
}

void EconomyScreensPort::FoodSetTab(int tab) {
  if (auto* food = FindWindow<UI_Food>(UIId::Food)) food->SetTab(tab);
}

// The work place goes on by reference; the port itself keeps no hold on it.
void EconomyScreensPort::UpgradeSetWork(WorkPlace& work) {
  if (auto* popup = FindWindow<UI_Upgrade>(UIId::Upgrade)) popup->SetWork(work);
}

void EconomyScreensPort::FunctionInfoSetWork(WorkPlace& work) {
  if (auto* popup = FindWindow<UI_FunctionInfo>(UIId::FunctionInfo)) popup->SetWork(work);
}

void EconomyScreensPort::ShopShowUI(bool keepScroll, int item) {
  if (auto* shop = FindWindow<UI_Shop>(UIId::Shop)) shop->ShowUI(keepScroll, item);
}

void EconomyScreensPort::ShopJump(int tab, int item) {
  if (auto* shop = FindWindow<UI_Shop>(UIId::Shop)) shop->Jump(tab, item);
}

void EconomyScreensPort::EventPassShowUI() {
  // FindWindow can make a window that does not exist yet, so a refresh checks first that the
  // window is open and leaves a closed one alone.
  if (!UIManager::Instance().IsOpen(UIId::EventBeginner)) return;
  if (auto* event = FindWindow<UI_EventBeginner>(UIId::EventBeginner)) event->ShowUI();
}

// The callback is moved into the panel; if no panel is found, it is dropped without being called.
void EconomyScreensPort::PurchaseConfirmSetAsset(const Entity_Shop::Param& row,
                                                 std::function<void()> confirm) {
  if (auto* panel = FindWindow<UI_PurchaseConfirm>(UIId::PurchaseConfirm))
    panel->SetAsset(row, std::move(confirm));
}

}  // namespace game
