/*
 * Dresses a cat in two stages: its model is first given materials of its own and sized and painted
 * from its breed row, then items are put on slot by slot. Loading saved items and changing them
 * both end in SetEquip, which takes the old item off, puts the new one on and, for a change,
 * stores the slot and drops the portrait. Hat, accessory and ears affect each other, so the slot
 * handlers read the cat's saved slots and live item nodes as well as the row they are given.
 * MakeBody has to run before dressing, because it fills in the head and body renderer that the
 * items and skins go on. Pictures and merged skins are cached here and shared between cats, while
 * materials are not.
 */
#include "game/stage/CatAppearance.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Png.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/sheets/Entity_CatType.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/PictureTools.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatRig.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkPlace.h"

namespace game {
namespace {

using namespace cat_rig;

// The shader reads the breed's fatness under this name on the body and the face.
constexpr const char* kFatFloat = "_Fat";
// A ridden vehicle stands this far from its workplace's root, toward the cat's working place.
constexpr float kRideOffset = 0.6f;

// Gives null for a null node or an index past the end, so calls can be chained on models that lack
// a part.
engine::Node* Child(engine::Node* node, std::size_t index) {
  return node && index < node->ChildCount() ? node->GetChild(index) : nullptr;
}

void SetUniformScale(engine::Node* node, float scale) {
  if (node) node->transform().SetLocalScale(engine::Vec3(scale));
}

// Clears the caller's handle even when there is no world to destroy the node in. SetEquip relies
// on this: after a drop, a handle that is set can only mean that the new item was made.
void DestroyNode(engine::Handle<engine::Node>& item) {
  if (engine::Node* node = item.Get(); node && engine::World::HasCurrent()) {
    // Out of sight at once; the node itself goes at the end of the frame.
    node->SetActive(false);
    engine::World::Current().Destroy(*node);
  }
  item.Reset();
}

// A worn thing swells with a fat head. Its mesh is its own first: the template's is shared.
void SwellMesh(engine::Node& item, float fat) {
  // Zero fat changes nothing, so such items go on sharing the template's mesh and no copy is made.
  if (fat == 0.0f) return;
  auto* renderer = item.GetComponentInChildren<engine::Renderable>(true);
  if (!renderer || !renderer->mesh()) return;
  auto own = std::make_shared<engine::Mesh>(*renderer->mesh());
  PictureTools::MeshExtend_Head(*own, fat);
  renderer->SetMesh(std::move(own));
}

// Under a bone at its origin, turned along it; keepWorldSize keeps the size it was made at.
void HangOn(engine::Node& item, engine::Node& bone, bool keepWorldSize) {
  // The parent comes first because the position and angles set next are local to the bone.
  item.SetParent(&bone, keepWorldSize);
  item.transform().SetLocalPosition(engine::Vec3(0.0f));
  item.transform().SetLocalEulerAngles(kBoneEuler);
}

}  // namespace

// Only a reference to the list is kept, so the list must outlive this object; cats added or
// removed later are seen without telling it.
CatAppearance::CatAppearance(const CatUnitList& units, BodyPointOf bodyPointOf)
    : units_(units), bodyPointOf_(std::move(bodyPointOf)) {}

// ---- bones ----

engine::Node* CatAppearance::GetHead(engine::Node& root) {
  return root.FindInTree(stage_art::kCatHead);
}
engine::Node* CatAppearance::GetTail(engine::Node& root) {
  return root.FindInTree(stage_art::kCatTail);
}
engine::Node* CatAppearance::GetSpine0(engine::Node& root) {
  return root.FindInTree(stage_art::kCatSpines[0]);
}
engine::Node* CatAppearance::GetSpine1(engine::Node& root) {
  return root.FindInTree(stage_art::kCatSpines[1]);
}
engine::Node* CatAppearance::GetSpine2(engine::Node& root) {
  return root.FindInTree(stage_art::kCatSpines[2]);
}
engine::Node* CatAppearance::GetToolBone(engine::Node& root) {
  return root.FindInTree(stage_art::kCatToolBone);
}
engine::Node* CatAppearance::GetItemBone(engine::Node& root) {
  return root.FindInTree(stage_art::kCatItemBone);
}
engine::Node* CatAppearance::GetCarryBone(engine::Node& root) {
  return root.FindInTree(stage_art::kCatCarryBone);
}
engine::Node* CatAppearance::FindBodyPoint(WorkPlace& work) {
  engine::Node* root = work.root.Get();
  return root ? root->FindInTree(stage_art::kBodyPoint) : nullptr;
}

// ---- the body ----

void CatAppearance::MakeBody(CatUnit& cat) {
  // Relies on the model's layout: the body is the root's second child, while head and tool bone
  // are found by name. Without a skinned body the error is logged and ShapeBody still sizes the
  // head, neck and ears.
  engine::Node* root = cat.root.Get();
  if (!root) return;
  cat.head = GetHead(*root);
  cat.toolBone = GetToolBone(*root);
  if (engine::Node* body = Child(root, 1)) {
    cat.bodyRenderer = body->GetComponent<engine::SkinnedMeshRenderer>();
  }
  if (engine::SkinnedMeshRenderer* renderer = cat.bodyRenderer.Get()) {
    // Every cat has its own fatness and textures: materials shared with the template would
    // dress every cat alike.
    if (renderer->material()) {
      renderer->SetMaterial(std::make_shared<engine::Material>(*renderer->material()));
    }
    // A null extra stays null instead of being skipped, so the other materials keep their
    // positions in the list.
    std::vector<std::shared_ptr<engine::Material>> extras;
    for (const auto& extra : renderer->extraMaterials()) {
      extras.push_back(extra ? std::make_shared<engine::Material>(*extra) : nullptr);
    }
    renderer->SetExtraMaterials(std::move(extras));
    // Read back after SetExtraMaterials, so this is the cat's own copy. Taken earlier it would be
    // the template's material, and changing this cat's face would change the others too.
    cat.faceMaterial =
        renderer->extraMaterials().empty() ? nullptr : renderer->extraMaterials().front();
    // The shipped cat draws its face with a renderer of its own on the head.
    if (!cat.faceMaterial && cat.head.Get()) {
      engine::Node* face = cat.head.Get()->FindInTree(stage_art::kCatFace);
      engine::Renderable* faceRenderer = face ? face->GetComponent<engine::Renderable>() : nullptr;
      if (faceRenderer && faceRenderer->material()) {
        faceRenderer->SetMaterial(std::make_shared<engine::Material>(*faceRenderer->material()));
        cat.faceMaterial = faceRenderer->material();
      }
    }
    // If the breed's picture can't be loaded, the copied material keeps the texture it came with.
    if (cat.data && renderer->material()) {
      if (auto texture = BodyTexture(*cat.data)) renderer->material()->mainTexture = texture;
    }
  } else {
    engine::LogError("Cat appearance: ", root->Path(),
                     " has no skinned body on its second child; its body is not shaped");
  }
  ShapeBody(cat);
}

// Can be run again on a cat already shaped, since it sets sizes outright and never multiplies the
// present ones. It ends by showing the ears, so a hat that hides them has to be put on afterwards.
void CatAppearance::ShapeBody(CatUnit& cat) {
  const Entity_CatType::Param* breed = cat.asset;
  if (!breed) return;
  const float fat = breed->fatFactor;
  const float neck = breed->neckSize;
  engine::SkinnedMeshRenderer* renderer = cat.bodyRenderer.Get();
  if (renderer && renderer->material()) renderer->material()->SetFloat(kFatFloat, fat);
  if (cat.faceMaterial) cat.faceMaterial->SetFloat(kFatFloat, fat);
  engine::Node* head = cat.head.Get();
  if (head) {
    // The head's scale is divided by the neck's because the head hangs under it and takes on its
    // scale. With fat 0.05 and neck 0.8 the head gets (1 - 0.2) / 0.8 = 1.0 and its parent 0.8,
    // which together give 0.8. A neck of zero would divide by zero, hence the check.
    if (neck > 0.0f) {
      // The neck sets the head's place, never its size: the head's world size is 1 - 4 fat.
      SetUniformScale(head, (1.0f - 4.0f * fat) / neck);
      SetUniformScale(head->parent(), neck);
    } else {
      engine::LogError("Cat appearance: breed ", breed->index.Get(), " has neck size ", neck,
                       "; head and neck keep their sizes");
    }
    SetUniformScale(Child(head, kCheek), breed->cheekSize);
  }
  const std::string eye =
      std::string(stage_art::kEyeTextures) + std::to_string(breed->eyeColor.Get()) + ".png";
  cat.faceTextures[0] = LoadTexture(eye);
  cat.faceTextures[1] = LoadTexture(std::string(stage_art::kFaceTextures) + "1.png");
  cat.faceTextures[2] = LoadTexture(std::string(stage_art::kFaceTextures) + "2.png");
  // Only the open-eyes picture goes on the face now; the other two are kept ready in faceTextures.
  // A missing eye picture leaves the face as it was.
  if (cat.faceMaterial && cat.faceTextures[0]) cat.faceMaterial->mainTexture = cat.faceTextures[0];
  HideEar(cat, false);
}

// Ears are hidden by scaling them to zero, and the nodes stay active. Shown ears take the breed's
// three sizes, or 1 when the cat has no breed row.
void CatAppearance::HideEar(CatUnit& cat, bool hide) {
  engine::Node* head = cat.head.Get();
  if (!head) return;
  engine::Vec3 size(0.0f);
  if (!hide && cat.asset) {
    size = engine::Vec3(cat.asset->earSizeX.Get(), cat.asset->earSizeY.Get(),
                        cat.asset->earSizeZ.Get());
  } else if (!hide) {
    size = engine::Vec3(1.0f);
  }
  for (std::size_t ear : {kEarLeft, kEarRight}) {
    if (engine::Node* node = Child(head, ear)) node->transform().SetLocalScale(size);
  }
}

// ---- equipment ----

void CatAppearance::LoadEquip(CatUnit& cat, int slot, int equipAssetIndex) {
  // An index of 0 means an empty slot, except for the skin, where row 0 is looked up and applied.
  // Saved slots of 0, 0 and 5 therefore skip the hat, paint the plain body and put on accessory 5.
  if (slot != kSkinSlot && equipAssetIndex <= 0) return;
  const EquipRow* row = AssetManager::Instance().Find<Entity_Equip>(equipAssetIndex);
  if (!row) {
    engine::LogWarning("Cat appearance: the saved item ", equipAssetIndex, " of slot ", slot,
                       " has no equipment row; the slot shows nothing");
    return;
  }
  // Without toggle the item is put on even though the saved slot already holds its id, and nothing
  // is stored again.
  SetEquip(cat, row, false, false);
}

void CatAppearance::LoadEquipAll(CatUnit& cat) {
  if (!cat.data) return;
  for (int slot = kHatSlot; slot <= kAccessorySlot; ++slot) {
    LoadEquip(cat, slot, cat.data->equipSlots[static_cast<std::size_t>(slot)]);
  }
}

void CatAppearance::ChangeEquip(CatUnit& cat, int itemId, bool exclusive) {
  // An id without a row gives a null pointer, which SetEquip ignores.
  SetEquip(cat, AssetManager::Instance().Find<Entity_Equip>(itemId), true, exclusive);
}

void CatAppearance::ChangeEquip(CatUnit& cat, const EquipRow& row, bool exclusive) {
  SetEquip(cat, &row, true, exclusive);
}

// The slot comes from the row's type, not from the caller. From here on id is what the slot will
// hold: the row's index to wear it, or 0 to leave the slot empty. The handlers get both, because
// when an item comes off the row still describes that item.
void CatAppearance::SetEquip(CatUnit& cat, const EquipRow* row, bool toggle, bool exclusive) {
  if (!row || !cat.data) return;
  const int slot = row->type;
  if (slot < kHatSlot || slot > kAccessorySlot) {
    engine::LogError("Cat appearance: equipment ", row->index.Get(), " has type ", slot,
                     ", not 0 to 2; nothing is worn");
    return;
  }
  const auto slotAt = static_cast<std::size_t>(slot);
  int id = row->index;
  // With 12 in the slot, choosing 12 again gives 0 and takes it off, while choosing 15 gives 15
  // and replaces it.
  if (toggle && cat.data->equipSlots[slotAt] == id) id = 0;

  switch (slot) {
    case kAccessorySlot:
      // The old accessory goes first because dropping it also puts the cat back on foot; done
      // after PutOnAccessory, it would undo the flying or riding mode just set.
      DropAccessory(cat);
      if (id > 0) {
        PutOnAccessory(cat, *row, id);
        // No model was made, so the change ends here: the slot is not stored and no other cat
        // loses the item. The hat case below does the same.
        if (!cat.accessoryItem) return;
      }
      break;
    case kSkinSlot:
      PutOnSkin(cat, *row, id);
      break;
    default:
      DropHat(cat);
      PutOnHat(cat, *row, id);
      if (id > 0 && !cat.hatItem) return;
      break;
  }

  RefreshSampleLater(cat);
  // One item is worn by one cat at a time; taking an item off hands nothing over.
  if (exclusive && id > 0) {
    for (const auto& other : units_) {
      if (!other || other.get() == &cat || !other->data) continue;
      if (other->data->equipSlots[slotAt] == id) {
        // The other cat's slot holds this id, so the toggle inside turns it to 0 and takes the
        // item off there, storing that cat's slot too. Passing false for exclusive keeps the call
        // from searching the cats again.
        ChangeEquip(*other, id, false);
        break;
      }
    }
  }
  if (toggle) {
    // Stored last, so the handlers above still saw the slot's earlier value. Loading saved items
    // skips this, as they are already in the record.
    DataManager::Instance().Unit().SetEquipSlot(*cat.data, slot, id);
    RemovePortrait(cat);
  }
}

void CatAppearance::PutOnAccessory(CatUnit& cat, const EquipRow& row, int id) {
  const std::string path = std::string(stage_art::kAccessoryPrefix) + row.resName.Get();
  engine::Node* item = GameManager::Instance().ResourcesLoadObject(path);
  if (!item) return;
  cat.accessoryItem = item;
  engine::Node* root = cat.root.Get();
  const float fat = cat.asset ? static_cast<float>(cat.asset->fatFactor) : 0.0f;
  // The hideAcce column has two meanings. In an accessory's row it is the code for where the item
  // attaches; in a hat's row the value 1 means that the hat hides an accessory worn on the head.
  const int code = row.hideAcce;
  auto onBone = [&](engine::Node* bone, const char* what) {
    if (!bone) {
      engine::LogWarning("Cat appearance: the cat has no ", what, " bone; accessory ", id,
                         " stays where it was made");
    }
    return bone;
  };
  switch (code) {
    case kOnHead:
      if (engine::Node* head = onBone(cat.head.Get(), "head")) {
        HangOn(*item, *head, true);
        SwellMesh(*item, fat);
      }
      {
        const int hatId = cat.data->equipSlots[kHatSlot];
        const EquipRow* hat =
            hatId >= 1 ? AssetManager::Instance().Find<Entity_Equip>(hatId) : nullptr;
        // The accessory is made but switched off under such a hat, so PutOnHat can simply show it
        // again when the hat comes off or is changed.
        if (hat && hat->hideAcce == 1) item->SetActive(false);
      }
      break;
    case kPetFirst:
    case kPetSecond:
      // Pets are not hung on a bone here; the callback gets the pet, the cat's root and the code,
      // which tells the two pet kinds apart.
      if (setPetTarget && root) setPetTarget(*item, *root, code);
      break;
    case kOnRoot:
      if (root) {
        item->SetParent(root, false);
        item->transform().SetLocalScale(engine::Vec3(1.0f));
        item->transform().SetLocalPosition(engine::Vec3(0.0f));
        item->transform().SetLocalRotation(engine::QuatIdentity());
      }
      break;
    case kOnSpine0:
    case kOnSpine1: {
      engine::Node* spine =
          root ? (code == kOnSpine0 ? GetSpine0(*root) : GetSpine1(*root)) : nullptr;
      if (onBone(spine, "spine")) {
        HangOn(*item, *spine, false);
        // A fatter body wears its torso things wider.
        item->transform().SetLocalScale(engine::Vec3(9.0f * fat + 1.0f));
      }
      break;
    }
    case kFlying: {
      if (engine::Node* spine = onBone(root ? GetSpine2(*root) : nullptr, "spine")) {
        HangOn(*item, *spine, false);
        item->transform().SetLocalScale(engine::Vec3(1.0f));
      }
      // The mode is set even when the spine bone is missing, so the cat still moves as a flying
      // one.
      SetMoveMode(cat, kMoveFlying);
      break;
    }
    case kRidden: {
      // Placed beside the workplace, across the way to the cat's working place. Without a
      // workplace or that place there is no side to put it on, so it stays where it was made.
      engine::Node* workRoot = cat.work ? cat.work->root.Get() : nullptr;
      engine::Node* point = cat.work && bodyPointOf_ ? bodyPointOf_(*cat.work) : nullptr;
      if (workRoot && point) {
        engine::Vec3 toPoint = point->transform().position() - workRoot->transform().position();
        // Height is dropped so that the vehicle is moved only level with the ground, even if the
        // working place lies higher or lower than the workplace's root.
        toPoint.y = 0.0f;
        // Two points at the same spot give no direction, and normalizing a zero vector would put
        // invalid numbers into the position. The item then stays where it was made.
        if (glm::dot(toPoint, toPoint) > 1e-12f) {
          const engine::Vec3 offset = kRideOffset * glm::normalize(toPoint);
          const engine::Vec3 at = workRoot->transform().position() + offset;
          item->transform().SetPosition(at);
          // The cross product with up turns the offset a quarter turn on the ground. If the
          // working place lies along +x, the offset is (0.6, 0, 0) and the vehicle faces +z,
          // side-on to the line between the two points.
          item->transform().LookAt(at + glm::cross(offset, engine::Vec3(0.0f, 1.0f, 0.0f)));
        }
      } else {
        engine::LogWarning("Cat appearance: ridden accessory ", id,
                           " has no workplace to stand by; it stays where it was made");
      }
      SetMoveMode(cat, kMoveRiding);
      break;
    }
    default:
      break;
  }
}

void CatAppearance::PutOnSkin(CatUnit& cat, const EquipRow& row, int id) {
  engine::SkinnedMeshRenderer* renderer = cat.bodyRenderer.Get();
  if (!renderer || !renderer->material()) return;
  // Starts from the breed's plain picture each time, not from what the cat shows now, so a new
  // skin never lies on top of the previous one. With id 0, or when the skin's picture is missing,
  // the plain picture is what gets painted.
  std::shared_ptr<engine::Texture> texture = BodyTexture(*cat.data);
  if (!texture) return;
  if (id > 0) {
    const std::string path = std::string(stage_art::kSkinTextures) + row.resName.Get() + ".png";
    if (std::shared_ptr<engine::Texture> skin = LoadTexture(path)) {
      // Cats with the same breed picture and skin share one merged texture. The raw pointers are
      // sound as keys because textures_ holds on to both pictures, so their addresses can't be
      // reused for others while this object lives.
      auto& merged = merged_[{texture.get(), skin.get()}];
      if (!merged) merged = PictureTools::MergeTexture(texture, skin);
      texture = merged;
    }
  }
  renderer->material()->mainTexture = texture;
}

void CatAppearance::PutOnHat(CatUnit& cat, const EquipRow& row, int id) {
  engine::Node* accessory = cat.accessoryItem.Get();
  // The hat is coming off: the ears return to the breed's size, and an accessory that the hat had
  // hidden is shown again.
  if (id == 0) {
    HideEar(cat, false);
    if (cat.data->equipSlots[kAccessorySlot] > 0 && accessory) accessory->SetActive(true);
    return;
  }
  HideEar(cat, row.hideEar == 1);
  const std::string path = std::string(stage_art::kHatPrefix) + row.resName.Get();
  engine::Node* hat = GameManager::Instance().ResourcesLoadObject(path);
  if (!hat) return;
  cat.hatItem = hat;
  if (accessory) {
    engine::Node* head = cat.head.Get();
    const bool onHead = head && accessory->parent() == head;
    // A hat with hideAcce 1 hides the accessory only if it hangs on the head; one on the spine or
    // the root stays visible. Any other hat shows the accessory, which matters when it replaces a
    // hat that had hidden it.
    accessory->SetActive(row.hideAcce == 1 ? !onHead : true);
  }
  if (engine::Node* head = cat.head.Get()) {
    HangOn(*hat, *head, true);
    SwellMesh(*hat, cat.asset ? static_cast<float>(cat.asset->fatFactor) : 0.0f);
  } else {
    engine::LogWarning("Cat appearance: the cat has no head bone; hat ", id,
                       " stays where it was made");
  }
}

void CatAppearance::DropAccessory(CatUnit& cat) {
  // The mode goes back to on foot even if nothing was worn, so callers need not check first.
  DestroyNode(cat.accessoryItem);
  SetMoveMode(cat, kMoveOnFoot);
}

void CatAppearance::DropHat(CatUnit& cat) { DestroyNode(cat.hatItem); }

// With clearSlots false the items come off but the saved slots stay, so LoadEquipAll can put them
// on again.
void CatAppearance::UnEquipAndRefreshBody(CatUnit& cat, bool clearSlots) {
  if (!cat.data) return;
  if (clearSlots) cat.data->equipSlots = {0, 0, 0};
  DropHat(cat);
  // A vehicle taken away leaves the cat on its feet.
  DropAccessory(cat);
  engine::SkinnedMeshRenderer* renderer = cat.bodyRenderer.Get();
  if (renderer && renderer->material()) {
    if (auto texture = BodyTexture(*cat.data)) renderer->material()->mainTexture = texture;
  }
  // The breed is looked up again from the saved record, so a cat whose type has changed takes its
  // new shape here. Hat and accessory are already gone by now, so ShapeBody can show the ears
  // freely.
  cat.asset = AssetManager::Instance().Find<Entity_CatType>(cat.data->catType);
  ShapeBody(cat);
  RemovePortrait(cat);
}

// ---- helpers ----

void CatAppearance::RefreshSampleLater(CatUnit& cat) {
  if (!refreshSampleCat || !engine::World::HasCurrent()) return;
  if (!UIManager::Instance().IsOpen(UIId::EquipInven)) return;
  // The cat, or the whole stage, may be gone by the next frame (the shell outlives scenes): the
  // cat is found again by its saved record, and only while this appearance still lives.
  std::weak_ptr<UnitData> saved = cat.data;
  std::weak_ptr<char> alive = alive_;
  GameManager::Instance().DoDelayAction([this, saved, alive] {
    const std::shared_ptr<UnitData> data = saved.lock();
    // The check on alive_ has to come before units_ or any other member is touched, since this
    // object may no longer exist when the action runs.
    if (!data || alive.expired()) return;
    for (const auto& unit : units_) {
      if (unit && unit->data == data) {
        // The callback is tested again because it may have been cleared since the action was
        // queued.
        if (refreshSampleCat) refreshSampleCat(*unit);
        return;
      }
    }
  });
}

// Returns null both for a breed without a row and for a missing picture; callers then leave the
// present texture alone.
std::shared_ptr<engine::Texture> CatAppearance::BodyTexture(const UnitData& data) {
  const Entity_CatType::Param* breed = AssetManager::Instance().Find<Entity_CatType>(data.catType);
  if (!breed) {
    engine::LogError("Cat appearance: breed ", data.catType,
                     " has no row; its body keeps its texture");
    return nullptr;
  }
  return LoadTexture(std::string(stage_art::kCatBodyTextures) + breed->resName.Get() + ".png");
}

std::shared_ptr<engine::Texture> CatAppearance::LoadTexture(const std::string& relativePath) {
  if (const auto found = textures_.find(relativePath); found != textures_.end()) {
    return found->second;
  }
  const std::filesystem::path file = GameLoader::AssetsFolder() / "textures" / relativePath;
  std::shared_ptr<engine::Texture> texture;
  std::error_code error;
  // With an error code, exists returns false on a file system error instead of throwing, so such a
  // path is treated like a missing picture.
  if (std::filesystem::exists(file, error)) {
    if (std::optional<engine::Image> image = engine::Png::Read(file)) {
      texture = std::make_shared<engine::Texture>(std::move(*image), relativePath);
    }
  } else {
    engine::LogWarning("Cat appearance: no picture ", file.string());
  }
  // Stored even when null, so a picture that failed once is not looked for on disk again while
  // this object lives.
  textures_.emplace(relativePath, texture);
  return texture;
}

// Needs both a live accessory node and its saved slot: a cat whose accessory is saved but not yet
// made counts as on foot.
int CatAppearance::MoveModeOf(const CatUnit& cat) {
  if (!cat.accessoryItem.Get() || !cat.data) return kMoveOnFoot;
  const EquipRow* row =
      AssetManager::Instance().Find<Entity_Equip>(cat.data->equipSlots[kAccessorySlot]);
  if (!row) return kMoveOnFoot;
  if (row->hideAcce == kFlying) return kMoveFlying;
  if (row->hideAcce == kRidden) return kMoveRiding;
  return kMoveOnFoot;
}

// Writes only to the animator and does not call setMoveMode, unlike SetMoveMode. Without an
// animator it does nothing.
void CatAppearance::ApplyMoveMode(CatUnit& cat) {
  engine::Node* root = cat.root.Get();
  if (auto* animator = root ? root->GetComponent<engine::Animator>() : nullptr)
    animator->SetInteger(AnimHash::Get().MoveMode, MoveModeOf(cat));
}

// The mode is passed in rather than taken from MoveModeOf, because during a change the saved slot
// still holds the earlier item and would give the wrong answer.
void CatAppearance::SetMoveMode(CatUnit& cat, int mode) {
  engine::Node* root = cat.root.Get();
  // A cat without its animator yet takes the mode when the animator is made (ApplyMoveMode).
  if (auto* animator = root ? root->GetComponent<engine::Animator>() : nullptr)
    animator->SetInteger(AnimHash::Get().MoveMode, mode);
  if (setMoveMode) setMoveMode(cat, mode);
}

void CatAppearance::RemovePortrait(CatUnit& cat) {
  if (removePortrait) removePortrait(cat);
}

}  // namespace game
