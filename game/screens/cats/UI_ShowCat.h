#pragma once
// The new-cat reveal (window 12): through the HUD's extra camera a small night scene runs, trees
// racing by on both sides, a shooting star falling and striking, and the new cat standing where
// it struck, followed by its skills popping in one by one.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/FloatCurve.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
class Renderable;
}  // namespace engine

namespace game {

class CatUnit;

// One tree of the scene; phase 0 is the near end of its side, 1 the far end.
struct RevealTree {
  engine::Handle<engine::Node> tree;
  engine::Handle<engine::Renderable> renderer;
  engine::Vec3 startPos{0.0f};
  engine::Vec3 endPos{0.0f};
  float phase = 0.0f;
};

class UI_ShowCat : public UIWindow {
 public:
  // Children of the window, by position.
  enum Child {
    kSkillRoot = 0,
    kRevealLabel,
    kOverlay,
    kSkip,
    kSparkle,
    kSkillTemplate,
    kChildCount
  };
  // Children of the reveal stage and of its rig.
  enum StageChild { kRig = 0, kImpact, kArrival, kSky };
  enum RigChild { kTrees = 0, kStar, kAmbient, kDash };
  static constexpr int kTreeCount = 10;

  static constexpr const char* kTypeKeyPrefix = "showcat_grade_";
  static constexpr const char* kNewCatKey = "showcat_new";
  static constexpr const char* kSkillIconPrefix = "skill_";
  static constexpr const char* kSkillBadgePrefix = "skill_level_";
  static constexpr const char* kSkillMotion = "wander_stand";
  static constexpr int kToastHeight = -580;
  static constexpr float kSkillSpacing = 100.0f;

  inline static const engine::Vec3 kTreeNearScale{0.2f, 0.2f, 0.2f};
  inline static const engine::Vec3 kTreeFarScale{0.02f, 0.02f, 0.02f};
  inline static const engine::Vec3 kStartCamPos{0.0f, -0.6f, 2.0f};
  inline static const engine::Vec3 kTargetCamPos{0.0f, 0.0f, 2.0f};
  inline static const engine::Vec3 kBallTargetPos{0.0f, -0.3f, -2.0f};
  inline static const engine::Vec3 kCatPosition{0.0f, -0.32f, 0.0f};

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetUnit(CatUnit& cat);
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void Skip();
  void TestShow() {}

  CatUnit* targetUnit() const { return targetUnit_; }
  engine::Node* Part(Child child) const;
  engine::Node* stage() const { return stage_.Get(); }
  engine::Node* StagePart(StageChild child) const;
  engine::Node* RigPart(RigChild child) const;
  const std::array<RevealTree, kTreeCount>& trees() const { return trees_; }
  bool isRunning() const { return static_cast<bool>(showRoutine_); }
  // How far the star has come (0 to 1) and the trees' scroll.
  float starProgress() const { return totalTime_; }
  float treeScroll() const { return t_; }
  // A tree's look at scroll phase p: position, scale and drawing order.
  void PlaceTree(RevealTree& tree, float p);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MakeStage();
  engine::Routine RevealSequence();
  engine::Routine ShowSkill();
  engine::Routine FadeTypeLabel();
  void StopRoutines();
  void UpdateTrail();

  CatUnit* targetUnit_ = nullptr;
  engine::RoutineHandle showRoutine_;
  engine::RoutineHandle labelRoutine_;
  engine::Handle<engine::Node> stage_;
  std::array<RevealTree, kTreeCount> trees_;
  engine::Vec3 starStartPos_{0.0f, 0.75f, -2.0f};
  engine::ColorGradient gradient_;
  engine::FloatCurve rigCurve_;
  std::vector<engine::Vec3> trail_;
  float t_ = 0.0f;
  float totalTime_ = 0.0f;
};

}  // namespace game
