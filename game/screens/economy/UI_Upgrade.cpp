/*
 * Raises the level of one chosen workplace and shows what the raise costs and yields. The
 * workplace has to be set before the window opens, or ShowUI has nothing to fill in. ShowUI quotes
 * a step of 1, 10 or 100 levels for the gold at hand and writes the present and coming output. A
 * tap runs UpgradeWork, which hands the raise to the work rules and shows the result through
 * ShowUI again. Closing flags the workplace for rendering if a raise went through.
 */
#include "game/screens/economy/UI_Upgrade.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

// The level number starts at this scale and shrinks to 1 each time the popup is filled.
constexpr float kPopFrom = 1.35f;
constexpr float kPopSeconds = 0.25f;

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

template <typename T> T* Get(Node* node) { return node ? node->GetComponent<T>() : nullptr; }

void SetLabel(Node* node, const std::string& text) {
  if (Label* label = node ? node->GetComponent<Label>() : nullptr) label->SetText(text);
}

}  // namespace

// Prices a step as the first level's cost plus the last one's, times half the number of levels,
// which is the exact sum when the cost rises evenly. With costs of 10, 20, 30 and so on from level
// 1, ten levels cost (100 + 10) * 5 = 550. That step needs more than 11000 gold, so 12000 buys ten
// levels and exactly 11000 buys one.
UI_Upgrade::Quote UI_Upgrade::QuoteUpgrade(const Entity_Work::Param& row, int level,
                                           const BigNumber& gold) {
  // The same steps as the level-raise rule: a larger step is taken only while the gold covers
  // its summed price twenty times over.
  WorkRules& rules = DataManager::Instance().Work();
  const BigNumber c1 = rules.GetWorkUpgradeCost(row, level);
  const BigNumber p100 = (rules.GetWorkUpgradeCost(row, level + 99) + c1) * 50.0f;
  // The largest step is tried first, because gold that covers a hundred levels this way would
  // normally pass the test for ten as well.
  if (gold > p100 * 20.0f) return {100, p100};
  const BigNumber p10 = (rules.GetWorkUpgradeCost(row, level + 9) + c1) * 5.0f;
  if (gold > p10 * 20.0f) return {10, p10};
  // The single level is quoted without looking at the gold, so its price may be more than the
  // player has. ShowUI shows that on the button.
  return {1, c1};
}

// The order of creation matters: ShowUI reaches the parts by child position through Part, so the
// filled parts come first and the decoration after them. A part inserted among the first ones
// would shift the texts onto the wrong nodes. Only the upgrade button is also looked up by name,
// in Awake.
void UI_Upgrade::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  root.AddComponent<UI_Upgrade>();
  Label& name = Text(root, "Name", {}, {0.0f, 505.0f}, {540.0f, 76.0f}, 50, 3);
  name.SetTextColor(kWhite);
  name.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  Picture(root, "Icon", "work_0", {-290.0f, 330.0f}, {170.0f, 170.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& level = Text(root, "Level", {}, {290.0f, 330.0f}, {150.0f, 80.0f}, 56, 4);
  level.SetTextColor(kWhite);
  level.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  // Runs from the enlarged scale down to normal size; ShowUI restarts it on every fill.
  engine::Tween& pop = engine::Tween::Begin(level.node(), engine::Tween::Property::Scale,
                                            engine::Vec4(1.0f), kPopSeconds);
  pop.from = engine::Vec4(kPopFrom);
  pop.ease = engine::Ease::OutCubic;
  Label& description = Text(root, "Description", {}, {0.0f, 180.0f}, {720.0f, 100.0f}, 34, 3);
  description.SetWrap(true);
  Text(root, "Current", {}, {-190.0f, -70.0f}, {300.0f, 70.0f}, 44, 3);
  // The amount must stay the first child and the level line the second, since ShowUI takes both by
  // position.
  Node& next = Place(root, "Next", {190.0f, -70.0f});
  Label& nextAmount = Text(next, "Amount", {}, {0.0f, 0.0f}, {300.0f, 70.0f}, 44, 3);
  nextAmount.SetTextColor({95, 159, 98, 255});
  Text(next, "NextLevel", {}, {0.0f, 80.0f}, {280.0f, 44.0f}, 30, 3);

  Node& button = Place(root, "UpgradeButton", {0.0f, -330.0f});
  // The button node has no picture of its own, so this widget gives it a touch area, the same size
  // as the face below.
  auto& hit = button.AddComponent<engine::Widget>();
  hit.SetSize({440.0f, 130.0f});
  hit.SetReceivesPointer(true);
  // Above the popup's frame, which takes the touches that miss every button.
  hit.SetDepth(5);
  button.AddComponent<UIButton>();
  // The cost is created before the face and the coin because the button's children are also read
  // by position. It sits right of the centre to leave room for the coin.
  Label& cost = Lettering(button, {}, {300.0f, 80.0f}, 50, kGreenOutline, 4);
  cost.node().SetName("Cost");
  cost.transform().SetLocalPosition({40.0f, 4.0f, 0.0f});
  Picture(button, "Face", ScreenFrame::kEnabledSprite, {0.0f, 0.0f}, {440.0f, 130.0f}, 3);
  // The price's coin: the amount beside it is a bare number.
  Picture(button, "Coin", "icon_gold", {-150.0f, 2.0f}, {76.0f, 76.0f}, 4)
      .SetType(UiSprite::Type::Simple);

  // Under the parts the popup fills: its frame, the level badge and the two output boxes.
  Picture(root, "Panel", "panel_cream", {0.0f, 20.0f}, {860.0f, 1080.0f}, 0)
      .SetReceivesPointer(true);
  Picture(root, "Ribbon", "panel_title", {0.0f, 505.0f}, {620.0f, 120.0f}, 2);
  Picture(root, "LevelBadge", "btn_orange", {290.0f, 330.0f}, {170.0f, 120.0f}, 3);
  Picture(root, "CurrentBox", "panel_inner", {-190.0f, -40.0f}, {330.0f, 220.0f}, 1);
  Picture(root, "NextBox", "panel_inner", {190.0f, -40.0f}, {330.0f, 220.0f}, 1);
  Picture(root, "Arrow", "icon_arrow", {0.0f, -70.0f}, {64.0f, 64.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  ScreenFrame::AddCloseButton(root, {390.0f, 520.0f});
}

void UI_Upgrade::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Upgrade, Build); }

// The handler captures this window, so a tap raises the workplace chosen here.
void UI_Upgrade::Awake() {
  Node* button = node().FindChild("UpgradeButton");
  if (auto* press = button ? button->GetComponent<UIButton>() : nullptr)
    press->onClick.Add([this] { UpgradeWork(); });
  ScreenFrame::WireCloseButton(node(), UIId::Upgrade);
}

// A position past the last child gives null, which SetLabel and Get accept.
Node* UI_Upgrade::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

// Compares the kept pointer with the stage's present workplaces and returns it only on a match.
// The pointer is never followed before that, since its workplace may already be destroyed. Callers
// should come through here rather than use the field.
WorkPlace* UI_Upgrade::selectWork() const {
  // A workplace of an earlier stage is gone with it.
  Spawn* stage = Spawn::Instance();
  if (!stage || !selectWork_) return nullptr;
  for (const auto& work : stage->GetWorkAll())
    if (work.get() == selectWork_) return selectWork_;
  return nullptr;
}

void UI_Upgrade::OnStartUI(engine::Transform& /*root*/) {
  // Cleared on each opening, so that closing reports only raises made since then.
  upgraded_ = false;
  ScreenFrame::PlaceSampleCat({0.0f, 322.0f, 100.0f});
  ShowUI();
}

// The workplace is looked up again because the stage may have changed while the popup was open; in
// that case there is nothing to flag.
void UI_Upgrade::OnCloseUI() {
  if (!upgraded_) return;
  WorkPlace* work = selectWork();
  if (Spawn* stage = Spawn::Instance(); stage && work) stage->SetFlagRender(*work);
}

// Runs on opening and after each raise. Without a live workplace, its data and row, or with too
// few children, it returns early and leaves the old contents standing.
void UI_Upgrade::ShowUI() {
  WorkPlace* work = selectWork();
  if (!work || !work->data || !work->asset || node().ChildCount() < kChildCount) return;
  const Entity_Work::Param& row = *work->asset;
  const int level = work->data->level;
  DataManager& data = DataManager::Instance();
  // Read once, so the quoted step and the look of the price rest on the same amount.
  const BigNumber gold = data.Currency().GetGold();
  quote_ = QuoteUpgrade(row, level, gold);
  // Both the coming output and the level line use this target: level 7 with a step of 10 shows
  // level 17.
  const int target = level + quote_.levels;

  std::string prefix;
  std::string current;
  std::string next;
  std::string description;
  // Cooking and ingredient workplaces show an amount of material, resting places show energy. For
  // other types the four texts stay empty, which clears whatever an earlier workplace left on the
  // labels.
  if (row.type == WorkType::Cooking || row.type == WorkType::Ingredient) {
    current =
        NumberText::GetStringNumber(data.Production().GetMaterialAmount(row, level, work->unit), 0);
    next = NumberText::GetStringNumber(data.Production().GetMaterialAmount(row, target, work->unit),
                                       0);
    prefix = Tr(kMaterialPrefixKey);
    const int category = FoodRules::GetFoodCategoryByWork(work->data->materialIndex);
    engine::Localization& texts = engine::Localization::Instance();
    // Built from the inside out: the category's name goes into the category format, and that text
    // into the description.
    description = texts.Format(
        kMaterialDescriptionKey,
        texts.Format(kCategoryFormatKey, Tr(kCategoryKeyPrefix + std::to_string(category))));
  } else if (row.type == WorkType::Rest) {
    current =
        NumberText::GetStringNumber(data.Production().GetWorkEnergyValue(row, level, false), 0);
    next = NumberText::GetStringNumber(data.Production().GetWorkEnergyValue(row, target, false), 0);
    prefix = Tr(kEnergyPrefixKey);
    description = Tr(kEnergyDescriptionKey);
  }
  const std::string index = std::to_string(row.index.Get());
  SetLabel(Part(kName), Tr(kNameKeyPrefix + index));
  SetLabel(Part(kLevel), std::to_string(level));
  if (auto* icon = Get<UiSprite>(Part(kIcon)))
    icon->SetSprite(
        &engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, kIconPrefix + index));
  SetLabel(Part(kCurrent), prefix + current);
  Node* nextPanel = Part(kNextPanel);
  SetLabel(nextPanel ? nextPanel->GetChild(kNextLabel) : nullptr, prefix + next);
  // The level the shown price buys, which a large raise puts past the next one.
  SetLabel(nextPanel ? nextPanel->GetChild(kNextLevel) : nullptr,
           engine::Localization::Instance().Format(kNextLevelKey, target));
  SetLabel(Part(kDescription), description);

  Node* button = Part(kUpgradeButton);
  Node* cost = button ? button->GetChild(kCostLabel) : nullptr;
  SetLabel(cost, NumberText::GetStringNumber(quote_.price, 0));
  // Only a single level can look unaffordable here, because the larger steps are quoted only when
  // the gold is above twenty times their price.
  ScreenFrame::ShowPriceLook(Get<UiSprite>(button ? button->GetChild(kButtonFace) : nullptr),
                             Get<Label>(cost), gold >= quote_.price);
  // Rewound before playing, since a tween that has finished would otherwise stay at its end.
  if (auto* pop = Get<engine::Tween>(Part(kLevel))) {
    pop->ResetToBeginning();
    pop->Play(true);
  }
}

// The quote is not passed on: the rule picks its own step from the workplace. QuoteUpgrade
// therefore has to follow the same steps, or the popup would show a price and level other than
// those bought.
void UI_Upgrade::UpgradeWork() {
  WorkPlace* work = selectWork();
  if (!work || !work->data || !work->asset) return;
  // Taken before the raise, which changes the level in place; the message names both, such as 7
  // and 17.
  const int before = work->data->level;
  // A refused raise ends here, with no message, no refresh and no render flag.
  if (!DataManager::Instance().Work().UpgradeWork(*work, true)) return;
  upgraded_ = true;
  const int after = work->data->level;
  if (UI_Stage* hud = UI_Stage::Instance()) {
    const std::string name = Tr(kNameKeyPrefix + std::to_string(work->asset->index.Get()));
    hud->ShowMsg(ScreenFrame::FillValues(Tr(kToastKey),
                                         {name, std::to_string(before), std::to_string(after)}),
                 1, kToastHeight);
  }
  // Gold and level have both changed, so the next quote may fall to a smaller step.
  ShowUI();
}

}  // namespace game
