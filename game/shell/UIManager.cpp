/*
 * Keeps one record per window and decides which are open together. An opener goes through Open:
 * Prepare finds or builds the window, StartUI closes open windows on the same or a higher layer,
 * shows the root and notifies the receiver, and callbacks pass data in before or after that.
 * CloseUI undoes this and may bring back a window that the closed one had covered, using stack_.
 * The isOpen flag and openList_ change together; the order of openList_ tells the back action what
 * to close first.
 */
#include "game/shell/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIWindow.h"
#include "game/shell/UIWindowTable.h"
#include "game/shell/WindowFactories.h"

namespace game {
namespace {

// Created on first use and empty until SetButtonIdReader fills it, so OpenSkillInfo tests it
// before calling.
UIManager::ButtonIdReader& IdReader() {
  static UIManager::ButtonIdReader reader;
  return reader;
}

int ToInt(UIId id) { return static_cast<int>(id); }

// Calls the named notification on every window component of the receiver.
void Send(engine::Node& receiver, std::string_view message, engine::Transform* root) {
  // One receiver may carry several window components, and each gets the message. An unknown
  // message does nothing.
  for (UIWindow* window : receiver.GetComponents<UIWindow>()) {
    if (message == UIWindow::kOpenMessage) {
      // The start notification passes the root by reference, so without a root it is dropped.
      if (root) window->OnStartUI(*root);
    } else if (message == UIWindow::kCloseMessage) {
      window->OnCloseUI();
    } else if (message == UIWindow::kResumeMessage) {
      window->ReOpenUI();
    } else if (message == UIWindow::kBackMessage) {
      window->OnBackUI();
    }
  }
}

// The effects, sounds and stage interface only exist inside a running world.
UIEffects* Effects() { return engine::World::HasCurrent() ? &UIEffects::Instance() : nullptr; }

engine::Node* InterfaceRoot() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::UiRoot* root = engine::World::Current().FindObjectOfType<engine::UiRoot>(true);
  return root ? &root->node() : nullptr;
}

}  // namespace

// ---- registry -------------------------------------------------------------------------------

bool UIManager::AddUI(UIId id, UIOpenEffect openEffect, UILayer layer, engine::Node* root,
                      engine::Node* receiver, std::string openMessage, std::string closeMessage,
                      bool blurOnOpen) {
  UIData record;
  record.id = id;
  record.openEffect = openEffect;
  record.root = root;
  record.receiver = receiver;
  record.layer = layer;
  record.openMessage = std::move(openMessage);
  record.closeMessage = std::move(closeMessage);
  record.blurOnOpen = blurOnOpen;
  // Hidden here because a registered window counts as closed until StartUI shows it.
  if (root) root->SetActive(false);
  return AddUI(std::move(record));
}

bool UIManager::AddUI(UIData record) {
  // Find returns the first match, so a second record with the same id could never be reached.
  if (!record.root || Find(record.id)) return false;
  // Forced, whatever the caller set, to agree with openList_, which does not hold the id yet.
  record.isOpen = false;
  windows_.push_back(std::move(record));
  return true;
}

const UIData* UIManager::Find(UIId id) const {
  for (const UIData& data : windows_) {
    if (data.id == id) return &data;
  }
  return nullptr;
}

UIData* UIManager::FindRecord(UIId id) {
  // Shares the search with the const version. The cast is sound because this method itself is not
  // const, so the record is not either.
  return const_cast<UIData*>(std::as_const(*this).Find(id));
}

engine::Transform* UIManager::GetUIRoot(UIId id) const {
  const UIData* data = Find(id);
  // Null for an unknown id, and also when the record exists but its object is gone.
  return data && data->root ? &data->root->transform() : nullptr;
}

engine::Transform* UIManager::GetUIReceiver(UIId id) const {
  const UIData* data = Find(id);
  return data && data->receiver ? &data->receiver->transform() : nullptr;
}

bool UIManager::IsOpen(UIId id) const {
  const UIData* data = Find(id);
  return data && data->isOpen;
}

// Layers above 20 are the popups, 21 and 22; while one is open the black backdrop must stay.
bool UIManager::AnyOpenAbovePopupLine() const {
  return std::ranges::any_of(openList_, [this](UIId open) {
    const UIData* data = Find(open);
    return data && static_cast<int>(data->layer) > 20;
  });
}

// ---- open, close, back ------------------------------------------------------------------------

engine::Transform* UIManager::StartUI(UIId id) {
  // Null if the id is not registered or its root is gone; nothing has been closed or changed by
  // then.
  UIData* data = FindRecord(id);
  if (!data || !data->root) return nullptr;
  const UILayer layer = data->layer;

  // Opening a screen on layer 11 closes other open windows on 11 and any popup on 21, but leaves
  // one on 1 beneath it. Walking by index stays valid even if a close notification adds a record.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const UIData& other = windows_[i];
    if (&other == data || !other.isOpen || other.layer < layer) continue;
    // Only a window on the same layer is remembered for return; one on a higher layer is simply
    // closed.
    if (other.layer == layer) stack_.push_back({other.id, id});
    // Keeping the stack stops this close from reopening what the other window had itself covered.
    CloseUI(other.id, true);
  }

  UIEffects* effects = Effects();
  // Checked after the closing above. If that emptied the list, CloseUI has just started the
  // fade-out, and this turns it round from the strength reached.
  if (openList_.empty()) {
    if (layer != UILayer::Main && effects) effects->SetCameraBlur(data->blurOnOpen);
    Ports::Hud().MainUIOff(true, false);
  }
  if (static_cast<int>(layer) > 20) {
    if (effects) effects->ShowBlackUI(true, true);
    // A popup stands over the black backdrop, which would otherwise take its touches.
    if (auto* panel = data->root->GetComponent<engine::Panel>();
        panel && panel->depth() <= UIEffects::kBlackBackdropDepth)
      panel->SetDepth(UIEffects::kBlackBackdropDepth + 1);
  }

  if (!data->isOpen) {
    data->isOpen = true;
    // Opening a window that is already open adds no second entry, but it still sends the open
    // message again.
    if (!IsOpenListed(id)) openList_.push_back(id);
  }
  engine::Node& root = *data->root;
  // Active before the message, so the window's start code runs on a visible node.
  root.SetActive(true);
  if (data->receiver && !data->openMessage.empty()) {
    Send(*data->receiver, data->openMessage, &root.transform());
  }
  // The root is tested once more because the open message has run window code in between.
  if (data->openEffect != UIOpenEffect::None && effects && data->root) {
    effects->ScaleTweenUI(data->root->transform(), nullptr);
  }
  if (engine::World::HasCurrent()) SoundManager::Instance().OpenUI(0);
  return data->receiver ? &data->receiver->transform() : nullptr;
}

bool UIManager::IsOpenListed(UIId id) const {
  return std::ranges::find(openList_, id) != openList_.end();
}

bool UIManager::CloseUI(UIId id, bool keepStack) {
  UIData* data = FindRecord(id);
  // Closing a window that is not open changes nothing and sends no message.
  if (!data || !data->isOpen) return false;
  const UILayer layer = data->layer;
  // Cleared before the close message, so a handler that asks IsOpen gets false, and one that
  // closes the window again returns at once.
  data->isOpen = false;
  std::erase(openList_, id);
  if (data->receiver && !data->closeMessage.empty()) {
    Send(*data->receiver, data->closeMessage, nullptr);
  }

  UIEffects* effects = Effects();
  // Only the last window to close brings back the main interface and fades the blur out.
  if (openList_.empty()) {
    if (effects) effects->SetCameraBlur(false);
    Ports::Hud().MainUIOff(false, false);
  }
  // Only when nothing open still stands in front of it.
  if (effects && !AnyOpenAbovePopupLine()) effects->ShowBlackUI(false, true);

  if (data->root) {
    data->root->SetActive(false);
    engine::LogInfo("Window ", ToInt(id), " closed");
  } else {
    engine::LogError("Window ", ToInt(id), " closed, but its object is gone");
  }

  // A covered window comes back only over the window that covered it: once that one was closed
  // without bringing it back, an unrelated screen closing later must not raise it.
  if (!keepStack && !stack_.empty()) {
    // A copy, because the entry is popped and StartUI may push others before its id is used for
    // the last time.
    const StackEntry top = stack_.back();
    const UIData* below = Find(top.id);
    // If B covered A, the top entry is {A, B}: closing B matches and reopens A, while closing C
    // leaves the entry alone.
    if (below && below->layer == layer && top.coveredBy == id) {
      stack_.pop_back();
      if (engine::Transform* receiver = StartUI(top.id)) {
        // Sent after StartUI, so a returning window gets its usual open message first and the
        // resume message second.
        Send(receiver->node(), UIWindow::kResumeMessage, nullptr);
      }
    }
  }

  // When a popup closes, the first open window on each screen layer gets its panel back to full
  // alpha.
  if (static_cast<int>(layer) > 20) {
    for (UILayer screen : {UILayer::Screen, UILayer::Screen2}) {
      for (UIId open : openList_) {
        const UIData* under = Find(open);
        if (!under || under->layer != screen) continue;
        if (engine::Node* receiver = under->receiver.Get()) {
          if (auto* panel = receiver->GetComponent<engine::Panel>()) panel->SetAlpha(1.0f);
        }
        break;
      }
    }
  }
  return true;
}

void UIManager::CloseAll() {
  // Emptied first: CloseUI is called without keepStack and would otherwise reopen covered windows
  // during the loop.
  stack_.clear();
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i].isOpen) CloseUI(windows_[i].id, false);
  }
}

bool UIManager::CloseLastUI() {
  if (openList_.empty()) return false;
  const UIId last = openList_.back();
  UIData* data = FindRecord(last);
  if (!data) return false;
  // Windows outside the Main layer are closed directly. A Main window is only told of the back
  // request and may stay open, which the result then reports as false.
  if (data->layer != UILayer::Main) {
    CloseUI(last, false);
    return true;
  }
  if (data->receiver) Send(*data->receiver, UIWindow::kBackMessage, nullptr);
  return !IsOpen(last);
}

bool UIManager::BackAction(bool fromBackKey) {
  // The order decides what one back press does: a common popup first, then CloseBolu, then the
  // window opened last, and the quit question only when none of these applied.
  if (engine::World::HasCurrent() && CommonPopupManager::Instance().ClosePopupNoInvoke()) {
    return true;
  }
  if (Ports::Hud().CloseBolu()) return true;
  // A Main window that stays open gives false here, and the quit question is not asked either.
  if (OpenCount() > 0) return CloseLastUI();
  // The back key with nothing else to close asks whether to quit, and that is all it does.
  if (fromBackKey) {
    OpenQuit();
    return true;
  }
  return false;
}

// ---- openers ----------------------------------------------------------------------------------

engine::Node* UIManager::Prepare(UIId id) {
  UIData* data = FindRecord(id);
  if (data && data->root) return data->root.Get();
  const UIWindowEntry* window = FindWindowEntry(id);
  if (!window || !engine::World::HasCurrent()) return nullptr;
  engine::Node* made = WindowFactories::Make(id, InterfaceRoot());
  if (!made) return nullptr;
  if (data) {
    // Its object went with an earlier scene: the same record takes the new one.
    data->root = made;
    data->receiver = made;
    // The record is reused without going through AddUI, which would have hidden the node.
    made->SetActive(false);
    return made;
  }
  // The built node is both the root that is shown and the receiver of the messages.
  AddUI(id, window->openEffect, window->layer, made, made, UIWindow::kOpenMessage,
        UIWindow::kCloseMessage, window->blurOnOpen);
  return made;
}

void UIManager::Open(UIId id, const Action& before, const Action& after) {
  // If the window cannot be prepared, neither callback runs.
  if (!Prepare(id)) return;
  // Runs while the window is ready but not yet notified, so its start code can use the data; the
  // other callback runs when the start code is done.
  if (before) before();
  StartUI(id);
  if (after) after();
}

void UIManager::SetButtonIdReader(ButtonIdReader reader) { IdReader() = std::move(reader); }

void UIManager::OpenUnitInfo(CatUnit& cat) {
  // Capturing by reference works here and in the other openers because Open calls its callbacks
  // before it returns.
  Open(UIId::UnitInfo, [&cat] { Ports::Cats().UnitInfoSetUnit(cat); });
}

void UIManager::OpenRecipe(int tab) {
  Open(UIId::Food, [tab] {
    // -1 means no tab was asked for, so the window's own choice stands.
    if (tab != -1) Ports::Economy().FoodSetTab(tab);
  });
}

void UIManager::OpenBuild() { Open(UIId::Build); }

void UIManager::OpenEquipInven(CatUnit& cat, int slot) {
  Open(UIId::EquipInven, [&cat, slot] { Ports::Cats().EquipInvenSetUnit(cat, slot); });
}

void UIManager::OpenUpgrade(WorkPlace& work) {
  Open(UIId::Upgrade, [&work] { Ports::Economy().UpgradeSetWork(work); });
}

void UIManager::OpenUnits(CatUnit& cat) {
  Open(UIId::Units, {}, [&cat] { Ports::Cats().UnitsSetUnit(cat); });
}

void UIManager::OpenFishInven() { Open(UIId::FishInven); }
void UIManager::OpenQuest() { Open(UIId::Quest); }

void UIManager::OpenFunctionInfo(WorkPlace& work) {
  Open(UIId::FunctionInfo, [&work] { Ports::Economy().FunctionInfoSetWork(work); });
}

void UIManager::OpenHeartInfo(CatUnit& cat) {
  Open(UIId::HeartInfo, [&cat] { Ports::Cats().HeartInfoSetUnit(cat); });
}

void UIManager::OpenPopItem(CatUnit* cat, int kind, int index, Action onClose) {
  Open(UIId::PopItem, {}, [&] { Ports::Cats().PopItemSetIndex(cat, kind, index, onClose); });
}

void UIManager::OpenShowCat(CatUnit& cat) {
  Open(UIId::ShowCat, {}, [&cat] { Ports::Cats().ShowCatSetUnit(cat); });
}

void UIManager::OpenSpecialOrder() { Open(UIId::SpecialOrder); }
void UIManager::OpenUnitBuff() { Open(UIId::UnitBuff); }

void UIManager::OpenSkillInfo(CatUnit* cat) {
  // The skill is described by the button being pressed, so outside a button event nothing opens.
  engine::Button* button = engine::Button::current();
  if (!button) return;
  const engine::Node& node = button->node();
  const int abilityId = IdReader() ? IdReader()(node) : 0;
  int level = 0;
  bool greyed = false;
  if (engine::Node* second = node.GetChild(1)) {
    if (auto* sprite = second->GetComponent<engine::UiSprite>(); sprite && sprite->sprite()) {
      const std::string& name = sprite->sprite()->name;
      // The level is the last digit of the second child's sprite name: a name ending in 3 gives
      // level 3, one without a final digit leaves 0.
      if (!name.empty() && name.back() >= '0' && name.back() <= '9') level = name.back() - '0';
    }
  }
  if (engine::Node* first = node.GetChild(0)) {
    // The first child's greyscale flag is passed on. Everything is read before Open, which may
    // close the window the button belongs to.
    if (auto* sprite = first->GetComponent<engine::UiSprite>()) greyed = sprite->greyscale();
  }
  Open(UIId::SkillInfo, {},
       [=] { Ports::Cats().SkillInfoSetSkill(cat, abilityId, level, greyed); });
}

void UIManager::OpenBuffInfo(int kind, const std::string& sprite) {
  Open(UIId::BuffInfo, {}, [&] { Ports::Cats().BuffInfoSetBuff(kind, sprite); });
}

void UIManager::OpenFrog() { Open(UIId::Frog); }
void UIManager::OpenTracking() { Open(UIId::Tracking); }
void UIManager::OpenUnitEquips() { Open(UIId::UnitsEquip); }
void UIManager::OpenOfflineGold() { Open(UIId::OfflineGold); }
void UIManager::OpenCollection() { Open(UIId::Collection); }

void UIManager::OpenMiniPopup(const std::string& atlas, const std::string& sprite,
                              const std::string& title, const std::string& description,
                              const std::string& subText, const std::string& buttonText,
                              Action action) {
  Open(UIId::MiniPopup, {}, [&] {
    Ports::Hud().MiniPopupSetInfo(atlas, sprite, title, description, subText, buttonText, action);
  });
}

void UIManager::OpenPurchaseConfirm(const Entity_Shop::Param& row, Action confirm) {
  Open(UIId::PurchaseConfirm, {},
       [&] { Ports::Economy().PurchaseConfirmSetAsset(row, std::move(confirm)); });
}

void UIManager::OpenNotice() { Open(UIId::Notice); }
void UIManager::OpenFishing() { Open(UIId::Fishing); }
void UIManager::OpenCrane() { Open(UIId::Crane); }
void UIManager::OpenOption() { Open(UIId::Option); }
void UIManager::OpenMail() { Open(UIId::Mail); }

void UIManager::OpenCapture(const engine::Image& picture) {
  Open(UIId::Capture, [&picture] { Ports::Games().CaptureLoadScreenShot(picture); });
}

void UIManager::OpenGacha() { Open(UIId::Gacha); }

void UIManager::OpenShop(int tab, int item) {
  // With the store not ready the window stays closed: the player sees an error, initialisation is
  // started, and the shop has to be opened again later.
  if (!Ports::Online().IsStoreInitialized()) {
    if (engine::World::HasCurrent()) {
      CommonPopupManager::Instance().SimpleError(kStoreNotReadyKey);
    }
    Ports::Online().InitStore();
    return;
  }
  // The jump comes after the window has started, so its start code cannot undo the chosen tab and
  // item.
  Open(UIId::Shop, {}, [tab, item] { Ports::Economy().ShopJump(tab, item); });
}

void UIManager::OpenQuit() { Open(UIId::Quit); }

void UIManager::OpenEventBeginner() {
  // Does nothing while the main event is not enabled.
  if (!DataManager::Instance().EventPass().IsEnableMainEvent()) return;
  Open(UIId::EventBeginner);
}

void UIManager::OpenEvent(int eventType) {
  // Event types share their numbers with the window ids: 1000 opens the beginner event, and other
  // values are ignored.
  if (eventType == static_cast<int>(UIId::EventBeginner)) OpenEventBeginner();
}

}  // namespace game
