/*
 * Runs the HUD controls that act on workplaces: the pop-up menu over a tapped one, the kitchen
 * clocks, the add-cat icons, the recommended-upgrade button and the recipe button's dot. The build
 * step makes the nodes hidden or as templates, and later calls find their parts by child index, so
 * the order of creation is part of the contract. The chosen and the recommended workplace are each
 * kept as a raw pointer beside a handle to its root node, and the pointer is handed out only while
 * that root still exists. Clocks, the hint and the sparkle run as routines on the stage HUD. Guide
 * steps are asked for at the moment their target is put on screen.
 */
#include "game/hud/HudWorkMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/records/RecipeData.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudEvents.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/WorkClockSheet.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Control.h"
#include "game/stage/Spawn.h"
#include "game/stage/TransformPool.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

constexpr engine::Color kInk = GameManager::activeFontColor;
constexpr engine::Color kOutline = GameManager::whiteColor;
// Base depth of the menu's button faces. Pictures sit at +1, the skill badge and the level's tag
// at +2 and the level's text at +3, so a new part needs a depth that keeps this stacking.
constexpr int kMenuDepth = 24;
constexpr float kIconSize = 84.0f;
constexpr float kBadgeSize = 62.0f;

// The recommended-upgrade button, bottom right beside the build button.
constexpr float kRecommendX = 250.0f;
constexpr float kRecommendY = -820.0f;
constexpr float kRecommendWidth = 230.0f;
constexpr float kRecommendHeight = 124.0f;
constexpr int kRecommendDepth = 10;
constexpr float kHintSeconds = 3.0f;

// The add-cat icon hangs over its workplace, the clock over a kitchen's counter.
constexpr float kAddUnitIconHeight = 150.0f;
constexpr float kAddUnitIconSize = 112.0f;
constexpr engine::Vec3 kClockPosition{0.0f, 1.75f, 0.0f};
constexpr float kClockSize = 0.62f;
// The 0.1 s of the shared waits.
constexpr double kClockStep = 0.1;

// Indices of the facilities with an action of their own.
constexpr int kBoxes = FixedWork::FreeTreasure;
constexpr int kOrders = FixedWork::SpecialOrderStand;
constexpr int kFishing = FixedWork::Fishing;
constexpr int kCrane = FixedWork::ClawMachine;

// An empty node that takes over its parent's layer, since creation here is always followed by
// setting it by hand. The position is local to the parent.
engine::Node& Group(std::string name, engine::Node& parent, float x, float y) {
  engine::Node& node = engine::Node::Create(std::move(name), &parent);
  node.SetLayer(parent.layer());
  node.transform().SetLocalPosition({x, y, 0.0f});
  return node;
}

// The label is made with empty text and filled later by whoever shows it. Its node is renamed so
// that it can be told apart in the tree.
engine::Label& Text(engine::Node& parent, std::string name, float x, float y, float width,
                    float height, int fontSize, int depth) {
  engine::Label& label = ScreenParts::Text(parent, "", x, y, width, height, fontSize, kInk, depth);
  label.node().SetName(std::move(name));
  label.SetEffect(engine::TextEffect::Outline, kOutline, 3);
  return label;
}

// Does nothing for a null node or one without a sprite component, so callers may pass a child
// lookup straight in.
void SetSprite(engine::Node* node, const std::string& sprite) {
  if (auto* picture = node ? node->GetComponent<engine::UiSprite>() : nullptr) {
    picture->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(ScreenParts::kAtlas, sprite));
  }
}

engine::Label* LabelOf(engine::Node* node) {
  return node ? node->GetComponent<engine::Label>() : nullptr;
}

// A round cream button with its picture as child 0; one click handler, so the guide can put
// its own in front of it.
engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, float x,
                          float y, std::function<void()> click) {
  engine::UiSprite& face = ScreenParts::Picture(parent, "btn_round", x, y, HudWorkMenu::kButtonSize,
                                                HudWorkMenu::kButtonSize, kMenuDepth);
  face.node().SetName(std::move(name));
  face.SetReceivesPointer(true);
  // With no icon name the face gets no child here, and the first thing the caller adds becomes
  // child 0. The level-up button relies on this to have its level label there.
  if (!icon.empty()) {
    ScreenParts::Picture(face.node(), icon, 0.0f, 4.0f, kIconSize, kIconSize, kMenuDepth + 1)
        .node()
        .SetName("Icon");
  }
  auto& button = face.node().AddComponent<UIButton>();
  if (click) button.onClick.Add(std::move(click));
  return face.node();
}

// Every "{0}", "{1}" and "{2}" of a format filled in one pass.
std::string FillThree(std::string_view format, const std::string& a, const std::string& b,
                      const std::string& c) {
  // Inserted text is never scanned again, so a name that itself contains "{1}" stays as it is.
  // "{0}: {1} > {2}" with Oven, 3 and 4 gives "Oven: 3 > 4", while "{3}" or a lone brace is copied
  // character by character.
  std::string text;
  for (std::size_t i = 0; i < format.size();) {
    const std::string_view rest = format.substr(i);
    if (rest.size() >= 3 && rest[0] == '{' && rest[2] == '}' && rest[1] >= '0' && rest[1] <= '2') {
      text += rest[1] == '0' ? a : rest[1] == '1' ? b : c;
      i += 3;
    } else {
      text += format[i++];
    }
  }
  return text;
}

std::string LevelText(int level) {
  return engine::Localization::Instance().Format(HudWorkMenu::kLevelKey, level);
}

WorkPlace* WorkByRoot(const engine::Node* root) {
  Spawn* stage = Spawn::Instance();
  // The null check on the root matters: a workplace whose own root is gone also yields null and
  // would otherwise match.
  if (!stage || !root) return nullptr;
  for (const auto& work : stage->GetWorkAll()) {
    if (work && work->root.Get() == root) return work.get();
  }
  return nullptr;
}

// Looks up by the saved id in the workplace's data, not by the asset's index. Null means there is
// no stage or no such workplace now.
WorkPlace* WorkById(int id) {
  Spawn* stage = Spawn::Instance();
  if (!stage) return nullptr;
  for (const auto& work : stage->GetWorkAll()) {
    if (work && work->data && work->data->id == id) return work.get();
  }
  return nullptr;
}

// Without an asset both answers are -1, which callers must keep out of range tests such as "below
// Timer".
int KindOf(const WorkPlace& work) { return work.asset ? static_cast<int>(work.asset->type) : -1; }
int IndexOf(const WorkPlace& work) { return work.asset ? static_cast<int>(work.asset->index) : -1; }

}  // namespace

HudWorkMenu::HudWorkMenu(UI_Stage& hud) : hud_(hud) {}
HudWorkMenu::~HudWorkMenu() = default;

// ---- creation ----

void HudWorkMenu::Build(engine::Node& uiRoot, engine::Node& hudRoot) {
  // The menu and the add-cat icons hang under the interface root and so outlive a hidden HUD; the
  // upgrade button belongs to the HUD root and disappears with it.
  BuildSubMenu(uiRoot);
  BuildAddUnitIcons(uiRoot);
  BuildRecommendButton(hudRoot);
}

void HudWorkMenu::BuildSubMenu(engine::Node& uiRoot) {
  // Beside the HUD's groups, not among them: placement hides the HUD and keeps its confirm row.
  engine::Node& menu = Group("SubMenu", uiRoot, 0.0f, 0.0f);
  auto& follow = menu.AddComponent<UIFollowTarget>();
  follow.popIn = true;
  // The menu node itself sits on the followed point; the content is raised above it, so both rows
  // share one offset.
  engine::Node& content = Group("Content", menu, 0.0f, kMenuHeight);

  // Confirm must stay child 0 and Cancel child 1: ShowSubMenuOn matches them to its first and
  // second action by index.
  engine::Node& confirm = Group("ConfirmRow", content, 0.0f, 0.0f);
  RoundButton(confirm, "Confirm", "icon_check", -kButtonStep * 0.5f, 0.0f,
              [this] { OnSubMenuButton1(); });
  RoundButton(confirm, "Cancel", "icon_close", kButtonStep * 0.5f, 0.0f,
              [this] { OnSubMenuButton2(); });
  confirmRow_ = &confirm;

  // SetUpWorkRow reads this row by index: 0 the action button, 1 the level-up button, 2 the spare.
  // Inside the action button the icon is child 0 and the skill badge child 1.
  engine::Node& row = Group("WorkRow", content, 0.0f, 0.0f);
  engine::Node& unique = RoundButton(row, "UniqueAction", kCatInfoSprite, 0.0f, 0.0f,
                                     [this] { OnButton_WorkUniqueAction(); });
  ScreenParts::Picture(unique, std::string(kSkillBadgePrefix) + "1", -42.0f, 42.0f, kBadgeSize,
                       kBadgeSize, kMenuDepth + 2)
      .node()
      .SetName("SkillBadge");
  engine::Node& levelUp =
      RoundButton(row, "LevelUp", "", 0.0f, 0.0f, [this] { OnButton_WorkLevelUp(); });
  // The level, child 0, on a tag under the arrow.
  engine::Label& level = Text(levelUp, "Level", 0.0f, -50.0f, 100.0f, 38.0f, 28, kMenuDepth + 3);
  ScreenParts::Frame(level.node(), "panel_cream", 0.0f, 0.0f, 112.0f, 44.0f, kMenuDepth + 2);
  ScreenParts::Picture(levelUp, "icon_upgrade", 0.0f, 14.0f, kIconSize, kIconSize, kMenuDepth + 1);
  engine::Node& spare = RoundButton(row, "Spare", "", 0.0f, 0.0f, nullptr);
  spare.SetActive(false);
  workRow_ = &row;

  menu.SetActive(false);
  subMenu_ = &menu;
}

void HudWorkMenu::BuildAddUnitIcons(engine::Node& uiRoot) {
  // A root that is already there is used again, so the icons keep its place among the interface's
  // children.
  engine::Node* root = uiRoot.FindChild("AddUnitIcons");
  if (!root) root = &Group("AddUnitIcons", uiRoot, 0.0f, 0.0f);
  engine::Node& templates = Group("WorkMenuTemplates", uiRoot, 0.0f, 0.0f);
  templates.SetActive(false);
  // The follow target shows its child while the workplace is on screen; the child is the button.
  engine::Node& icon = Group("AddUnitIcon", templates, 0.0f, 0.0f);
  icon.AddComponent<UIFollowTarget>().popIn = true;
  engine::UiSprite& face = ScreenParts::Picture(icon, kAddUnitSprite, 0.0f, kAddUnitIconHeight,
                                                kAddUnitIconSize, kAddUnitIconSize, 18);
  face.SetReceivesPointer(true);
  // No click handler yet: the workplace is known only when ShowAddUnitIcon takes an icon from the
  // pool.
  face.node().AddComponent<UIButton>();
  addUnitIconTemplate_ = &icon;
  addUnitIconPool_ = std::make_unique<TransformPool>(&icon, root);
}

void HudWorkMenu::BuildRecommendButton(engine::Node& hudRoot) {
  // Its own group, so the HUD coming back shows the group and leaves the button as it was.
  engine::Node& group = Group("WorkMenu", hudRoot, 0.0f, 0.0f);
  engine::UiSprite& back = ScreenParts::Frame(group, "panel_cream", kRecommendX, kRecommendY,
                                              kRecommendWidth, kRecommendHeight, kRecommendDepth);
  engine::Node& button = back.node();
  button.SetName("RecommendUpgrade");
  back.SetReceivesPointer(true);
  // Children: 0 the workplace's icon, 1 its level, 2 the price, 3 the sparkle of an upgrade.
  ScreenParts::Picture(button, "work_0", -58.0f, 10.0f, 92.0f, 92.0f, kRecommendDepth + 1)
      .node()
      .SetName("Icon");
  Text(button, "Level", -58.0f, -40.0f, 100.0f, 36.0f, 26, kRecommendDepth + 3);
  engine::Label& cost = Text(button, "Cost", 44.0f, -24.0f, 100.0f, 40.0f, 30, kRecommendDepth + 2);
  // The coin is a child of the price label, so it moves and hides with it.
  ScreenParts::Picture(cost.node(), "icon_gold", -62.0f, 0.0f, 34.0f, 34.0f, kRecommendDepth + 2);
  engine::Node& sparkle = Group("Sparkle", button, 0.0f, 0.0f);
  // Five stars, 72 degrees apart, on an ellipse with half-axes 110 and 62, turned by 0.3 radians
  // so that none lies exactly on the horizontal axis. The first lands at about (105, 18).
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 0.4f * std::numbers::pi_v<float> + 0.3f;
    ScreenParts::Picture(sparkle, "icon_star", std::cos(a) * 110.0f, std::sin(a) * 62.0f, 40.0f,
                         40.0f, kRecommendDepth + 4);
  }
  sparkle.SetActive(false);
  ScreenParts::Picture(button, "icon_upgrade", 44.0f, 26.0f, 60.0f, 60.0f, kRecommendDepth + 2);
  // Single taps and the repeats of a hold both arrive at this one handler, and UpgradeNow tells
  // them apart through TappedNow.
  button.AddComponent<UIButton>().onClick.Add([this] { UpgradeNow(); });
  button.SetActive(false);
  recommendUpgradeButton_ = &button;

  // Over the card, between the build button and the ground button.
  engine::UiSprite& hint = ScreenParts::Frame(group, "panel_cream", kRecommendX - 5.0f,
                                              kRecommendY + 135.0f, 290.0f, 96.0f, 30);
  // The hint is the button's sibling, not its child, so hiding the button when nothing is
  // affordable leaves a hint that is still being read.
  hint.node().SetName("HoldHint");
  ScreenParts::Text(hint.node(), kHoldHintKey, 0.0f, 0.0f, 266.0f, 80.0f, 28, kInk, 31)
      .SetWrap(true);
  hint.node().SetActive(false);
  upgradeHoldHint_ = &hint.node();
}

void HudWorkMenu::MakeRecommendButtonRepeat() {
  // Needs Build to have run: before that the handle is empty and the call does nothing.
  engine::Node* node = recommendUpgradeButton_.Get();
  if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
    UIEffects::Instance().SetContinuousButton(*button);
}

// ---- the sub-menu ----

engine::Vec2 HudWorkMenu::RowPosition(int k, int n) {
  // Place of button k out of n, centred on x = 0, with the outer buttons lifted in proportion to
  // their distance from the middle. One button sits at (0, 0). Two sit half a step to either side,
  // both lifted by half a rise. Three sit at minus one step, 0 and one step, with rises of 1, 0
  // and 1.
  const float middle = static_cast<float>(n - 1) * 0.5f;
  return {kButtonStep * static_cast<float>(k) - kButtonStep * 0.5f * static_cast<float>(n - 1),
          kButtonRise * std::abs(static_cast<float>(k) - middle)};
}

void HudWorkMenu::ShowWorkMenuOn(WorkPlace& work) {
  // Any running guide is taken down first, because SetUpWorkRow may start a new one on a button of
  // this menu.
  hud_.ShowGuideOff();
  Spawn* stage = Spawn::Instance();
  if (IndexOf(work) == FixedWork::GhostHouse && stage && stage->IsPossibleGhostIncome()) {
    // The tap collects the ghost's energy; no menu opens. A refused payment keeps the ghost.
    engine::ParticleSystem* effect = work.workEffect.Get();
    // The place is read before the ghost is collected, so the particles start from the effect's
    // position whatever collecting does to it. Without an effect they start at the origin.
    const engine::Vec3 at = effect ? effect->transform().position() : engine::Vec3{0.0f};
    if (stage->CollectGhost()) hud_.ShowMoneyParticle(at, UI_Stage::kEnergy, true, 12);
    return;
  }
  // Asking for the workplace that is already selected works as a toggle and closes the menu.
  if (&work == GetSelectWork()) {
    ShowSubMenuOff();
    return;
  }
  // The pointer and the root handle must be set together, since GetSelectWork trusts the pointer
  // only while the handle still resolves.
  selectWork_ = &work;
  selectRoot_ = work.root;
  // Both rows share one menu node, so showing one means hiding the other. ShowSubMenuOn does the
  // reverse.
  if (engine::Node* confirm = confirmRow_.Get()) confirm->SetActive(false);
  if (engine::Node* row = workRow_.Get()) row->SetActive(true);
  SetUpWorkRow(work);
  const engine::Node* root = work.root.Get();
  ShowSubMenuAt(root ? root->transform().position() : engine::Vec3{0.0f});
  SoundManager::Instance().Show(0);
}

void HudWorkMenu::SetUpWorkRow(WorkPlace& work) {
  engine::Node* row = workRow_.Get();
  if (!row) return;
  engine::Node* unique = row->GetChild(0);
  engine::Node* levelUp = row->GetChild(1);
  engine::Node* badge = unique->GetChild(1);
  const int kind = KindOf(work);
  badge->SetActive(false);
  // A cat in the workplace takes precedence over the kind: its info button is shown even where the
  // kind has an icon of its own. An empty workplace of any other kind has no action button.
  if (CatUnit* cat = work.unit) {
    unique->SetActive(true);
    SetSprite(unique->GetChild(0), kCatInfoSprite);
    // The badge shows the level of a skill that suits this workplace.
    if (cat->skillFactor > 1.0f && cat->data && !cat->data->skills.empty()) {
      badge->SetActive(true);
      SetSprite(badge, kSkillBadgePrefix +
                           std::to_string(static_cast<int>(cat->data->skills.front().second)));
    }
    // CheckTutorial can also finish a step the player is already past. The chain stops at the
    // first step that is due, so the later ones are then not asked in this call.
    if (hud_.CheckTutorial(3) || hud_.CheckTutorial(4) || hud_.CheckTutorial(10))
      hud_.ShowGuideOn(unique, 0.0f, false);
  } else if (kind == WorkType::Facility) {
    unique->SetActive(true);
    SetSprite(unique->GetChild(0), kFacilitySprite);
  } else if (kind == WorkType::Timer) {
    unique->SetActive(true);
    SetSprite(unique->GetChild(0), GetWorkSprName(IndexOf(work)));
    if (IndexOf(work) == kBoxes && hud_.CheckTutorial(2)) hud_.ShowGuideOn(unique, 0.0f, false);
  } else {
    unique->SetActive(false);
  }

  // Kinds from 0 up to, but not including, Timer have levels. The lower bound shuts out the -1 of
  // a workplace without an asset.
  const bool upgradable = kind >= 0 && kind < WorkType::Timer;
  levelUp->SetActive(upgradable);
  if (upgradable && work.data) {
    if (engine::Label* level = LabelOf(levelUp->GetChild(0)))
      level->SetText(LevelText(work.data->level));
  }
  row->GetChild(2)->SetActive(false);

  // The visible buttons are counted first because RowPosition needs the total. The second loop
  // numbers just those, so with the action button hidden the level-up button becomes 0 of 1 and
  // sits in the middle.
  int shown = 0;
  for (std::size_t i = 0; i < row->ChildCount(); ++i) shown += row->GetChild(i)->activeSelf();
  int k = 0;
  for (std::size_t i = 0; i < row->ChildCount(); ++i) {
    engine::Node* button = row->GetChild(i);
    if (!button->activeSelf()) continue;
    const engine::Vec2 at = RowPosition(k++, shown);
    button->transform().SetLocalPosition({at.x, at.y, 0.0f});
  }
}

void HudWorkMenu::ShowSubMenuAt(const engine::Vec3& at) {
  engine::Node* menu = subMenu_.Get();
  if (!menu) return;
  if (auto* follow = menu->GetComponent<UIFollowTarget>()) {
    // Dropping the followed node makes the menu stay at the given point. The position is set
    // before the menu is activated, so it does not appear at its previous place first.
    follow->target = {};
    follow->SetTargetPos(at);
  }
  menu->SetActive(true);
}

void HudWorkMenu::ShowSubMenuOn(const engine::Vec3& at, std::function<void()> first,
                                std::function<void()> second) {
  // The actions replace those of an earlier confirm menu. An empty one hides its button, and a
  // single remaining button is centred; with both, they stand half a step left and right.
  subMenuActions_ = {std::move(first), std::move(second)};
  engine::Node* confirm = confirmRow_.Get();
  if (!confirm) return;
  confirm->SetActive(true);
  if (engine::Node* row = workRow_.Get()) row->SetActive(false);
  engine::Node* buttons[2] = {confirm->GetChild(0), confirm->GetChild(1)};
  const bool both = subMenuActions_[0] && subMenuActions_[1];
  for (std::size_t i = 0; i < 2; ++i) {
    buttons[i]->SetActive(static_cast<bool>(subMenuActions_[i]));
    const float x = both ? (i == 0 ? -0.5f : 0.5f) * kButtonStep : 0.0f;
    buttons[i]->transform().SetLocalPosition({x, 0.0f, 0.0f});
  }
  // The guide points at the confirm button, so it is asked for only when there is an action behind
  // that button.
  if (subMenuActions_[0] && hud_.CheckTutorial(6)) hud_.ShowGuideOn(buttons[0], 0.0f, false);
  ShowSubMenuAt(at);
}

void HudWorkMenu::ShowSubMenuOff() {
  // The selection is dropped even when the menu is already hidden, so a later tap on the same
  // workplace opens it instead of counting as a second tap.
  selectWork_ = nullptr;
  selectRoot_ = {};
  engine::Node* menu = subMenu_.Get();
  if (!menu || !menu->activeInHierarchy()) return;
  menu->SetActive(false);
  // A guide pass does not run while a workplace menu is open, so it is asked for here, after the
  // menu is hidden, and only if this call really closed it.
  hud_.CheckTutorialAll();
}

void HudWorkMenu::UpdateSubMenuPos(const engine::Vec3& at) {
  // Moves the menu without touching its rows, actions or selection, for a target that is being
  // dragged or otherwise changes place.
  engine::Node* menu = subMenu_.Get();
  if (auto* follow = menu ? menu->GetComponent<UIFollowTarget>() : nullptr)
    follow->SetTargetPos(at);
}

bool HudWorkMenu::IsShowSubMenu() const {
  const engine::Node* menu = subMenu_.Get();
  return menu && menu->activeInHierarchy();
}

// The raw pointer is never followed here. Once the workplace's root node is gone the answer is
// null, so callers must check it each time.
WorkPlace* HudWorkMenu::GetSelectWork() const { return selectRoot_.Get() ? selectWork_ : nullptr; }

void HudWorkMenu::ChangeWorkUnit(WorkPlace& work) {
  if (&work == GetSelectWork()) ShowWorkMenuOn(work);
}

std::string HudWorkMenu::GetWorkSprName(int index) {
  switch (index) {
    case kBoxes:
      return "icon_equipment_box";
    case kOrders:
      return "work_8";
    case kFishing:
      return "icon_fishing_rod";
    case kCrane:
      return "icon_claw";
    default:
      return kFacilitySprite;
  }
}

void HudWorkMenu::RunConfirmAction(int which) {
  // The action may open another confirm menu: it runs from a copy.
  std::function<void()> action = subMenuActions_[static_cast<std::size_t>(which)];
  // An empty action is allowed: the button then just closes the menu.
  if (action) action();
  ShowSubMenuOff();
}

void HudWorkMenu::OnSubMenuButton1() { RunConfirmAction(0); }
void HudWorkMenu::OnSubMenuButton2() { RunConfirmAction(1); }

void HudWorkMenu::OnButton_WorkUniqueAction() {
  if (Control* control = Control::Find()) control->SetCursorOff();
  WorkPlace* work = GetSelectWork();
  if (!work) return;
  UIManager& windows = UIManager::Instance();
  // The window that opens hides the HUD, and the menu with it.
  switch (KindOf(*work)) {
    case WorkType::Timer:
      switch (IndexOf(*work)) {
        case kBoxes:
          windows.OpenGacha();
          break;
        // These two timers have no window of their own and share the info window of the
        // facilities.
        case FixedWork::BoluJar:
        case FixedWork::Balloon:
          windows.OpenFunctionInfo(*work);
          break;
        case kOrders:
          windows.OpenSpecialOrder();
          break;
        case kFishing:
          windows.OpenFishing();
          break;
        case kCrane:
          windows.OpenCrane();
          break;
        default:
          break;
      }
      break;
    case WorkType::Facility:
      windows.OpenFunctionInfo(*work);
      break;
    // The remaining kinds have something to open only when a cat is there; an empty workplace does
    // nothing.
    default:
      if (work->unit) windows.OpenUnitInfo(*work->unit);
      break;
  }
}

void HudWorkMenu::OnButton_WorkLevelUp() {
  // The upgrade window must be opened first, because ShowSubMenuOff clears the selection that
  // names the workplace.
  if (WorkPlace* work = GetSelectWork()) UIManager::Instance().OpenUpgrade(*work);
  ShowSubMenuOff();
}

// ---- the work clock ----

void HudWorkMenu::SetWorkTimeUI(WorkPlace& work) {
  engine::Node* root = work.root.Get();
  if (!root || !work.data) return;
  // The workplace models have no clock of their own: each kitchen gets one the first time.
  if (!root->FindChild(kClockName)) {
    engine::Node& clock = engine::Node::Create(kClockName, root);
    clock.SetLayer(root->layer());
    clock.transform().SetLocalPosition(kClockPosition);
    // Each clock has a material of its own, since its texture offset picks the frame on show; a
    // shared material would make all dials move together. The sheet texture itself is shared.
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Sprite);
    material->name = "work_clock";
    material->transparent = true;
    material->mainTexture = WorkClockSheet::Shared();
    material->mainTextureScale = {WorkClockSheet::kTile, WorkClockSheet::kTile};
    material->mainTextureOffset = WorkClockSheet::Offset(0);
    clock.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Quad({kClockSize, kClockSize})),
        std::move(material));
  }
  // A cat that starts over restarts its kitchen's clock rather than adding a second one.
  const int id = work.data->id;
  if (auto running = clocks_.find(id); running != clocks_.end()) hud_.StopRoutine(running->second);
  // Keyed by the workplace's id, so there is one running routine per kitchen and the next start
  // can find the one to stop.
  clocks_[id] = hud_.StartRoutine(WorkTime_Coroutine(root));
}

engine::Routine HudWorkMenu::WorkTime_Coroutine(engine::Handle<engine::Node> workRoot) {
  engine::Node* root = workRoot.Get();
  engine::Node* clock = root ? root->FindChild(kClockName) : nullptr;
  auto* renderer = clock ? clock->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->material()) co_return;
  const engine::Handle<engine::Node> clockNode = clock;
  for (;;) {
    // Workplace, node and renderer are looked up again on each pass, because any of them may have
    // gone during the wait. If one is missing the routine simply ends.
    WorkPlace* work = WorkByRoot(workRoot.Get());
    clock = clockNode.Get();
    renderer = clock ? clock->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!work || !work->asset || !work->data || !renderer || !renderer->material()) co_return;
    // The duration is worked out on every tick, so switching double speed on or off shows at once.
    // With a complete time of 10 and a factor of 0.5 the dial goes round in 5 seconds.
    double duration = static_cast<double>(work->asset->completeTime);
    if (hud_.events().doubleSpeedOn())
      duration *= static_cast<double>(InitConstants::Instance().SpeedBoostTimeFactor());
    // With no duration there is no progress to show, so the routine ends before the frame is
    // computed from it.
    if (duration == 0.0) co_return;
    // Elapsed time comes from the stored start, not from adding up the waits, so slow frames or a
    // restarted routine do not make the dial drift.
    const double elapsed =
        (services::DeviceClock::Current().Now() - work->data->lastTime).TotalSeconds();
    renderer->material()->mainTextureOffset =
        WorkClockSheet::Offset(WorkClockSheet::Frame(elapsed, duration));
    // The dial faces the camera however the workplace is turned.
    if (const engine::Camera* camera = engine::Camera::main())
      clock->transform().SetRotation(camera->transform().rotation());
    co_await engine::Wait::Seconds(kClockStep);
  }
}

// ---- add-cat icons ----

void HudWorkMenu::ShowAddUnitIcon(WorkPlace& work) {
  if (!addUnitIconPool_ || !work.data) return;
  engine::Node* icon = addUnitIconPool_->GetFromPool();
  if (!icon) return;
  const int id = work.data->id;
  // The node's name is the workplace's id, and RemoveAddUnitIcon finds the icon by it. Renaming it
  // elsewhere would leave the icon on screen.
  icon->SetName(std::to_string(id));
  if (auto* follow = icon->GetComponent<UIFollowTarget>()) {
    follow->target = work.root;
    if (const engine::Node* root = work.root.Get())
      follow->SetTargetPos(root->transform().position());
  }
  if (auto* button = icon->GetChild(0)->GetComponent<engine::Button>()) {
    // An icon from the pool may still carry the handler of the workplace it last served; without
    // clearing, one tap would ask for a cat in both.
    button->onClick.Clear();
    // The handler keeps the id rather than the workplace, which is looked up at the tap. If it is
    // gone by then, the tap does nothing.
    button->onClick.Add([this, id] { OnAddUnitIcon(id); });
  }
  addUnitIcons_.emplace_back(icon);
}

void HudWorkMenu::RemoveAddUnitIcon(WorkPlace& work) {
  if (!work.data || !addUnitIconPool_) return;
  const std::string name = std::to_string(work.data->id);
  for (auto it = addUnitIcons_.begin(); it != addUnitIcons_.end();) {
    engine::Node* icon = it->Get();
    // Handles of icons that were destroyed elsewhere are swept out on the way to the match.
    if (!icon || icon->IsDestroying()) {
      it = addUnitIcons_.erase(it);
      continue;
    }
    if (icon->Name() != name) {
      ++it;
      continue;
    }
    // The list entry goes first and the icon is then reached through the local pointer, as the
    // iterator is no longer valid. Clearing the target stops a pooled icon from following its old
    // workplace.
    addUnitIcons_.erase(it);
    if (auto* follow = icon->GetComponent<UIFollowTarget>()) follow->target = {};
    addUnitIconPool_->ReturnToPool(icon);
    return;
  }
}

engine::Node* HudWorkMenu::FirstAddUnitIcon() const {
  // Icons are listed in the order they were shown, so this is the oldest one that still exists.
  for (const auto& icon : addUnitIcons_) {
    if (engine::Node* node = icon.Get(); node && !node->IsDestroying()) return node;
  }
  return nullptr;
}

void HudWorkMenu::OnAddUnitIcon(int workId) {
  Spawn* stage = Spawn::Instance();
  if (WorkPlace* work = WorkById(workId); stage && work) stage->AddUnit(*work);
}

// ---- the recommended upgrade ----

WorkPlace* HudWorkMenu::recommendWork() const {
  // Same rule as for the selection: the pointer counts only while the root it was stored with
  // still exists.
  return recommendRoot_.Get() ? recommendWork_ : nullptr;
}

bool HudWorkMenu::CheckRecommendUpgrade() {
  engine::Node* button = recommendUpgradeButton_.Get();
  const auto hide = [&] {
    if (button) button->SetActive(false);
    return false;
  };
  // Chosen afresh each time: a hidden button proposes nothing to a hold still running.
  recommendWork_ = nullptr;
  recommendRoot_ = {};
  Spawn* stage = Spawn::Instance();
  if (hud_.IsMainUIOff() || !stage ||
      stage->GetWorkAll().size() < static_cast<std::size_t>(kRecommendMinWorks)) {
    return hide();
  }
  DataManager& data = DataManager::Instance();
  const BigNumber gold = data.Currency().GetGold();
  BigNumber best;
  bool found = false;
  // Finds the cheapest upgrade that the gold covers, where an exact match is enough. With 100 gold
  // and costs of 80, 30, 120 and 30, the first is taken, the second replaces it, the third is too
  // dear and the fourth is not cheaper, so the second wins.
  for (const auto& work : stage->GetWorkAll()) {
    // Kinds above Rest are left out, as are workplaces without asset or data, which have no cost
    // to compare.
    if (!work || !work->asset || !work->data || KindOf(*work) > WorkType::Rest) continue;
    const BigNumber cost = data.Work().GetWorkUpgradeCost(*work->asset, work->data->level);
    if (!(gold >= cost)) continue;
    // Ties keep the earlier workplace.
    if (!found || cost < best) {
      recommendWork_ = work.get();
      recommendRoot_ = work->root;
      best = cost;
      found = true;
    }
  }
  if (!found || !button) return hide();
  SetSprite(button->GetChild(0), kWorkIconPrefix + std::to_string(IndexOf(*recommendWork_)));
  if (engine::Label* level = LabelOf(button->GetChild(1)))
    level->SetText(LevelText(recommendWork_->data->level));
  if (engine::Label* cost = LabelOf(button->GetChild(2)))
    cost->SetText(NumberText::GetStringNumber(best, 0));  // the gold icon stands beside it
  button->SetActive(true);
  return true;
}

bool HudWorkMenu::TappedNow() const {
  const engine::Node* node = recommendUpgradeButton_.Get();
  const engine::Button* current = engine::Button::current();
  // Unless the click being handled belongs to this very button, a finger lifting somewhere else
  // must not count as a tap on it.
  if (!node || !current || &current->node() != node) return false;
  // A click fires as the finger lifts; the hold repeat fires while it is still down.
  const engine::Input& input = engine::Input::Instance();
  if (input.GetMouseButtonUp(0)) return true;
  for (int i = 0; i < input.TouchCount(); ++i)
    if (input.GetTouch(i).phase == engine::TouchPhase::Ended) return true;
  return false;
}

void HudWorkMenu::UpgradeNow() {
  WorkPlace* work = recommendWork();
  engine::Node* button = recommendUpgradeButton_.Get();
  // The recommended workplace can vanish between the check and the click; the button then hides
  // itself instead of spending on nothing.
  if (!work || !work->data || !work->asset) {
    if (button) button->SetActive(false);
    return;
  }
  if (!upgradeHintShown_) {
    if (TappedNow()) {
      // Counts single taps until the hold hint is due. With a limit of 3, the first three taps
      // raise the count from 0 to 3 and the fourth shows the hint. After that, or after the first
      // hold repeat, this block is not entered again.
      if (upgradeTapCount_ >= kHintAfterTaps) {
        upgradeHintShown_ = true;
        if (engine::Node* hint = upgradeHoldHint_.Get()) hint->SetActive(true);
        hintRoutine_ = hud_.StartRoutine(HideUpgradeHoldHint());
        hud_.CloseBolu();
      }
      ++upgradeTapCount_;
    } else {
      // Whoever held the button knows it can be held.
      upgradeHintShown_ = true;
    }
  }
  PlayUpgradeSparkle();
  // Read before the upgrade, which changes the level in place; the toast needs both the old and
  // the new value.
  const int before = work->data->level;
  // A refused upgrade ends here, without a new render flag, toast or stage effect.
  if (!DataManager::Instance().Work().UpgradeWork(*work, true)) return;
  if (Spawn* stage = Spawn::Instance()) stage->SetFlagRender(*work);
  const engine::Localization& texts = engine::Localization::Instance();
  hud_.ShowMsg(FillThree(texts.Get(kUpgradeToastKey),
                         texts.Get(kWorkNamePrefix + std::to_string(IndexOf(*work))),
                         std::to_string(before), std::to_string(work->data->level)),
               1, kToastHeight);
  if (Spawn* stage = Spawn::Instance()) stage->ShowUpgradeWorkEf(*work);
}

engine::Routine HudWorkMenu::HideUpgradeHoldHint() {
  co_await engine::Wait::Seconds(kHintSeconds);
  // The hint is looked up again after the wait, since it may have been destroyed meanwhile.
  if (engine::Node* hint = upgradeHoldHint_.Get()) hint->SetActive(false);
}

void HudWorkMenu::PlayUpgradeSparkle() {
  engine::Node* button = recommendUpgradeButton_.Get();
  engine::Node* sparkle = button ? button->GetChild(3) : nullptr;
  if (!sparkle) return;
  // A held button asks for this again and again. Stopping the previous burst restarts it cleanly,
  // where two routines would fight over the same scale and visibility.
  hud_.StopRoutine(sparkleRoutine_);
  sparkleRoutine_ = hud_.StartRoutine(Sparkle(sparkle));
}

engine::Routine HudWorkMenu::Sparkle(engine::Handle<engine::Node> sparkle) {
  // The stars burst out from the button and are gone within a third of a second.
  constexpr int kFrames = 20;
  for (int frame = 0; frame <= kFrames; ++frame) {
    engine::Node* stars = sparkle.Get();
    if (!stars) co_return;
    // Frames 0 to 19 show the stars and frame 20 hides them, which is why the loop runs one step
    // past the last visible frame. The scale grows from 0.6 towards 1.2 and is 0.9 at frame 10.
    stars->SetActive(frame < kFrames);
    const float t = static_cast<float>(frame) / kFrames;
    stars->transform().SetLocalScale(engine::Vec3(0.6f + 0.6f * t));
    co_await engine::Wait::NextFrame();
  }
}

// ---- the recipe badge ----

const Entity_Food::Param* HudWorkMenu::CheckRecipeUpgrade() {
  DataManager& data = DataManager::Instance();
  HudButtons* buttons = hud_.buttons();
  engine::Node* recipe = buttons ? buttons->recipeButton() : nullptr;
  // Below the minimum number of saved workplaces the recipe button is hidden altogether and no
  // recipe is looked at.
  if (data.Work().GetWorkDataList().size() < static_cast<std::size_t>(kRecipeMinWorks)) {
    if (recipe) recipe->SetActive(false);
    return nullptr;
  }
  if (recipe) recipe->SetActive(true);
  // The kitchens on the stage set the bound for the food types below: with 2 of them, rows of type
  // 0 and 1 are considered and type 2 is skipped.
  int kitchens = 0;
  if (Spawn* stage = Spawn::Instance()) {
    for (const auto& work : stage->GetWorkAll())
      kitchens += work && KindOf(*work) == WorkType::Cooking ? 1 : 0;
  }
  const BigNumber energy = data.Currency().GetEnergy();
  recipeUpgradeReady_ = false;
  const Entity_Food::Param* ready = nullptr;
  for (const Entity_Food::Param& row : AssetManager::Instance().Get<Entity_Food>().list) {
    // Each kitchen opens one food category.
    if (row.type >= kitchens) continue;
    // A recipe the player has not learned yet has no level to price, so it cannot be ready.
    const std::shared_ptr<RecipeData> learned = data.Food().GetRecipe(row.index);
    if (!learned) continue;
    // The search stops at the first affordable recipe in table order, which need not be the
    // cheapest. The returned pointer refers to the row in the loaded table, not to a copy.
    if (energy >= FoodRules::GetRecipeCost(row, learned->level)) {
      recipeUpgradeReady_ = true;
      ready = &row;
      if (recipe && hud_.CheckTutorial(5)) hud_.ShowGuideOn(recipe, 0.0f, false);
      break;
    }
  }
  hud_.SetDotMark(recipe, recipeUpgradeReady_);
  if (buttons) buttons->CheckQuickMenuDotMark();
  return ready;
}

engine::Routine HudWorkMenu::DelayedCheckRecipeUpgrade() {
  // Puts the check off to the next frame, so it sees the currency and workplaces as the current
  // frame leaves them.
  co_await engine::Wait::NextFrame();
  CheckRecipeUpgrade();
}

}  // namespace game
