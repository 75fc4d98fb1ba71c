#pragma once
// How a cat looks: its body shaped from its breed's row, its bones, and its three equipment slots
// (hat, skin, accessory) put on and taken off. The stage director owns one and forwards to it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/sheets/Entity_Equip.h"
#include "game/stage/CatUnit.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace game {

class WorkPlace;

class CatAppearance {
 public:
  using CatUnitList = std::vector<std::unique_ptr<CatUnit>>;
  using EquipRow = Entity_Equip::Param;
  // Where a cat of that workplace stands to work; none when the workplace has no such point.
  using BodyPointOf = std::function<engine::Node*(WorkPlace&)>;

  // Slots of UnitData::equipSlots, by the equipment row's type.
  static constexpr int kHatSlot = 0;
  static constexpr int kSkinSlot = 1;
  static constexpr int kAccessorySlot = 2;
  // The animator's movement modes an accessory sets: on foot, flying, riding.
  static constexpr int kMoveOnFoot = 0;
  static constexpr int kMoveFlying = 1;
  static constexpr int kMoveRiding = 2;

  // units: the stage's cats, searched when an item changes hands. bodyPointOf defaults to the
  // workplace template's named body point.
  explicit CatAppearance(const CatUnitList& units, BodyPointOf bodyPointOf = FindBodyPoint);
  // It keeps a reference to its stage's cats and hands itself to delayed work.
  CatAppearance(const CatAppearance&) = delete;
  CatAppearance& operator=(const CatAppearance&) = delete;

  // ---- bones, found by name anywhere under the model's root (none when absent) ----
  static engine::Node* GetHead(engine::Node& root);
  static engine::Node* GetTail(engine::Node& root);
  static engine::Node* GetSpine0(engine::Node& root);
  static engine::Node* GetSpine1(engine::Node& root);
  static engine::Node* GetSpine2(engine::Node& root);
  static engine::Node* GetToolBone(engine::Node& root);
  static engine::Node* GetItemBone(engine::Node& root);
  static engine::Node* GetCarryBone(engine::Node& root);
  static engine::Node* FindBodyPoint(WorkPlace& work);

  // A new cat's model: finds its body renderer, head and tool bone, gives it materials of its
  // own, then shapes and paints it from its breed.
  void MakeBody(CatUnit& cat);
  // Fat, head, neck, cheek and ear sizes and the faces from the cat's breed row.
  void ShapeBody(CatUnit& cat);
  // Ears to zero, or back to the breed's size.
  void HideEar(CatUnit& cat, bool hide);

  // Puts on the saved item of one slot; the skin slot always applies (row 0 is the plain body).
  void LoadEquip(CatUnit& cat, int slot, int equipAssetIndex);
  void LoadEquipAll(CatUnit& cat);
  // Dresses or undresses the row's slot. toggle: the item already worn comes off, and the slot is
  // stored. exclusive: another cat wearing the item loses it.
  void SetEquip(CatUnit& cat, const EquipRow* row, bool toggle, bool exclusive);
  void ChangeEquip(CatUnit& cat, int itemId, bool exclusive);
  void ChangeEquip(CatUnit& cat, const EquipRow& row, bool exclusive);
  // Takes everything off and shapes the body from the breed again; clearSlots empties the saved
  // slots (the caller saves).
  void UnEquipAndRefreshBody(CatUnit& cat, bool clearSlots);

  // The movement mode of what the cat wears now: flying or ridden vehicle, else on foot.
  static int MoveModeOf(const CatUnit& cat);
  // Writes that mode into the cat's animator; for an animator made after the cat was dressed.
  static void ApplyMoveMode(CatUnit& cat);

  // The body picture of a breed and the merged skins, kept once read; none when the file is missing.
  std::shared_ptr<engine::Texture> LoadTexture(const std::string& relativePath);

  // ---- seams to parts made elsewhere; each does nothing until set ----
  // Told of every movement mode change, after the cat's animator has it.
  std::function<void(CatUnit&, int)> setMoveMode;
  // A pet accessory follows its cat by itself: (pet, cat root, attach code).
  std::function<void(engine::Node&, engine::Node&, int)> setPetTarget;
  std::function<void(CatUnit&)> removePortrait;
  // Runs one frame after a change while the equipment inventory is open.
  std::function<void(CatUnit&)> refreshSampleCat;

 private:
  void PutOnAccessory(CatUnit& cat, const EquipRow& row, int id);
  void PutOnSkin(CatUnit& cat, const EquipRow& row, int id);
  void PutOnHat(CatUnit& cat, const EquipRow& row, int id);
  void DropAccessory(CatUnit& cat);
  void DropHat(CatUnit& cat);
  void RefreshSampleLater(CatUnit& cat);
  std::shared_ptr<engine::Texture> BodyTexture(const UnitData& data);
  void SetMoveMode(CatUnit& cat, int mode);
  void RemovePortrait(CatUnit& cat);

  const CatUnitList& units_;
  // Expires with this object, so a change shown a frame late never reaches a gone stage.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  BodyPointOf bodyPointOf_;
  // Misses are kept too: the art does not change while the game runs, and one log line is enough.
  std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textures_;
  std::map<std::pair<const engine::Texture*, const engine::Texture*>,
           std::shared_ptr<engine::Texture>>
      merged_;
};

}  // namespace game
