/*
 * Runs the feeding part of the cat window: a horizontal list of the player's fish and the
 * animation that follows a tap. Build creates the nodes, and Wire finds them again by name and
 * connects the list and its buttons. FeedCell makes the lasting change first, in one write, and
 * then starts FeedListShift, which closes the gap in the list and launches FeedFishMotion for the
 * flight and the eating. The fish and the effect are single nodes lent to the room during a
 * feeding, and Finish, or Closed when the window goes away, brings them back under the window.
 */
#include "game/screens/cats/UI_Feed.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/cats/UI_UnitInfo.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/Layers.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/SampleMotion.h"
#include "game/stage/Showcase.h"
#include "game/stage/Spawn.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkActions.h"

namespace game {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kCellSize{140.0f, 190.0f};
constexpr Vec2 kListView{980.0f, 230.0f};
// The fish model, in the cat model's units: head up along +y, so the cut height falls from the
// head to the tail as the cut-off rises.
constexpr float kFishTop = 0.27f;
constexpr float kFishLength = 0.56f;
// In interface units. The flight multiplies it by the seconds left, so it acts as a speed that
// fades: with 0.5 seconds to go, the upward part is 2500 units per second.
const Vec3 kFlightVelocity{0.0f, 5000.0f, -4000.0f};
const Vec3 kStartEuler{0.0f, 180.0f, 45.0f};
const Vec3 kArrivalEuler{0.0f, 180.0f, 90.0f};
const Vec3 kMouthEuler{90.0f, -90.0f, 0.0f};
const Vec3 kCheekPosition{0.0f, -0.03f, 0.0f};
const Vec3 kCheekEuler{70.0f, -90.0f, 180.0f};
constexpr float kCheekSlide = 0.5f;
// The model beside the cat: a fish of size 1 is about as long as the cat's head is wide, twice.
constexpr float kFishScale = 0.6f;

using namespace window_parts;

void SetLayerInTree(Node& root, int layer) {
  root.ForEachInTree([layer](Node& node) { node.SetLayer(layer); });
}

// Builds the fish from four simple shapes, using the cone for tail and fin and the dot for both
// eyes. The parts hold pointers to the local meshes, so the merge must happen before this function
// returns.
std::shared_ptr<engine::Mesh> FishMesh() {
  using engine::MeshBuilder;
  using engine::MeshStyle;
  const MeshStyle skin{{111, 168, 216, 255}, true};
  const MeshStyle belly{{230, 238, 244, 255}, true};
  const MeshStyle fin{{79, 134, 184, 255}, true};
  const MeshStyle eye{{34, 34, 34, 255}, true};
  const engine::Mesh body = MeshBuilder::Sphere(0.5f, 10, 8, skin);
  const engine::Mesh under = MeshBuilder::Sphere(0.5f, 8, 6, belly);
  const engine::Mesh tail = MeshBuilder::Cone(0.5f, 1.0f, 4, fin);
  const engine::Mesh dot = MeshBuilder::Sphere(0.5f, 5, 4, eye);
  // The matrices apply from right to left: scale along the shape's own axes, then turn, then move
  // into place.
  auto place = [](Vec3 at, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
    return glm::translate(engine::Mat4(1.0f), at) * glm::mat4_cast(engine::QuatFromEuler(euler)) *
           glm::scale(engine::Mat4(1.0f), scale);
  };
  // The body sets kFishTop: its centre at 0.06 plus half its height of 0.42 is 0.27. Moving or
  // resizing it means changing that constant too.
  const std::vector<engine::MeshPart> parts = {
      {&body, place({0.0f, 0.06f, 0.0f}, {0.16f, 0.42f, 0.1f})},
      {&under, place({0.0f, 0.04f, -0.015f}, {0.11f, 0.3f, 0.08f})},
      {&tail, place({0.0f, -0.2f, 0.0f}, {0.16f, 0.12f, 0.04f}, {180.0f, 0.0f, 0.0f})},
      {&tail, place({0.06f, 0.06f, 0.0f}, {0.05f, 0.12f, 0.02f}, {0.0f, 0.0f, -90.0f})},
      {&dot, place({0.045f, 0.19f, -0.04f}, {0.025f, 0.025f, 0.025f})},
      {&dot, place({-0.045f, 0.19f, -0.04f}, {0.025f, 0.025f, 0.025f})},
  };
  return std::make_shared<engine::Mesh>(MeshBuilder::Merge(parts));
}

engine::ParticleSystem& Crumbs(Node& parent, const char* name, engine::Color color, float size,
                               float speed) {
  Node& node = Node::Create(name, &parent);
  auto& particles = node.AddComponent<engine::ParticleSystem>();
  engine::ParticleSettings& s = particles.settings();
  s.looping = false;
  s.playOnAwake = false;
  s.duration = 0.3f;
  s.rateOverTime = 0.0f;
  s.bursts = {engine::ParticleBurst{0.0f, 8}};
  s.startLifetime = {0.3f, 0.5f};
  s.startSpeed = {speed * 0.5f, speed};
  s.startSize = {size * 0.5f, size};
  s.startColor = color;
  return particles;
}

// Body and Chew are later fetched by child position through kFishBody and kFishChew, so the order
// of creation counts.
void BuildFishModel(Node& root) {
  Node& fish = Node::Create("FeedFish", &root);
  Node::Create("Pivot", &fish);
  Node& body = Node::Create("Body", &fish);
  auto material = std::make_shared<engine::Material>(engine::ShaderKind::CutLevel);
  material->name = "feed_fish";
  body.AddComponent<engine::MeshRenderer>(FishMesh(), material);
  // Starts whole: a cut-off of 0 puts the height at the very top of the fish.
  UI_Feed::SetCutoff(*material, 0.0f);
  Crumbs(fish, "Chew", {214, 170, 120, 255}, 0.012f, 0.3f);
  // Comes after the children are made, because it sets the layer on the nodes that exist at this
  // moment.
  SetLayerInTree(fish, Layers::kGui);
  fish.SetActive(false);
}

// The button and its helper sit on the cell's own node, since Feed goes from the pressed helper's
// node straight to the cell.
void BuildCell(Node& content, int i) {
  Node& cell = Place(content, ("Fish" + std::to_string(i)).c_str(), {0.0f, 0.0f});
  auto& hit = cell.AddComponent<engine::Widget>();
  hit.SetSize(kCellSize);
  hit.SetReceivesPointer(true);
  cell.AddComponent<UIButton>();
  cell.AddComponent<ButtonHelper>();
  // Child 0 the fish picture, child 1 its affection value.
  Picture(cell, "Icon", "fish_1", {0.0f, 22.0f}, {116.0f, 116.0f}, 4)
      .SetType(engine::UiSprite::Type::Simple);
  engine::Label& value = Text(cell, "Heart", {}, {16.0f, -62.0f}, {80.0f, 40.0f}, 30, 5);
  value.SetAlignment(engine::TextAlign::Left);
  value.SetPivot({0.0f, 0.5f});
  Picture(cell, "HeartIcon", "icon_heart", {-22.0f, -62.0f}, {36.0f, 36.0f}, 5)
      .SetType(engine::UiSprite::Type::Simple);
  Picture(cell, "Frame", "frame_item", {0.0f, 0.0f}, kCellSize, 3);
}

}  // namespace

// -1 marks a cell that shows no fish.
UI_Feed::UI_Feed(UI_UnitInfo& screen) : screen_(screen) { shownFish_.fill(-1); }
UI_Feed::~UI_Feed() = default;

void UI_Feed::SetCutoff(engine::Material& material, float cutoff) {
  // The cut shader keeps what lies below its height; the bites raise the cut-off, so the height
  // falls from the head down as the fish is eaten.
  const float eaten = std::clamp(cutoff, 0.0f, 1.0f);
  material.SetFloat(kCutoff, eaten);
  // At a cut-off of 0.5 the height is 0.27 - 0.28 = -0.01, so about the lower half of the fish
  // remains.
  material.SetFloat(WorkActions::kCutLevel, kFishTop - eaten * kFishLength);
}

// Wire looks these nodes up by name, so FishList, Content, Cover, FeedEffect and FeedFish must
// keep the names given here.
void UI_Feed::Build(Node& panel, Node& root, float y) {
  Node& view = Place(panel, "FishList", {0.0f, y});
  auto& clip = view.AddComponent<engine::Panel>();
  clip.SetSize(kListView);
  clip.SetClipping(true);
  clip.SetReceivesPointer(true);
  view.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Horizontal);
  // Starts at the view's left edge, half a cell further in so that the first cell isn't cut off,
  // plus a margin of 10.
  Node& content = Place(view, "Content", {-kListView.x / 2.0f + kCellPitch / 2.0f + 10.0f, 0.0f});
  // A fixed number of cells is made for any number of fish; the wrap list reuses them as it
  // scrolls.
  for (int i = 0; i < kCellCount; ++i) BuildCell(content, i);
  content.AddComponent<UIWrapContent>().itemSize = static_cast<int>(kCellPitch);
  // The cover keeps the list from taps while a fish is eaten.
  engine::UiSprite& cover = Picture(panel, "Cover", "solid_white", {0.0f, y}, kListView, 8);
  // Almost fully transparent, so the player doesn't notice it while it takes the touches.
  cover.SetAlpha(0.01f);
  cover.SetReceivesPointer(true);
  cover.node().SetActive(false);
  // Played at the cat's mouth in the room, so sized in the room's units.
  Crumbs(root, "FeedEffect", {244, 154, 174, 255}, 0.035f, 0.35f);
  root.FindChild("FeedEffect")->SetLayer(Layers::kGui);
  BuildFishModel(root);
}

// Finds the parts that Build made. The fish and the effect come first and don't depend on the
// panel, so they stay wired even if the panel is missing.
void UI_Feed::Wire(Node& root) {
  feedFish_ = root.FindChild("FeedFish");
  feedEffect_ = root.FindChild("FeedEffect");
  if (Node* fish = feedFish_.Get()) {
    Node* body = fish->GetChild(kFishBody);
    // Kept for the whole life of the window, so that FeedFishMotion can change the fish's texture
    // and cut-off directly.
    if (auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr)
      fishMaterial_ = renderer->InstanceMaterial();
  }
  Node* panel = root.FindChild("FeedPanel");
  if (!panel) return;
  cover_ = panel->FindChild("Cover");
  Node* content = panel->Find("FishList/Content");
  list_ = content ? content->GetComponent<UIWrapContent>() : nullptr;
  if (UIWrapContent* list = list_.Get()) {
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      // The cells share one handler that captures no cell; Feed asks ButtonHelper which one was
      // pressed.
      if (auto* button = content->GetChild(i)->GetComponent<engine::Button>())
        button->onClick.Add([this] { Feed(); });
    }
    // Set before InitScroll, so that cells the list fills from then on go through SetFishData.
    list->onInitItem = [this](Node& cell, int wrapIndex, int dataIndex) {
      SetFishData(cell, wrapIndex, dataIndex);
    };
    list->InitScroll();
  } else {
    engine::LogError("UI_Feed: the fish list is missing; build the window with UI_UnitInfo::Build");
  }
}

// The index counts the reusable cells, not the fish: after scrolling, cell 0 may show a fish from
// further along the list.
Node* UI_Feed::cell(int wrapIndex) const {
  UIWrapContent* list = list_.Get();
  if (!list || wrapIndex < 0 || static_cast<std::size_t>(wrapIndex) >= list->RowCount())
    return nullptr;
  return list->Row(static_cast<std::size_t>(wrapIndex));
}

Node* UI_Feed::firstCell() const {
  // The cell that shows list position 0.
  UIWrapContent* list = list_.Get();
  if (!list) return nullptr;
  for (std::size_t i = 0; i < list->RowCount(); ++i) {
    Node* row = list->Row(i);
    auto* helper = row ? row->GetComponent<ButtonHelper>() : nullptr;
    // The id alone isn't enough. SetFishData hides a cell without resetting its id, so a hidden
    // cell may still carry a 0 from earlier.
    if (helper && helper->id == 0 && row->activeSelf()) return row;
  }
  // If no visible cell shows position 0, the first reusable cell stands in; the result can still
  // be null when there are no cells.
  return cell(0);
}

int UI_Feed::FishCount() const {
  return static_cast<int>(DataManager::Instance().Data().fishes.size());
}

// Fills one recycled cell and notes in shownFish_ which fish it now shows. FeedCell compares that
// note with the data before it takes a fish away.
void UI_Feed::SetFishData(Node& cellNode, int wrapIndex, int dataIndex) {
  const auto& fishes = DataManager::Instance().Data().fishes;
  const bool inList = wrapIndex >= 0 && wrapIndex < kCellCount;
  // Past the end of the list the cell is hidden and its note cleared, so it no longer counts as
  // showing its former fish.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(fishes.size())) {
    cellNode.SetActive(false);
    if (inList) shownFish_[static_cast<std::size_t>(wrapIndex)] = -1;
    return;
  }
  cellNode.SetActive(true);
  const int fish = fishes[static_cast<std::size_t>(dataIndex)];
  if (inList) shownFish_[static_cast<std::size_t>(wrapIndex)] = fish;
  if (auto* icon =
          cellNode.GetChild(0) ? cellNode.GetChild(0)->GetComponent<engine::UiSprite>() : nullptr)
    icon->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
        kAtlas, kFishSpritePrefix + std::to_string(fish)));
  // A fish without a table row still appears, with an affection of 0, but FeedCell refuses to feed
  // it.
  const auto* row = AssetManager::Instance().Find<Entity_Fish>(fish);
  if (auto* label =
          cellNode.GetChild(1) ? cellNode.GetChild(1)->GetComponent<engine::Label>() : nullptr)
    label->SetText(std::string(kHeartPrefix) + std::to_string(row ? row->heartValue.Get() : 0));
  // The position in the list, not the kind of fish; several entries may hold the same kind.
  if (auto* helper = cellNode.GetComponent<ButtonHelper>()) helper->id = dataIndex;
}

void UI_Feed::Feed() {
  ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (pressed) FeedCell(pressed->node());
}

// Returns true only when a fish was really taken and its animation started. Each check comes
// before the write, so a refused tap changes nothing.
bool UI_Feed::FeedCell(Node& cellNode) {
  // One feeding at a time: the fish, the effect and the cover exist once each and can't serve two.
  if (feedRoutine_) return false;
  // A tap that lands as the window closes feeds nothing: the screen that would show it is gone.
  if (!UIManager::Instance().IsOpen(UIId::UnitInfo) || !screen_.node().activeInHierarchy())
    return false;
  CatUnit* cat = screen_.GetUnit();
  auto* helper = cellNode.GetComponent<ButtonHelper>();
  UIWrapContent* list = list_.Get();
  if (!cat || !helper || !list) return false;
  // shownFish_ is kept by reusable cell and the fish list by position, so both indices are needed
  // for the comparison below.
  int wrap = -1;
  for (std::size_t i = 0; i < list->RowCount(); ++i)
    if (list->Row(i) == &cellNode) wrap = static_cast<int>(i);
  const int id = helper->id;
  DataManager& data = DataManager::Instance();
  const auto& fishes = data.Data().fishes;
  // The cell must still show the fish at its position: a stale cell feeds nothing.
  if (wrap < 0 || id < 0 || id >= static_cast<int>(fishes.size()) ||
      fishes[static_cast<std::size_t>(id)] != shownFish_[static_cast<std::size_t>(wrap)])
    return false;
  const int fishIndex = fishes[static_cast<std::size_t>(id)];
  const auto* row = AssetManager::Instance().Find<Entity_Fish>(fishIndex);
  if (!row) {
    engine::LogWarning("Feeding: fish ", fishIndex,
                       " has no Entity_Fish row; it stays in the list");
    return false;
  }
  // The fish leaves and the affection arrives in one write, with the quest and mission counts.
  bool removed = false;
  // If the removal fails, the lambda leaves early and neither affection nor counts are added. The
  // result comes out through removed, which the lambda captures by reference.
  data.Store().WriteTogether([&] {
    removed = data.Furniture().RemoveFishAt(id);
    if (!removed) return;
    data.Unit().AddHeartPoints(*cat->data, row->heartValue);
    data.Quest().AddQuestValue(QuestType::FeedCat);
    data.Quest().AddMissionValue(MissionType::FeedCat);
  });
  if (!removed) return false;
  if (Spawn* stage = Spawn::Instance()) stage->RefreshUnitHeartLevel(*cat);
  // The data is already changed at this point, so a window closed halfway through loses just the
  // animation, not the affection.
  feedRoutine_ = screen_.StartRoutine(FeedListShift(&cellNode, row));
  return true;
}

// ---- the tab and the window -------------------------------------------------------------------

bool UI_Feed::ShowTab() {
  // The fish on its way keeps flying; only the list's part of a feeding ends.
  if (feedRoutine_) screen_.StopRoutine(feedRoutine_);
  // Clears the handle that FeedCell uses as its lock. The cover is hidden next, because the
  // stopped routine can no longer see to that itself.
  feedRoutine_ = {};
  if (Node* c = cover_.Get()) c->SetActive(false);
  const int count = FishCount();
  if (UIWrapContent* list = list_.Get()) {
    // An empty list would catch the touches meant for the hint's button under it.
    if (Node* view = list->node().parent()) view->SetActive(count > 0);
    // Sets the new count before scrolling, so the list starts again from position 0 with the fish
    // the player has now.
    list->SetMaxIndex(count);
    list->StartScroll(false, 0);
  }
  // True tells the caller that there is nothing to feed.
  return count == 0;
}

// Brings the fish model home and hides it before the window is used, wherever it was last
// attached.
void UI_Feed::Opened() {
  Node* fish = feedFish_.Get();
  if (!fish) return;
  fish->SetParent(&screen_.node(), false);
  SetLayerInTree(*fish, Layers::kGui);
  fish->SetActive(false);
}

// The routines are stopped first, or the flight would go on moving the fish after it was put back.
// A stopped flight never reaches Finish, so the clean-up is done here.
void UI_Feed::Closed() {
  StopRoutines();
  if (Node* c = cover_.Get()) c->SetActive(false);
  if (Node* fish = feedFish_.Get()) {
    fish->SetParent(&screen_.node(), false);
    SetLayerInTree(*fish, Layers::kGui);
    fish->SetActive(false);
  }
}

// Brings the effect back but not the fish; Closed does that itself afterwards.
void UI_Feed::StopRoutines() {
  if (Node* effect = feedEffect_.Get()) {
    effect->SetParent(&screen_.node(), false);
    effect->SetLayer(Layers::kGui);
  }
  if (feedRoutine_) screen_.StopRoutine(feedRoutine_);
  if (fishFlightRoutine_) screen_.StopRoutine(fishFlightRoutine_);
  feedRoutine_ = {};
  fishFlightRoutine_ = {};
}

// The normal end of a feeding, called from inside FeedFishMotion. The nodes must leave the mouth
// or the cheek here, because they belong to this window and are used again for the next fish.
void UI_Feed::Finish() {
  if (Node* effect = feedEffect_.Get()) {
    effect->SetParent(&screen_.node(), false);
    effect->SetLayer(Layers::kGui);
  }
  if (Node* fish = feedFish_.Get()) {
    fish->SetParent(&screen_.node(), false);
    SetLayerInTree(*fish, Layers::kGui);
    fish->SetActive(false);
  }
  // The affection was stored when the fish was tapped; the window shows it only now that the fish
  // is eaten.
  screen_.ShowHeart();
  if (feedRoutine_) screen_.StopRoutine(feedRoutine_);
  feedRoutine_ = {};
  // Cleared but not stopped, since this code is running within that very routine. The list's
  // routine is a different one and can be stopped above.
  fishFlightRoutine_ = {};
  if (Node* c = cover_.Get()) c->SetActive(false);
}

// ---- the animation ----------------------------------------------------------------------------

engine::Routine UI_Feed::FeedListShift(Node* cellNode, const Entity_Fish::Param* row) {
  if (Node* c = cover_.Get()) c->SetActive(true);
  UIWrapContent* list = list_.Get();
  // FeedCell has already removed the fish, so this is the count after the feeding.
  const int count = FishCount();
  if (list) {
    // From here on the cells show the shortened list, with each later fish one cell further left.
    // The slide below hides that jump.
    list->SetMaxIndex(count);
    list->UpdateItemAll();
  }
  // The flight reads its starting point from this position, so it is set before FeedFishMotion
  // starts.
  if (Node* fish = feedFish_.Get()) fish->transform().SetPosition(cellNode->transform().position());

  // The fish flies to the showcase cat's mouth, and goes into the cheek when small.
  Node* mouth = nullptr;
  // Stays null without a stage or a head, and the fish then ends its way at the mouth.
  Node* cheek = nullptr;
  if (Spawn* stage = Spawn::Instance()) {
    const CatBody& body = stage->GetShowcase().Body();
    if (Node* root = body.bodyTrans.Get()) mouth = root->FindInTree(stage_art::kCatMouth);
    if (Node* head = body.head.Get()) cheek = head->GetChild(3);
  }
  // ShowTab lets a flight go on while it releases the lock, so an earlier one may still be under
  // way. It has to stop, as both would move the same fish.
  if (fishFlightRoutine_) screen_.StopRoutine(fishFlightRoutine_);
  fishFlightRoutine_ = screen_.StartRoutine(FeedFishMotion(mouth, row, cheek));

  struct Slide {
    Node* cell;
    Vec3 target;
  };
  std::vector<Slide> slides;
  // With fish A, B and C and a tap on B, B's cell now shows C. It is pushed one cell to the right,
  // where C was a moment ago, and slides back, so C seems to move up into the gap.
  if (list) {
    const float from = cellNode->transform().localPosition().x;
    for (std::size_t i = 0; i < list->RowCount(); ++i) {
      Node* other = list->Row(i);
      if (!other || !other->activeSelf()) continue;
      const Vec3 at = other->transform().localPosition();
      // Cells to the left of the tapped one keep their fish and stay where they are.
      if (at.x < from) continue;
      slides.push_back({other, at});
      other->transform().SetLocalPosition(at + Vec3(static_cast<float>(list->itemSize), 0, 0));
    }
  }
  // Nothing has to slide, as when the fed fish was the last one. With no fish left, the window is
  // redrawn at once.
  if (slides.empty()) {
    if (count == 0) screen_.ShowUI();
    co_return;
  }
  for (;;) {
    co_await engine::Wait::NextFrame();
    const float step = kSlideSpeed * engine::Time::deltaTime();
    bool arrived = true;
    for (const Slide& slide : slides) {
      const Vec3 at = slide.cell->transform().localPosition();
      const Vec3 left = slide.target - at;
      const float distance = glm::length(left);
      // Within one step the cell goes exactly to its target, so it can't overshoot. This also
      // keeps a distance of 0 away from the division below.
      if (distance <= step) {
        slide.cell->transform().SetLocalPosition(slide.target);
      } else {
        slide.cell->transform().SetLocalPosition(at + left / distance * step);
        arrived = false;
      }
    }
    if (arrived) break;
  }
  if (FishCount() == 0) screen_.ShowUI();
}

// Carries one fish from its cell to the cat and through the eating. The size decides the ending:
// from 1 upward it is bitten away at the mouth, and below that it slips into the cheek. Both
// endings meet in Finish.
engine::Routine UI_Feed::FeedFishMotion(Node* mouth, const Entity_Fish::Param* row, Node* cheek) {
  Node* fish = feedFish_.Get();
  // A missing table row counts as size 1, which takes the ending with bites.
  const float size = row ? static_cast<float>(row->size) : 1.0f;
  Spawn* stage = Spawn::Instance();
  // Even without a model Finish must run, since it removes the cover, releases the lock and shows
  // the new affection.
  if (!fish) {
    Finish();
    co_return;
  }
  engine::Node* catRoot = nullptr;
  if (stage) {
    const CatBody& body = stage->GetShowcase().Body();
    catRoot = body.bodyTrans.Get();
    // The cat is told the fish's size right away, so its own movement runs alongside the flight.
    if (SampleMotion* motion = body.motion.Get()) motion->Feed(size);
  }
  if (fishMaterial_) {
    // The material is the same for every fish, so the bites taken out of the last one must be
    // undone first.
    SetCutoff(*fishMaterial_, 0.0f);
    if (stage && row) fishMaterial_->mainTexture = stage->Actions().GetFishTex(row->index);
  }
  // The throw is worked out in interface units, from the cell to the mouth as the room's camera
  // shows it; the fish itself is drawn in the room, where that camera sees it.
  Vec3 at = screen_.node().transform().InverseTransformPoint(fish->transform().position());
  engine::Quat turn = engine::QuatFromEuler(kStartEuler);
  const engine::Quat arrival = engine::QuatFromEuler(kArrivalEuler);
  const Vec3 catScale = (catRoot ? catRoot->transform().lossyScale() : Vec3(1.0f)) * kFishScale;
  UI_Stage* hud = UI_Stage::Instance();
  engine::Camera* camera = hud ? hud->extraCamera() : nullptr;
  // Turns the interface position, whose origin is the screen's centre, into a point in the room.
  // On a screen 1080 wide, x = 270 gives 0.25 + 0.5 = 0.75 of the screen; for a camera that covers
  // the right half (x 0.5, width 0.5) this is 0.5 of its view.
  auto place = [&] {
    if (!camera || !mouth) return;
    const GameManager& shell = GameManager::Instance();
    const engine::Rect& r = camera->rect();
    // A depth 0.3 less than the mouth's keeps the fish in front of the cat while it flies.
    const float depth = camera->WorldToViewportPoint(mouth->transform().position()).z - 0.3f;
    const Vec3 viewport{
        (at.x / static_cast<float>(shell.screenWidth()) + 0.5f - r.x) / std::max(r.width, 1e-6f),
        (at.y / static_cast<float>(shell.screenHeight()) + 0.5f - r.y) / std::max(r.height, 1e-6f),
        depth};
    fish->transform().SetPosition(camera->ViewportToWorldPoint(viewport));
    fish->transform().SetRotation(turn);
  };
  // Without a parent the scale set here is the real size in the room. The mouth's layer is needed
  // so that the room's camera draws the fish and not the interface's.
  if (camera && mouth) {
    fish->SetParent(nullptr, false);
    fish->transform().SetLocalScale(catScale * size);
    SetLayerInTree(*fish, mouth->layer());
  }
  // Placed before it is shown, so the fish doesn't flash up at its old spot.
  place();
  fish->SetActive(true);

  // The flight: an upward throw that fades as the time runs out, homing onto the mouth.
  float remaining = kFlightSeconds;
  for (;;) {
    const float dt = engine::Time::deltaTime();
    remaining = std::max(remaining - dt, 0.0f);
    // Arrival also when no time is left: the homing term divides by what remains.
    if (remaining < dt || remaining <= 0.0f || !mouth) break;
    // The target is worked out anew each frame, because the mouth moves with the cat. Without a
    // camera the target is the fish's own position, so the homing term is zero.
    Vec3 target = at;
    if (camera) {
      const GameManager& shell = GameManager::Instance();
      const Vec2 ui = InterfaceCamera::ExtraToUI(*camera, mouth->transform().position(),
                                                 shell.screenWidth(), shell.screenHeight());
      target = {ui.x, ui.y, 0.0f};
    }
    // The first term is the throw, which weakens as time runs out. The second covers the share dt
    // / remaining of the way left: a frame of 0.02 seconds with 0.1 to go covers a fifth. The
    // check above keeps that share at 1 or less, so the fish can't shoot past the mouth.
    at += remaining * dt * kFlightVelocity + dt * (target - at) / remaining;
    // A plain blend of two rotations loses unit length, hence the normalizing before it is used as
    // a rotation.
    turn = glm::normalize(glm::mix(turn, arrival, dt * 3.0f));
    place();
    co_await engine::Wait::NextFrame();
  }
  if (mouth) {
    // Into the room: the fish joins the mouth at the cat's own scale and is drawn with it.
    fish->SetParent(mouth, false);
    fish->transform().SetLocalPosition(Vec3(0.0f));
    fish->transform().SetLocalEulerAngles(kMouthEuler);
    // Under the mouth the parent's scale counts as well, so it is divided out: a wanted size of
    // 0.6 under a mouth scaled by 2 becomes 0.3. The lower limit prevents a division by zero.
    const Vec3 parentScale = mouth->transform().lossyScale();
    fish->transform().SetLocalScale(catScale * size / glm::max(parentScale, Vec3(1e-6f)));
    SetLayerInTree(*fish, mouth->layer());
  }
  co_await engine::Wait::Seconds(kAtMouthSeconds);

  Node* chewNode = fish->GetChild(kFishChew);
  auto* chew = chewNode ? chewNode->GetComponent<engine::ParticleSystem>() : nullptr;
  // The effect leaves the window too, so that it is sized and drawn in the room; Finish or
  // StopRoutines brings it back.
  if (Node* effect = feedEffect_.Get(); effect && mouth) {
    effect->SetParent(nullptr, false);
    effect->transform().SetPosition(mouth->transform().position());
    effect->SetLayer(mouth->layer());
    if (auto* burst = effect->GetComponent<engine::ParticleSystem>()) burst->Play();
  }
  SoundManager::Instance().Eat();
  if (size >= 1.0f) {
    for (const float bite : kBites) {
      // Each bite raises the cut-off, so more of the fish vanishes from the head down.
      if (fishMaterial_) SetCutoff(*fishMaterial_, bite);
      if (chew) chew->Play();
      co_await engine::Wait::Seconds(kBiteSeconds);
    }
    co_await engine::Wait::Seconds(0.1);
  } else {
    co_await engine::Wait::Seconds(kAtMouthSeconds);
    if (cheek) {
      // Passes true where the other calls pass false. Position and turn are overwritten right
      // after, so what carries over from the mouth is the fish's size.
      fish->SetParent(cheek, true);
      fish->transform().SetLocalPosition(kCheekPosition);
      fish->transform().SetLocalEulerAngles(kCheekEuler);
    }
    float timer = 0.0f;
    while (timer < kCheekSeconds) {
      const float dt = engine::Time::deltaTime();
      timer += dt;
      engine::Transform& pose = fish->transform();
      // Moves along the cheek's own x axis by 0.5 units a second, scaled by the frame time so that
      // the distance hardly depends on the frame rate.
      pose.SetLocalPosition(pose.localPosition() + Vec3(kCheekSlide * dt, 0.0f, 0.0f));
      co_await engine::Wait::NextFrame();
    }
  }
  Finish();
}

}  // namespace game
