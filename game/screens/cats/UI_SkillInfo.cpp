/*
 * Builds and fills the popup for one ability. Build lays out the parts in the order of the Child
 * enum, since Part finds them by position alone, and Awake wires the close and list buttons.
 * SetSkill writes the picture, badge, description and greying in one pass and keeps the cat's
 * address for UIOn_Units, which checks it against the stage's cats before using it.
 */
#include "game/screens/cats/UI_SkillInfo.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/UnitData.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

template <typename T> T* Get(engine::Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}
void SetOn(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }

void SetSprite(UiSprite* sprite, const std::string& name) {
  if (sprite)
    sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, name));
}

}  // namespace

void UI_SkillInfo::Build(Node& root) {
  using namespace window_parts;
  // A popup of the upper layer: drawn over the black backdrop the window manager shows.
  WindowRoot(root).SetDepth(UIEffects::kBlackBackdropDepth + 1);
  // The first five children must be made in the order of Child: icon, description, note, frame,
  // button. The panel can come after them because its depth of 0, not its place among the
  // children, puts it at the back.
  UiSprite& icon = Picture(root, "Icon", "skill_1", {0.0f, 120.0f}, {170.0f, 170.0f}, 4);
  icon.SetType(UiSprite::Type::Simple);
  Picture(icon.node(), "Badge", "skill_level_1", {62.0f, -62.0f}, {70.0f, 70.0f}, 6)
      .SetType(UiSprite::Type::Simple);
  Label& description = Text(root, "Description", {}, {0.0f, -70.0f}, {620.0f, 130.0f}, 34, 3);
  description.SetWrap(true);
  Label& note =
      Text(root, "Inactive", "skillinfo_inactive", {0.0f, -165.0f}, {620.0f, 60.0f}, 28, 3);
  note.SetTextColor({174, 116, 104, 255});
  Picture(root, "Frame", kFrameSprite, {0.0f, 120.0f}, {200.0f, 200.0f}, 3);
  MakeButton(root, "Units", "btn_green", "skillinfo_units", {0.0f, -270.0f}, kGreenOutline,
             {330.0f, 110.0f}, 3);
  Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {760.0f, 760.0f}, 0).SetReceivesPointer(true);
  Title(root, "skillinfo_title", {0.0f, 330.0f}, 480.0f);
  ScreenFrame::AddCloseButton(root, {340.0f, 340.0f});
  root.AddComponent<UI_SkillInfo>();
}

void UI_SkillInfo::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::SkillInfo, Build); }

void UI_SkillInfo::Awake() {
  ScreenFrame::WireCloseButton(node(), UIId::SkillInfo);
  Node* units = Part(kUnitsButton);
  if (auto* button = units ? units->GetComponent<engine::Button>() : nullptr)
    button->onClick.Add([this] { UIOn_Units(); });
}

Node* UI_SkillInfo::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

// A level found in the cat's skills replaces the one passed in; with no cat, no data or no such
// entry the passed level stands. Passing 1 for an ability the cat holds at 3 shows level 3.
void UI_SkillInfo::SetSkill(CatUnit* cat, int abilityIndex, int level, bool greyed) {
  targetUnit_ = cat;
  if (cat && cat->data) {
    for (const auto& [ability, skillLevel] : cat->data->skills)
      if (ability == abilityIndex) level = skillLevel;
  }
  level_ = level;
  // level_ is already stored here, so level() answers even when there are too few parts to fill.
  if (node().ChildCount() < kChildCount) return;
  const Entity_Ability::Param* row = AssetManager::Instance().Find<Entity_Ability>(abilityIndex);
  // Without a table row the ability number itself picks the picture and the text, and the badge
  // stays off.
  const int index = row ? row->index.Get() : abilityIndex;
  UiSprite* icon = SpriteOf(Part(kIcon));
  SetSprite(icon, kIconPrefix + std::to_string(index));
  if (icon) icon->SetGreyscale(greyed);
  Node* iconNode = Part(kIcon);
  Node* badge = iconNode ? iconNode->GetChild(0) : nullptr;
  const bool leveled = row && row->maxLv > 1;
  if (badge) badge->SetActive(leveled);
  if (leveled) {
    UiSprite* mark = SpriteOf(badge);
    SetSprite(mark, kBadgePrefix + std::to_string(level));
    if (mark) mark->SetGreyscale(greyed);
  }
  if (auto* label = Get<Label>(Part(kDescription)))
    label->SetText(DataManager::Instance().Production().GetAbilityTxt(index, level, ""));
  // A greyed ability shown without a cat gets the grey look but not the note.
  SetOn(Part(kInactiveNote), greyed && cat);
  SetSprite(SpriteOf(Part(kFrame)), greyed ? kGreyedFrameSprite : kFrameSprite);
  SetOn(Part(kUnitsButton), cat != nullptr);
}

void UI_SkillInfo::UIOn_Units() {
  // A cat of an earlier stage is gone with it.
  Spawn* stage = Spawn::Instance();
  if (!stage || !targetUnit_) return;
  // The kept address is only compared here; it is dereferenced after a match in the list proves
  // that the cat is still on the stage.
  for (const auto& unit : stage->GetUnits()) {
    if (unit.get() == targetUnit_) {
      UIManager::Instance().OpenUnits(*targetUnit_);
      return;
    }
  }
}

}  // namespace game
