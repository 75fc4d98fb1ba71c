/*
 * Plays a full-screen scene in which a star falls through a tunnel of trees, strikes, and gives
 * way to a cat and its skills. Build lays out the window, while Awake builds a separate 3D stage
 * once and leaves it hidden until OnStartUI switches on the extra camera that sees it. SetUnit
 * then starts RevealSequence, which runs FadeTypeLabel beside itself and waits for ShowSkill at
 * its end. The routines share the target cat and two clocks, one for the cycling trees and one for
 * the whole flight. Window and stage parts are looked up by child index, so the order in which
 * nodes are created matters.
 */
#include "game/screens/cats/UI_ShowCat.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/UnitData.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "services/random/Random.h"

namespace game {

using engine::Color;
using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec3;

namespace {

// Passes a null node through as a null component, so a lookup by child index can be handed
// straight in and checked once.
template <typename T> T* Get(engine::Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}
void SetOn(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

constexpr float kCameraSize = 0.5f;
constexpr float kViewWidth = 0.66f;
constexpr float kViewHeight = 0.54f;
constexpr std::size_t kTrailLength = 12;
const Vec3 kUp{0.0f, 1.0f, 0.0f};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Up to and including 1; only what lies past 1 comes round again.
float Wrap(float v) { return v > 1.0f ? v - std::floor(v) : v; }

// Makes a new material on each call, so tinting one object leaves the others alone. PlaceTree
// relies on this, because the trees share a single mesh.
std::shared_ptr<engine::Material> Unlit(Color tint) {
  return std::make_shared<engine::Material>(engine::ShaderKind::Unlit, tint);
}

engine::MeshRenderer& AddMesh(Node& node, engine::Mesh mesh, Color tint) {
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
  renderer.SetMaterial(Unlit(tint));
  return renderer;
}

// A low fir: a trunk and three tiers, one unit tall.
engine::Mesh TreeMesh() {
  const engine::Mesh trunk = engine::MeshBuilder::Box({0.12f, 0.25f, 0.12f}, {{150, 110, 90, 255}});
  const engine::Mesh tier =
      engine::MeshBuilder::Cone(0.42f, 0.45f, 7, {{255, 255, 255, 255}, true});
  // The matrix is translation times scale, so a part is scaled about its own origin and its height
  // offset stays as written: the top tier sits at 0.66, not at 0.66 * 0.6.
  const auto at = [](float x, float y, float s) {
    return glm::scale(glm::translate(engine::Mat4(1.0f), Vec3(x, y, 0.0f)), Vec3(s));
  };
  const engine::MeshPart parts[] = {{&trunk, at(0.0f, 0.12f, 1.0f), {255, 255, 255, 255}},
                                    {&tier, at(0.0f, 0.25f, 1.0f), {255, 255, 255, 255}},
                                    {&tier, at(0.0f, 0.47f, 0.8f), {255, 255, 255, 255}},
                                    {&tier, at(0.0f, 0.66f, 0.6f), {255, 255, 255, 255}}};
  return engine::MeshBuilder::Merge(parts);
}

// A rate above zero gives a steady looping emitter. A rate of zero gives a one-shot that emits
// only the bursts the caller adds through the returned system. Nothing plays until Play() is
// called. Lifetime and size vary from 60% of the given value up to the full value, speed from
// half.
engine::ParticleSystem& AddSparks(Node& node, Color color, float rate, float size, float speed,
                                  float life) {
  auto& sparks = node.AddComponent<engine::ParticleSystem>();
  engine::ParticleSettings& s = sparks.settings();
  s.playOnAwake = false;
  s.looping = rate > 0.0f;
  s.duration = 2.0f;
  s.rateOverTime = rate;
  s.startLifetime = {life * 0.6f, life};
  s.startSpeed = {speed * 0.5f, speed};
  s.startSize = {size * 0.6f, size};
  s.startColor = color;
  s.coneAngle = 180.0f;
  s.colorOverLifetime = {{0.0f, {255, 255, 255, 255}}, {1.0f, {255, 255, 255, 0}}};
  return sparks;
}

void SetLayerInTree(Node& root, int layer) {
  root.ForEachInTree([layer](Node& node) { node.SetLayer(layer); });
}

// The badge has to stay the first child of the icon, since ShowSkill fetches it with GetChild(0).
void BuildSkillIcon(Node& parent, const char* name) {
  using namespace window_parts;
  UiSprite& icon = Picture(parent, name, "skill_1", {0.0f, 0.0f}, {110.0f, 110.0f}, 12);
  icon.SetType(UiSprite::Type::Simple);
  Picture(icon.node(), "Badge", "skill_level_1", {38.0f, -38.0f}, {52.0f, 52.0f}, 13)
      .SetType(UiSprite::Type::Simple);
}

}  // namespace

// ---- the window -------------------------------------------------------------------------------

void UI_ShowCat::Build(Node& root) {
  using namespace window_parts;
  // Part() finds the children by position, so a node added or moved here shifts the index of those
  // after it and has to be matched in the Child enum.
  WindowRoot(root);
  Place(root, "Skills", {0.0f, -440.0f});
  Label& label = Text(root, "Grade", {}, {0.0f, 600.0f}, {760.0f, 90.0f}, 56, 12);
  label.SetTextColor(kWhite);
  label.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  // While the star falls the window takes every touch, so nothing behind it is pressed.
  UiSprite& overlay = Picture(root, "Overlay", "solid_white", {0.0f, 0.0f}, {1080.0f, 1920.0f}, 1);
  // Fully transparent: it is there to catch touches, not to be seen.
  overlay.SetColor({255, 255, 255, 0});
  overlay.SetReceivesPointer(true);
  MakeButton(root, "Skip", "btn_grey", "showcat_skip", {0.0f, -760.0f}, {120, 120, 120, 255},
             {280.0f, 110.0f}, 12);
  Picture(root, "Sparkle", "icon_star", {0.0f, -440.0f}, {150.0f, 150.0f}, 11)
      .SetType(UiSprite::Type::Simple);
  // Holds the pattern that ShowSkill copies for each icon it lacks. The holder is inactive, so the
  // pattern itself does not show.
  Node& hold = Place(root, "Template", {0.0f, 0.0f});
  BuildSkillIcon(hold, "SkillIcon");
  hold.SetActive(false);
  root.AddComponent<UI_ShowCat>();
}

void UI_ShowCat::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::ShowCat, Build); }

// Gives null when the window has fewer children than the index asks for, so callers check the
// result instead of the count.
Node* UI_ShowCat::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

Node* UI_ShowCat::StagePart(StageChild child) const {
  Node* stage = stage_.Get();
  const auto index = static_cast<std::size_t>(child);
  return stage && index < stage->ChildCount() ? stage->GetChild(index) : nullptr;
}

// Goes through StagePart, so it also gives null when the stage was never made or is already
// destroyed.
Node* UI_ShowCat::RigPart(RigChild child) const {
  Node* rig = StagePart(kRig);
  const auto index = static_cast<std::size_t>(child);
  return rig && index < rig->ChildCount() ? rig->GetChild(index) : nullptr;
}

void UI_ShowCat::Awake() {
  if (Node* skip = Part(kSkip)) {
    if (auto* button = skip->GetComponent<engine::Button>())
      button->onClick.Add([this] { Skip(); });
  }
  // Deep green near the eye, fading into the night's blue far away.
  gradient_ = engine::ColorGradient{
      {0.0f, {46, 92, 74, 255}}, {0.6f, {70, 120, 120, 255}}, {1.0f, {120, 150, 190, 255}}};
  // Eases the camera's travel: at 70% of the flight it has covered only 35% of the way, and the
  // rest goes by in the last 30%.
  rigCurve_ = engine::FloatCurve{{0.0f, 0.0f}, {0.7f, 0.35f}, {1.0f, 1.0f}};
  // Without a current world there is no stage; SetUnit then stores the cat but starts no sequence.
  if (engine::World::HasCurrent()) MakeStage();
}

// The stage is a root node of its own, not a child of the window, so it does not go away with the
// window and has to be destroyed here.
void UI_ShowCat::OnDestroy() {
  if (Node* stage = stage_.Get(); stage && engine::World::HasCurrent()) engine::Destroy(*stage);
}

// Creation order is what StagePart and RigPart index by: Rig, Impact, Arrival, Sky under the
// stage, and Trees, Star, Ambient, Dash under the rig. The rig stands in for a moving camera: the
// real one stays put and the rig is moved in front of it.
void UI_ShowCat::MakeStage() {
  Node& stage = Node::Create("RevealStage");
  stage_ = &stage;
  Node& rig = Node::Create("Rig", &stage);
  Node& holder = Node::Create("Trees", &rig);
  Node& star = Node::Create("Star", &rig);
  AddMesh(star, engine::MeshBuilder::Sphere(0.035f, 10, 8), {255, 246, 200, 255});
  auto& trail = star.AddComponent<engine::LineRenderer>();
  // The points are recorded as world positions, so the tail stays where the star has been while
  // the rig moves on.
  trail.SetUseWorldSpace(true);
  trail.SetColors({255, 240, 170, 255}, {255, 255, 255, 0});
  // Must remain the star's first child; RevealSequence plays it through GetChild(0).
  Node& launch = Node::Create("Launch", &star);
  AddSparks(launch, {255, 236, 160, 255}, 0.0f, 0.03f, 0.4f, 0.6f)
      .settings()
      .bursts.push_back({0.0f, 24});
  Node& ambient = Node::Create("Ambient", &rig);
  ambient.transform().SetLocalPosition({0.0f, 0.3f, 3.0f});
  AddSparks(ambient, {255, 255, 230, 200}, 8.0f, 0.012f, 0.03f, 3.0f);
  Node& dash = Node::Create("Dash", &rig);
  AddMesh(dash, engine::MeshBuilder::Quad({0.005f, 0.32f}), {255, 236, 170, 255});

  Node& impact = Node::Create("Impact", &stage);
  // The star ends at kBallTargetPos inside the rig, and the rig ends at kTargetCamPos. The impact
  // hangs under the stage, so it needs the sum of both to sit where the star lands.
  impact.transform().SetLocalPosition(kBallTargetPos + kTargetCamPos);
  AddSparks(impact, {255, 224, 130, 255}, 0.0f, 0.04f, 0.8f, 0.9f)
      .settings()
      .bursts.push_back({0.0f, 60});
  Node& arrival = Node::Create("Arrival", &stage);
  arrival.transform().SetLocalPosition({0.0f, -0.33f, 0.4f});
  AddMesh(arrival, engine::MeshBuilder::Cylinder(0.13f, 0.004f, 24), {236, 206, 120, 255});
  arrival.transform().SetLocalEulerAngles({-70.0f, 0.0f, 0.0f});
  Node& sky = Node::Create("Sky", &stage);
  sky.transform().SetLocalPosition({0.0f, 0.0f, 8.0f});
  AddMesh(sky, engine::MeshBuilder::Quad({3.0f, 2.0f}), {38, 46, 84, 255});
  // A child of the sky, so its offset counts from there: it stands at depth 8 - 0.5 = 7.5, just in
  // front of the backdrop.
  Node& ground = Node::Create("Ground", &sky);
  ground.transform().SetLocalPosition({0.0f, -0.72f, -0.5f});
  AddMesh(ground, engine::MeshBuilder::Quad({3.0f, 0.6f}), {52, 82, 72, 255});

  const engine::Mesh treeMesh = TreeMesh();
  const auto shared = std::make_shared<engine::Mesh>(treeMesh);
  services::Random& random = services::Random::Current();
  bool mirrored = false;
  for (int k = 0; k < kTreeCount; ++k) {
    RevealTree& tree = trees_[static_cast<std::size_t>(k)];
    Node& made = Node::Create("Tree", &holder);
    auto& renderer = made.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(shared);
    renderer.SetMaterial(Unlit(gradient_.Evaluate(0.0f)));
    tree.tree = &made;
    tree.renderer = &renderer;
    // Spaces the trees a tenth of a cycle apart, so they stand in a row from near to far instead
    // of on one spot.
    tree.phase = static_cast<float>(k) * 0.1f;
    const bool right = k % 2 == 0;
    // Flips on right-hand trees only, so the mirror changes per pair: trees 0 and 1 are mirrored,
    // 2 and 3 are not, 4 and 5 are again. This hides the repetition of the one shared mesh.
    if (right) mirrored = !mirrored;
    tree.startPos = {right ? 0.6f : -0.6f, -0.425f, 0.0f};
    tree.endPos = {right ? 0.005f : -0.005f, -0.1f, 0.0f};
    const float turn = right ? random.Range(0.0f, 4.0f) : random.Range(-4.0f, 0.0f);
    made.transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    // Trees hold their turn and mirror; PlaceTree keeps the mirror's sign.
    made.transform().SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    PlaceTree(tree, tree.phase);
  }
  starStartPos_ = {0.0f, 0.75f, -2.0f};
  star.transform().SetLocalPosition(starStartPos_);
  // Has to come after the last node is created, because the layer is set node by node and the
  // extra camera draws only this layer and the GUI's.
  SetLayerInTree(stage, Layers::kFocus);
  stage.SetActive(false);
}

// Sets a tree's place, size, colour and draw order from p, where 0 is near and 1 is far. p must
// not be negative because of the square root. The root makes the tree rush inward at first: at p =
// 0.25 it is already halfway, x going from 0.6 to about 0.30, while its scale has changed by only
// a quarter.
void UI_ShowCat::PlaceTree(RevealTree& tree, float p) {
  Node* made = tree.tree.Get();
  if (!made) return;
  made->transform().SetLocalPosition(glm::mix(tree.startPos, tree.endPos, Clamp01(std::sqrt(p))));
  const Vec3 scale = glm::mix(kTreeNearScale, kTreeFarScale, Clamp01(p));
  // Read before the scale is overwritten: the sign of x is the only record of whether this tree is
  // mirrored.
  const float side = made->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
  made->transform().SetLocalScale({scale.x * side, scale.y, scale.z});
  if (engine::Renderable* renderer = tree.renderer.Get()) {
    if (renderer->material()) renderer->material()->color = gradient_.Evaluate(p);
    // Truncated toward zero: 50 below a tenth, 40 at the far end.
    renderer->SetSortingOrder(50 + static_cast<int>(p * -10.0f));
  }
}

// ---- opening and closing ----------------------------------------------------------------------

void UI_ShowCat::OnStartUI(engine::Transform& /*root*/) {
  if (node().ChildCount() < kChildCount) return;
  Node* skills = Part(kSkillRoot);
  if (!skills) return;
  // Icons of an earlier showing are kept and reused by ShowSkill, so they are hidden here until
  // their turn comes. A cat with fewer skills leaves the surplus ones hidden.
  for (std::size_t i = 0; i < skills->ChildCount(); ++i) skills->GetChild(i)->SetActive(false);
  SetOn(Part(kRevealLabel), false);
  SetOn(Part(kSparkle), false);
  if (UI_Stage* hud = UI_Stage::Instance()) {
    // The scene stands in the middle of the town: the camera sees only it and the cat.
    hud->ExtraCamOn({0.0f, 0.0f, -10.0f}, engine::QuatIdentity(), kCameraSize, 0, kViewWidth,
                    kViewHeight, Layers::Mask(Layers::kFocus) | Layers::Mask(Layers::kGui));
  }
  if (Node* stage = stage_.Get()) stage->SetActive(true);
  if (Node* arrival = StagePart(kArrival)) arrival->SetActive(false);
  // The reveal can be skipped only with three or more units on record; with two or fewer the
  // button stays hidden.
  SetOn(Part(kSkip), DataManager::Instance().Data().units.size() > 2);
}

// The routines are stopped first, so no later step of theirs can switch the overlay or stage parts
// back on after they are put away here.
void UI_ShowCat::OnCloseUI() {
  StopRoutines();
  if (UI_Stage* hud = UI_Stage::Instance()) {
    hud->ExtraCamOff();
    hud->ShowMsgOff();
  }
  if (Node* stage = stage_.Get()) stage->SetActive(false);
  if (Node* overlay = Part(kOverlay)) overlay->SetActive(false);
}

void UI_ShowCat::Skip() { UIManager::Instance().CloseUI(UIId::ShowCat, false); }

// The label fade is started on its own rather than awaited by the sequence, so it needs a handle
// and a stop of its own. Clearing both handles makes a second call do nothing.
void UI_ShowCat::StopRoutines() {
  if (showRoutine_) StopRoutine(showRoutine_);
  if (labelRoutine_) StopRoutine(labelRoutine_);
  showRoutine_ = {};
  labelRoutine_ = {};
}

void UI_ShowCat::SetUnit(CatUnit& cat) {
  targetUnit_ = &cat;
  // A second reveal starts clean: nothing of the first one goes on beside it.
  StopRoutines();
  if (node().ChildCount() < kChildCount || !stage_) return;
  showRoutine_ = StartRoutine(RevealSequence());
}

// ---- the sequence -----------------------------------------------------------------------------

void UI_ShowCat::UpdateTrail() {
  Node* star = RigPart(kStar);
  auto* trail = Get<engine::LineRenderer>(star);
  if (!star || !trail) return;
  // The newest place first, the oldest dropped.
  std::vector<Vec3> next{star->transform().position()};
  // Copies old points until the list holds kTrailLength entries including the new one, so the tail
  // never grows past 12 points.
  for (std::size_t i = 0; i < trail_.size() && next.size() < kTrailLength; ++i)
    next.push_back(trail_[i]);
  trail_ = next;
  trail->SetPositions(std::move(next));
  // The head widens as the star comes closer, 0.04 at half the flight and 0.08 at its end, while
  // the tail tapers to nothing.
  trail->SetWidth(totalTime_ * 0.08f, 0.0f);
}

// Runs in stages: a still opening, the flight, the impact, then the cat and its skills. If a
// needed part is missing it ends before changing anything.
engine::Routine UI_ShowCat::RevealSequence() {
  Node* overlay = Part(kOverlay);
  Node* rig = StagePart(kRig);
  Node* star = RigPart(kStar);
  Node* dash = RigPart(kDash);
  if (!overlay || !rig || !star || !dash) co_return;
  overlay->SetActive(true);
  t_ = 0.0f;
  totalTime_ = 0.0f;
  rig->transform().SetLocalPosition(kStartCamPos);
  // Starts below zero to make a pause. Rising by 0.5 a second, it takes two seconds to pass zero,
  // and until then star, trees and rig stand still. It reaches full speed two seconds after that.
  float speed = -1.0f;
  star->transform().SetLocalPosition(starStartPos_);
  star->SetActive(true);
  dash->SetActive(false);
  trail_.clear();
  labelRoutine_ = StartRoutine(FadeTypeLabel());
  if (auto* ambient = Get<engine::ParticleSystem>(RigPart(kAmbient))) ambient->Play();
  co_await engine::Wait::NextFrame();

  Spawn* town = Spawn::Instance();
  if (town && targetUnit_) town->RefreshSampleCat(*targetUnit_);
  bool launched = false;
  // The exact comparison works because MoveTowards stops on its target instead of passing it. At
  // 0.34 a second the flight takes about 2.9 seconds once it has begun.
  while (totalTime_ != 1.0f) {
    const float dt = engine::Time::deltaTime();
    speed = engine::MoveTowards(speed, 1.0f, dt * 0.5f);
    const float c = rigCurve_.Evaluate(totalTime_, 0.0f);
    if (speed > 0.0f) {
      // One-time effects of the launch, held back until the pause is over.
      if (!launched) {
        launched = true;
        if (auto* sparks = Get<engine::ParticleSystem>(star->GetChild(0))) sparks->Play();
        dash->SetActive(true);
        SoundManager::Instance().ShootingStar();
        SoundManager::Instance().Meteo(1.2f);
      }
      // Cubing the speed makes the trees start gently: at speed 0.5 they move at an eighth of the
      // full rate.
      t_ = Wrap(t_ + speed * speed * speed * dt);
      totalTime_ = engine::MoveTowards(totalTime_, 1.0f, dt * 0.34f);
      // The sixth power keeps the star almost still for most of the flight: it has covered under
      // 2% of the way at half time and about 53% at 0.9.
      star->transform().SetLocalPosition(
          glm::mix(starStartPos_, kBallTargetPos, Clamp01(std::pow(totalTime_, 6.0f))));
      dash->transform().SetLocalPosition(glm::mix(kUp * 1.4f, kUp * 0.1f, Clamp01(totalTime_)));
      UpdateTrail();
    }
    rig->transform().SetLocalPosition(glm::mix(kStartCamPos, kTargetCamPos, Clamp01(c)));
    // Each tree runs its own cycle and starts again near the eye when it passes the far end: phase
    // 0.9 with t_ at 0.3 gives 1.2, which wraps to 0.2.
    for (RevealTree& tree : trees_) PlaceTree(tree, Wrap(tree.phase + t_));
    co_await engine::Wait::NextFrame();
  }

  SoundManager::Instance().Impact();
  UIEffects::Instance().ShakeTrans(rig->transform(), kUp * 0.1f, 12, 8, {}, -0.5f);
  star->SetActive(false);
  if (auto* sparks = Get<engine::ParticleSystem>(StagePart(kImpact))) sparks->Play();
  dash->SetActive(false);
  co_await engine::Wait::Seconds(1.0);

  SetOn(StagePart(kArrival), true);
  co_await engine::Wait::Seconds(0.1);

  if (town) town->SetSampleBodyTransform(kCatPosition, {0.0f, -180.0f, 0.0f}, true, 0, true);
  // Awaited, so the overlay goes on taking touches until the last icon is in. If ShowSkill ends
  // early for lack of data, the steps below still run and release the screen.
  co_await ShowSkill();

  overlay->SetActive(false);
  SetOn(Part(kSkip), false);
  if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowMsg(Tr(kNewCatKey), 0, kToastHeight);
  // Marks the sequence as finished, so StopRoutines has nothing left to stop.
  showRoutine_ = {};
}

engine::Routine UI_ShowCat::ShowSkill() {
  co_await engine::Wait::Seconds(0.5);
  if (!targetUnit_ || !targetUnit_->data) co_return;
  // A copy, because the loop waits between icons and the cat's own list could change in the
  // meantime.
  const SkillMap skills = targetUnit_->data->skills;
  const int n = static_cast<int>(skills.size());
  Node* root = Part(kSkillRoot);
  Node* sparkle = Part(kSparkle);
  Node* pattern = Part(kSkillTemplate);
  if (!root || !pattern || pattern->ChildCount() == 0) co_return;
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  for (int i = 0; i < n; ++i) {
    const auto [ability, level] = skills[static_cast<std::size_t>(i)];
    // Takes an icon left from an earlier showing if there is one at this index, and copies the
    // pattern only when there is none.
    Node* icon = static_cast<std::size_t>(i) < root->ChildCount()
                     ? root->GetChild(static_cast<std::size_t>(i))
                     : &Node::Instantiate(*pattern->GetChild(0), root);
    // Centres the row on the Skills node: three icons stand at -1, 0 and +1 spacings, two at -0.5
    // and +0.5.
    icon->transform().SetLocalPosition(
        {static_cast<float>(i) * kSkillSpacing - static_cast<float>(n - 1) * kSkillSpacing * 0.5f,
         0.0f, 0.0f});
    icon->SetActive(true);
    UIEffects::Instance().ScaleTweenTransform(icon->transform(), Vec3(3.0f), Vec3(1.0f), 40.0f);
    co_await engine::Wait::NextFrame();

    if (Spawn* town = Spawn::Instance()) {
      town->SetSampleBodyMotion(kSkillMotion);
      town->SetSampleBodyEyeControl(2);
    }
    GameManager::Instance().DoDelayAction(
        [] {
          // Runs later, perhaps when this window has closed, so it captures nothing and looks the
          // town up again.
          if (Spawn* town = Spawn::Instance()) town->SetSampleBodyEyeControl(0);
        },
        &GameManager::wait0_5);
    if (auto* sprite = icon->GetComponent<UiSprite>())
      sprite->SetSprite(
          &atlases.FindSprite(window_parts::kAtlas, kSkillIconPrefix + std::to_string(ability)));
    const Entity_Ability::Param* row = AssetManager::Instance().Find<Entity_Ability>(ability);
    Node* badge = icon->GetChild(0);
    // The badge shows a level, so it is hidden for abilities that have just one, and also when the
    // ability has no row in the sheet.
    const bool leveled = row && row->maxLv > 1;
    if (badge) badge->SetActive(leveled);
    if (auto* mark = badge && leveled ? badge->GetComponent<UiSprite>() : nullptr)
      mark->SetSprite(&atlases.FindSprite(window_parts::kAtlas,
                                          kSkillBadgePrefix + std::to_string(level.Get())));
    if (sparkle) {
      // The sparkle hangs under the window while the icon hangs under Skills, so the Skills offset
      // is added to bring it onto the icon.
      sparkle->transform().SetLocalPosition(root->transform().localPosition() +
                                            icon->transform().localPosition());
      sparkle->SetActive(true);
      UIEffects::Instance().ScaleTweenTransform(sparkle->transform(), Vec3(0.4f), Vec3(1.4f), 6.0f,
                                                [sparkle] { sparkle->SetActive(false); });
    }
    SoundManager::Instance().Show();
    co_await engine::Wait::Seconds(0.5);
  }
}

engine::Routine UI_ShowCat::FadeTypeLabel() {
  Node* node = Part(kRevealLabel);
  Label* label = node ? node->GetComponent<Label>() : nullptr;
  if (!label) co_return;
  int n = 1;
  // The text is chosen by the level of the cat's first skill; a cat without skills gets the text
  // for 1.
  if (targetUnit_ && targetUnit_->data && !targetUnit_->data->skills.empty())
    n = targetUnit_->data->skills.front().second;
  label->SetText(Tr(kTypeKeyPrefix + std::to_string(n)));
  const Color white{255, 255, 255, 255};
  const Color clear{255, 255, 255, 0};
  // Made transparent before the node is switched on, so the text does not flash at full strength
  // for a frame.
  label->SetTextColor(clear);
  node->SetActive(true);
  const auto mix = [](Color a, Color b, float u) {
    const auto channel = [u](std::uint8_t x, std::uint8_t y) {
      // The bytes are promoted to int, so the difference may be negative: from 255 to 0 at a
      // quarter gives 191.25, stored as 191. The clamp matters because the last step of a fade
      // usually overshoots 1.
      return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(u, 0.0f, 1.0f)));
    };
    return Color{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
  };
  float u = 0.0f;
  while (u < 1.0f) {
    co_await engine::Wait::NextFrame();
    // Fades in over half a second; after a one-second hold, the fade out below runs at half this
    // rate and takes a full second.
    u += 2.0f * engine::Time::deltaTime();
    label->SetTextColor(mix(clear, white, u));
  }
  co_await engine::Wait::Seconds(1.0);
  u = 0.0f;
  while (u < 1.0f) {
    co_await engine::Wait::NextFrame();
    u += engine::Time::deltaTime();
    label->SetTextColor(mix(white, clear, u));
  }
  node->SetActive(false);
  labelRoutine_ = {};
}

}  // namespace game
