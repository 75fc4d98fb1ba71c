/*
 * Fills the shop's gem tab with package cards on top and a grid of gem offers, three to a row,
 * below. The nodes are copied from templates owned by UI_Shop and built on the first showing only.
 * Offers with a positive duration leave a starter in the shop's list, and ShowGemGoods runs those
 * starters on each showing to replace the price with the remaining time while the offer is locked.
 * Packages get a text set once per showing, gem cells a coroutine that counts down.
 */
#include "game/screens/economy/ShopGemTab.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/DailyRules.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIColor.h"
#include "game/screens/economy/RewardIconView.h"
#include "game/screens/economy/UI_Shop.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "services/clock/DeviceClock.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

engine::Localization& Texts() { return engine::Localization::Instance(); }

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
Node* ChildOf(Node* node, std::size_t i) {
  return node && i < node->ChildCount() ? node->GetChild(i) : nullptr;
}
Label* PriceLabel(Node& card) { return LabelOf(card.FindInTree(ShopGemTab::kPriceName)); }

// The widget kit draws every text in the language's faces; the default font is told apart from
// the language's own by weight.
void SetFont(Label& label, GameFont font) {
  engine::TextStyle style = label.style();
  style.bold = !GameManager::IsDefaultFont(font);
  label.SetStyle(style);
}

// Sets font, size and outline along with the text, because the waiting display changes all of them
// on the same label.
void ShowPrice(Label& label, const Entity_Shop::Param& row, GameFont font) {
  UI_Shop::ShowMoneyText(&label, UI_Shop::PriceText(row), row.costType);
  SetFont(label, font);
  label.SetFontSize(ShopGemTab::kPriceSize);
  label.SetEffect(engine::TextEffect::Outline, GameManager::activeFontColor, 3);
}

// Whole seconds from now to then, never below 0.
int SecondsUntil(const services::DateTime& then) {
  // The fraction is cut off: 1.9 seconds give 1, and 0.5 gives 0, which the callers take as
  // expired.
  const double left = (then - services::DeviceClock::Current().Now()).TotalSeconds();
  return left > 0.0 ? static_cast<int>(left) : 0;
}

GameFont LanguageFont() { return GameManager::Instance().GetTrueTypeFont(); }

}  // namespace

// Spans the gaps between contents, not the contents: three items give two steps, and one or none
// gives 0.
float ShopGemTab::StripWidth(int contents) {
  return static_cast<float>(std::max(0, kContentStep * contents - kContentStep));
}

void ShopGemTab::ShowGemGoods() {
  Node* root = shop_.tabRoot(1);
  if (!root) return;
  root->SetActive(true);
  // The children themselves mark the tab as built, so later showings skip the build and do not add
  // the starters again.
  if (root->ChildCount() == 0) Build(*root);
  // Runs after the build, which is what puts this tab's starters into the list.
  for (const auto& start : shop_.timerStarters()) start();
}

void ShopGemTab::Build(Node& root) {
  std::vector<const Entity_Shop::Param*> packages;
  std::vector<const Entity_Shop::Param*> gems;
  for (const Entity_Shop::Param* row : shop_.tabRows(1)) {
    if (row->rewardType == RewardType::Package) packages.push_back(row);
    if (row->rewardType == RewardType::Gem) gems.push_back(row);
  }
  // There are three package designs: the tab shows at most that many package offers.
  const int n = std::min<int>(static_cast<int>(packages.size()), UI_Shop::kGemPackageDesigns);
  const int m = static_cast<int>(gems.size());

  if (Node* title = shop_.Copy(shop_.sectionTitleTemplate(), root)) {
    if (Label* label = LabelOf(ChildOf(title, 0))) label->SetText(Texts().Get(kPackageTitleKey));
  }
  for (int i = 0; i < n; ++i) MakePackageCard(root, *packages[static_cast<std::size_t>(i)], i);

  const int base = UI_Shop::rowGap - 137;
  // The gem title moves down as packages are added. The last term is -685 for three packages (2.5
  // times -274), -137 for one, and +137 for none.
  const int y2 = UI_Shop::rowGap + base + static_cast<int>((n - 0.5) * -274.0);
  if (Node* title = shop_.Copy(shop_.sectionTitleTemplate(), root)) {
    title->transform().SetLocalPosition({0.0f, static_cast<float>(y2), 0.0f});
    if (Label* label = LabelOf(ChildOf(title, 0))) label->SetText(Texts().Get(kGemTitleKey));
  }
  if (m < 3) return;
  // Whole rows only: seven gem offers make two rows, and the seventh is not shown.
  const int rows = m / 3;
  const float top = static_cast<float>(y2 + UI_Shop::rowGap - 165);
  for (int k = 0; k < rows * 3; ++k) MakeGemCell(root, *gems[static_cast<std::size_t>(k)], k, top);
}

void ShopGemTab::MakePackageCard(Node& root, const Entity_Shop::Param& row, int i) {
  Node* card = shop_.Copy(shop_.gemPackageTemplate(), root);
  if (!card) return;
  Node* look = shop_.Copy(shop_.gemPackageDesign(i), *card);
  // The design brings its own text colours; without them the active font colour is used.
  const UIColor* colours = look ? look->GetComponent<UIColor>() : nullptr;
  const engine::Color text = colours ? colours->textColor : GameManager::activeFontColor;
  const engine::Color subText = colours ? colours->subTextColor : GameManager::activeFontColor;
  const int base = UI_Shop::rowGap - 137;
  card->transform().SetLocalPosition({0.0f, static_cast<float>(base - kPackageStep * i), 0.0f});

  if (Label* title = LabelOf(ChildOf(card, kTitle))) {
    // The row's resName serves twice, as the key of the title text here and as the sprite name in
    // the common atlas below.
    title->SetText(Texts().Get(row.resName.Get()));
    title->SetEffect(engine::TextEffect::Outline, text, 3);
  }
  if (auto* picture = ChildOf(card, kPicture)) {
    RewardIconView::SetSprite(picture->GetComponent<UiSprite>(), "common", row.resName.Get());
  }
  Label* price = PriceLabel(*card);
  UI_Shop::ShowMoneyText(price, UI_Shop::PriceText(row), row.costType);
  shop_.MakeBuyButton(*card, row.index);
  if (row.duration > 0 && price) {
    // The starter outlives this call. The label is held by a handle and checked on each run, but
    // the row is held by plain pointer, so the shop data must stay in place as long as the
    // starters do.
    engine::Handle<Label> label = price;
    const Entity_Shop::Param* timed = &row;
    shop_.timerStarters().push_back([label, timed] {
      if (Label* shown = label.Get()) ShowTimedPrice(shown, *timed);
    });
  }
  if (Label* duration = LabelOf(ChildOf(card, kDuration))) {
    // A once-only row runs no days; a row without a limit says nothing.
    const int days = row.duration;
    // A duration of 30 gives the text with the number of days, a negative one the once-only text,
    // and 0 an empty string.
    duration->SetText(days > 0   ? Texts().Format(kDurationKey, days)
                      : days < 0 ? Texts().Get(kOnceKey)
                                 : std::string());
    duration->SetTextColor(subText);
  }
  if (Label* second = LabelOf(ChildOf(card, kSecond))) second->SetTextColor(subText);

  const auto items = DataManager::Instance().Shop().UnpackPackage(row);
  const int k = static_cast<int>(items.size());
  if (UiSprite* strip = [&]() -> UiSprite* {
        Node* back = ChildOf(ChildOf(card, kStrip), 1);
        return back ? back->GetComponent<UiSprite>() : nullptr;
      }()) {
    strip->SetSize({StripWidth(k), static_cast<float>(kContentStep)});
  }
  // The plus sign joins contents, so a package with a single item hides it.
  if (Node* plus = ChildOf(ChildOf(card, kStrip), 0)) plus->SetActive(k > 1);
  Node* contents = ChildOf(card, kContents);
  if (!contents) return;
  for (int w = 0; w < k; ++w) {
    Node* icon = shop_.Copy(shop_.iconTemplate(), *contents);
    if (!icon) break;
    const Entity_Package::Param& item = *items[static_cast<std::size_t>(w)];
    shop_.MakeInfoIcon(*icon, item.index);
    Node* picture = ChildOf(icon, 0);
    if (Node* frame = ChildOf(picture, 0)) frame->SetActive(false);
    RewardIconView::Show(item.rewardType, item.rewardValue,
                         picture ? picture->GetComponent<UiSprite>() : nullptr,
                         LabelOf(ChildOf(icon, 1)), kContentPrefix);
    // Contents after the first are shifted by one extra gap, which is added once and does not
    // grow: item 0 sits at 0, item 1 at one step plus the gap, item 2 at two steps plus the gap.
    const float x = static_cast<float>(kContentStep * w + (w > 0 ? kFirstContentGap : 0));
    icon->transform().SetLocalPosition({x, 0.0f, 0.0f});
  }
}

void ShopGemTab::MakeGemCell(Node& root, const Entity_Shop::Param& row, int k, float top) {
  Node* cell = shop_.Copy(shop_.gemCellTemplate(), root);
  if (!cell) return;
  // The layout gives the cell's place within the grid from its running number; top then moves the
  // whole grid below the gem title.
  engine::Vec3 at = IconLayout::SetIconArrayPosXY2(3, k, kCellStepX, kCellStepY);
  at.y += top;
  cell->transform().SetLocalPosition(at);
  RewardIconView::SetSprite(
      ChildOf(cell, kIcon) ? ChildOf(cell, kIcon)->GetComponent<UiSprite>() : nullptr, "common",
      row.resName.Get());
  Node* amount = ChildOf(cell, kAmount);
  if (Label* label = LabelOf(amount))
    label->SetText(std::string(kGemAmountPrefix) + std::to_string(row.rewardIndex.Get()));
  Node* bonus = ChildOf(cell, kBonus);
  const bool hasBonus = row.bonus >= 1;
  // The amount sits at 90 when a bonus line is shown and at 110 when there is none.
  if (amount) amount->transform().SetLocalPosition({-18.0f, hasBonus ? 90.0f : 110.0f, 0.0f});
  if (bonus) {
    bonus->SetActive(hasBonus);
    if (Label* label = LabelOf(bonus); label && hasBonus)
      label->SetText(Texts().Format(kGemBonusKey, row.bonus.Get()));
  }
  Label* price = PriceLabel(*cell);
  UI_Shop::ShowMoneyText(price, UI_Shop::PriceText(row), row.costType);
  if (row.duration > 0 && price) {
    engine::Handle<Label> label = price;
    const Entity_Shop::Param* timed = &row;
    UI_Shop* shop = &shop_;
    // Captures the shop rather than this tab object, and the shop also runs the coroutine. It is
    // started only while the shop's node is active in the hierarchy.
    shop_.timerStarters().push_back([shop, label, timed] {
      Label* shown = label.Get();
      if (shown && shop->node().activeInHierarchy())
        shop->StartRoutine(TimedPrice_Coroutine(shown, timed));
    });
  }
  shop_.MakeBuyButton(*cell, row.index);
}

// Sets the label once and does not tick. The price appears if there is no purchase on record or
// the wait is over; otherwise the remaining time does, until the next call.
void ShopGemTab::ShowTimedPrice(Label* label, const Entity_Shop::Param& row) {
  if (!label) return;
  const auto record = DataManager::Instance().Shop().IsAlreadyPurchase(row.index);
  if (!record) {
    ShowPrice(*label, row, GameManager::GetDefaultFont());
    return;
  }
  const services::DateTime next = DailyRules::GetDayStartAfter(record->time, row.duration);
  const int left = SecondsUntil(next);
  if (left <= 0) {
    ShowPrice(*label, row, GameManager::GetDefaultFont());
    return;
  }
  SetFont(*label, LanguageFont());
  UI_Shop::ShowMoneyText(label, Texts().Format(kTimeLeftKey, NumberText::GetTimeString3(left)), 0);
  label->SetFontSize(kTimeLeftSize);
  label->SetEffect(engine::TextEffect::Outline, GameManager::disableFontEfColor, 3);
}

// The ticking counterpart of ShowTimedPrice. The fonts are the other way round here: the default
// one while counting, the language's own for the price.
engine::Routine ShopGemTab::TimedPrice_Coroutine(Label* label, const Entity_Shop::Param* row) {
  if (!row || !label) co_return;
  const auto record = DataManager::Instance().Shop().IsAlreadyPurchase(row->index);
  if (!record) {
    ShowPrice(*label, *row, LanguageFont());
    co_return;
  }
  // The end of the wait is worked out once, from the purchase record as it stands when the routine
  // starts.
  const services::DateTime nextTime = DailyRules::GetDayStartAfter(record->time, row->duration);
  SetFont(*label, GameManager::GetDefaultFont());
  label->SetFontSize(kTimeLeftSize);
  label->SetEffect(engine::TextEffect::Outline, GameManager::disableFontEfColor, 3);
  for (;;) {
    // Measured against the clock on every pass instead of counted down, so a late wake-up does not
    // add up to an error.
    const int left = SecondsUntil(nextTime);
    // Leaves before drawing, so a zero time is not shown and the price follows at once.
    if (left <= 0) break;
    UI_Shop::ShowMoneyText(label, NumberText::GetTimeString2(left), 0);
    co_await GameManager::wait1;
  }
  ShowPrice(*label, *row, LanguageFont());
}

}  // namespace game
