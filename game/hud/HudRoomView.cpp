/*
 * Shows one cat's room, with its furniture, floor and wall, through an extra camera, and plays the
 * flash when the showcase cat changes its coat. FocusOn sets up the camera, lets ShowRoomOn
 * rebuild the room from the cat's data, and starts a routine that places the showcase body as soon
 * as one exists. Child 0 of the room node is the shell and the children after it are furniture, an
 * order the loops and Surface depend on. Furniture models are hidden rather than destroyed and are
 * taken up again by furniture index. Focus and flash each keep a routine handle, so a new call
 * stops the one under way.
 */
#include "game/hud/HudRoomView.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/AssetManager.h"
#include "game/data/records/UnitData.h"
#include "game/hud/HudEvents.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Showcase.h"
#include "game/stage/Spawn.h"
#include "services/random/Random.h"

namespace game {
namespace {

// These numbers serve twice: as the type in a furniture row and as the index of the surface among
// the shell's children.
constexpr int kFloorType = 1;
constexpr int kWallType = 2;
// The room's turn of the showcase cat: r - 180 degrees, r a whole number from -20 to 19.
constexpr int kTurnMin = -20;
constexpr int kTurnEnd = 20;
constexpr float kPutHalfWidth = 0.3f;

// The extra camera picks what it draws by layer, so children need the layer as well as the root.
void SetLayerInTree(engine::Node& root, int layer) {
  root.ForEachInTree([layer](engine::Node& node) { node.SetLayer(layer); });
}

// The room camera looks straight along +z, so a piece is drawn leaning a little towards it, and a
// flipped piece is mirrored rather than turned: it keeps showing its front. The lean is the one
// the model child has in the template.
class RoomPieceFacing : public engine::Component {
 public:
  void Face() {
    engine::Node* model = node().FindChild(HudRoomView::kModelName);
    if (!model) return;
    // Taken once, before the first write below. A later reading would pick up the rotation and the
    // mirrored scale this method has set itself.
    if (!captured_) {
      lean_ = model->transform().localRotation();
      scale_ = model->transform().localScale();
      captured_ = true;
    }
    const engine::Quat turn = transform().localRotation();
    // A half turn sends the forward axis from z = 1 to z = -1, which counts as flipped.
    const bool flipped = (turn * engine::Vec3(0.0f, 0.0f, 1.0f)).z < 0.0f;
    // Cancels the piece's own turn: turn * inverse(turn) * lean leaves just the lean, whichever
    // way the piece stands.
    model->transform().SetLocalRotation(glm::inverse(turn) * lean_);
    model->transform().SetLocalScale({flipped ? -scale_.x : scale_.x, scale_.y, scale_.z});
  }

 protected:
  void LateUpdate() override { Face(); }

 private:
  bool captured_ = false;
  engine::Quat lean_ = engine::QuatIdentity();
  engine::Vec3 scale_{1.0f};
};

// Applies the facing right after a piece is placed, without waiting for its LateUpdate.
void Face(engine::Node& piece) {
  if (auto* facing = piece.GetComponent<RoomPieceFacing>()) facing->Face();
}

ButtonHelper& HelperOf(engine::Node& piece) {
  if (auto* helper = piece.GetComponent<ButtonHelper>()) return *helper;
  return piece.AddComponent<ButtonHelper>();
}

// Null stands for both a missing file and an unreadable picture, and callers pass it on as the
// plain surface.
std::shared_ptr<engine::Texture> ReadRoomTexture(const std::string& resName) {
  const std::filesystem::path file = GameLoader::AssetsFolder() / "textures" /
                                     std::string(HudRoomView::kRoomTexturePrefix) /
                                     (resName + ".png");
  // With an error code the file check reports trouble as "not a file" instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    engine::LogWarning("Cat room: no room picture ", file.string(), "; the surface goes plain");
    return nullptr;
  }
  std::optional<engine::Image> image = engine::Png::Read(file);
  if (!image) {
    engine::LogWarning("Cat room: ", file.string(),
                       " is not a readable PNG; the surface goes plain");
    return nullptr;
  }
  return std::make_shared<engine::Texture>(std::move(*image), resName);
}

// Points into the cat's own data, so use it at once and do not keep it. Null means no cat or no
// data, which is different from an empty list.
const std::vector<std::shared_ptr<PlacedFurniture>>* PiecesOf(const CatUnit* cat) {
  return cat && cat->data ? &cat->data->roomFurniture : nullptr;
}

}  // namespace

HudRoomView::HudRoomView(UI_Stage& hud) : hud_(hud) {}
HudRoomView::~HudRoomView() = default;

void HudRoomView::Build(engine::Node& /*uiRoot*/, engine::Node& /*hudRoot*/) {
  // Without a world roomRoot_ stays empty, and the other methods test for that.
  if (!engine::World::HasCurrent()) return;
  engine::Node& room = engine::Node::Create("CatRoom");
  roomRoot_ = &room;
  engine::Resources& resources = engine::World::Current().resources();
  engine::Node* shell =
      resources.Has(kShellTemplate) ? resources.Instantiate(kShellTemplate, &room) : nullptr;
  if (!shell) {
    engine::LogError("Cat room: no template ", kShellTemplate,
                     "; the room is drawn without walls or floor");
    engine::Node::Create("Shell", &room);
  } else {
    // The surfaces are recoloured per cat: they get materials of their own.
    for (int type : {kFloorType, kWallType}) {
      engine::Node* surface = Surface(type);
      auto* renderer = surface ? surface->GetComponent<engine::Renderable>() : nullptr;
      if (renderer && renderer->material()) {
        // SetRoomColor writes into this copy; with the shared material the change would reach
        // whatever else uses it.
        renderer->SetMaterial(std::make_shared<engine::Material>(*renderer->material()));
      }
    }
  }
  SetLayerInTree(room, Layers::kFocus);
  room.SetActive(false);
}

// ---- the view ----

void HudRoomView::FocusOn(bool on, CatUnit* cat) {
  // Needs a cat even for switching off: a null one leaves the camera and the room as they are.
  if (!cat) return;
  // The old routine holds a plain pointer to its cat and could still place that one after the
  // focus has moved on.
  if (focusRoutine_) hud_.StopRoutine(focusRoutine_);
  focusRoutine_ = {};
  focusUnit_ = cat;
  if (!on) {
    hud_.ExtraCamOff();
    if (engine::Node* room = roomRoot_.Get()) room->SetActive(false);
    return;
  }
  // The room stands in the middle of the town: the camera sees only the room and the cat.
  hud_.ExtraCamOn(kCameraPosition, engine::QuatIdentity(), kCameraSize, kCameraOffsetY, kViewWidth,
                  kViewHeight, Layers::Mask(Layers::kFocus) | Layers::Mask(Layers::kGui));
  // ShowRoomOn reads focusUnit_, so that has to be set by now.
  ShowRoomOn();
  focusRoutine_ = hud_.StartRoutine(FocusRoutine(cat));
}

// SampleBody looks for the showcase body anew at each call, so this loop ends in the frame the
// body appears. The cat must stay alive until then or the focus be switched off.
engine::Routine HudRoomView::FocusRoutine(CatUnit* cat) {
  while (!SampleBody().bodyTrans) co_await engine::Wait::NextFrame();
  Spawn* stage = Spawn::Instance();
  if (!stage) co_return;
  // The end is exclusive, so the yaw lies between -200 and -161 degrees: a half turn with a little
  // variation.
  const int r = services::Random::Current().Range(kTurnMin, kTurnEnd);
  stage->SetSampleBodyTransform(kCatPosition, {0.0f, static_cast<float>(r - 180), 0.0f}, false, 0,
                                true);
  stage->RefreshSampleCat(*cat);
}

void HudRoomView::ShowRoomOn() {
  engine::Node* room = roomRoot_.Get();
  if (!room) return;
  room->SetActive(true);
  onTableFurnitures_.clear();
  // Hiding is what frees a model, since GetFurnitureInstance reuses inactive ones. The loop starts
  // at 1 to leave the shell visible.
  for (std::size_t i = 1; i < room->ChildCount(); ++i) room->GetChild(i)->SetActive(false);

  const AssetManager& sheets = AssetManager::Instance();
  if (const auto* pieces = PiecesOf(focusUnit_)) {
    for (std::size_t i = 0; i < pieces->size(); ++i) {
      const PlacedFurniture* piece = (*pieces)[i].get();
      if (!piece) continue;
      const Entity_Furniture::Param* row = sheets.Find<Entity_Furniture>(piece->index);
      if (!row) {
        engine::LogWarning("Cat room: placed furniture ", piece->index,
                           " has no furniture row; it is not shown");
        continue;
      }
      engine::Node* model = GetFurnitureInstance(*row);
      if (!model) continue;
      // The id is the place in roomFurniture, not a running count of what is shown: if piece 1 is
      // skipped for want of a row, the next one is still 2.
      HelperOf(*model).id = static_cast<int>(i);
      model->transform().SetPosition(piece->position);
      model->transform().SetLocalEulerAngles({0.0f, piece->flip * 180.0f, 0.0f});
      Face(*model);
      if (row->onTable > 0) onTableFurnitures_.push_back(model);
    }
  }
  if (focusUnit_ && focusUnit_->data) {
    const UnitData& data = *focusUnit_->data;
    for (int index : {data.floorIndex, data.wallIndex}) {
      if (const auto* row = sheets.Find<Entity_Furniture>(index)) SetRoomColor(*row);
    }
  }
}

// Tries a hidden model first, then a copy of one already made, and the resources last. A room with
// two pieces of the same index thus gets two models: the second call finds the first one active
// and makes another.
engine::Node* HudRoomView::GetFurnitureInstance(const Entity_Furniture::Param& row) {
  engine::Node* room = roomRoot_.Get();
  if (!room) return nullptr;
  std::vector<engine::Handle<engine::Node>>& made = furnitureInstances_[row.index];
  // Besides tidying, this ensures that made.front() below is a live model whenever the list is not
  // empty.
  std::erase_if(made, [](const engine::Handle<engine::Node>& model) { return !model; });
  for (const auto& handle : made) {
    // Hidden by the last rebuild: free to show again.
    engine::Node* model = handle.Get();
    if (model && !model->activeSelf()) {
      model->SetActive(true);
      return model;
    }
  }
  engine::Node* model = nullptr;
  if (!made.empty()) {
    model = &engine::Node::Instantiate(*made.front().Get(), room);
  } else {
    const std::string path = std::string(kFurniturePrefix) + row.resName.Get();
    engine::Resources& resources = engine::World::Current().resources();
    if (!resources.Has(path)) {
      engine::LogWarning("Cat room: no furniture model ", path, " for furniture ", row.index.Get(),
                         "; it cannot be placed");
      return nullptr;
    }
    model = resources.Instantiate(path, room);
    if (!model) return nullptr;
    if (!model->GetComponent<RoomPieceFacing>()) model->AddComponent<RoomPieceFacing>();
  }
  HelperOf(*model);
  SetLayerInTree(*model, Layers::kFocus);
  model->SetActive(true);
  made.emplace_back(model);
  return model;
}

// A failed read is stored as null too, so a missing picture is looked for and logged once per
// furniture index.
std::shared_ptr<engine::Texture> HudRoomView::GetRoomTexture(const Entity_Furniture::Param& row) {
  const int index = row.index;
  if (const auto found = roomTextures_.find(index); found != roomTextures_.end()) {
    return found->second;
  }
  std::shared_ptr<engine::Texture> texture = ReadRoomTexture(row.resName.Get());
  roomTextures_.emplace(index, texture);
  return texture;
}

engine::Node* HudRoomView::PutFurniture(const Entity_Furniture::Param& row) {
  engine::Node* model = GetFurnitureInstance(row);
  if (!model) return nullptr;
  const auto* pieces = PiecesOf(focusUnit_);
  // Takes the number after the saved pieces: with four of them, ids 0 to 3 are in use and this one
  // gets 4. The cat's data is not changed here.
  HelperOf(*model).id = pieces ? static_cast<int>(pieces->size()) : 0;
  const engine::Node* cat = SampleBody().bodyTrans.Get();
  const float catY = cat ? cat->transform().position().y : kCatPosition.y;
  const float x = services::Random::Current().Range(-kPutHalfWidth, kPutHalfWidth);
  // The depth follows the cat's height: a cat at y = -0.5 gives (0.01 + 0.5) * 3 = 1.53.
  model->transform().SetPosition({x, 0.0f, (0.01f - catY) * 3.0f});
  Face(*model);
  // A reused model may already be in the list, hence the search before adding it.
  if (row.onTable > 0 && std::find(onTableFurnitures_.begin(), onTableFurnitures_.end(), model) ==
                             onTableFurnitures_.end()) {
    onTableFurnitures_.push_back(model);
  }
  return model;
}

// Hidden models keep their old ids, so they are passed over to avoid a stale match. While the room
// itself is hidden no child is active in the hierarchy and the result is null.
engine::Node* HudRoomView::GetFurnitureByNum(int id) const {
  const engine::Node* room = roomRoot_.Get();
  if (!room) return nullptr;
  for (std::size_t i = 1; i < room->ChildCount(); ++i) {
    engine::Node* child = room->GetChild(i);
    if (!child->activeInHierarchy()) continue;
    const auto* helper = child->GetComponent<ButtonHelper>();
    if (helper && helper->id == id) return child;
  }
  return nullptr;
}

// Includes the hidden models waiting for reuse, so the count can exceed what the room shows.
std::vector<engine::Node*> HudRoomView::FurnitureInstances(int index) const {
  std::vector<engine::Node*> models;
  if (const auto found = furnitureInstances_.find(index); found != furnitureInstances_.end()) {
    for (const auto& handle : found->second)
      if (engine::Node* model = handle.Get()) models.push_back(model);
  }
  return models;
}

// ---- floor and wall ----

engine::Node* HudRoomView::Surface(int type) const {
  const engine::Node* room = roomRoot_.Get();
  const engine::Node* shell = room && room->ChildCount() > 0 ? room->GetChild(0) : nullptr;
  if (!shell || type < 0 || static_cast<std::size_t>(type) >= shell->ChildCount()) return nullptr;
  return shell->GetChild(static_cast<std::size_t>(type));
}

void HudRoomView::SetRoomColor(const Entity_Furniture::Param& row) {
  // Other furniture types are ignored, so a row of any type may be passed in.
  if (row.type != kFloorType && row.type != kWallType) return;
  engine::Node* surface = Surface(row.type);
  auto* renderer = surface ? surface->GetComponent<engine::Renderable>() : nullptr;
  if (!renderer || !renderer->material()) return;
  renderer->material()->mainTexture = GetRoomTexture(row);
}

void HudRoomView::SetRoomColor(int index) {
  if (const auto* row = AssetManager::Instance().Find<Entity_Furniture>(index)) SetRoomColor(*row);
}

// ---- the showcase cat ----

void HudRoomView::SetSampleCat(const CatBody& body) {
  sampleBody_ = body;
  if (!hud_.IsMainUIOff()) hud_.events().SetDefaultCatPosition(true);
}

// Looks up the showcase body only while none is stored. The result can still be empty, so callers
// test the part they need.
const CatBody& HudRoomView::SampleBody() {
  if (!sampleBody_.bodyTrans) {
    if (Spawn* stage = Spawn::Instance()) {
      if (stage->GetShowcase().Body().bodyTrans) sampleBody_ = stage->GetShowcase().Body();
    }
  }
  return sampleBody_;
}

void HudRoomView::StopFlash() {
  if (flashRoutine_) hud_.StopRoutine(flashRoutine_);
  flashRoutine_ = {};
  // A stopped routine no longer reaches its own clean-up, so the shader is put back here.
  // flashMaterial_ is set only while that may be needed.
  if (flashMaterial_) flashMaterial_->shader = flashShader_;
  flashMaterial_.reset();
}

void HudRoomView::ChangeSampleBodyColor(CatUnit& cat) {
  const std::shared_ptr<engine::Material> material = SampleBody().bodyMaterial;
  if (!material) return;
  // Must come before flashShader_ is read below: during a flash the material carries the swap
  // shader, which would then be saved as the one to return to.
  StopFlash();
  const engine::SkinnedMeshRenderer* coat = cat.bodyRenderer.Get();
  std::shared_ptr<engine::Texture> texture =
      coat && coat->material() ? coat->material()->mainTexture : nullptr;
  flashMaterial_ = material;
  flashShader_ = material->shader;
  flashRoutine_ = hud_.StartRoutine(FlashRoutine(material, std::move(texture)));
}

engine::Routine HudRoomView::FlashRoutine(std::shared_ptr<engine::Material> material,
                                          std::shared_ptr<engine::Texture> coat) {
  const AnimHash& hash = AnimHash::Get();
  material->shader = swapShader_;
  // Runs from 1 to 2.5, so the flash lasts 1.5 seconds and its strength climbs from 0.5 to 1.25.
  float t = 1.0f;
  material->SetFloat(hash.Flash, t * 0.5f);
  while (t < 2.5f) {
    co_await engine::Wait::NextFrame();
    t += engine::Time::deltaTime();
    material->SetFloat(hash.Flash, t * 0.5f);
  }
  material->shader = flashShader_;
  // From here on the shader is the old one again, and a StopFlash during the fade must leave it
  // alone.
  flashMaterial_.reset();
  // The new coat goes on as the flash ends, so the change is covered by it.
  material->mainTexture = std::move(coat);
  const engine::Vec4 white(1.0f);
  const engine::Vec4 target = GameManager::activeFontColor.ToFloat();
  engine::Vec4 outline = white;
  material->SetVector(hash.BodyColor, white);
  material->SetVector(hash.OutlineColor, outline);
  t = 0.0f;
  while (t < 0.5f) {
    co_await engine::Wait::NextFrame();
    const float dt = engine::Time::deltaTime();
    t += dt;
    // Fades from double brightness to normal: 1.5 at 0.25 s, 1 at 0.5 s.
    material->SetVector(hash.BodyColor, white * (2.0f - 2.0f * t));
    // Closes a share of the remaining gap each frame, capped at 1 so that a long frame cannot
    // overshoot.
    outline = glm::mix(outline, target, std::min(2.0f * dt, 1.0f));
    material->SetVector(hash.OutlineColor, outline);
  }
  // Sets the exact end values: the last step can pass 0.5 s, for instance 0.52 s gives 0.96, and
  // the outline only approaches its target.
  material->SetVector(hash.BodyColor, white);
  material->SetVector(hash.OutlineColor, target);
  flashRoutine_ = {};
}

}  // namespace game
