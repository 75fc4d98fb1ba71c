#pragma once
// The game's shared services, kept across scenes: scene moves, screen metrics, the layer masks,
// the shared waits and the delayed action, random draws, loading objects by path, local
// notifications, achievements, analytics, the palette, the language and its font, and the cloud
// save.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "game/shell/GameFont.h"
#include "game/shell/Layers.h"
#include "services/clock/DateTime.h"
#include "services/mobile/GameServices.h"
#include "services/random/Random.h"

namespace engine {
class Node;
class PostEffect;
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Scene names and build indices.
  static constexpr const char* kReadySceneName = "Ready";
  static constexpr const char* kStageSceneName = "Stage";
  static constexpr const char* kBlockSceneName = "Block";
  static constexpr int kReadySceneIndex = 0;
  static constexpr int kStageSceneIndex = 1;
  static constexpr int kBlockSceneIndex = 2;

  // Settings and save keys of the shell.
  static constexpr const char* kLanguageSetting = "language";
  static constexpr const char* kPlayerIdKey = "gamesPlayerId";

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

  // ---- the palette ----
  static constexpr engine::Color activeFontColor{130, 89, 89, 255};
  static constexpr engine::Color disableFontColor{170, 170, 170, 255};
  static constexpr engine::Color preventFontColor{240, 99, 79, 255};
  static constexpr engine::Color activeFontEfColor{81, 153, 141, 255};
  static constexpr engine::Color disableFontEfColor{152, 152, 152, 255};
  static constexpr engine::Color redFontEfColor{174, 116, 104, 255};
  static constexpr engine::Color greenFontEfColor{95, 159, 98, 255};
  static constexpr engine::Color disableGaugeColor{159, 201, 212, 255};
  static constexpr engine::Color activeGaugeColor{91, 236, 151, 255};
  static constexpr engine::Color selectBgColor{255, 242, 168, 255};
  static constexpr engine::Color disableBgColor{231, 225, 215, 255};
  static constexpr engine::Color whiteColor{255, 255, 255, 255};
  static constexpr engine::Color adsFontColor{112, 160, 124, 255};
  static constexpr engine::Color adsFontEfColor{190, 255, 194, 255};
  static constexpr engine::Color shopFontEfColor{205, 137, 92, 255};
  static constexpr engine::Color faintBlackColor{0, 0, 0, 40};
  static constexpr engine::Color faintWhiteColor{255, 255, 255, 60};

  // The one in the loaded scenes, or a new one, set up at once and kept across scene loads.
  static GameManager& Instance();

  // ---- scenes ----
  void InitScene();
  // Nothing when name is the active scene; else the scene loads at the end of the frame and the
  // action runs once, when the new scene calls InitScene.
  void MoveScene(const std::string& name, Action sceneLoaded = {});
  bool IsReadyScene() const;
  bool IsStageScene() const;
  bool IsMoveScene() const { return isMoveScene_; }
  // The save-choice window while it exists; it is carried across scene moves.
  engine::Node* selectSaveUI() const { return selectSaveUI_.Get(); }
  void SetSelectSaveUI(engine::Node* window) { selectSaveUI_ = window; }
  // The main camera's post effect of the scene, taken by InitScene; none without one.
  engine::PostEffect* postEffect() const { return postEffect_.Get(); }

  // ---- screen metrics ----
  void RefreshResolution();
  // RefreshResolution one frame later.
  void RefreshResolutionDelay();
  float GetScreenRatioFactor() const { return screenRatioFactor_; }
  float GetScreenRatioFactorReal() const { return screenRatioFactorReal_; }
  float GetOutLineSize() const { return outlineSize_; }
  float GetStartCamSize() const { return screenRatioFactor_ * 2.5f; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  int GetShaderDefine() const { return 0; }

  // ---- layer masks ----
  int layer_gui() const { return layerGui_; }
  void SetLayerGui(int mask) { layerGui_ = mask; }
  static constexpr int layer_nothing() { return 0; }
  static constexpr int layer_focus() { return Layers::Mask(Layers::kFocus); }
  static constexpr int layer_unit() { return Layers::Mask(Layers::kUnit); }
  static constexpr int layer_ground() { return Layers::Mask(Layers::kGround); }
  static constexpr int layer_object() { return Layers::Mask(Layers::kObject); }
  static constexpr int layer_ball() { return Layers::Mask(Layers::kBall); }

  // ---- timing and random draws ----
  // Runs action after the shared wait, or one frame later when wait is none.
  void DoDelayAction(Action action, const engine::Wait* wait = nullptr);
  // True when percent >= a uniform draw from 0 to 100, both ends included.
  bool JudgeRate(float percent) const;
  // Uniform from 0 to n - 1; 0, without a draw, when n <= 0 (an empty list to pick from).
  int GetRandom(int n) const;
  // The clock's second (0-59) times its millisecond (0-999), from two readings.
  int GetRandomSeed() const;
  template <typename T> void ShuffleArray(std::vector<T>& items) const {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
      const int a = GetRandom(count);
      const int b = GetRandom(count);
      std::swap(items[static_cast<std::size_t>(a)], items[static_cast<std::size_t>(b)]);
    }
  }

  // ---- objects by path ----
  // The scene's root interface object: the first canvas the widget kit has, kept until it goes.
  engine::Node* GetRootUI();
  // A copy of the template at path under the interface root (or parent), at the template's local
  // position. None, with a log line naming the path, when there is no template there.
  engine::Node* ResourcesLoadGUI(std::string_view path);
  engine::Node* ResourcesLoadGUI(engine::Node* parent, std::string_view path);
  // A copy at the origin, unturned, then moved to the template's local position.
  engine::Node* ResourcesLoadObject(std::string_view path);
  // A copy at the template's own position and rotation.
  engine::Node* ResourcesLoadObjectWithOriginPos(std::string_view path);

  // ---- platform services ----
  // Schedules a notice at time (local); a time not in the future is refused with a log line.
  void SetLocalPush(const std::string& id, const std::string& title, const std::string& body,
                    services::DateTime time);
  void CancelLocalPush(const std::string& id);
  void CancelAllLocalPush();
  // Reports the achievement once per installation: its setting turns 1 when the platform
  // accepts it.
  void SetSocialArchivement(const std::string& achievementId);
  void LogEvent_Build(const std::string& name, int value);
  void LogEvent_Purchase() {}
  bool IsAutoTest() const { return false; }
  void ToggleAutoTest() {}

  // ---- language and fonts ----
  int languageIndex() const { return languageIndex_; }
  // An allowed index is kept (anything else is English), stored and its table shown.
  void SetLanguage(int index);
  void SetSystemLanguage();
  static bool IsPossibleLanguage(int index);
  GameFont GetTrueTypeFont() const { return GetTrueTypeFont(languageIndex_); }
  static GameFont GetTrueTypeFont(int index);
  static GameFont GetDefaultFont() { return GameFont::Font0(); }
  static bool IsDefaultFont(GameFont font) { return font == GameFont::Font0(); }
  // Reads the text tables of folder and shows the table of languageIndex.
  bool LoadTextTables(const std::filesystem::path& folder);

  // ---- cloud save ----
  using Bytes = services::GameServices::Bytes;
  static constexpr const char* kCloudSlotName = "cattown-save";
  // The downloaded slot, as a file of the data folder.
  static constexpr const char* kCloudCopyFile = "cloud-copy.db";
  // The save generation: grows at every import and every keep-this-device choice.
  static constexpr const char* kSaveIndexKey = "cloudSaveIndex";

  bool CloudReadComplete() const { return cloudReadComplete_; }
  void SetCloudReadComplete(bool complete) { cloudReadComplete_ = complete; }
  bool needResetTimeData() const { return needResetTimeData_; }
  // Downloads the slot and keeps, imports or asks which copy to keep.
  void CloudLoad();
  // Writes the deferred saves, then uploads the save file once the cloud copy has been examined.
  void CloudSave();
  void OnSavedGameOpenedForRead(services::SavedGameHandle handle, const std::string& error);
  void ReadSavedGame(services::SavedGameHandle handle, const Bytes& bytes,
                     const std::string& error);
  // Replaces the save file with bytes (kept first as "<save file>.backup") and rebuilds the player
  // data from it; outside the start scene the game goes back to the start scene to do so.
  void ImportCloudData(const Bytes& bytes, int generation);
  void WriteSavedGame(services::SavedGameHandle handle, const std::string& error);
  void SaveCloudDataIndex(int generation);
  bool IsSelectSave_ing() const;
  // After an import: every workplace timer keeps its phase but drops the whole cycles that
  // passed since the other device saved.
  void CheckResetTimeData();
  // Shows the save-choice window with sample values.
  void TestRoot();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowLanguageTable() const;
  void OnLoginSucceeded();
  void StorePlayerId();
  void ImportNow(const Bytes& bytes, int generation);
  engine::Node* MakeSelectSaveWindow();

  bool isMoveScene_ = false;
  Action sceneLoadedAction_;
  engine::Handle<engine::Node> selectSaveUI_;
  engine::Handle<engine::Node> rootUI_;
  engine::Handle<engine::PostEffect> postEffect_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  float screenRatioFactor_ = 1.0f;
  float screenRatioFactorReal_ = 1.0f;
  float outlineSize_ = 0.01f;
  int layerGui_ = Layers::Mask(Layers::kGui);
  int languageIndex_ = 0;
  int signInListener_ = 0;
  bool cloudReadComplete_ = false;
  bool needResetTimeData_ = false;
  services::SavedGameHandle savedGame_;
};

}  // namespace game
