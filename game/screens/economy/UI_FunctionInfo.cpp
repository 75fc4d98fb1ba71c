/*
 * Builds a popup for one workplace and fills it in when it opens. The caller names the workplace
 * through SetWork before the window opens; OnStartUI places the sample cat and ShowUI then writes
 * the texts, the picture and the income. The chosen workplace is held as a plain pointer, so it is
 * read through selectWork, which checks it against the current stage. Texts and pictures are found
 * by the workplace's index number, appended to a fixed prefix.
 */
#include "game/screens/economy/UI_FunctionInfo.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/text/NumberText.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

void SetLabel(Node* node, const std::string& text) {
  if (Label* label = node ? node->GetComponent<Label>() : nullptr) label->SetText(text);
}

}  // namespace

void UI_FunctionInfo::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  root.AddComponent<UI_FunctionInfo>();
  // Name, Icon, Description and Income must stay the first children, in this order, because Part
  // finds them by the positions in Child. The pictures that lie behind them are therefore made
  // later and put at the back by a lower depth instead.
  Label& name = Text(root, "Name", {}, {0.0f, 405.0f}, {540.0f, 76.0f}, 50, 3);
  name.SetTextColor(kWhite);
  name.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  Picture(root, "Icon", "work_0", {-270.0f, 200.0f}, {170.0f, 170.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& description = Text(root, "Description", {}, {0.0f, -70.0f}, {700.0f, 150.0f}, 36, 3);
  description.SetWrap(true);
  Label& income = Text(root, "Income", {}, {40.0f, -250.0f}, {460.0f, 70.0f}, 46, 3);
  income.SetTextColor(kWhite);
  income.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  Picture(root, "Panel", "panel_cream", {0.0f, 20.0f}, {820.0f, 880.0f}, 0)
      .SetReceivesPointer(true);
  Picture(root, "Ribbon", "panel_title", {0.0f, 405.0f}, {620.0f, 120.0f}, 2);
  UiSprite& box = Picture(root, "IncomeBox", "btn_orange", {0.0f, -250.0f}, {600.0f, 110.0f}, 2);
  // The income's coin: the amount beside it is a bare number.
  Picture(box.node(), "Coin", "icon_gold", {-220.0f, 2.0f}, {76.0f, 76.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  ScreenFrame::AddCloseButton(root, {370.0f, 420.0f});
}

void UI_FunctionInfo::RegisterWindow() {
  WindowFactories::RegisterBuilt(UIId::FunctionInfo, Build);
}

void UI_FunctionInfo::Awake() { ScreenFrame::WireCloseButton(node(), UIId::FunctionInfo); }

Node* UI_FunctionInfo::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

// The stored pointer is only compared with the stage's workplaces until a match is found, so a
// workplace that has been destroyed is not read. No stage, no choice and no match give null alike.
WorkPlace* UI_FunctionInfo::selectWork() const {
  // A workplace of an earlier stage is gone with it.
  Spawn* stage = Spawn::Instance();
  if (!stage || !selectWork_) return nullptr;
  for (const auto& work : stage->GetWorkAll())
    if (work.get() == selectWork_) return selectWork_;
  return nullptr;
}

void UI_FunctionInfo::OnStartUI(engine::Transform& /*root*/) {
  ScreenFrame::PlaceSampleCat({0.0f, 172.0f, 100.0f});
  ShowUI();
}

void UI_FunctionInfo::ShowUI() {
  const WorkPlace* work = selectWork();
  // Leaving here keeps whatever the popup showed before. The child count is checked because the
  // parts are taken by position.
  if (!work || !work->asset || node().ChildCount() < kChildCount) return;
  const int workIndex = work->asset->index;
  const std::string index = std::to_string(workIndex);
  SetLabel(Part(kDescription), Tr(kDescriptionKeyPrefix + index));
  SetLabel(Part(kName), Tr(kNameKeyPrefix + index));
  Node* iconNode = Part(kIcon);
  if (auto* icon = iconNode ? iconNode->GetComponent<UiSprite>() : nullptr)
    icon->SetSprite(
        &engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, kIconPrefix + index));
  OfflineRules& offline = DataManager::Instance().Offline();
  // Workplaces other than these two keep the empty string, which clears the label and hides its
  // box below.
  std::string income;
  if (workIndex == FixedWork::BoluJar) {
    income = NumberText::GetStringNumber(offline.CheckBoluIncome().amount, 0);
  } else if (workIndex == FixedWork::Balloon) {
    // The balloon's income is per tap, so the popup shows the sum for the full tap limit: 50 a tap
    // with a limit of 10 shows as 500.
    const auto taps = static_cast<float>(InitConstants::Instance().BalloonTapLimit());
    income = NumberText::GetStringNumber(offline.CheckBalloonIncome() * taps, 0);
  }
  SetLabel(Part(kIncome), income);
  // The income's box goes with it.
  if (Node* box = node().FindChild("IncomeBox")) box->SetActive(!income.empty());
}

}  // namespace game
