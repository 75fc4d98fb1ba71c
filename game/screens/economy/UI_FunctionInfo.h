#pragma once
// The function popup (window 9): what a special workplace does, and for the bonus character's
// jar and the balloon post the income they pay.
#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class WorkPlace;

class UI_FunctionInfo : public UIWindow {
 public:
  // Children of the popup, by position.
  enum Child { kName = 0, kIcon, kDescription, kIncome, kChildCount };

  static constexpr const char* kNameKeyPrefix = "work_name_";
  static constexpr const char* kDescriptionKeyPrefix = "work_desc_";
  static constexpr const char* kIconPrefix = "work_";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetWork(WorkPlace& work) { selectWork_ = &work; }
  void OnStartUI(engine::Transform& root) override;
  void ShowUI();

  WorkPlace* selectWork() const;
  engine::Node* Part(Child child) const;

 protected:
  void Awake() override;

 private:
  WorkPlace* selectWork_ = nullptr;
};

}  // namespace game
