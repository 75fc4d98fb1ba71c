#pragma once
// The points of a workplace model the cats need (where a cat stands and faces, the seat, the tool
// and its home, the animated object) and, for the rest places whose props move while a cat rests,
// the start and finish hooks that move them. The model's parts are named in its template and
// found when the object is created, so every copy points at its own parts.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class AnimationSpeed;
class CatUnit;

class WorkPlaceInfo : public engine::Component {
 public:
  using Hook = std::function<void(CatUnit&)>;

  // Seconds a double takes per unit walked, and the ones it waits out of sight.
  static constexpr float kDoubleSpeed = 2.0f;
  static constexpr float kSinkDepth = 4.0f;
  static constexpr float kPropFade = 0.1f;
  // Names of the double's animator states.
  static constexpr const char* kDoubleWalkState = "walk";
  static constexpr const char* kDoubleWorkState = "work";
  // The holder made for the armchair's tool, where the double sits to read.
  static constexpr const char* kDoubleSpotName = "DoubleSpot";
  // The material vector that shifts a texture, in parts of its size.
  static constexpr const char* kTextureOffset = "textureOffset";

  WorkPlaceInfo() = default;
  // A copy names the same parts and finds its own when it is created.
  WorkPlaceInfo(const WorkPlaceInfo& other);

  // Names of the parts in the model; empty: the model has none.
  std::string toolName, seatName, actionObjectName, propName;

  engine::Node* bodyPoint();
  engine::Node* tool();
  const engine::Vec3& toolPos();
  const engine::Quat& toolRot();
  engine::Node* toolParent();
  engine::Node* seat();
  engine::Node* actionObject();
  engine::Node* prop();
  // The prop's clip player: clip 0 and clip 1 by their order in it.
  AnimationSpeed* propAnim();

  // Installs the hooks of the workplace's kind; the other kinds get none.
  void SetWorkAction(int workIndex);
  bool HasHooks() const { return static_cast<bool>(startHook_) || static_cast<bool>(finishHook_); }
  void WorkStart(CatUnit& cat);
  // Ends once the props are back; the cat leaves only after that.
  engine::Routine WorkFinish(CatUnit& cat);
  bool hookRunning() const { return hookRunning_; }

  // Plays clip `index` of the prop (cross-faded when fadeSeconds > 0); a clip past the prop's
  // list stops it.
  void PropPlay(int index, float fadeSeconds);

 protected:
  void Awake() override;

 private:
  void Resolve();
  void PropAnimStart(CatUnit& cat);
  void PropAnimFinish(CatUnit& cat);
  void ToolStart(CatUnit& cat);
  void ToolFinish(CatUnit& cat);
  void HidePropDelayed(CatUnit& cat);
  void ShowPropRandomTile(CatUnit& cat);
  engine::Routine WalkOut(CatUnit& cat);
  engine::Routine WalkBack(engine::Handle<engine::Node> catRoot);

  bool resolved_ = false;
  engine::Handle<engine::Node> bodyPoint_, tool_, toolParent_, seat_, actionObject_, prop_;
  engine::Handle<AnimationSpeed> propAnim_;
  engine::Vec3 toolPos_{0.0f};
  engine::Quat toolRot_ = engine::QuatIdentity();
  Hook startHook_, finishHook_;
  bool hookRunning_ = false;
  engine::RoutineHandle walk_;
};

}  // namespace game
