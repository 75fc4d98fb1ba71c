#pragma once
// What a working cat's animation events do at its workplace: each kind of work moves the worked
// item on (pieces appear, a cut level falls, a pot steams), plays the workplace's effect and
// sound, counts the hits of a batch, ends batches (the animator's "Next" trigger) and sends the
// cat off to deliver once the workplace's batches are made. Also the eye faces, and the fish
// textures that feeding and fishing show. The cat's animation listener calls the handlers; the
// stage director hands in its delivery and the cat's animator and look.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class Node;
class Texture;
}  // namespace engine

namespace game {

class CatUnit;
class WorkPlace;

class WorkActions {
 public:
  using Handler = std::function<void(CatUnit&, int)>;
  using Materials = std::vector<std::shared_ptr<engine::Material>>;

  // What the handlers ask of the cat and the stage. Each has a working default: the trigger on
  // the cat's animator, a look that does nothing, a plain local move run on the host; delivery
  // has none (logged).
  struct Hooks {
    std::function<void(CatUnit&)> setNext;
    std::function<void(CatUnit&)> deliver;
    std::function<void(CatUnit&, const engine::Vec3&)> setLookAngle;
    std::function<void(engine::Node& object, const engine::Vec3& position,
                       const engine::Quat& rotation, float speed)>
        moveLocalTo;
    // The texture of a resource path, or none; the default reads the game's PNG files.
    std::function<std::shared_ptr<engine::Texture>(const std::string& path)> loadTexture;
  };

  // The trigger that moves a work animation on to its next batch.
  static constexpr const char* kNextTrigger = "Next";
  // The float of the cut-level shader: the height above which the item is gone.
  static constexpr const char* kCutLevel = "level";
  // Fish textures: "<prefix><index>.png" under the game's textures.
  static constexpr const char* kFishTexturePrefix = "fish/fish_";
  static constexpr float kToolSpeed = 4.0f;

  // Routines (the cut-level easing, the cook finish, default moves) run on host.
  explicit WorkActions(engine::Component& host, Hooks hooks = {});

  // ---- what a workplace installs ----
  static int GetDeliverBatchCount(const WorkPlace& work);
  // Where the upper spine looks while working; zero for workplaces that do not aim it.
  static engine::Vec3 GetLookDirection(const CatUnit& cat);
  // The work-event and second-event handlers of the cat's workplace; none for other kinds.
  Handler GetActionHandler(const CatUnit& cat);
  Handler GetSecondActionHandler(const CatUnit& cat);
  Handler RestHandler();
  Handler EyeHandler();

  // ---- the handlers ----
  void Impact_Default(CatUnit& cat, int param);
  void Impact_Honey(CatUnit& cat, int param);
  void Impact_Extract(CatUnit& cat, int param);
  void Impact_Rolling(CatUnit& cat, int param);
  void RollingCorn(CatUnit& cat, int param);
  void Impact_Slice(CatUnit& cat, int param);
  void Impact_Cut(CatUnit& cat, int param);
  void Impact_Cook(CatUnit& cat, int param);
  void PutUpPan(CatUnit& cat, int param);
  void ExtractMotion(CatUnit& cat, int param);
  void Impact_Rest(CatUnit& cat, int param);
  // 0 open eyes, 1 closed, 2 the third face.
  void EyeControl(CatUnit& cat, int state);

  // Eases the cut level of materials from start - stepSize x step down by one step size at speed
  // per second, after firstWait (none: one frame); replaces the workplace's running one.
  void ShrinkItem(WorkPlace& work, Materials materials, const engine::Wait* firstWait, int step,
                  float start, float stepSize, float speed);
  void StopShrink(WorkPlace& work);
  // The cut-level materials of the worked item (its child 0), made the workplace's own.
  static Materials ItemMaterials(const WorkPlace& work);
  static void SetCutLevel(const Materials& materials, float level);

  // ---- the delivered-goods particle ----
  // Which of the stage's goods textures the goods of a delivering workplace show, and which
  // splash texture a receiving kitchen shows.
  static int GoodsTextureSlot(int deliveringWorkIndex);
  static int SplashTextureSlot(int receivingWorkIndex);

  // ---- fish textures ----
  // Cached once found; a missing one is asked for again on every call.
  std::shared_ptr<engine::Texture> GetFishTex(int fishIndex);

 private:
  // Batch end and delivery start, the two ends of a batch.
  void EndBatch(CatUnit& cat, WorkPlace& work);
  void StartDelivery(CatUnit& cat, WorkPlace& work);
  // Ends the batch while batches remain, else starts the delivery.
  void EndBatchOrDeliver(CatUnit& cat, WorkPlace& work);
  static void PlayEffect(WorkPlace& work);
  static void PlaySound(WorkPlace& work);
  void LookAt(CatUnit& cat, const engine::Vec3& target);
  engine::Routine CookFinish(WorkPlace* work);
  static engine::Routine Shrink(Materials materials, const engine::Wait* firstWait, float start,
                                float target, float speed);
  static engine::Routine MoveLocal(engine::Handle<engine::Node> object, engine::Vec3 position,
                                   engine::Quat rotation, float speed);

  engine::Component& host_;
  Hooks hooks_;
  std::map<int, std::shared_ptr<engine::Texture>> fishTextures_;
};

}  // namespace game
