/*
 * Shows the foods on the counter as a row of pooled icons and sells them, either by a tap or
 * automatically once more than eight wait. A dish is bound to an icon in TakeIcon, flies in
 * through FoodPop_Coroutine and FoodFly_Coroutine, and leaves through RemoveFoodIcon after a tap
 * or FinishSale. Pooled icons are reused while routines still hold them, so the flight and sale
 * routines carry the icon's serial, the sales also the generation, and give up when these no
 * longer match. foodIconIndex_ splits the row: icons up to it wait for their automatic sale, the
 * ones after it take taps. Build comes first, since the pools copy the templates it lays out.
 */
#include "game/hud/HudFoodBar.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/data/text/NumberText.h"
#include "game/hud/FoodIcon.h"
#include "game/hud/HudEvents.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/motion/MoveTargetPos_Update.h"
#include "services/random/Random.h"

namespace game {
namespace {

// The food's type number follows both frame prefixes, so type 3 gives "food_frame_3" and
// "food_frame_bonus_3".
constexpr const char* kFramePrefix = "food_frame_";
constexpr const char* kBonusFramePrefix = "food_frame_bonus_";
// Both mole names are prefixes put before a whole frame sprite name, as in
// "mole_hole_food_frame_0".
constexpr const char* kMoleHoleFormat = "mole_hole_";
constexpr const char* kMoleBodyFormat = "mole_body_";
constexpr const char* kPlaceholderFood = "food_fish_onigiri";

// Icons slide to a new slot in about a seventh of a second.
constexpr int kSlideSpeed = 900;
// HUD units of one unit of the throw's velocity: a short hop up before it homes in.
constexpr float kThrowUnits = 320.0f;
// Only the climb takes this long; MoleSale then holds the raised pose until a full second has
// passed.
constexpr float kMoleRiseSeconds = 0.2f;
constexpr float kCollectSeconds = 0.45f;
// Moves the amount right to make room for the coin. The panel and the coin hang under the price
// text and take the shift off again: the panel lands at 14 - 14 = 0, the coin at 14 - 14 - 40 =
// -40.
constexpr float kPriceTextX = 14.0f;
// The amount alone: the coin beside it is the mark.
constexpr int kPlainAmount = 0;

constexpr engine::Color kInk = GameManager::activeFontColor;
constexpr engine::Color kWhite = GameManager::whiteColor;

// The layer is read from the parent at creation, so the parent must already be on its final layer
// when its groups are made.
engine::Node& Group(std::string name, engine::Node& parent, float x, float y) {
  engine::Node& node = engine::Node::Create(std::move(name), &parent);
  node.SetLayer(parent.layer());
  node.transform().SetLocalPosition({x, y, 0.0f});
  return node;
}

engine::Label& Text(engine::Node& parent, std::string name, float x, float y, float width,
                    float height, int fontSize, engine::Color ink, engine::Color outline,
                    int depth) {
  engine::Label& label = ScreenParts::Text(parent, "", x, y, width, height, fontSize, ink, depth);
  label.node().SetName(std::move(name));
  label.SetEffect(engine::TextEffect::Outline, outline, 3);
  return label;
}

// Null goes in and comes out, so a caller can test a handle's node and its component in one step:
// a non-null result also proves the node.
FoodIcon* IconOf(engine::Node* node) { return node ? node->GetComponent<FoodIcon>() : nullptr; }

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

HudFoodBar::HudFoodBar(UI_Stage& hud) : hud_(hud) {}

HudFoodBar::~HudFoodBar() = default;

// Slots run to the right from the bar's origin. With the bar at -448, slot 0 stands at -448 and
// slot 7 at 7 * 128 - 448 = 448, which centres eight. Nothing caps k, so a ninth icon simply
// stands further right.
engine::Vec3 HudFoodBar::Slot(int k) { return {kSlotSpacing * static_cast<float>(k), 0.0f, 0.0f}; }

// ---- building ----

void HudFoodBar::Build(engine::Node& uiRoot, engine::Node& hudRoot) {
  uiRoot_ = &uiRoot;
  engine::Node& templates = Group("FoodBarTemplates", uiRoot, 0.0f, 0.0f);
  // Hides the patterns themselves; TakeIcon switches its copy on once it is filled.
  templates.SetActive(false);
  BuildIconTemplate(templates);
  BuildFlyTemplate(templates);
  BuildMoleTemplate(templates);

  engine::Node& bar = Group("FoodBar", hudRoot, kBarX, kBarY);
  foodBar_ = &bar;
  engine::Node* flyRoot = uiRoot.FindChild("FoodFly");
  if (!flyRoot) flyRoot = &Group("FoodFly", uiRoot, 0.0f, 0.0f);
  // Flying dishes live outside the bar, under the UI root, because FoodFly_Coroutine moves them in
  // the root's units, the ones HudPosition returns.
  foodFlyPool_ = std::make_unique<TransformPool>(flyTemplate_.Get(), flyRoot);
  foodIconPool_ = std::make_unique<TransformPool>(iconTemplate_.Get(), &bar);
  molePool_ = std::make_unique<TransformPool>(moleTemplate_.Get(), &bar);
  BuildCollectEffect(uiRoot);
  hud_.StartRoutine(RebuildWhenTownReady());
}

// Without a Spawn instance it does not wait for a town and fills the bar after the first frame.
// rebuilt_ is tested last, so a SetFoodIcon call during the wait makes this one needless; a second
// rebuild would call off sales that have just begun.
engine::Routine HudFoodBar::RebuildWhenTownReady() {
  // The rest of the HUD is built by the next frame.
  co_await engine::Wait::NextFrame();
  while (true) {
    const Spawn* stage = Spawn::Instance();
    if (!stage || stage->IsStarted()) break;
    co_await engine::Wait::NextFrame();
  }
  if (!rebuilt_) SetFoodIcon();
}

void HudFoodBar::BuildIconTemplate(engine::Node& templates) {
  engine::Node& icon = Group("FoodIcon", templates, 0.0f, 0.0f);
  // The whole slot takes the tap, the price too. Colours multiply down the tree, so the area is
  // a clear picture rather than a faded one.
  engine::UiSprite& hit = icon.AddComponent<engine::UiSprite>();
  hit.SetSprite(&engine::AtlasLibrary::Instance().FindSprite(ScreenParts::kAtlas, "food_touch"));
  hit.SetSize({120.0f, 150.0f});
  hit.SetDepth(14);
  hit.SetReceivesPointer(true);
  // A sold dish leaves at once; a press bounce would only fight the next dish's pop-in.
  icon.AddComponent<UIButton>().pressScale = false;
  icon.AddComponent<MoveTargetPos_Update>().speed = kSlideSpeed;
  icon.AddComponent<FoodIcon>();

  ScreenParts::Picture(icon, kPlaceholderFood, 0.0f, 16.0f, 84.0f, 84.0f, 17)
      .node()
      .SetName("Food");
  ScreenParts::Picture(icon, std::string(kFramePrefix) + "0", 0.0f, 12.0f, 112.0f, 112.0f, 15)
      .node()
      .SetName("Frame");
  // The kit draws no money marks inside a text: the coin is a picture beside the amount.
  engine::Label& price =
      Text(icon, "Price", kPriceTextX, -50.0f, 84.0f, 36.0f, 30, kInk, kWhite, 19);
  ScreenParts::Frame(price.node(), "panel_cream", -kPriceTextX, -1.0f, 122.0f, 42.0f, 18);
  ScreenParts::Picture(price.node(), "icon_gold", -kPriceTextX - 40.0f, 0.0f, 34.0f, 34.0f, 20);

  engine::UiSprite& tag = ScreenParts::Frame(icon, "btn_orange", 0.0f, 86.0f, 136.0f, 50.0f, 20);
  tag.node().SetName("BonusTag");
  Text(tag.node(), "Amount", kPriceTextX + 4.0f, 3.0f, 92.0f, 34.0f, 30, kWhite, {150, 84, 40, 255},
       21);
  ScreenParts::Picture(tag.node(), "icon_gold", -40.0f, 3.0f, 36.0f, 36.0f, 21);
  tag.node().SetActive(false);

  // The marked look lies over the plain one instead of replacing it: its dish at depth 18 covers
  // the plain food at 17, and its frame at 16 fits between the plain frame at 15 and that food.
  engine::Node& critical = Group("Critical", icon, 0.0f, 0.0f);
  engine::UiSprite& dish =
      ScreenParts::Picture(critical, kPlaceholderFood, 0.0f, 16.0f, 84.0f, 84.0f, 18);
  // The frame hangs under the dish, and TakeIcon reaches it as the first child of the first child.
  // Its height of 16 - 4 = 12 matches the plain frame's.
  ScreenParts::Picture(dish.node(), std::string(kBonusFramePrefix) + "0", 0.0f, -4.0f, 118.0f,
                       118.0f, 16);
  critical.SetActive(false);
  iconTemplate_ = &icon;
}

// The order of the pictures matters: FoodPop_Coroutine fills child 0 with the food and child 1
// with the frame.
void HudFoodBar::BuildFlyTemplate(engine::Node& templates) {
  engine::Node& fly = Group("FoodFly", templates, 0.0f, 0.0f);
  ScreenParts::Picture(fly, kPlaceholderFood, 0.0f, 4.0f, 84.0f, 84.0f, 26);
  ScreenParts::Picture(fly, std::string(kFramePrefix) + "0", 0.0f, 0.0f, 112.0f, 112.0f, 25);
  flyTemplate_ = &fly;
}

// Overflow and MoleSale reach the parts by index: child 0 is the body group with hole and mole,
// child 1 the dish group with food and frame. A new picture therefore belongs after the existing
// ones. The heights -8 and 60 are where the climb in MoleSale ends.
void HudFoodBar::BuildMoleTemplate(engine::Node& templates) {
  engine::Node& mole = Group("Mole", templates, 0.0f, 0.0f);
  engine::Node& body = Group("Body", mole, 0.0f, 0.0f);
  ScreenParts::Picture(body, std::string(kMoleHoleFormat) + kFramePrefix + "0", 0.0f, -20.0f,
                       132.0f, 132.0f, 21);
  ScreenParts::Picture(body, std::string(kMoleBodyFormat) + kFramePrefix + "0", 0.0f, -8.0f, 104.0f,
                       104.0f, 22);
  engine::Node& dish = Group("Dish", mole, 0.0f, 60.0f);
  ScreenParts::Picture(dish, kPlaceholderFood, 0.0f, 2.0f, 64.0f, 64.0f, 24);
  ScreenParts::Picture(dish, std::string(kFramePrefix) + "0", 0.0f, 0.0f, 86.0f, 86.0f, 23);
  moleTemplate_ = &mole;
}

// The sparkle has a group of its own so that two switches stay apart: ShowOverTown turns the group
// on and off, CollectEffect the sparkle inside it.
void HudFoodBar::BuildCollectEffect(engine::Node& uiRoot) {
  engine::Node& group = Group("FoodCollect", uiRoot, 0.0f, 0.0f);
  engine::UiSprite& sparkle =
      ScreenParts::Picture(group, "food_sparkle", 0.0f, 0.0f, 160.0f, 160.0f, 27);
  sparkle.node().SetActive(false);
  collectGroup_ = &group;
  collectEffect_ = &sparkle.node();
}

// ---- the bar ----

std::vector<engine::Node*> HudFoodBar::Icons() const {
  std::vector<engine::Node*> icons;
  for (const auto& icon : icons_)
    if (engine::Node* node = icon.Get()) icons.push_back(node);
  return icons;
}

// Gives -1 for an icon that has left the bar, which OnClickFoodIcon uses to ignore a late tap.
int HudFoodBar::PositionOf(const engine::Node& icon) const {
  const auto found = std::find(icons_.begin(), icons_.end(), &icon);
  return found == icons_.end() ? -1 : static_cast<int>(found - icons_.begin());
}

// Compares shared pointers, not contents, so two dishes of the same kind and price stay distinct.
// The place holds only until the counter changes, so callers ask for it right before CollectFood.
int HudFoodBar::CounterPosition(const FoodIcon& icon) {
  const std::shared_ptr<FoodData> food = icon.food.lock();
  if (!food) return -1;
  const FoodList& counter = DataManager::Instance().Data().counterFoods;
  const auto found = std::find(counter.begin(), counter.end(), food);
  return found == counter.end() ? -1 : static_cast<int>(found - counter.begin());
}

// Adds up local positions from the node to just below the UI root. Scale and rotation of the nodes
// between are not counted, so those must stay unscaled and unturned. The node's own scale does not
// matter, which lets a flight aim at an icon still at scale zero.
engine::Vec3 HudFoodBar::HudPosition(const engine::Node& node) const {
  engine::Vec3 at{0.0f};
  for (const engine::Node* step = &node; step && step != uiRoot_.Get(); step = step->parent())
    at += step->transform().localPosition();
  return at;
}

void HudFoodBar::SetFoodIcon() {
  // Sales and flights under way belong to icons that are about to go.
  ++generation_;
  // Clears what the icons hold while they are still listed; after the pool takes them back, icons_
  // no longer leads to their moles or raised prices.
  for (const auto& handle : icons_) {
    engine::Node* node = handle.Get();
    FoodIcon* icon = IconOf(node);
    if (!icon) continue;
    // The mole is a child of the icon and belongs to another pool, so it is detached before the
    // icon itself goes back.
    if (engine::Node* mole = icon->mole.Get()) {
      mole->SetParent(foodBar_.Get(), false);
      molePool_->ReturnToPool(mole);
    }
    // A bonus that was never paid out is not kept either.
    if (icon->pending && icon->bonusApplied)
      if (const std::shared_ptr<FoodData> food = icon->food.lock()) food->price = icon->priceBefore;
    // The price had to be restored first, because the rebuild below can pick the same food for a
    // bonus again: with a factor of 2, a dish of 100 would go to 200 and then to 400.
    icon->pending = false;
    icon->bonusApplied = false;
    icon->mole = {};
  }
  if (foodIconPool_) foodIconPool_->ReturnAllToPool();
  icons_.clear();
  foodIconIndex_ = -1;

  // A copy of the list, so the loop does not depend on the live counter staying unchanged while
  // icons are added.
  const FoodList counter = DataManager::Instance().Data().counterFoods;
  const std::size_t shown = std::min<std::size_t>(kVisibleFoods, counter.size());
  // Makes Overflow count only the surplus for as long as this loop runs; it has to be cleared
  // before the next ordinary dish arrives.
  rebuilding_ = true;
  for (std::size_t k = 0; k < shown; ++k)
    if (counter[k]) AddFoodIcon(nullptr, *counter[k]);
  rebuilding_ = false;
  rebuilt_ = true;
  hud_.events().RefreshDoubleSpeed();
}

// Fetches the row before touching the pool, so a food without one costs no icon. On success the
// icon is already at the end of icons_, filled and active, with its critical mark still hidden;
// scale and mark are left to AddFoodIcon.
engine::Node* HudFoodBar::TakeIcon(const FoodData& food) {
  const Entity_Food::Param* row = AssetManager::Instance().Find<Entity_Food>(food.index);
  if (!row) {
    engine::LogWarning("Food bar: food ", food.index,
                       " has no Entity_Food row; it waits on the counter without an icon");
    return nullptr;
  }
  if (!foodIconPool_) return nullptr;
  engine::Node* node = foodIconPool_->GetFromPool();
  FoodIcon* icon = IconOf(node);
  if (!icon) return nullptr;
  icons_.emplace_back(node);

  // The pool hands the same node out again, so a valid handle does not prove it is still the same
  // dish. A fresh serial makes routines of the former dish fail their check.
  icon->serial = ++nextSerial_;
  icon->pending = false;
  icon->bonusApplied = false;
  icon->mole = {};
  icon->food.reset();
  // Looks the food up by address, so the caller must pass the very object on the counter. A copy
  // would match nothing, and the icon would stay unbound and could not sell.
  for (const std::shared_ptr<FoodData>& entry : DataManager::Instance().Data().counterFoods) {
    if (entry.get() == &food) icon->food = entry;
  }
  SetShown(icon->Part(FoodIcon::kBonusTag), false);
  // The listener stays on the node when it returns to the pool. Adding another at each reuse would
  // make one tap run the sale several times.
  if (auto* button = node->GetComponent<UIButton>(); button && button->onClick.Empty()) {
    button->onClick.Add([this, handle = engine::Handle<engine::Node>(node)] {
      if (engine::Node* tapped = handle.Get()) OnClickFoodIcon(*tapped);
    });
  }

  const std::string type = std::to_string(row->type.Get());
  // The names are kept on the icon because the flying sprite and the mole later dress themselves
  // from them.
  icon->foodSprite = row->resName.Get();
  icon->frameSprite = kFramePrefix + type;
  // A mole sale hides these parts, and the node may come back from the pool that way.
  for (int part : {FoodIcon::kFood, FoodIcon::kFrame, FoodIcon::kPrice})
    SetShown(icon->Part(part), true);
  FoodIcon::SetSprite(icon->Part(FoodIcon::kFood), icon->foodSprite);
  FoodIcon::SetSprite(icon->Part(FoodIcon::kFrame), icon->frameSprite);
  if (engine::Label* price = icon->PriceLabel())
    price->SetText(NumberText::GetStringNumber(food.price, kPlainAmount));

  // The icon is already in the list, hence the minus one: the first gets slot 0. The slide target
  // is set along with the position so that a reused icon does not head for its former slot.
  const engine::Vec3 slot = Slot(static_cast<int>(icons_.size()) - 1);
  node->transform().SetLocalPosition(slot);
  if (auto* slide = node->GetComponent<MoveTargetPos_Update>()) slide->SetTargetPos(slot);

  engine::Node* critical = icon->Part(FoodIcon::kCriticalMark);
  SetShown(critical, false);
  // Only prepares the pictures of the mark. It is shown at once for a dish without a flight, or on
  // landing.
  if (food.isCritical && critical && critical->ChildCount() > 0) {
    engine::Node* dish = critical->GetChild(0);
    FoodIcon::SetSprite(dish, icon->foodSprite);
    if (dish->ChildCount() > 0) FoodIcon::SetSprite(dish->GetChild(0), kBonusFramePrefix + type);
  }
  node->SetActive(true);
  return node;
}

// A flying dish takes its slot at once but at scale zero, so the row is laid out before it lands.
// Overflow runs last because it needs the new icon in the list; the sale it starts is that of the
// first icon not yet waiting.
void HudFoodBar::AddFoodIcon(WorkPlace* work, const FoodData& food) {
  engine::Node* node = TakeIcon(food);
  if (!node) return;
  FoodIcon& icon = *IconOf(node);
  if (work) {
    node->transform().SetLocalScale(engine::Vec3{0.0f});
    engine::Node* marker = work->marker.Get();
    engine::Node* root = work->root.Get();
    // Only a starting value: FoodPop_Coroutine reads the marker again after its wait and falls
    // back on this when the marker is gone.
    engine::Vec3 from = marker ? marker->transform().position()
                        : root ? root->transform().position()
                               : engine::Vec3{0.0f};
    hud_.StartRoutine(FoodPop_Coroutine(marker, from, node, icon.serial, food.isCritical));
  } else {
    node->transform().SetLocalScale(engine::Vec3{1.0f});
    SetShown(icon.Part(FoodIcon::kCriticalMark), food.isCritical);
  }
  Overflow();
}

// Marks at most one icon per call. Normally a ninth dish marks icon 0 and a tenth icon 1. In a
// rebuild with ten foods, the first call sees 10 - 0 > 8 and marks icon 0, the second sees 10 - 1
// > 8 and marks icon 1, the third sees 10 - 2 = 8 and stops. Without that second measure all eight
// would be marked.
void HudFoodBar::Overflow() {
  const int waiting = static_cast<int>(DataManager::Instance().Data().counterFoods.size());
  // A rebuilt bar sells only what lies past the eight it keeps, not one dish per icon it adds.
  const bool over =
      rebuilding_ ? waiting - (foodIconIndex_ + 1) > kVisibleFoods : waiting > kVisibleFoods;
  if (!over || foodIconIndex_ + 1 >= static_cast<int>(icons_.size())) return;
  // The index moves before the sale is certain, so the early exits below step it back; otherwise
  // icons that are not for sale would refuse taps.
  ++foodIconIndex_;
  engine::Node* node = icons_[static_cast<std::size_t>(foodIconIndex_)].Get();
  FoodIcon* icon = IconOf(node);
  if (!icon) {
    --foodIconIndex_;
    return;
  }
  icon->pending = true;
  // Without the mole the factor goes onto the food's own price, before the sale, and the tag shows
  // the raised amount for the second BonusSale waits. priceBefore lets a rebuild undo it.
  if (!moleSellOn_) {
    if (const std::shared_ptr<FoodData> food = icon->food.lock()) {
      icon->priceBefore = food->price;
      icon->bonusApplied = true;
      food->price = food->price * InitConstants::Instance().OfflineProductionFactor();
      if (engine::Label* bonus = icon->BonusLabel())
        bonus->SetText(NumberText::GetStringNumber(food->price, kPlainAmount));
    }
    SetShown(icon->Part(FoodIcon::kBonusTag), true);
    hud_.StartRoutine(BonusSale(node, icon->serial, generation_));
    return;
  }
  engine::Node* mole = molePool_->GetFromPool();
  if (!mole) {
    // No mole to send: the dish stays an ordinary one rather than waiting for ever.
    icon->pending = false;
    --foodIconIndex_;
    return;
  }
  // As a child of the icon the mole slides along when the row closes up. Position and scale are
  // reset because a pooled mole may carry old ones.
  mole->SetParent(node, false);
  mole->transform().SetLocalPosition(engine::Vec3{0.0f});
  mole->transform().SetLocalScale(engine::Vec3{1.0f});
  icon->mole = mole;
  // The mole carries its own picture of the dish, so the icon's parts would show it twice.
  for (int part : {FoodIcon::kFood, FoodIcon::kFrame, FoodIcon::kPrice, FoodIcon::kCriticalMark})
    SetShown(icon->Part(part), false);
  engine::Node* body = mole->GetChild(0);
  engine::Node* dish = mole->GetChild(1);
  FoodIcon::SetSprite(body->GetChild(0), kMoleHoleFormat + icon->frameSprite);
  FoodIcon::SetSprite(body->GetChild(1), kMoleBodyFormat + icon->frameSprite);
  FoodIcon::SetSprite(dish->GetChild(0), icon->foodSprite);
  FoodIcon::SetSprite(dish->GetChild(1), icon->frameSprite);
  hud_.StartRoutine(MoleSale(node, mole, icon->serial, generation_));
}

// Leaves foodIconIndex_ alone: whoever removes a waiting icon must lower it, as FinishSale does. A
// tapped icon always lies past the index, so its removal does not shift the waiting ones.
void HudFoodBar::RemoveFoodIcon(engine::Node& icon) {
  const int k = PositionOf(icon);
  if (k >= 0) icons_.erase(icons_.begin() + k);
  if (FoodIcon* food = IconOf(&icon)) {
    food->pending = false;
    food->food.reset();
  }
  if (foodIconPool_) foodIconPool_->ReturnToPool(&icon);
  // Only the targets change here, so the remaining icons glide into the gap instead of jumping.
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    if (engine::Node* node = icons_[i].Get())
      if (auto* slide = node->GetComponent<MoveTargetPos_Update>())
        slide->SetTargetPos(Slot(static_cast<int>(i)));
  }
}

void HudFoodBar::TakeDown(engine::Node& icon) {
  if (FoodIcon* food = IconOf(&icon)) {
    if (engine::Node* mole = food->mole.Get()) {
      mole->SetParent(foodBar_.Get(), false);
      molePool_->ReturnToPool(mole);
    }
    food->mole = {};
    food->bonusApplied = false;
  }
  RemoveFoodIcon(icon);
}

void HudFoodBar::OnClickFoodIcon(engine::Node& icon) {
  FoodIcon* food = IconOf(&icon);
  // With foodIconIndex_ at 1, icons 0 and 1 are spoken for and the first that can be tapped is
  // icon 2.
  const int k = PositionOf(icon);
  // An icon already off the bar, or one waiting for its automatic sale, takes no tap.
  if (!food || k < 0 || food->pending || k <= foodIconIndex_) return;
  // A food that has already left the counter gives -1: nothing is collected or counted, but the
  // icon still goes.
  const int position = CounterPosition(*food);
  const int sold = position >= 0 ? DataManager::Instance().Food().CollectFood(position) : 0;
  RemoveFoodIcon(icon);
  if (sold <= 0) return;
  hud_.events().CheckDoubleSpeedButton();
  CountSale(sold);
}

// Reached by taps and mole sales; a bonus sale passes false to FinishSale and does not count
// towards quests, missions or special orders.
void HudFoodBar::CountSale(int foodIndex) {
  DataManager& data = DataManager::Instance();
  data.Quest().AddQuestValue(QuestType::CollectFood);
  data.Quest().AddMissionValue(MissionType::CollectFood);
  if (data.SpecialOrder().AddSpecialOrderCount(foodIndex))
    hud_.StartRoutine(hud_.events().ShowSpecialOrder_Coroutine(true));
}

// False means the icon is still standing, either because it has no FoodIcon or because CollectFood
// gave nothing. True also covers a food that was already gone, where the icon comes down without
// payment.
bool HudFoodBar::FinishSale(engine::Node& icon, bool countsAsSold) {
  FoodIcon* food = IconOf(&icon);
  if (!food) return false;
  const int position = CounterPosition(*food);
  if (position < 0) {
    // The food left the counter some other way: it is not paid again, and its icon goes.
    TakeDown(icon);
    --foodIconIndex_;
    return true;
  }
  const int sold = DataManager::Instance().Food().CollectFood(position);
  if (sold <= 0) return false;
  // Has to come before TakeDown, since the effect reads the icon's place on the bar.
  PlayCollectEffect(icon);
  TakeDown(icon);
  // The row moved left by one: with icons 0 and 1 waiting and icon 0 sold, the old icon 1 is now 0
  // and the index must follow from 1 to 0.
  --foodIconIndex_;
  if (countsAsSold) CountSale(sold);
  return true;
}

// Overflow reads the stored flag, so a purchase counts only after this has run again, and sales
// already started keep their kind.
void HudFoodBar::CheckMoleSell() {
  moleSellOn_ = DataManager::Instance().Shop().IsAlreadyPurchase(kMoleProduct) != nullptr;
}

void HudFoodBar::SnapIconsToSlots() {
  for (const auto& handle : icons_) {
    if (engine::Node* node = handle.Get())
      if (auto* slide = node->GetComponent<MoveTargetPos_Update>())
        node->transform().SetLocalPosition(slide->GetTargetPos());
  }
}

void HudFoodBar::ShowOverTown(bool show) { SetShown(collectGroup_.Get(), show); }

void HudFoodBar::PlayCollectEffect(engine::Node& icon) {
  engine::Node* effect = collectEffect_.Get();
  if (!effect) return;
  // The 12 units are the height of the icon's frame, so the sparkle is centred on the frame.
  effect->transform().SetLocalPosition(HudPosition(icon) + engine::Vec3{0.0f, 12.0f, 0.0f});
  // There is one sparkle for the whole bar: a sale during the effect restarts it at the new place.
  if (collectRoutine_) hud_.StopRoutine(collectRoutine_);
  collectRoutine_ = hud_.StartRoutine(CollectEffect());
}

// ---- routines ----

engine::Routine HudFoodBar::FoodPop_Coroutine(engine::Handle<engine::Node> marker,
                                              engine::Vec3 from, engine::Handle<engine::Node> icon,
                                              int serial, bool isCritical) {
  co_await GameManager::wait0_5;
  if (engine::Node* mark = marker.Get()) {
    SetShown(mark->GetChild(1), false);
    if (engine::Node* sparkle = mark->GetChild(2))
      if (auto* particles = sparkle->GetComponent<engine::ParticleSystem>()) {
        particles->Stop();
        particles->Clear();
      }
    // Taken again after the half second, in case the marker has moved since.
    from = mark->transform().position();
  }
  FoodIcon* target = IconOf(icon.Get());
  // Sold or rebuilt while the dish was still at the workplace.
  if (!target || target->serial != serial || !foodFlyPool_) co_return;
  engine::Node* sprite = foodFlyPool_->GetFromPool();
  // With no sprite to fly, the icon is shown in its slot straight away; it would otherwise stay at
  // scale zero.
  if (!sprite) {
    target->node().transform().SetLocalScale(engine::Vec3{1.0f});
    co_return;
  }
  sprite->transform().SetLocalPosition(UI_Stage::WorldToHud(from).value_or(engine::Vec3{0.0f}));
  FoodIcon::SetSprite(sprite->GetChild(0), target->foodSprite);
  FoodIcon::SetSprite(sprite->GetChild(1), target->frameSprite);
  hud_.StartRoutine(FoodFly_Coroutine(sprite, icon, serial, isCritical));
}

engine::Routine HudFoodBar::FoodFly_Coroutine(engine::Handle<engine::Node> sprite,
                                              engine::Handle<engine::Node> icon, int serial,
                                              bool isCritical) {
  const float side = services::Random::Current().Range(-1.0f, 1.0f);
  // The throw starts upward at 3 * 320 = 960 units a second and drifts sideways by up to 320
  // either way.
  const engine::Vec3 velocity = engine::Vec3{side, 3.0f, 0.0f} * kThrowUnits;
  float remaining = kFlySeconds;
  const engine::Camera* camera = engine::Camera::main();
  const float ortho =
      camera && camera->orthographicSize() > 0.0f ? camera->orthographicSize() : 2.5f;
  // Starts the dish smaller the further the camera is zoomed out: an orthographic size of 5 gives
  // 2.5 / 5 = 0.5.
  float scale = 2.5f / ortho;
  if (engine::Node* node = sprite.Get()) node->transform().SetLocalScale(engine::Vec3{scale});
  while (true) {
    engine::Node* node = sprite.Get();
    FoodIcon* target = IconOf(icon.Get());
    const bool stale = !target || target->serial != serial;
    const float dt = engine::Time::deltaTime();
    remaining = engine::MoveTowards(remaining, 0.0f, dt);
    // Ends the flight before the step below could divide by zero or overshoot. For a stale icon
    // only the sprite is returned, because the node may already show another dish.
    if (!node || stale || remaining < dt) {
      if (!stale) {
        target->node().transform().SetLocalScale(engine::Vec3{1.0f});
        if (isCritical) SetShown(target->Part(FoodIcon::kCriticalMark), true);
      }
      if (node) foodFlyPool_->ReturnToPool(node);
      hud_.events().CheckDoubleSpeedButton();
      co_return;
    }
    engine::Vec3 p = node->transform().localPosition();
    // The throw fades with the remaining time while the homing share dt / remaining grows: with
    // steps of 0.1 s it closes a quarter of the gap at 0.4 s left and all of it at 0.1 s. The
    // target is read each frame, so a sliding icon is still met.
    p = p + velocity * (dt * remaining) + (HudPosition(target->node()) - p) * (dt / remaining);
    node->transform().SetLocalPosition(p);
    scale += (1.1f - scale) * std::clamp(dt, 0.0f, 1.0f);
    node->transform().SetLocalScale(engine::Vec3{scale});
    co_await engine::Wait::NextFrame();
  }
}

// The generation stops a sale begun before a rebuild, the serial one whose icon now carries
// another dish. Taps cannot take the icon during the wait because it is pending.
engine::Routine HudFoodBar::BonusSale(engine::Handle<engine::Node> icon, int serial,
                                      int generation) {
  co_await GameManager::wait1;
  engine::Node* node = icon.Get();
  FoodIcon* food = IconOf(node);
  if (generation != generation_ || !food || food->serial != serial) co_return;
  SetShown(food->Part(FoodIcon::kBonusTag), false);
  FinishSale(*node, false);
}

engine::Routine HudFoodBar::MoleSale(engine::Handle<engine::Node> icon,
                                     engine::Handle<engine::Node> mole, int serial,
                                     int generation) {
  // The mole climbs out of its hole with the dish over its head, then takes it away.
  float shown = 0.0f;
  while (shown < 1.0f) {
    engine::Node* climbing = mole.Get();
    // After a rebuild SetFoodIcon has already given the mole back, so it must not be moved or
    // returned here.
    if (generation != generation_ || !climbing) co_return;
    // At 0.1 s the rise is 0.5, which puts the mole at -50 + 21 = -29 and the dish at 18 + 21 =
    // 39; from 0.2 s on they rest at -8 and 60.
    const float rise = std::min(shown / kMoleRiseSeconds, 1.0f);
    climbing->GetChild(0)->GetChild(1)->transform().SetLocalPosition(
        {0.0f, -50.0f + 42.0f * rise, 0.0f});
    climbing->GetChild(1)->transform().SetLocalPosition({0.0f, 18.0f + 42.0f * rise, 0.0f});
    co_await engine::Wait::NextFrame();
    shown += engine::Time::deltaTime();
  }
  // The loop can end right after a wait, so the generation is tested once more before anything is
  // sold.
  if (generation != generation_) co_return;
  engine::Node* node = icon.Get();
  FoodIcon* food = IconOf(node);
  engine::Node* carrier = mole.Get();
  if (carrier) carrier->SetActive(false);
  // On success TakeDown has already returned the mole, so leaving here avoids a second return to
  // the pool.
  if (food && food->serial == serial && FinishSale(*node, true)) co_return;
  // Nothing was sold: the mole goes back all the same and the dish shows again.
  if (carrier) {
    carrier->SetParent(foodBar_.Get(), false);
    molePool_->ReturnToPool(carrier);
  }
  if (food && food->serial == serial) {
    food->mole = {};
    for (int part : {FoodIcon::kFood, FoodIcon::kFrame, FoodIcon::kPrice})
      SetShown(food->Part(part), true);
  }
}

engine::Routine HudFoodBar::CollectEffect() {
  engine::Node* effect = collectEffect_.Get();
  if (!effect) co_return;
  effect->SetActive(true);
  auto* sparkle = effect->GetComponent<engine::UiSprite>();
  for (float t = 0.0f; t < kCollectSeconds; t += engine::Time::deltaTime()) {
    engine::Node* shown = collectEffect_.Get();
    if (!shown) co_return;
    // Grows from 0.6 to 1.5 while fading slowly at first: halfway the scale is 1.05 and the alpha
    // still 0.75.
    const float f = t / kCollectSeconds;
    shown->transform().SetLocalScale(engine::Vec3{0.6f + 0.9f * f});
    if (sparkle) sparkle->SetAlpha(1.0f - f * f);
    co_await engine::Wait::NextFrame();
  }
  if (engine::Node* done = collectEffect_.Get()) done->SetActive(false);
  // Cleared so that PlayCollectEffect does not try to stop a routine that has ended.
  collectRoutine_ = {};
}

}  // namespace game
