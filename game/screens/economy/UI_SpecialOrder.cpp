/*
 * Shows the player's current special order and fills the panel anew on each opening. Build lays
 * the parts out by name and RegisterWindow ties that builder to the window's id. OnStartUI then
 * reads the order from the player data, finds the parts by the same names and writes the pictures,
 * bar, count, reward and request. The window keeps no copy of the order, only a flag that its
 * parts are wired.
 */
#include "game/screens/economy/UI_SpecialOrder.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/UI_Food.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

// The path may go through parents, as in "Reward/Amount". A missing node or label gives null,
// which the callers take as nothing to write.
Label* LabelAt(const Node& from, std::string_view path) {
  Node* node = from.Find(path);
  return node ? node->GetComponent<Label>() : nullptr;
}

void SetPicture(Node* node, const std::string& name) {
  auto* sprite = node ? node->GetComponent<UiSprite>() : nullptr;
  if (sprite)
    sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, name));
}

}  // namespace

// The target is tested first because it is the divisor, and both numbers become floats before the
// division, since whole numbers would give 0 until the order is full. 3 of 12 gives 0.25, and 15
// of 12 is held at 1.
float UI_SpecialOrder::Progress(int delivered, int target) {
  if (target <= 0) return 0.0f;
  return std::clamp(static_cast<float>(delivered) / static_cast<float>(target), 0.0f, 1.0f);
}

// The names given here are the ones Wire and OnStartUI look up. Their lookups skip a missing part,
// so a renamed one would just stay unfilled.
void UI_SpecialOrder::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  // Children in the order the panel is filled: the food's pictures, the bar, the count, the
  // reward and the request.
  Node& food = Place(root, "Food", {0.0f, 70.0f});
  Picture(food, "Icon", "food_fish_onigiri", {0.0f, 0.0f}, {180.0f, 180.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Picture(food, "Type", "work_kitchen", {70.0f, -60.0f}, {76.0f, 76.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  ScreenFrame::BuildBar(root, "Bar", {0.0f, -100.0f}, {560.0f, 56.0f}, 3);
  Label& count = Text(root, "Count", "", {0.0f, -97.0f}, {300.0f, 44.0f}, 34, 5);
  count.SetTextColor(kWhite);
  count.SetEffect(engine::TextEffect::Outline, kTextColor, 2);
  Node& reward = Place(root, "Reward", {40.0f, -200.0f});
  // Left-aligned, so a longer amount grows away from the coin on its left.
  Label& amount = Text(reward, "Amount", "", {0.0f, 0.0f}, {300.0f, 60.0f}, 46, 3);
  amount.SetAlignment(engine::TextAlign::Left);
  amount.transform().SetLocalPosition({90.0f, 0.0f, 0.0f});
  Picture(reward, "Gold", "icon_gold", {-90.0f, 0.0f}, {64.0f, 64.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Text(reward, "Caption", UI_SpecialOrder::kRewardKey, {-250.0f, 0.0f}, {200.0f, 50.0f}, 36, 3);
  Label& request = Text(root, "Request", "", {0.0f, 220.0f}, {680.0f, 70.0f}, 42, 3);
  request.SetWrap(true);

  // Made after the parts it carries, but depth 1 keeps it behind their 3 to 5.
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, 20.0f}, {780.0f, 680.0f}, 1).node();
  panel.GetComponent<UiSprite>()->SetReceivesPointer(true);
  Picture(panel, "Inner", "panel_inner", {0.0f, -150.0f}, {700.0f, 220.0f}, 2);
  Title(panel, UI_SpecialOrder::kTitleKey, {0.0f, 330.0f}, 560.0f);
  ScreenFrame::AddCloseButton(panel, {350.0f, 300.0f}, 4);
  root.AddComponent<UI_SpecialOrder>();
}

void UI_SpecialOrder::RegisterWindow() {
  WindowFactories::RegisterBuilt(UIId::SpecialOrder, Build);
}

// Runs from both Awake and OnStartUI, and the flag keeps the second call from wiring the close
// button again. The copy constructor leaves the flag unset, so a copied window wires its own
// parts.
void UI_SpecialOrder::Wire() {
  if (wired_) return;
  wired_ = true;
  if (Node* bar = node().FindChild("Bar")) {
    if (auto* progress = bar->GetComponent<engine::ProgressBar>()) ScreenFrame::LinkBar(*progress);
  }
  ScreenFrame::WireCloseButton(node(), UIId::SpecialOrder);
}

void UI_SpecialOrder::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  DataManager& data = DataManager::Instance();
  const auto& order = data.SpecialOrder().GetSpecialOrder();
  // The order is read by position: food row, wanted amount, delivered amount.
  const int foodIndex = order[0];
  const int target = order[1];
  const int delivered = order[2];
  const Entity_Food::Param* food = AssetManager::Instance().Find<Entity_Food>(foodIndex);
  engine::Localization& texts = engine::Localization::Instance();

  // With no row for the food, both pictures keep what they last showed and the request below gets
  // an empty name.
  if (food) {
    SetPicture(node().Find("Food/Icon"), food->resName);
    const int type = food->type;
    // The range test guards the index into the sprite table. A type of -1, or one at or past the
    // tab count, shows the lock.
    SetPicture(node().Find("Food/Type"), type >= 0 && type < UI_Food::kTabCount
                                             ? UI_Food::kTypeSprites[static_cast<std::size_t>(type)]
                                             : "icon_lock");
  }
  if (Node* bar = node().FindChild("Bar")) {
    if (auto* progress = bar->GetComponent<engine::ProgressBar>())
      progress->SetValue(Progress(delivered, target));
  }
  // The count is not clamped like the bar: 15 of 12 fills the bar and still writes 15 and 12.
  if (Label* count = LabelAt(node(), "Count")) {
    count->SetText(
        FillTwo(texts.Get(kCountKey), std::to_string(delivered), std::to_string(target)));
  }
  if (Label* reward = LabelAt(node(), "Reward/Amount")) {
    reward->SetText(NumberText::GetStringNumber(data.SpecialOrder().CalculateSpecialOrderReward(),
                                                ScreenFrame::kBareAmount));
  }
  // The food's resName serves twice, as its picture's name above and as the end of its text key
  // here.
  if (Label* request = LabelAt(node(), "Request")) {
    const std::string name =
        food ? texts.Get(std::string(UI_Food::kNameKeyPrefix) + food->resName.Get()) : "";
    request->SetText(FillTwo(texts.Get(kRequestKey), name, std::to_string(target)));
  }
}

}  // namespace game
