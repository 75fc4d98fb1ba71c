#pragma once
// The window manager: the registry of windows under their ids, which of them are open and in what
// order, the stack of windows covered by another of their layer, and one typed opener per window.
// Opening the first window blurs the town and hides the stage interface; closing the last one
// undoes both. Windows of a popup layer show the black backdrop behind them.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/shell/UIData.h"
#include "game/shell/UIId.h"
#include "services/common/Singleton.h"

namespace game {

class CatUnit;
class WorkPlace;

class UIManager : public services::Singleton<UIManager> {
 public:
  using Action = std::function<void()>;

  // A covered window and the window that covered it: it comes back only when that one closes.
  struct StackEntry {
    UIId id = UIId::None;
    UIId coveredBy = UIId::None;
    bool operator==(const StackEntry&) const = default;
  };

  // ---- registry ----
  bool AddUI(UIId id, UIOpenEffect openEffect, UILayer layer, engine::Node* root,
             engine::Node* receiver, std::string openMessage, std::string closeMessage,
             bool blurOnOpen);
  // Refused when the id is registered already or the record has no root.
  bool AddUI(UIData record);
  const UIData* Find(UIId id) const;
  engine::Transform* GetUIRoot(UIId id) const;
  engine::Transform* GetUIReceiver(UIId id) const;
  const std::deque<UIData>& windows() const { return windows_; }

  // ---- open, close, back ----
  const std::vector<UIId>& openList() const { return openList_; }
  const std::vector<StackEntry>& stack() const { return stack_; }
  int OpenCount() const { return static_cast<int>(openList_.size()); }
  bool IsOpen(UIId id) const;
  // Opens the window (again, if open) and returns its receiver; none for an unknown id or a
  // window whose object is gone.
  engine::Transform* StartUI(UIId id);
  // keepStack: the window it covered does not come back.
  bool CloseUI(UIId id, bool keepStack = false);
  void CloseAll();
  // Closes the newest open window; a main-layer window is asked instead.
  bool CloseLastUI();
  // The back action, in its order: the common popup as NO, the bonus character's dialog, the
  // newest window; with nothing of those, the back key (only) opens the quit question.
  bool BackAction(bool fromBackKey);

  // ---- openers ----
  void OpenUnitInfo(CatUnit& cat);
  void OpenRecipe(int tab);
  void OpenBuild();
  void OpenEquipInven(CatUnit& cat, int slot);
  void OpenUpgrade(WorkPlace& work);
  void OpenUnits(CatUnit& cat);
  void OpenFishInven();
  void OpenQuest();
  void OpenFunctionInfo(WorkPlace& work);
  void OpenHeartInfo(CatUnit& cat);
  void OpenPopItem(CatUnit* cat, int kind, int index, Action onClose);
  void OpenShowCat(CatUnit& cat);
  void OpenSpecialOrder();
  void OpenUnitBuff();
  // Reads the ability from the button pressed last; with none, does nothing.
  void OpenSkillInfo(CatUnit* cat);
  void OpenBuffInfo(int kind, const std::string& sprite);
  void OpenFrog();
  void OpenTracking();
  void OpenUnitEquips();
  void OpenOfflineGold();
  void OpenCollection();
  void OpenMiniPopup(const std::string& atlas, const std::string& sprite, const std::string& title,
                     const std::string& description, const std::string& subText,
                     const std::string& buttonText, Action action);
  void OpenPurchaseConfirm(const Entity_Shop::Param& row, Action confirm);
  void OpenNotice();
  void OpenFishing();
  void OpenCrane();
  void OpenOption();
  void OpenMail();
  void OpenCapture(const engine::Image& picture);
  void OpenGacha();
  // While the store is not ready: a message, the store's start, and no shop.
  void OpenShop(int tab, int item);
  void OpenQuit();
  void OpenEventBeginner();
  void OpenEvent(int eventType);

  // How the skill opener reads a button's list id (the interface layer's button helper).
  using ButtonIdReader = std::function<int(const engine::Node& button)>;
  static void SetButtonIdReader(ButtonIdReader reader);

  // The text key of the store-not-ready message.
  static constexpr const char* kStoreNotReadyKey = "store_not_ready";

 private:
  UIData* FindRecord(UIId id);
  bool AnyOpenAbovePopupLine() const;
  bool IsOpenListed(UIId id) const;
  // The window's object, made and registered on first use; none when it cannot be made.
  engine::Node* Prepare(UIId id);
  void Open(UIId id, const Action& before = {}, const Action& after = {});

  std::deque<UIData> windows_;  // a deque: records stay put while a notification registers more
  std::vector<UIId> openList_;
  std::vector<StackEntry> stack_;
};

}  // namespace game
