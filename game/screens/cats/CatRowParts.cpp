/*
 * Fills the parts of a cat's list row from its CatUnit and builds the node templates those parts
 * live in. The Show functions address children by index, so the order in which BuildSkillIcon
 * creates them is part of the contract. UnitAt and PositionOf translate between a cat and its
 * place in the stage's unit list, with -1 and null for "none". PortraitQueue spreads portrait
 * drawing over frames: callers push draws, and a running Loop takes them in order.
 */
#include "game/screens/cats/CatRowParts.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/data/AssetManager.h"
#include "game/data/sheets/Entity_Ability.h"
#include "game/data/sheets/Entity_Work.h"
#include "game/hud/UIButton.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/IconLayout.h"
#include "game/shell/UIEffects.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"

namespace game {

using engine::Node;
using engine::UiSprite;

namespace {

const engine::Sprite& Art(const std::string& name) {
  return engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, name);
}

// Accepts null so that a child lookup can be passed in directly; a missing node and a node without
// a sprite both give null.
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }

}  // namespace

std::string CatRowParts::CatName(const CatUnit& cat) {
  if (cat.data && !cat.data->name.empty()) return cat.data->name;
  return engine::Localization::Instance().Get(kDefaultNameKey);
}

int CatRowParts::WorkNumber(const CatUnit& cat) {
  // Index 0 is a valid workplace, so test for none with a comparison against 0, not for truth.
  return cat.work && cat.work->asset ? cat.work->asset->index.Get() : -1;
}

void CatRowParts::ShowWorkIcon(Node* sprite, const CatUnit& cat) {
  UiSprite* icon = SpriteOf(sprite);
  // Also covers a null node, which makes the dereference below possible.
  if (!icon) return;
  const int work = WorkNumber(cat);
  sprite->SetActive(work >= 0);
  if (work >= 0) icon->SetSprite(&Art(kWorkIconPrefix + std::to_string(work)));
}

void CatRowParts::ShowSkill(Node& container, const CatUnit& cat, const Node& iconTemplate,
                            const std::function<void()>& onClick) {
  // The container's children act as a pool: all are hidden, then as many as the cat has skills are
  // shown again. Going from three skills to one reuses child 0 and leaves children 1 and 2 hidden.
  // The container must therefore hold nothing but badges.
  UIEffects::DisableAllChild(container.transform());
  if (!cat.data) return;
  const int work = WorkNumber(cat);
  std::size_t n = 0;
  for (const auto& [ability, level] : cat.data->skills) {
    Node* icon = container.GetChild(n);
    if (!icon) {
      icon = &Node::Instantiate(iconTemplate, &container);
      icon->transform().SetLocalPosition(
          IconLayout::SetIconArrayPosX2(static_cast<int>(n), kSkillSpacing, 0));
      // The handler is attached only when a badge is created. Attaching it on reuse would add
      // another one at each refresh; a reused badge keeps the onClick it was created with.
      if (auto* button = icon->GetComponent<UIButton>(); button && onClick)
        button->onClick.Add(onClick);
    }
    ++n;
    icon->SetActive(true);
    // Set on each refresh, because a reused badge may have stood for another skill before.
    if (auto* helper = icon->GetComponent<ButtonHelper>()) helper->id = ability;
    const Entity_Ability::Param* row = AssetManager::Instance().Find<Entity_Ability>(ability);
    // Child 0 is the badge and child 1 the level plate, as BuildSkillIcon creates them.
    UiSprite* badge = SpriteOf(icon->GetChild(0));
    Node* plate = icon->GetChild(1);
    if (badge) badge->SetSprite(&Art(kSkillIconPrefix + std::to_string(ability)));
    if (row && row->maxLv > 1) {
      // A cat without a workplace has work -1, so a skill tied to a real workplace index shows
      // grey.
      const bool grey = row->subIndex != work;
      if (badge) badge->SetGreyscale(grey);
      if (UiSprite* mark = SpriteOf(plate)) {
        plate->SetActive(true);
        mark->SetSprite(&Art(kSkillLevelPrefix + std::to_string(level.Get())));
        mark->SetGreyscale(grey);
      }
    } else {
      // Undoes what an earlier skill may have left on a reused badge. An ability without a row
      // lands here too and is shown without a level.
      if (badge) badge->SetGreyscale(false);
      if (plate) plate->SetActive(false);
    }
  }
}

void CatRowParts::ShowHeart(Node& holder, const CatUnit& cat) {
  Node* strip = holder.GetChild(0);
  UiSprite* hearts = SpriteOf(strip);
  if (!hearts) return;
  // The rule keeps the level within its table; the strip never draws more than it holds.
  const int level = std::clamp(cat.heartLevel, 0, kMaxHearts);
  // Level 3 gives a strip 150 units wide with the sprite "catlist_hearts_3". Level 0 hides the
  // strip and looks up no sprite.
  hearts->SetSize({kHeartWidth * static_cast<float>(level), kHeartHeight});
  strip->SetActive(level > 0);
  if (level > 0) hearts->SetSprite(&Art(kHeartsPrefix + std::to_string(level)));
}

CatUnit* CatRowParts::UnitAt(int position) {
  Spawn* stage = Spawn::Instance();
  if (!stage || position < 0) return nullptr;
  const auto& units = stage->GetUnits();
  // The bounds check lets callers pass a position that is out of date or the -1 of PositionOf. A
  // position is only meaningful while the unit list keeps its order.
  return position < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(position)].get()
                                                   : nullptr;
}

int CatRowParts::PositionOf(const CatUnit* cat) {
  Spawn* stage = Spawn::Instance();
  if (!stage || !cat) return -1;
  const auto& units = stage->GetUnits();
  // Compares identity, not content, so two cats with equal data are still told apart.
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i].get() == cat) return static_cast<int>(i);
  return -1;
}

int CatRowParts::ListIdAbove(const Node* node, int levels) {
  // Climbing past the root leaves node null, which ends the loop and yields -1. With levels 2 the
  // id is read from the grandparent.
  for (int i = 0; i < levels && node; ++i) node = node->parent();
  const auto* helper = node ? node->GetComponent<ButtonHelper>() : nullptr;
  return helper ? helper->id : -1;
}

Node& CatRowParts::BuildSkillIcon(Node& parent, int depth) {
  using namespace window_parts;
  Node& icon = Place(parent, "SkillIcon", {0.0f, 0.0f});
  auto& hit = icon.AddComponent<engine::Widget>();
  hit.SetSize({84.0f, 84.0f});
  hit.SetReceivesPointer(true);
  icon.AddComponent<UIButton>();
  icon.AddComponent<ButtonHelper>();
  // Badge must be created before Level: ShowSkill finds them by child index, not by name.
  Picture(icon, "Badge", "catlist_skill_1", {0.0f, 0.0f}, {80.0f, 80.0f}, depth)
      .SetType(UiSprite::Type::Simple);
  Picture(icon, "Level", "catlist_skill_lv_1", {28.0f, -26.0f}, {40.0f, 40.0f}, depth + 1)
      .SetType(UiSprite::Type::Simple);
  return icon;
}

Node& CatRowParts::BuildPortrait(Node& parent, const char* name, engine::Vec2 at, float size,
                                 int depth) {
  using namespace window_parts;
  UiSprite& frame = Picture(parent, name, "frame_portrait", at, {size, size}, depth);
  frame.SetReceivesPointer(true);
  Node& picture = Place(frame.node(), "Portrait", {0.0f, 0.0f});
  auto& texture = picture.AddComponent<engine::UiTexture>();
  // Leaves 12 units of frame on each side: a frame of 120 holds a picture of 96.
  texture.SetSize({size - 24.0f, size - 24.0f});
  texture.SetDepth(depth + 1);
  return frame.node();
}

engine::Routine CatRowParts::PortraitQueue::Loop() {
  for (;;) {
    // An empty queue is checked again next frame, so draws pushed later are picked up without
    // restarting the routine. The loop has no end of its own and uses the queue throughout, so the
    // queue must outlive it.
    if (queue_.empty()) {
      co_await engine::Wait::NextFrame();
      continue;
    }
    // The draw leaves the queue before it runs, so it may push further draws itself, and size() no
    // longer counts it.
    std::function<void()> draw = std::move(queue_.front());
    queue_.pop_front();
    if (draw) draw();
    // The wait follows an empty function too, which thus uses up a turn. Ten queued draws take
    // about twenty frames.
    co_await engine::Wait::Frames(2);
  }
}

}  // namespace game
