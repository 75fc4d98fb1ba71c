/*
 * Builds the window that offers the frog's energy for a rewarded ad and carries the offer through
 * to payment. Build lays out the nodes and adds the component last; Wire then finds the button by
 * its path and connects it. A press closes the window, issues a fresh token and asks the online
 * port for an ad. The reward callback holds only that token, so it can pay after the window has
 * gone.
 */
#include "game/minigames/UI_Frog.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

// Must match the names given in Build: Watch is a child of Panel, which is a child of the root.
constexpr const char* kButtonPath = "Panel/Watch";

engine::Localization& Texts() { return engine::Localization::Instance(); }

std::string RewardText() {
  return NumberText::GetStringNumber(DataManager::Instance().Offline().GetFrogReward(),
                                     UI_Frog::kBareAmount);
}

}  // namespace

void UI_Frog::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  // Child 0: the amount.
  Label& amount = Text(root, "Amount", "", {40.0f, -70.0f}, {420.0f, 70.0f}, 56, 4);
  amount.SetAlignment(engine::TextAlign::Left);
  amount.transform().SetLocalPosition({50.0f, -70.0f, 0.0f});
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {820.0f, 760.0f}, 1).node();
  panel.GetComponent<UiSprite>()->SetReceivesPointer(true);
  Title(panel, UI_Frog::kTitleKey, {0.0f, 360.0f}, 600.0f);
  ScreenFrame::AddCloseButton(panel, {360.0f, 340.0f}, 4);
  Picture(panel, "Frog", "icon_frog", {0.0f, 140.0f}, {220.0f, 220.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& info = Text(panel, "Info", UI_Frog::kInfoKey, {0.0f, 0.0f}, {700.0f, 50.0f}, 34, 3);
  info.SetTextColor(GameManager::disableFontColor);
  Picture(panel, "Inner", "panel_inner", {0.0f, -70.0f}, {560.0f, 110.0f}, 2);
  Picture(panel, "Energy", "icon_energy", {-200.0f, -70.0f}, {80.0f, 80.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  UiSprite& watch = Picture(panel, "Watch", "btn_green", {0.0f, -250.0f}, {420.0f, 140.0f}, 3);
  watch.SetReceivesPointer(true);
  watch.node().AddComponent<UIButton>();
  Lettering(watch.node(), UI_Frog::kButtonKey, {300.0f, 90.0f}, 44, kGreenOutline, 4)
      .transform()
      .SetLocalPosition({30.0f, 4.0f, 0.0f});
  Picture(watch.node(), "AdIcon", "icon_ad", {-150.0f, 0.0f}, {70.0f, 70.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  root.AddComponent<UI_Frog>();
}

void UI_Frog::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Frog, Build); }

// Relies on Build adding Amount before Panel; a node put ahead of it would be returned instead.
Node* UI_Frog::amountLabel() const { return node().GetChild(0); }
Node* UI_Frog::rewardButton() const { return node().Find(kButtonPath); }

void UI_Frog::Wire() {
  if (wired_) return;
  // Set before the lookups, so a first call that finds no button is not repeated; the nodes must
  // exist by then. Without the flag, Awake and OnStartUI would each add a handler and one press
  // would ask for two ads.
  wired_ = true;
  if (Node* watch = rewardButton()) {
    if (auto* button = watch->GetComponent<engine::Button>())
      button->onClick.Add([this] { GetRewrad(); });
  }
  ScreenFrame::WireCloseButton(node(), UIId::Frog);
}

void UI_Frog::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  if (Label* amount = amountLabel() ? amountLabel()->GetComponent<Label>() : nullptr)
    amount->SetText(RewardText());
}

void UI_Frog::GetRewrad() {
  UIManager::Instance().CloseUI(UIId::Frog, false);
  *offer_ = false;
  // A new object, not the old one set back to true: an earlier ad's callback still holds the old
  // token and must keep reading false. If press one makes A and press two makes B, a late reward
  // for A returns at once, B pays, and a repeat of B finds false.
  offer_ = std::make_shared<bool>(true);
  std::shared_ptr<bool> offer = offer_;
  Ports::Online().ShowRewardedAds([offer] { PayReward(offer); }, {}, Texts().Get(kAdOfferKey),
                                  RewardText());
}

void UI_Frog::PayReward(const std::shared_ptr<bool>& offer) {
  if (!offer || !*offer) return;
  *offer = false;
  // Paid before the stage is looked up, so the energy is granted even when no stage exists.
  DataManager::Instance().Offline().PayFrogReward();
  Spawn* stage = Spawn::Instance();
  if (!stage) return;
  // Where the frog sat, read before it leaves.
  engine::Node* frog = stage->GetFrogTrans();
  const engine::Vec3 at = frog ? frog->transform().position() : engine::Vec3(0.0f);
  stage->SpawnFrogOff();
  // From here frog is only tested for null, not dereferenced, since the node may have left with
  // SpawnFrogOff.
  if (UI_Stage* hud = UI_Stage::Instance(); hud && frog)
    hud->ShowMoneyParticle(at, kEnergy, true, kParticles);
}

}  // namespace game
