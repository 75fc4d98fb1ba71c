#include "tests/app/ScriptedPlayer.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/hud/HudBuild.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudFoodBar.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/economy/UI_Build.h"
#include "game/screens/economy/UI_Food.h"
#include "game/screens/economy/UI_Gacha.h"
#include "game/screens/economy/UI_Upgrade.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"

namespace app::testing {
namespace {

using game::UIId;

bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }

// Whether a price button wears the look of a price that is covered.
bool Covered(const engine::Node* face) {
  const auto* sprite = face ? face->GetComponent<engine::UiSprite>() : nullptr;
  const engine::Sprite& enabled =
      engine::AtlasLibrary::Instance().FindSprite("common", game::ScreenFrame::kEnabledSprite);
  return sprite && sprite->sprite() && sprite->sprite()->name == enabled.name;
}

}  // namespace

void ScriptedPlayer::TapPixel(engine::Vec2 pixel, const std::string& what) {
  inject_.TouchDown(0, pixel.x, pixel.y);
  Frame();
  inject_.TouchUp(0);
  Frame();
  ++taps_;
  lastAction_ = what;
}

// The node's own widget, else the first one under it that takes touches (an icon's face).
static engine::Widget* TouchWidget(engine::Node& node) {
  if (engine::Widget* own = engine::Widget::Find(node)) return own;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    engine::Node& child = *node.GetChild(i);
    engine::Widget* widget = engine::Widget::Find(child);
    if (widget && widget->receivesPointer()) return widget;
    if (engine::Widget* deeper = TouchWidget(child)) return deeper;
  }
  return nullptr;
}

bool ScriptedPlayer::TapWidget(engine::Node& node, const std::string& what) {
  engine::Widget* widget = TouchWidget(node);
  if (!widget) return false;
  engine::Vec2 corners[4];
  widget->PixelCorners(corners);
  TapPixel((corners[0] + corners[2]) * 0.5f, what);
  return true;
}

bool ScriptedPlayer::Act() {
  game::UI_Stage* hud = game::UI_Stage::Instance();
  if (!hud) return false;
  if (game::CommonPopupManager::Instance().IsOpenPopup()) {
    // Yes to every question the game asks here: the new-recipe card and the expansion.
    game::CommonPopupManager::Instance().Click_YES();
    Frame();
    lastAction_ = "popup yes";
    return true;
  }
  // A window over everything comes first: it takes the touches; its own guide leads.
  if (game::UIManager::Instance().OpenCount() > 0) {
    if (TapGuide(*hud)) {
      ++guidedTaps_;
      return true;
    }
    return HandleWindow();
  }
  // Placement: the confirm menu over the preview places it where the game suggests.
  game::HudWorkMenu& menu = hud->workMenu();
  engine::Node* confirm = menu.confirmRow();
  engine::Node* place = confirm && confirm->ChildCount() > 0 ? confirm->GetChild(0) : nullptr;
  if (place && confirm->activeInHierarchy() && TapWidget(*place, "place the workplace"))
    return true;
  if (TapGuide(*hud)) {
    ++guidedTaps_;
    return true;
  }
  // A workplace without its cat makes nothing: hire one as soon as its icon waits.
  if (engine::Node* hire = hud->workMenu().FirstAddUnitIcon();
      Shown(hire) && TapWidget(*hire, "hire a cat"))
    return true;
  engine::Node* row = menu.workRow();
  engine::Node* levelUp = row && row->ChildCount() > 1 ? row->GetChild(1) : nullptr;
  if (levelUp && levelUp->activeInHierarchy() && TapWidget(*levelUp, "the level-up button"))
    return true;
  return Build(*hud) || Upgrade(*hud) || SellFood(*hud);
}

bool ScriptedPlayer::TapGuide(game::UI_Stage& hud) {
  engine::Node* target = hud.tutorial().guideTarget();
  engine::Node* mark = hud.tutorial().guideMark();
  if (!Shown(target) || !mark || !mark->activeInHierarchy()) return false;
  // A paw that stays where it is after a few taps leads nowhere this player can go yet: it is
  // left alone for a while, as a player would.
  if (ignoreGuideLooks_ > 0) {
    --ignoreGuideLooks_;
    return false;
  }
  if (target == lastGuideTarget_) {
    if (++sameGuideTaps_ >= kGuideTapsBeforeIgnoring) {
      sameGuideTaps_ = 0;
      ignoreGuideLooks_ = kGuideIgnoredLooks;
      return false;
    }
  } else {
    lastGuideTarget_ = target;
    sameGuideTaps_ = 0;
  }
  // The bar itself is no button: the paw means its dishes.
  if (target == hud.foodBar().foodBar()) return SellFood(hud);
  const auto* follow = mark->GetComponent<game::UIFollowTarget>();
  if (follow && follow->enabled()) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec3 at = camera->WorldToScreenPoint(target->transform().position());
    TapPixel({at.x, at.y}, "the paw's workplace");
    return true;
  }
  return TapWidget(*target, "the paw's button " + target->Name());
}

bool ScriptedPlayer::HandleWindow() {
  game::UIManager& windows = game::UIManager::Instance();
  if (windows.IsOpen(UIId::Build)) {
    if (game::UI_Build* build = game::FindWindow<game::UI_Build>(UIId::Build)) {
      for (int i = 0; i < static_cast<int>(build->tabWorks(build->currentTab()).size()); ++i) {
        engine::Node* row = build->RowShowing(i);
        engine::Node* button = row ? row->Find("Content/BuildButton") : nullptr;
        if (Shown(button) && Covered(button->FindChild("Face")))
          return TapWidget(*button, "build a workplace");
      }
    }
  } else if (windows.IsOpen(UIId::Gacha)) {
    game::UI_Gacha* boxes = game::FindWindow<game::UI_Gacha>(UIId::Gacha);
    if (boxes && boxes->isRevealing()) {
      TapPixel({540.0f, 960.0f}, "through the box reveal");
      return true;
    }
  } else if (windows.IsOpen(UIId::Upgrade)) {
    const game::UIData* popup = windows.Find(UIId::Upgrade);
    engine::Node* root = popup ? popup->root.Get() : nullptr;
    game::UI_Upgrade* upgrade =
        root ? root->GetComponentInChildren<game::UI_Upgrade>(true) : nullptr;
    engine::Node* button =
        upgrade ? upgrade->node().GetChild(game::UI_Upgrade::kUpgradeButton) : nullptr;
    if (button && button->ChildCount() > game::UI_Upgrade::kButtonFace &&
        Covered(button->GetChild(game::UI_Upgrade::kButtonFace)))
      return TapWidget(*button, "upgrade a workplace");
  } else if (windows.IsOpen(UIId::Food)) {
    game::UI_Food* food = game::FindWindow<game::UI_Food>(UIId::Food);
    engine::Node* buy = food ? food->recommendButton() : nullptr;
    if (Shown(buy) && Covered(buy)) return TapWidget(*buy, "learn a recipe level");
  }
  // Nothing more to do here: back out, as the back key does.
  windows.BackAction(true);
  Frame();
  lastAction_ = "back";
  return true;
}

bool ScriptedPlayer::SellFood(game::UI_Stage& hud) {
  game::HudFoodBar& bar = hud.foodBar();
  for (engine::Node* icon : bar.Icons())
    if (Shown(icon)) return TapWidget(*icon, "sell a dish");
  return false;
}

bool ScriptedPlayer::Build(game::UI_Stage& hud) {
  game::HudButtons* buttons = hud.buttons();
  engine::Node* button = buttons ? buttons->buildButton() : nullptr;
  if (!hud.hudBuild().buildReady() || !Shown(button)) return false;
  return TapWidget(*button, "the build button");
}

bool ScriptedPlayer::Upgrade(game::UI_Stage& hud) {
  game::HudButtons* buttons = hud.buttons();
  engine::Node* recipe = buttons ? buttons->recipeButton() : nullptr;
  if (hud.workMenu().recipeUpgradeReady() && Shown(recipe))
    return TapWidget(*recipe, "the recipe button");
  engine::Node* upgrade = hud.workMenu().recommendUpgradeButton();
  if (Shown(upgrade)) return TapWidget(*upgrade, "the recommended upgrade");
  // Before that button comes: the cheapest raise the gold covers, through the workplace's menu.
  game::Spawn* stage = game::Spawn::Instance();
  if (!stage) return false;
  game::DataManager& data = game::DataManager::Instance();
  game::WorkPlace* cheapest = nullptr;
  game::BigNumber best;
  for (const auto& work : stage->GetWorkAll()) {
    if (!work || !work->asset || work->asset->type > 3 || !work->unit || !work->root) continue;
    const game::BigNumber cost =
        data.Work().GetWorkUpgradeCost(*work->asset, work->data->level.Get());
    // Saving for the next workplace comes first: only raises that leave most of the gold.
    if (data.Data().gold < cost * 4.0f || (cheapest && !(cost < best))) continue;
    cheapest = work.get();
    best = cost;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!cheapest || !camera) return false;
  const engine::Vec3 at = camera->WorldToScreenPoint(cheapest->root.Get()->transform().position());
  TapPixel({at.x, at.y}, "a workplace to upgrade");
  return true;
}

}  // namespace app::testing
