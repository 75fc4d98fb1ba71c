/*
 * Offers the gold and energy gathered while the player was away, to be collected as they are or
 * multiplied after a rewarded ad. ShowUI fills in the amounts and the time bar and creates a new
 * offer, a shared flag that the callbacks of both collect buttons carry with them. Collect pays
 * only while that flag is true and clears it first, so one offer is paid at most once, whichever
 * callback arrives first. Meanwhile ShowAdsButton runs as a routine that polls for an ad and then
 * switches the ad button's look. Labels and bar are found by child position, so the order in Build
 * matters.
 */
#include "game/screens/economy/UI_OfflineGold.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"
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
using engine::Vec2;

namespace {

constexpr const char* kAdButtonPath = "Panel/Ads";
constexpr const char* kCollectPath = "Panel/Collect";

engine::Localization& Texts() { return engine::Localization::Instance(); }

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }

std::string MinutesText(int minutes) {
  return Texts().Format(UI_OfflineGold::kMinutesKey, minutes);
}

}  // namespace

// The filled part of the time bar: 90 of 120 minutes gives 0.75, and 300 of 120 is held at 1. A
// limit of 0 or less gives a full bar instead of a division by zero.
float UI_OfflineGold::TimeShare(int minutes, int maxMinutes) {
  if (maxMinutes <= 0) return 1.0f;
  return std::clamp(static_cast<float>(minutes) / static_cast<float>(maxMinutes), 0.0f, 1.0f);
}

// ---- creation ---------------------------------------------------------------------------------

void UI_OfflineGold::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  // Children by position: the gold, the energy, the minutes, the time bar.
  Node& gold = Text(root, "Gold", "", {40.0f, -90.0f}, {420.0f, 70.0f}, 52, 3).node();
  gold.GetComponent<Label>()->SetAlignment(engine::TextAlign::Left);
  gold.transform().SetLocalPosition({70.0f, -90.0f, 0.0f});
  Node& energy = Text(root, "Energy", "", {40.0f, -180.0f}, {420.0f, 70.0f}, 52, 3).node();
  energy.GetComponent<Label>()->SetAlignment(engine::TextAlign::Left);
  energy.transform().SetLocalPosition({70.0f, -180.0f, 0.0f});
  Text(root, "Minutes", "", {0.0f, 110.0f}, {700.0f, 56.0f}, 40, 3);
  engine::ProgressBar& bar =
      ScreenFrame::BuildBar(root, "TimeBar", {0.0f, 30.0f}, {620.0f, 56.0f}, 3);
  Place(bar.node(), "Spare", {0.0f, 0.0f});  // the caption is the bar's third child
  Label& caption = Text(bar.node(), "Caption", "", {0.0f, 2.0f}, {560.0f, 44.0f}, 32, 5);
  caption.SetTextColor(kWhite);
  caption.SetEffect(engine::TextEffect::Outline, kTextColor, 2);

  // Created after the four nodes that ShowUI reads as children 0 to 3 of the root; placed earlier,
  // it would shift their positions. Its lower depth keeps it behind them all the same.
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, 20.0f}, {880.0f, 1000.0f}, 1).node();
  panel.GetComponent<UiSprite>()->SetReceivesPointer(true);
  Title(panel, UI_OfflineGold::kTitleKey, {0.0f, 480.0f}, 640.0f);
  Picture(panel, "Inner", "panel_inner", {0.0f, -155.0f}, {760.0f, 230.0f}, 2);
  // The panel sits 20 above the root's centre, so -110 here is level with the gold text at -90 in
  // the root, and the energy icon's -200 with the energy text at -180. Moving the panel means
  // moving the texts too.
  Picture(panel, "GoldIcon", "icon_gold", {-200.0f, -110.0f}, {72.0f, 72.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Picture(panel, "EnergyIcon", "icon_energy", {-200.0f, -200.0f}, {72.0f, 72.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  ScreenFrame::AddCloseButton(panel, {400.0f, 450.0f}, 4);
  UiSprite& collect =
      Picture(panel, "Collect", "btn_blue", {-200.0f, -380.0f}, {340.0f, 140.0f}, 3);
  collect.SetReceivesPointer(true);
  collect.node().AddComponent<UIButton>();
  Lettering(collect.node(), UI_OfflineGold::kCollectKey, {290.0f, 100.0f}, 44, kTitleOutline, 4);

  // The ad button: two labels, then its face.
  Node& ads = Place(panel, "Ads", {200.0f, -380.0f});
  // ShowAdsButton and Wire count on this order: child 0 the caption, child 1 the factor, child 2
  // the face. The icon comes after them and is not looked up.
  Label& first = Text(ads, "Label", "", {30.0f, 18.0f}, {240.0f, 54.0f}, 40, 4);
  first.SetTextColor(kWhite);
  Label& second = Text(ads, "Factor", "", {30.0f, -34.0f}, {240.0f, 40.0f}, 34, 4);
  second.SetTextColor(GameManager::disableFontEfColor);
  UiSprite& face =
      Picture(ads, "Face", UI_OfflineGold::kAdWaitingSprite, {0.0f, 0.0f}, {340.0f, 140.0f}, 3);
  Picture(ads, "Icon", "icon_ad", {-115.0f, 0.0f}, {70.0f, 70.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  auto& hit = ads.AddComponent<engine::Widget>();
  hit.SetSize(face.size());
  hit.SetReceivesPointer(true);
  // Level with its face, above the panel that takes the touches missing every button.
  hit.SetDepth(face.depth());
  ads.AddComponent<UIButton>();
  // Added once the tree is complete, because Wire looks up the bar and the buttons by name and
  // does not try again after its first run.
  root.AddComponent<UI_OfflineGold>();
}

void UI_OfflineGold::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::OfflineGold, Build); }

Node* UI_OfflineGold::adButton() const { return node().Find(kAdButtonPath); }
Node* UI_OfflineGold::collectButton() const { return node().Find(kCollectPath); }

void UI_OfflineGold::Wire() {
  // OnStartUI and ShowUI both come through here, so the flag keeps the click handlers from being
  // added a second time.
  if (wired_) return;
  wired_ = true;
  if (Node* bar = node().FindChild("TimeBar")) {
    if (auto* progress = bar->GetComponent<engine::ProgressBar>()) ScreenFrame::LinkBar(*progress);
  }
  // A missing node or button is passed over, and the rest of the window is still wired.
  auto onClick = [](Node* node, std::function<void()> click) {
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
      button->onClick.Add(std::move(click));
  };
  // The ad button's face shows its state.
  if (Node* ads = adButton(); ads && ads->ChildCount() > 2) {
    // The ad button's own node carries only a plain widget for the touches; the picture to act on
    // is its child 2.
    if (auto* button = ads->GetComponent<engine::Button>())
      button->SetTarget(ads->GetChild(2)->GetComponent<UiSprite>());
  }
  onClick(collectButton(), [this] { GetGold(); });
  onClick(adButton(), [this] { GetGold_Ads(); });
  ScreenFrame::WireCloseButton(node(), UIId::OfflineGold);
}

// ---- showing ----------------------------------------------------------------------------------

void UI_OfflineGold::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  // The stage is optional: without one the window still opens and shows its amounts.
  if (Spawn* stage = Spawn::Instance())
    stage->SetSampleBodyTransform({0.0f, 298.0f, 100.0f}, {0.0f, -180.0f, 0.0f}, true, 0, false);
  ShowUI();
}

void UI_OfflineGold::ShowUI() {
  Wire();
  // A new opening is a new offer; an earlier one's ad reward pays nothing any more.
  *offer_ = false;
  // A new flag object, not the old one set back to true: callbacks of the earlier opening still
  // hold the old flag, and reviving it would let them pay this offer.
  offer_ = std::make_shared<bool>(true);
  OfflineRules& offline = DataManager::Instance().Offline();
  // The offer is already renewed at this point, but without the four expected children no text is
  // filled and the ad routine does not start.
  if (node().ChildCount() < 4) return;
  if (Label* gold = LabelOf(node().GetChild(0)))
    gold->SetText(NumberText::GetStringNumber(offline.GetOfflineGold(), ScreenFrame::kBareAmount));
  if (Label* energy = LabelOf(node().GetChild(1)))
    energy->SetText(
        NumberText::GetStringNumber(offline.GetOfflineEnergy(), ScreenFrame::kBareAmount));
  // An absence of less than a minute is shown as 1 minute, not 0.
  const int minutes = std::max(offline.GetOfflineMinutes(), 1);
  const int cap = DataManager::Instance().Derived().maxOfflineMinutes;
  if (Label* away = LabelOf(node().GetChild(2)))
    away->SetText(Texts().Format(kAwayKey, MinutesText(minutes)));
  Node& bar = *node().GetChild(3);
  if (auto* progress = bar.GetComponent<engine::ProgressBar>())
    progress->SetValue(TimeShare(minutes, cap));
  // The caption prints both numbers as they are; only the bar's filled share is clamped.
  if (Label* caption = bar.ChildCount() > 2 ? LabelOf(bar.GetChild(2)) : nullptr)
    caption->SetText(MinutesText(minutes) + Texts().Get(kSeparatorKey) + MinutesText(cap));
  StartRoutine(ShowAdsButton());
}

// A routine that prepares the ad button at once, then stays suspended between polls until an ad is
// ready. It ends after the first success and never returns the button to the waiting look.
engine::Routine UI_OfflineGold::ShowAdsButton() {
  Node* ads = adButton();
  if (!ads || ads->ChildCount() < 3) co_return;
  Label* first = LabelOf(ads->GetChild(0));
  Label* second = LabelOf(ads->GetChild(1));
  auto* face = ads->GetChild(2)->GetComponent<UiSprite>();
  // Capturing by reference holds across the waits, because the captured locals live in the
  // routine's own frame until it finishes.
  auto look = [&](bool ready) {
    if (face)
      face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
          window_parts::kAtlas, ready ? kAdReadySprite : kAdWaitingSprite));
    // One colour does two jobs: it outlines the caption and fills the factor text, whose own
    // outline is chosen separately below.
    const engine::Color main = ready ? GameManager::adsFontColor : GameManager::disableFontEfColor;
    if (first) first->SetEffect(engine::TextEffect::Outline, main, 3);
    if (second) {
      second->SetTextColor(main);
      second->SetEffect(engine::TextEffect::Outline,
                        ready ? GameManager::adsFontEfColor : GameManager::whiteColor, 2);
    }
  };
  if (first) first->SetText(Texts().Format(kAdButtonFormatKey, Texts().Get(kAdButtonKey)));
  if (second)
    second->SetText("x" + std::to_string(InitConstants::Instance().OfflineAdMultiplier()));
  look(false);
  for (;;) {
    // The wait comes before the first check, so even with an ad at hand the button shows its
    // waiting look for one interval.
    co_await GameManager::wait0_1;
    if (Ports::Online().IsAnyAdsReady()) break;
  }
  // Only the look changes here. The button takes taps all along, and GetGold_Ads decides by its
  // own check whether an ad can be shown.
  look(true);
}

// ---- collecting -------------------------------------------------------------------------------

void UI_OfflineGold::GetGold() {
  // Paid on the next frame, when no click is current, so the amounts fly no coins from the
  // pressed button; the offer is taken now, so a second tap pays nothing.
  std::shared_ptr<bool> offer = offer_;
  if (!*offer) return;
  // The flag stays true until Collect runs. A second tap before then queues another Collect, which
  // finds the flag cleared by the first and returns. The callback holds the flag and not the
  // window, so it does not depend on the window still being there.
  GameManager::Instance().DoDelayAction([offer] { Collect(false, offer); });
}

void UI_OfflineGold::GetGold_Ads() {
  // An ad that was ready when the button lit up may be gone by now, so readiness is asked again;
  // without an ad, or with the offer spent, the tap does nothing.
  if (!Ports::Online().IsAnyAdsReady() || !*offer_) return;
  OfflineRules& offline = DataManager::Instance().Offline();
  const float factor = static_cast<float>(InitConstants::Instance().OfflineAdMultiplier());
  // The message only announces the multiplied amounts: at a factor of 2, 500 gold reads as 1000.
  // The payment does not use these figures; Collect passes on just the fact that an ad was
  // watched.
  const std::string message = FillTwo(
      Texts().Get(kAdMessageKey),
      NumberText::GetStringNumber(offline.GetOfflineGold() * factor, ScreenFrame::kBareAmount),
      NumberText::GetStringNumber(offline.GetOfflineEnergy() * factor, ScreenFrame::kBareAmount));
  std::shared_ptr<bool> offer = offer_;
  // Showing the ad leaves the offer open. It is spent only when Collect runs, so as long as no
  // reward has come the plain button can still collect it.
  Ports::Online().ShowRewardedAds([offer] { Collect(true, offer); }, {}, Texts().Get(kAdTitleKey),
                                  message);
}

void UI_OfflineGold::Collect(bool ad, const std::shared_ptr<bool>& offer) {
  // The flag is cleared before any payment, so a call arriving while the rewards are being paid
  // finds the offer spent.
  if (!offer || !*offer) return;
  *offer = false;
  DataManager& data = DataManager::Instance();
  OfflineRules& offline = data.Offline();
  // The payments and the cleared amounts and minutes land in the save file together.
  data.Store().WriteTogether([&] {
    offline.ClaimOfflineGold(ad);
    offline.ClaimOfflineEnergy(ad);
    offline.ResetOfflineMinutes();
  });
  if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowOfflineGold(false);
  // Reached only by the call that paid. A late callback for a spent offer has returned above, so
  // it cannot close windows opened since.
  UIManager::Instance().CloseAll();
}

}  // namespace game
