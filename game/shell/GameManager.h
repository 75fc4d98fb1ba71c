#pragma once
// The game's shared services, kept across scenes: scene moves, the shared waits and the delayed
// action, random draws, screen metrics and the cloud save.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/random/Random.h"

namespace game {

class GameManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Scene names and build indices.
  static constexpr const char* kReadySceneName = "Ready";
  static constexpr const char* kStageSceneName = "Stage";
  static constexpr const char* kBlockSceneName = "Block";

  // The shared waits; every standard wait of the game is one of these.
  static inline const engine::Wait wait0_1 = engine::Wait::Seconds(0.1);
  static inline const engine::Wait wait0_2 = engine::Wait::Seconds(0.2);
  static inline const engine::Wait wait0_3 = engine::Wait::Seconds(0.3);
  static inline const engine::Wait wait0_5 = engine::Wait::Seconds(0.5);
  static inline const engine::Wait wait1 = engine::Wait::Seconds(1);
  static inline const engine::Wait wait2 = engine::Wait::Seconds(2);
  static inline const engine::Wait wait3 = engine::Wait::Seconds(3);
  static inline const engine::Wait wait6 = engine::Wait::Seconds(6);
  static inline const engine::Wait wait24 = engine::Wait::Seconds(24);
  static inline const engine::Wait wait60 = engine::Wait::Seconds(60);

  // The one in the loaded scenes, or a new one, set up at once and kept across scene loads.
  static GameManager& Instance();

  // ---- scenes ----
  void InitScene();
  void MoveScene(const std::string& name, Action sceneLoaded = {});
  bool IsReadyScene() const;
  bool IsStageScene() const;
  bool IsMoveScene() const { return isMoveScene_; }

  // ---- screen metrics ----
  void RefreshResolution();
  float GetScreenRatioFactor() const { return screenRatioFactor_; }
  float GetScreenRatioFactorReal() const { return screenRatioFactorReal_; }
  float GetOutLineSize() const { return outlineSize_; }
  float GetStartCamSize() const { return screenRatioFactor_ * 2.5f; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // ---- timing and random draws ----
  // Runs action after the shared wait, or one frame later when wait is none.
  void DoDelayAction(Action action, const engine::Wait* wait = nullptr);
  // True when percent >= a uniform draw from 0 to 100, both ends included.
  bool JudgeRate(float percent) const;
  // Uniform from 0 to n - 1.
  int GetRandom(int n) const { return services::Random::Current().GetRandom(n); }
  int GetRandomSeed() const;
  template <typename T>
  void ShuffleArray(std::vector<T>& items) const {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) std::swap(items[GetRandom(count)], items[GetRandom(count)]);
  }

  // ---- saving ----
  // Writes the deferred saves; the copy to the cloud slot joins here when cloud sync is built.
  void CloudSave();

 protected:
  void Awake() override;

 private:
  bool isMoveScene_ = false;
  Action sceneLoadedAction_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  float screenRatioFactor_ = 1.0f;
  float screenRatioFactorReal_ = 1.0f;
  float outlineSize_ = 0.01f;
};

}  // namespace game
