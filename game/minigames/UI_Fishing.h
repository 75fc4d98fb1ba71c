#pragma once
// The fishing game (window 31): a small pond seen through the HUD's extra camera, four fish that
// wander and, one at a time, come to the hook, nibble and bite. One button raises the line: while
// a fish bites it catches a fish drawn from the fish sheet, at any other moment it only scares
// them. A catch and a fish that bites and gets away each use one try of the fishing workplace.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/minigames/InputHold.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
class Label;
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class WorkPlace;

class UI_Fishing : public UIWindow {
 public:
  static constexpr const char* kRaiseKey = "fishing_raise";
  static constexpr const char* kRefillKey = "fishing_refill";
  static constexpr const char* kFullKey = "fishing_full";
  static constexpr const char* kGotAwayKey = "fishing_got_away";
  static constexpr const char* kGuidePrefix = "fishing_guide_";
  static constexpr const char* kFishSpritePrefix = "fish_";
  static constexpr int kFishCount = 4;
  static constexpr int kFishCap = 40;
  static constexpr int kBiteLevel = 10;
  static constexpr float kTutorialBite = 10000.0f;
  // The hook hangs under the bobber; the fish swim at depth -0.5.
  static constexpr float kFishDepth = -0.5f;
  static constexpr float kPondY = -0.14f;
  static constexpr float kCastWait = 1.5f;

  struct PondFish {
    engine::Handle<engine::Node> bodyTrans;
    float timer = 0.0f;
    engine::Vec3 targetPos{0.0f};
    std::string clip;  // the clip it plays now
  };

  UI_Fishing() = default;
  UI_Fishing(const UI_Fishing& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void OnClickRaise();
  void OnClickFishInven();

  void ShowUI();
  void ResetFish();
  void ShowRefillTime();
  void SetCatchVisible(bool show, float scale);
  void ShowGuideText(const engine::Vec3& position, int step);
  void HideGuideText();

  // ---- what a player (and a test) can see ----
  PondFish& pondFish(int i) { return pondFishes_[static_cast<std::size_t>(i)]; }
  int hookedFish() const { return hookedFish_; }
  bool isBiting() const { return isBiting_; }
  bool isCatching() const { return catching_; }
  bool isLineInWater() const { return isLineInWater_; }
  bool tutorialMode() const { return tutorialMode_; }
  int nibbleCount() const { return nibbleCount_; }
  float approachSpeed() const { return approachSpeed_; }
  int shownTries() const { return shownTries_; }
  int guideStep() const { return guideStep_; }
  const std::string& bobberClip() const { return bobberClip_; }
  static engine::Vec3 hookPos() { return {0.0f, -0.26f, 0.0f}; }
  engine::Node* pond() const { return pond_.Get(); }
  engine::Node* raiseButton() const;
  engine::Node* messageLabel() const;
  engine::Node* triesRow() const;
  engine::Node* guideText() const;
  engine::Node* fishInvenButton() const;
  engine::Node* flyingFish() const;
  engine::Node* catchDisplay() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Create(); }
  void LateUpdate() override;
  void OnDisable() override { hold_.ReleaseAll(); }
  void OnDestroy() override;

 private:
  void Create();
  void MoveFish(float dt);
  void MoveHookedFish(PondFish& fish, float dt);
  void MoveFreeFish(PondFish& fish, int index, float dt);
  void LayLine();
  void AnimateBobber(float dt);
  void PlayBobber(const std::string& clip);
  void PlayParticles(int child);
  // Takes one try; the refill period restarts when the count was full.
  void UseTry();
  void FaceTowards(engine::Transform& body, const engine::Vec3& direction, float fraction);
  void StartCast();
  // The catch display's picture of the fish.
  static void ShowFishPicture(engine::Material& material, int fishType);
  WorkPlace* Work() const;
  int CurrentTries() const;
  int MaxTries() const;

  engine::Routine Reload(bool firstStart);
  engine::Routine CastLine();
  engine::Routine RefillTimer();
  engine::Routine FlyToInventory(engine::Node* icon, engine::Vec3 targetPos);
  engine::Routine ReleaseNextFrame();

  bool created_ = false;
  std::array<PondFish, kFishCount> pondFishes_{};
  int hookedFish_ = -1;
  int nibbleCount_ = 0;
  float approachSpeed_ = 0.2f;
  bool isBiting_ = false;
  // From the raise on a bite until the next cast: the fish is caught, not biting any more.
  bool catching_ = false;
  bool isLineInWater_ = false;
  bool tutorialMode_ = false;
  int shownTries_ = -1;
  int guideStep_ = -1;
  int workIndex_ = 10;
  std::string bobberClip_;
  float bobberTime_ = 0.0f;
  engine::Handle<engine::Node> pond_;
  engine::RoutineHandle refillRoutine_;
  engine::RoutineHandle castRoutine_;
  // What the extra camera drew before this window took it.
  InputHold hold_;
};

}  // namespace game
