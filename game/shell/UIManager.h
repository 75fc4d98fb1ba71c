#pragma once
// Keeps which windows are open and opens them with their data. The windows themselves are built
// by the interface layer; until one is registered, an opener only records the open window.
#include <functional>
#include <vector>

#include "game/data/sheets/Entity_Shop.h"
#include "game/shell/UIId.h"
#include "services/common/Singleton.h"

namespace game {

class CatUnit;

class UIManager : public services::Singleton<UIManager> {
 public:
  const std::vector<UIId>& openList() const { return openList_; }
  int OpenCount() const { return static_cast<int>(openList_.size()); }
  bool IsOpen(UIId id) const;

  void OpenUI(UIId id);
  void CloseUI(UIId id);

  // ---- openers ----
  void OpenShowCat(CatUnit& unit);
  void OpenPurchaseConfirm(const Entity_Shop::Param& row, std::function<void()> confirm);

 private:
  std::vector<UIId> openList_;
};

}  // namespace game
