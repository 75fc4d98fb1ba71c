#pragma once
// The one large cat the windows show instead of the stage cats: built once per stage from the cat
// model, dressed as whichever stage cat a window is about, placed for the window, and pictured in
// small portraits for the lists, cached per cat. The stage director owns one and forwards to it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shell/Layers.h"
#include "game/stage/CatBody.h"

namespace engine {
class Camera;
class Node;
class Texture;
class UiTexture;
}  // namespace engine

namespace game {

class CatUnit;
struct UnitData;

class Showcase {
 public:
  using CatUnitList = std::vector<std::unique_ptr<CatUnit>>;

  // The stand with its holder, and the portrait camera.
  static constexpr std::string_view kTemplate = "stage/showcase";
  static constexpr std::string_view kStandName = "Stand";
  static constexpr std::string_view kHolderName = "Holder";
  static constexpr std::string_view kPortraitCameraName = "PortraitCamera";
  static constexpr int kPortraitSize = 128;
  // No window shows the cat while it waits up here.
  static constexpr float kParkedY = 10000.0f;
  // The root's size in a window, in the stand's units.
  static constexpr float kWindowScale = 400.0f;
  // The stand's scale on a window: the cat about 140 canvas units tall, clear of the titles.
  static constexpr float kOnWindowScale = 0.7f;

  explicit Showcase(const CatUnitList& units);
  ~Showcase();
  Showcase(const Showcase&) = delete;
  Showcase& operator=(const Showcase&) = delete;

  // Once per stage, after the saved cats are placed.
  void CreateShowcaseCat();
  void RefreshSampleCat(const CatUnit& cat);
  // Places the showcase for a window (Euler degrees; yaw turns the holder); none before it exists.
  engine::Node* SetSampleBodyTransform(const engine::Vec3& position, const engine::Vec3& euler,
                                       bool animate, int yaw, bool world);
  void SetSampleBodyMotion(const std::string& state);
  void SetSampleBodyEyeControl(int state);

  // Shows the portrait of the cat at that position of the stage's cats on the widget, rendering
  // it first when none is cached. Nothing for a position past the cats.
  void GetPortrait(int catPosition, engine::UiTexture& texture);
  // The cat's portrait, rendered when none is cached; none for a cat without a record.
  std::shared_ptr<engine::Texture> Portrait(const CatUnit& cat);
  void RemovePortrait(const CatUnit& cat);
  bool HasPortrait(const CatUnit& cat) const;

  // The record of the showcase's parts; empty until the showcase is built.
  const CatBody& Body() const { return body_; }
  engine::Node* Stand() const { return stand_.Get(); }
  engine::Node* Holder() const { return holder_.Get(); }
  engine::Camera* PortraitCamera() const { return camera_.Get(); }

 private:
  struct Cached {
    std::weak_ptr<UnitData> owner;
    std::shared_ptr<engine::Texture> picture;
    // Widgets showing it, cleared when it goes so none keeps a freed picture.
    std::vector<engine::Handle<engine::UiTexture>> shownOn;
  };

  bool BuildStand();
  void DressAs(const CatUnit& cat);
  void PutOnHat(const CatUnit& cat);
  void PutOnAccessory(const CatUnit& cat);
  std::shared_ptr<engine::Texture> Render(const CatUnit& cat);
  void Drop(const UnitData* key);
  Cached* Find(const CatUnit& cat);

  const CatUnitList& units_;
  CatBody body_;
  engine::Handle<engine::Node> stand_;
  engine::Vec3 worldScale_{1.0f};  // the stand's scale in the world (the room, the reveal)
  int layer_ = Layers::kGui;       // the cat's, as it stands now
  engine::Handle<engine::Node> holder_;
  engine::Handle<engine::Camera> camera_;
  std::map<const UnitData*, Cached> portraits_;
};

}  // namespace game
