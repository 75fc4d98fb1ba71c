/*
 * Runs the photo mission's strip, which shows the gold on offer, takes the picture and pays. Build
 * lays out the bar and adds the component after its children; Wire, reached from Awake or
 * OnStartUI, connects the shutter to Take and sets up the close button. Take shoots, reports the
 * photo to the stage HUD, closes the window, frees the camera and pays, in that order. Nothing in
 * the class starts the camera's look-at mode; it only ends it.
 */
#include "game/minigames/UI_Tracking.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudEvents.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenShooter.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Control.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

// Both paths follow the names in Build, where Reward and Shutter are children of Bar; a rename
// there must be repeated here.
constexpr const char* kRewardPath = "Bar/Reward";
constexpr const char* kShutterPath = "Bar/Shutter";

}  // namespace

void UI_Tracking::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  // A strip at the foot of the screen: the town stays in view above it.
  Node& bar = Picture(root, "Bar", "panel_cream", {0.0f, -760.0f}, {960.0f, 300.0f}, 1).node();
  bar.GetComponent<UiSprite>()->SetReceivesPointer(true);
  Label& hint = Text(bar, "Hint", UI_Tracking::kHintKey, {-140.0f, 60.0f}, {600.0f, 44.0f}, 32, 3);
  hint.SetTextColor(GameManager::disableFontColor);
  Picture(bar, "Gold", "icon_gold", {-380.0f, -30.0f}, {70.0f, 70.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& reward = Text(bar, "Reward", "", {-100.0f, -30.0f}, {480.0f, 56.0f}, 42, 3);
  reward.SetAlignment(engine::TextAlign::Left);
  reward.transform().SetLocalPosition({-80.0f, -30.0f, 0.0f});
  UiSprite& shutter = Picture(bar, "Shutter", "btn_orange", {320.0f, -10.0f}, {200.0f, 200.0f}, 3);
  shutter.SetReceivesPointer(true);
  shutter.node().AddComponent<UIButton>();
  Picture(shutter.node(), "Camera", "icon_camera", {0.0f, 4.0f}, {120.0f, 120.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  ScreenFrame::AddCloseButton(bar, {450.0f, 130.0f}, 5);
  root.AddComponent<UI_Tracking>();
}

void UI_Tracking::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Tracking, Build); }

Node* UI_Tracking::rewardLabel() const { return node().Find(kRewardPath); }
Node* UI_Tracking::shutterButton() const { return node().Find(kShutterPath); }

void UI_Tracking::Wire() {
  if (wired_) return;
  // Marks the work done up front, so whichever of Awake and OnStartUI comes second adds no
  // duplicate handler to the shutter.
  wired_ = true;
  if (Node* shutter = shutterButton()) {
    if (auto* button = shutter->GetComponent<engine::Button>())
      button->onClick.Add([this] { Take(); });
  }
  if (Node* bar = node().FindChild("Bar")) ScreenFrame::WireCloseButton(*bar, UIId::Tracking);
}

void UI_Tracking::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  // Filled here and not in Build, so the gold is read again each time the window starts; without a
  // label it is not read at all.
  if (auto* label = rewardLabel() ? rewardLabel()->GetComponent<Label>() : nullptr) {
    const BigNumber gold = DataManager::Instance().Offline().GetScreenShotGold();
    label->SetText(engine::Localization::Instance().Format(
        kRewardKey, NumberText::GetStringNumber(gold, kBareAmount)));
  }
}

// Frees the camera when the window is closed without a photo; Take also calls ReleaseCamera
// itself.
void UI_Tracking::OnCloseUI() { ReleaseCamera(); }

void UI_Tracking::ReleaseCamera() {
  // Does nothing when there is no Control to be found.
  if (Control* control = Control::Find()) control->LookAtModeOff();
}

void UI_Tracking::Take() {
  // Only an open mission pays: a second press in the same frame finds the window closed.
  if (!UIManager::Instance().IsOpen(UIId::Tracking)) return;
  ScreenShooter::Instance().ScreenShot();
  if (UI_Stage* hud = UI_Stage::Instance()) hud->events().ScreenShotFinish();
  // Closing comes before the payment, so a second press fails the IsOpen test above. The calls
  // after it use no member of this window and do not depend on it still existing.
  UIManager::Instance().CloseUI(UIId::Tracking, false);
  ReleaseCamera();
  DataManager::Instance().Offline().PayScreenShotGold();
}

}  // namespace game
