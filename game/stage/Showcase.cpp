/*
 * Keeps a single model cat that windows place on screen and that also sits for portraits.
 * CreateShowcaseCat builds the stand, its holder and the cat, and parks it; DressAs copies a stage
 * cat's look onto it, and SetSampleBodyTransform puts it in a window or in the world. Portrait
 * answers from a cache and otherwise has Render borrow the same model: save its look, dress it as
 * the other cat, take the picture and put everything back. Until the cat has been made the handles
 * in body_ are empty and these calls do nothing or return null. The cache also remembers which
 * widgets show a picture, since they hold it by raw pointer and must let go before it is freed.
 */
#include "game/stage/Showcase.h"

#include <initializer_list>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTexture.h"
#include "game/data/AssetManager.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/shell/ScreenShooter.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatRig.h"
#include "game/stage/CatUnit.h"
#include "game/stage/InterfaceShaders.h"
#include "game/stage/Pet.h"
#include "game/stage/SampleMotion.h"
#include "game/stage/StageArtNames.h"

namespace game {
namespace {

using namespace cat_rig;

using Kind = InterfaceShaders::Kind;

constexpr std::size_t kAccessorySlot = 2;

// The portrait booth: where the holder stands for a portrait and how big the cat is there, so that
// the portrait camera frames head and shoulders whatever window last placed the cat.
const engine::Vec3 kBoothPosition(-0.008f, 99.85f, 0.0f);
// The booth's height of 99.85 is above SampleMotion::kFrozenAbove, so the motion's LateUpdate
// leaves a cat standing here alone.
const engine::Vec3 kBoothEuler(0.0f, 120.0f, 0.0f);
constexpr float kBoothRootScale = 150.0f;

// Gives null for a null node or an index that is out of range, so calls can be chained without
// checks.
engine::Node* Child(engine::Node* node, std::size_t index) {
  return node && index < node->ChildCount() ? node->GetChild(index) : nullptr;
}

// Each node carries its own layer, so things put on later need another walk over the tree.
void SetLayerInTree(engine::Node& root, int layer) {
  root.ForEachInTree([layer](engine::Node& node) { node.SetLayer(layer); });
}

// The handle is emptied in every case, also when the node is already gone or there is no current
// world.
void DestroyNode(engine::Handle<engine::Node>& item) {
  if (engine::Node* node = item.Get(); node && engine::World::HasCurrent()) {
    // Out of sight at once; the node itself goes at the end of the frame.
    node->SetActive(false);
    engine::World::Current().Destroy(*node);
  }
  item.Reset();
}

std::shared_ptr<engine::Material> OwnMaterial(engine::Renderable* renderer, Kind kind) {
  if (!renderer) return nullptr;
  InterfaceShaders::Apply(*renderer, kind);
  return renderer->material();
}

// A worn thing's renderers in the interface's way; its first child is its see-through part.
void DrawForInterface(engine::Node& item) {
  InterfaceShaders::ApplyOn(&item, Kind::BodyAndEquip);
  if (auto* skinned = item.GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) {
    InterfaceShaders::Apply(*skinned, Kind::BodyAndEquip);
    skinned->material()->SetFloat(AnimHash::Get().OutlineWidth,
                                  GameManager::Instance().GetOutLineSize());
  }
  // The see-through kind is applied last, so that it is the one the first child ends up with.
  InterfaceShaders::ApplyOn(Child(&item, 0), Kind::Transparent);
}

// Under the root at scale 1 first, so the move under the bone keeps the root's size on it.
void HangOnHead(engine::Node& item, engine::Node& root, engine::Node* head) {
  item.SetParent(&root, false);
  item.transform().SetLocalScale(engine::Vec3(1.0f));
  // Only the size survives this move; position and angles are set anew right after it. Without a
  // head the item stays on the root.
  if (head) item.SetParent(head, true);
  item.transform().SetLocalPosition(engine::Vec3(0.0f));
  item.transform().SetLocalEulerAngles(kBoneEuler);
}

// What a portrait changes on the showcase, put back after it.
struct SavedLook {
  struct Pose {
    // Held by handle, so that a node which is gone by the time of restoring is skipped.
    engine::Handle<engine::Node> node;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
    int layer = 0;
  };
  std::vector<Pose> poses;
  // Kept by value: restoring assigns them into the showcase's own material objects, and the
  // renderers go on using those.
  engine::Material body;
  engine::Material face;
  std::array<std::shared_ptr<engine::Texture>, 3> eyes;
  engine::Handle<engine::Node> hat;
  engine::Handle<engine::Node> accessory;
  bool hatShown = false;
  bool accessoryShown = false;
  SampleMotion::State motion;
  // 0 means that no state was saved, and then none is played back.
  int animatorState = 0;
  float animatorTime = 0.0f;
};

}  // namespace

Showcase::Showcase(const CatUnitList& units) : units_(units) {}

Showcase::~Showcase() {
  for (auto& [key, cached] : portraits_) {
    // A widget that has moved on to another texture is left alone; only those still showing this
    // picture are cleared before it is freed.
    for (auto& widget : cached.shownOn) {
      if (engine::UiTexture* shown = widget.Get();
          shown && shown->texture() == cached.picture.get())
        shown->SetTexture(nullptr);
    }
  }
}

// Without the template or the holder there is no showcase at all. Without the portrait camera the
// windows still get their cat, but Render returns null.
bool Showcase::BuildStand() {
  engine::Resources& resources = engine::World::Current().resources();
  engine::Node* booth = resources.Has(kTemplate) ? resources.Instantiate(kTemplate) : nullptr;
  if (!booth) {
    engine::LogError("Showcase: no template ", kTemplate, "; the windows show no cat");
    return false;
  }
  stand_ = booth->FindInTree(kStandName);
  holder_ = stand_ ? stand_->FindInTree(kHolderName) : nullptr;
  // This is the template's own scale, read before any window changes it. It is used again for
  // standing in the world and for portraits.
  if (engine::Node* stand = stand_.Get()) worldScale_ = stand->transform().localScale();
  engine::Node* cameraNode = booth->FindInTree(kPortraitCameraName);
  camera_ = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
  if (!holder_) {
    engine::LogError("Showcase: ", kTemplate, " has no ", kStandName, "/", kHolderName,
                     "; the windows show no cat");
    return false;
  }
  // It draws only when a portrait is asked for.
  if (engine::Camera* camera = camera_.Get()) camera->SetEnabled(false);
  return true;
}

void Showcase::CreateShowcaseCat() {
  // A body that already exists makes further calls harmless. After a failed attempt bodyTrans is
  // still empty, so a later call tries again.
  if (body_.bodyTrans || !engine::World::HasCurrent()) return;
  if (!BuildStand()) return;
  engine::Resources& resources = engine::World::Current().resources();
  if (!resources.Has(stage_art::kCatTemplate)) {
    engine::LogError("Showcase: no template ", stage_art::kCatTemplate,
                     "; the windows show no cat");
    return;
  }
  engine::Node& root = *resources.Instantiate(stage_art::kCatTemplate, holder_.Get());
  // An agent steers its node over the navigation mesh, while this cat is placed by its stand
  // alone.
  if (auto* agent = root.GetComponent<engine::NavMeshAgent>()) {
    engine::World::Current().Destroy(*agent);
  }
  root.transform().SetLocalPosition(engine::Vec3(0.0f));
  root.transform().SetLocalRotation(engine::QuatIdentity());
  auto* animator = root.GetComponent<engine::Animator>();
  if (!animator) animator = &root.AddComponent<engine::Animator>();
  if (auto controller = CatClips::CatController()) animator->SetController(std::move(controller));

  body_.bodyTrans = &root;
  body_.animator = animator;
  engine::Node* bodyNode = Child(&root, 1);
  // The body mesh is the root's second child, the same place SampleMotion looks for it.
  body_.bodyMaterial =
      OwnMaterial(bodyNode ? bodyNode->GetComponent<engine::SkinnedMeshRenderer>() : nullptr,
                  Kind::BodyAndEquip);
  if (body_.bodyMaterial) {
    body_.bodyMaterial->SetFloat(AnimHash::Get().OutlineWidth,
                                 GameManager::Instance().GetOutLineSize());
  }
  body_.head = CatAppearance::GetHead(root);
  if (engine::Node* head = body_.head.Get()) {
    body_.earLeft = Child(head, kEarLeft);
    body_.earRight = Child(head, kEarRight);
    engine::Node* face = head->FindInTree(stage_art::kCatFace);
    body_.faceMaterial =
        OwnMaterial(face ? face->GetComponent<engine::Renderable>() : nullptr, Kind::Face);
  }
  body_.toolBone = CatAppearance::GetToolBone(root);
  body_.itemBone = CatAppearance::GetItemBone(root);
  body_.eyeTextures = {};
  SetLayerInTree(root, layer_);

  auto& motion = root.AddComponent<SampleMotion>();
  // The motion goes into body_ before the next call, because SetSampleBody takes a copy of the
  // whole struct.
  body_.motion = &motion;
  motion.SetSampleBody(body_);
  // Parking is at kParkedY itself, not below it, so this doesn't start the head routine; the first
  // placement lower down does.
  SetSampleBodyTransform(engine::Vec3(0.0f, kParkedY, 0.0f), engine::Vec3(0.0f), false, 0, false);
}

void Showcase::RefreshSampleCat(const CatUnit& cat) { DressAs(cat); }

// Serves windows and portraits alike. It destroys whatever hat and accessory body_ holds, so a
// caller who wants to keep them must empty those handles first, as Render does.
void Showcase::DressAs(const CatUnit& cat) {
  engine::Node* root = body_.bodyTrans.Get();
  if (!root) return;
  const AnimHash& hash = AnimHash::Get();
  // A cat without an asset counts as having a fat factor of 0.
  const float fat = cat.asset ? static_cast<float>(cat.asset->fatFactor) : 0.0f;
  const engine::SkinnedMeshRenderer* catRenderer = cat.bodyRenderer.Get();
  if (body_.bodyMaterial) {
    if (catRenderer && catRenderer->material()) {
      body_.bodyMaterial->mainTexture = catRenderer->material()->mainTexture;
    }
    body_.bodyMaterial->SetFloat(hash.Fat, fat);
  }
  if (body_.faceMaterial) body_.faceMaterial->SetFloat(hash.Fat, fat);

  engine::Node* head = body_.head.Get();
  engine::Node* catHead = cat.head.Get();
  if (head && catHead) {
    head->transform().SetLocalScale(catHead->transform().localScale());
    if (head->parent() && catHead->parent()) {
      // The scale of the head's parent gives the breed its neck length.
      head->parent()->transform().SetLocalScale(catHead->parent()->transform().localScale());
    }
    engine::Node* cheek = Child(head, kCheek);
    engine::Node* catCheek = Child(catHead, kCheek);
    if (cheek && catCheek) cheek->transform().SetLocalScale(catCheek->transform().localScale());
  }
  body_.eyeTextures = cat.faceTextures;

  // Both slots end up empty here, so a cat without a hat or an accessory leaves the showcase bare.
  DestroyNode(body_.hatItem);
  DestroyNode(body_.accessoryItem);
  PutOnHat(cat);
  // Both ears take the current scale of the stage cat's left ear, not the ear sizes in its asset.
  if (engine::Node* catEar = Child(catHead, kEarLeft)) {
    for (engine::Node* ear : {body_.earLeft.Get(), body_.earRight.Get()}) {
      if (ear) ear->transform().SetLocalScale(catEar->transform().localScale());
    }
  }
  PutOnAccessory(cat);

  if (engine::Animator* animator = body_.animator.Get()) animator->Play(hash.Idle);
  // This has to follow the dressing, because the hat and accessory copies have only just joined
  // the tree.
  SetLayerInTree(*root, layer_);
  if (SampleMotion* motion = body_.motion.Get()) {
    // The motion keeps its own copy of the body. Without this, the eye call below would still pick
    // from the previous cat's pictures.
    motion->UseBody(body_);
    // The new cat's eyes at once, not from its next blink.
    motion->EyeControl(motion->state().eyeState);
  }
}

void Showcase::PutOnHat(const CatUnit& cat) {
  const engine::Node* hat = cat.hatItem.Get();
  engine::Node* root = body_.bodyTrans.Get();
  if (!hat || !root) return;
  // The stage cat keeps its hat; the showcase wears a copy, which DressAs destroys at the next
  // change.
  engine::Node& copy = engine::Node::Instantiate(*hat);
  HangOnHead(copy, *root, body_.head.Get());
  InterfaceShaders::ApplyOn(&copy, Kind::BodyAndEquip);
  if (copy.ChildCount() > 0) InterfaceShaders::ApplyOn(copy.GetChild(0), Kind::Transparent);
  body_.hatItem = &copy;
}

void Showcase::PutOnAccessory(const CatUnit& cat) {
  const engine::Node* item = cat.accessoryItem.Get();
  engine::Node* root = body_.bodyTrans.Get();
  if (!item || !root || !cat.data) return;
  // The equipment row is needed for its attach code. It is looked up before anything is copied, so
  // a missing row leaves no stray node behind.
  const Entity_Equip::Param* row =
      AssetManager::Instance().Find<Entity_Equip>(cat.data->equipSlots[kAccessorySlot]);
  if (!row) {
    engine::LogWarning("Showcase: the worn accessory ", cat.data->equipSlots[kAccessorySlot],
                       " has no equipment row; the showcase goes without it");
    return;
  }
  engine::Node& copy = engine::Node::Instantiate(*item);
  // An accessory that is hidden on the stage stays hidden here too.
  copy.SetActive(item->activeSelf());
  body_.accessoryItem = &copy;
  const int code = row->hideAcce;
  const float fat = cat.asset ? static_cast<float>(cat.asset->fatFactor) : 0.0f;
  // Hangs the copy on a bone, or on the root when the rig lacks that bone. The old world placement
  // is dropped, as scale, position and angles are all set here.
  auto onBone = [&](engine::Node* bone, const engine::Vec3& scale) {
    copy.SetParent(bone ? bone : root, false);
    copy.transform().SetLocalScale(scale);
    copy.transform().SetLocalPosition(engine::Vec3(0.0f));
    copy.transform().SetLocalEulerAngles(kBoneEuler);
  };
  switch (code) {
    case kOnHead:
      // The copy keeps the stage item's swollen mesh.
      HangOnHead(copy, *root, body_.head.Get());
      break;
    case kPetFirst:
    case kPetSecond:
      // The pet component takes over placing the copy, so none of the bone settings are applied to
      // it.
      Pet::Attach(copy, *root, code, true);
      break;
    case kOnRoot:
      copy.SetParent(root, false);
      copy.transform().SetLocalScale(engine::Vec3(1.0f));
      copy.transform().SetLocalPosition(engine::Vec3(0.0f));
      // These are world angles, so the tilt of -10 degrees holds at this moment whichever way the
      // root is turned.
      copy.transform().SetEulerAngles(engine::Vec3(-10.0f, 0.0f, 0.0f));
      for (auto* particles : copy.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        InterfaceShaders::Apply(*particles, Kind::Particle);
        // In local space the particles travel with the cat; in world space those already emitted
        // would stay behind when the stand moves.
        particles->settings().simulationSpace = engine::SimulationSpace::Local;
      }
      break;
    case kOnSpine0:
      // A fatter cat needs a bigger item around its body: a factor of 0.1 gives a scale of 1.9,
      // and 0 gives 1.
      onBone(CatAppearance::GetSpine0(*root), engine::Vec3(9.0f * fat + 1.0f));
      break;
    case kOnSpine1:
      onBone(CatAppearance::GetSpine1(*root), engine::Vec3(9.0f * fat + 1.0f));
      break;
    case kFlying:
      onBone(CatAppearance::GetSpine2(*root), engine::Vec3(1.0f));
      break;
    case kRidden:
      // With no parent, the copy is out of reach of the layer walk over the root in DressAs, so it
      // gets its place and its layer here.
      copy.SetParent(nullptr, true);
      copy.transform().SetPosition(root->transform().position() + engine::Vec3(0.1f, 0.0f, 0.0f));
      SetLayerInTree(copy, Layers::kGui);
      break;
    default:
      break;
  }
  // Pets are left out: the materials set here are for worn things.
  if (code != kPetFirst && code != kPetSecond) DrawForInterface(copy);
}

// Moves the cat by its stand and returns its root, or null when there is no cat. The three levels
// have separate jobs: the stand takes position, scale and tilt, the holder takes the pop-in
// animation and the yaw, and the root takes the cat's size.
engine::Node* Showcase::SetSampleBodyTransform(const engine::Vec3& position,
                                               const engine::Vec3& euler, bool animate, int yaw,
                                               bool world) {
  engine::Node* root = body_.bodyTrans.Get();
  engine::Node* stand = stand_.Get();
  engine::Node* holder = holder_.Get();
  if (!root || !stand || !holder) return nullptr;
  if (world) {
    stand->transform().SetPosition(position);
    stand->transform().SetLocalScale(worldScale_);
    // Only in the world does the size follow the screen's ratio; on a window it is the plain
    // window scale.
    root->transform().SetLocalScale(
        engine::Vec3(kWindowScale * GameManager::Instance().GetScreenRatioFactor()));
  } else {
    // On a window the cat stands in interface units, a canvas unit a world unit.
    stand->transform().SetLocalPosition(position);
    stand->transform().SetLocalScale(engine::Vec3(kOnWindowScale));
    root->transform().SetLocalScale(engine::Vec3(kWindowScale));
  }
  // Only the camera of the windows' models draws it there; in the world, the extra camera.
  if (const int layer = world ? Layers::kGui : Layers::kWindowModel; layer != layer_) {
    // The layer is remembered, so that the next DressAs puts new clothes on it as well.
    layer_ = layer;
    SetLayerInTree(*root, layer);
  }
  stand->transform().SetLocalEulerAngles(euler);
  auto* animation = holder->GetComponent<engine::Animation>();
  // Stopped first in either case, so a clip still running can't go on moving the holder.
  if (animation) animation->Stop();
  if (animate && animation) {
    animation->Play();
  } else {
    // A clip that was stopped halfway may have left the holder shrunk or shifted.
    holder->transform().SetLocalScale(engine::Vec3(1.0f));
    holder->transform().SetLocalPosition(engine::Vec3(0.0f));
  }
  holder->transform().SetLocalEulerAngles(engine::Vec3(0.0f, static_cast<float>(yaw), 0.0f));
  // Any place below the parking height counts as being on show, so the cat gets a fresh pose
  // there. Parking it leaves its motion state alone.
  if (position.y < kParkedY) {
    if (SampleMotion* motion = body_.motion.Get()) motion->ResetPosition();
  }
  return root;
}

void Showcase::SetSampleBodyMotion(const std::string& state) {
  if (engine::Animator* animator = body_.animator.Get()) animator->Play(state);
}

void Showcase::SetSampleBodyEyeControl(int state) {
  if (SampleMotion* motion = body_.motion.Get()) motion->EyeControl(state);
}

// ---- portraits ----

Showcase::Cached* Showcase::Find(const CatUnit& cat) {
  if (!cat.data) return nullptr;
  const auto found = portraits_.find(cat.data.get());
  if (found == portraits_.end()) return nullptr;
  // A record freed and another made at its address is another cat.
  if (found->second.owner.lock() != cat.data) {
    // Drop also clears the widgets that show the old picture. The iterator is dead after this,
    // hence the return right away.
    Drop(found->first);
    return nullptr;
  }
  return &found->second;
}

bool Showcase::HasPortrait(const CatUnit& cat) const {
  if (!cat.data) return false;
  const auto found = portraits_.find(cat.data.get());
  // An entry left by a freed record counts as no portrait, but it is not removed here, since this
  // method is const.
  return found != portraits_.end() && found->second.owner.lock() == cat.data;
}

// A cat is rendered once and then served from the cache. A failed render is not stored, so the
// next call tries again.
std::shared_ptr<engine::Texture> Showcase::Portrait(const CatUnit& cat) {
  if (!cat.data) return nullptr;
  if (Cached* cached = Find(cat)) return cached->picture;
  std::shared_ptr<engine::Texture> picture = Render(cat);
  if (!picture) return nullptr;
  // Find has dropped any outdated entry by now, so this makes a new one with no widgets in it.
  Cached& cached = portraits_[cat.data.get()];
  // The owner is held weakly: the cache doesn't keep a cat's record alive, and Find can tell when
  // it is gone.
  cached.owner = cat.data;
  cached.picture = picture;
  return picture;
}

void Showcase::GetPortrait(int catPosition, engine::UiTexture& texture) {
  // The negative check comes first, because the cast would turn -1 into a huge index.
  if (catPosition < 0 || static_cast<std::size_t>(catPosition) >= units_.size()) return;
  const CatUnit* cat = units_[static_cast<std::size_t>(catPosition)].get();
  if (!cat) return;
  std::shared_ptr<engine::Texture> picture = Portrait(*cat);
  if (!picture) return;
  texture.SetTexture(picture.get());
  // A picture came back, so the cat has a record and its entry exists; this doesn't create one.
  // The same widget may be listed twice, which does no harm, as the second clearing finds the
  // picture already gone.
  portraits_[cat->data.get()].shownOn.emplace_back(&texture);
}

// Needed after a change in the cat's look: the cache never compares looks, so the old picture
// would go on being served.
void Showcase::RemovePortrait(const CatUnit& cat) {
  if (cat.data) Drop(cat.data.get());
}

void Showcase::Drop(const UnitData* key) {
  const auto found = portraits_.find(key);
  if (found == portraits_.end()) return;
  for (auto& widget : found->second.shownOn) {
    engine::UiTexture* shown = widget.Get();
    if (shown && shown->texture() == found->second.picture.get()) shown->SetTexture(nullptr);
  }
  // The widgets are cleared before this, because erasing frees the picture unless a caller of
  // Portrait still holds it.
  portraits_.erase(found);
}

// Takes the picture within a single call, on the same model the windows use, so no frame is drawn
// with the cat in the booth by the windows' cameras. The result belongs to the caller; Portrait
// does the caching. Null means that the cat, the holder, the camera or the motion is missing.
std::shared_ptr<engine::Texture> Showcase::Render(const CatUnit& cat) {
  engine::Node* root = body_.bodyTrans.Get();
  engine::Node* holder = holder_.Get();
  engine::Camera* camera = camera_.Get();
  SampleMotion* motion = body_.motion.Get();
  if (!root || !holder || !camera || !motion) return nullptr;

  // The cat a window shows now comes back exactly as it was: bones, dressing, place and motion.
  SavedLook saved;
  // The walk comes before any change and covers the worn items too, as those on bones are part of
  // the tree. Layers are saved because DressAs sets them anew.
  holder->ForEachInTree([&saved](engine::Node& node) {
    const engine::Transform& t = node.transform();
    saved.poses.push_back(
        {&node, t.localPosition(), t.localRotation(), t.localScale(), node.layer()});
  });
  if (body_.bodyMaterial) saved.body = *body_.bodyMaterial;
  if (body_.faceMaterial) saved.face = *body_.faceMaterial;
  saved.eyes = body_.eyeTextures;
  saved.hat = body_.hatItem;
  saved.accessory = body_.accessoryItem;
  if (const engine::Node* hat = saved.hat.Get()) saved.hatShown = hat->activeSelf();
  if (const engine::Node* accessory = saved.accessory.Get()) {
    saved.accessoryShown = accessory->activeSelf();
  }
  // PortraitMotion zeroes the head's angles and resets the eyes, so the state is copied before it
  // runs.
  saved.motion = motion->state();
  engine::Animator* animator = body_.animator.Get();
  if (animator && animator->layerCount() > 0) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    saved.animatorState = info.shortNameHash;
    saved.animatorTime = info.normalizedTime;
  }
  if (engine::Node* hat = saved.hat.Get()) hat->SetActive(false);
  if (engine::Node* accessory = saved.accessory.Get()) accessory->SetActive(false);
  // With these handles emptied, DressAs finds nothing to destroy, and the hidden hat and accessory
  // survive for the window.
  body_.hatItem.Reset();
  body_.accessoryItem.Reset();

  // The booth stands in the world, whatever window the cat stands on now.
  engine::Node* stand = stand_.Get();
  const engine::Vec3 standScale = stand ? stand->transform().localScale() : worldScale_;
  // The stand's scale goes first, since the holder and the root below inherit it.
  if (stand) stand->transform().SetLocalScale(worldScale_);
  holder->transform().SetLocalScale(engine::Vec3(1.0f));
  holder->transform().SetPosition(kBoothPosition);
  holder->transform().SetEulerAngles(kBoothEuler);
  root->transform().SetLocalScale(engine::Vec3(kBoothRootScale));
  DressAs(cat);
  // Runs after the dressing, so that eye picture 0 is the portrait cat's own.
  motion->PortraitMotion();
  // No frame passes between starting the idle state and taking the picture, so the pose is worked
  // out here with no time added.
  if (animator) animator->Advance(0.0f);

  camera->SetOrthographicSize(0.075f);
  camera->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
  // Portraits look the same by day and by night.
  engine::Lighting& light = engine::Lighting::Current();
  const engine::Color tint = light.tint;
  light.tint = engine::Color(255, 255, 255, 255);
  engine::Image image = ScreenShooter::RenderCamera(*camera, kPortraitSize, kPortraitSize);
  // The tint belongs to the shared lighting, so it is put back as soon as the picture is taken.
  light.tint = tint;

  // Out of the showcase at once, though they go only at the end of the frame.
  for (engine::Handle<engine::Node>* item : {&body_.hatItem, &body_.accessoryItem}) {
    if (engine::Node* node = item->Get()) node->SetParent(nullptr, false);
    DestroyNode(*item);
  }
  body_.hatItem = saved.hat;
  body_.accessoryItem = saved.accessory;
  // The poses below hold only the holder and what is under it, so the stand's scale is restored
  // separately.
  if (stand) stand->transform().SetLocalScale(standScale);
  if (engine::Node* hat = saved.hat.Get()) hat->SetActive(saved.hatShown);
  if (engine::Node* accessory = saved.accessory.Get()) accessory->SetActive(saved.accessoryShown);
  if (body_.bodyMaterial) *body_.bodyMaterial = saved.body;
  if (body_.faceMaterial) *body_.faceMaterial = saved.face;
  body_.eyeTextures = saved.eyes;
  for (const SavedLook::Pose& pose : saved.poses) {
    if (engine::Node* node = pose.node.Get()) {
      node->transform().SetLocalPosition(pose.position);
      node->transform().SetLocalRotation(pose.rotation);
      node->transform().SetLocalScale(pose.scale);
      node->SetLayer(pose.layer);
    }
  }
  if (animator && saved.animatorState != 0) {
    // Dressing switched the animator to idle. The old state picks up where it was: a saved time of
    // 0.4 goes on from there, not from the start.
    animator->Play(saved.animatorState, 0, saved.animatorTime);
  }
  // The body has to come before the state: RestoreState sets the eye picture from the motion's
  // copy of the body, which until now holds the portrait cat's pictures.
  motion->UseBody(body_);
  motion->RestoreState(saved.motion);
  return std::make_shared<engine::Texture>(std::move(image), "portrait");
}

}  // namespace game
