#pragma once
// Keeps which windows are open and opens them with their data. A window registered with AddUI is
// shown and told when it opens and closes; until its screen is built, an opener only records the
// open window.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/shell/UIId.h"
#include "services/common/Singleton.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;

class UIManager : public services::Singleton<UIManager> {
 public:
  const std::vector<UIId>& openList() const { return openList_; }
  int OpenCount() const { return static_cast<int>(openList_.size()); }
  bool IsOpen(UIId id) const;

  // Registers a window's root, inactive; refused when there is no root or the id has a window
  // (one that went with its scene does not count).
  bool AddUI(UIId id, engine::Node* root);
  // The registered root, or none.
  engine::Node* GetUIRoot(UIId id) const;
  // Opens a registered window: shown, told with OnStartUI, the open sound played. Returns its
  // root, or none when it is not registered or its root is gone.
  engine::Node* StartUI(UIId id);
  // Records an open window; a registered one is opened as StartUI does.
  void OpenUI(UIId id);
  // Tells the window with OnCloseUI and hides it; false when it was not open.
  bool CloseUI(UIId id, bool keepStack = false);

  // ---- openers ----
  void OpenShowCat(CatUnit& unit);
  void OpenPurchaseConfirm(const Entity_Shop::Param& row, std::function<void()> confirm);
  void OpenNotice();
  void OpenQuit();

 private:
  struct UIData {
    UIId id = UIId::None;
    engine::Handle<engine::Node> root;
  };

  const UIData* Find(UIId id) const;
  // Makes the window from its template the first time.
  void OpenShellWindow(UIId id, std::string_view path);

  std::vector<UIData> windows_;
  std::vector<UIId> openList_;
};

}  // namespace game
