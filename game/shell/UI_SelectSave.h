#pragma once
// The save-choice window: the cloud copy and this device's copy side by side (workplaces, play
// time, when saved), a choose button under each, and a confirmation before the choice is acted
// on. Child 0 of the window is the cloud side, child 1 the device side; on each side child 0 is
// the workplace count, child 1 the play time and child 2 the save time.
#include <functional>
#include <string>

#include "game/shell/UIWindow.h"

namespace game {

class UI_SelectSave : public UIWindow {
 public:
  using Action = std::function<void()>;
  static constexpr int kCloudSide = 0;
  static constexpr int kDeviceSide = 1;
  static constexpr const char* kConfirmPanel = "Confirm";

  void SetAction(Action takeCloud, Action keepDevice);
  void SetSide(int side, int works, const std::string& playTime, const std::string& saveTime);
  void SelectCloud();
  void SelectDevice();
  void OnClickYes();
  void ConClickNo();

  bool cloudChosen() const { return cloudChosen_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Confirm(bool cloud);

  Action takeCloud_;
  Action keepDevice_;
  bool cloudChosen_ = false;
};

}  // namespace game
