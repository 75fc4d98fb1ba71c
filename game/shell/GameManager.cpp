/*
 * Handles what outlasts a single scene: the language, the screen measures, delayed actions, scene
 * changes and calls to the platform services. Awake keeps the object through scene loads, picks
 * the language and hooks up the save and sign-in callbacks, which OnDestroy unhooks. MoveScene
 * stores an action and takes the save-choice window onto this object; InitScene, in the new scene,
 * runs the action and hangs the window on the new interface root. A language choice, stored or
 * new, takes effect through ShowLanguageTable.
 */
#include "game/shell/GameManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/TextCache.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerStore.h"
#include "game/ports/Ports.h"
#include "game/shell/Languages.h"
#include "game/shell/SharedIntConfig.h"
#include "services/analytics/Analytics.h"
#include "services/clock/DeviceClock.h"
#include "services/mobile/GameServices.h"
#include "services/mobile/LocalNotifications.h"

namespace game {
namespace {

// The action and the wait are taken by value because the coroutine still needs them after its
// caller has returned; a reference would dangle. No wait means the next frame.
engine::Routine Delayed(GameManager::Action action, std::optional<engine::Wait> wait) {
  // A named wait: GCC 12 mishandles a temporary made by ?: inside co_await.
  const engine::Wait next = wait ? *wait : engine::Wait::NextFrame();
  co_await next;
  if (action) action();
}

// The template at path, or none with a line saying which path and who asked.
engine::Node* FindTemplate(std::string_view path, std::string_view purpose) {
  engine::Resources& resources = engine::World::Current().resources();
  engine::Node* original = resources.Has(path) ? resources.Load(path) : nullptr;
  if (!original) engine::LogError("No template at '", path, "' for ", purpose, "; nothing made");
  return original;
}

void SetLayerOfTree(engine::Node& tree, int layer) {
  tree.ForEachInTree([layer](engine::Node& each) { each.SetLayer(layer); });
}

}  // namespace

GameManager& GameManager::Instance() {
  engine::World& world = engine::World::Current();
  if (GameManager* found = world.FindObjectOfType<GameManager>(true)) return *found;
  return engine::Node::Create("GameManager").AddComponent<GameManager>();
}

void GameManager::Awake() {
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetKeepAwake(true);
  // MoveScene counts on this object living through the load, since it carries the save-choice
  // window and the stored action. Instance() makes it without a parent, so it is kept.
  if (node().parent() == nullptr) engine::DontDestroyOnLoad(node());
  RefreshResolution();
  Ports::Online().InitRewardedAds();

  engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
  if (prefs.HasKey(kLanguageSetting)) {
    // A stored choice stands as it is, even one the allowed list has since dropped.
    languageIndex_ = prefs.GetInt(kLanguageSetting, 0);
    ShowLanguageTable();
  } else {
    // This goes through SetLanguage, which stores the choice, so the device's language is asked
    // only while nothing is stored.
    SetSystemLanguage();
  }

  PlayerStore::SetMajorChangeHandler([handle = engine::Handle<GameManager>(this)] {
    if (GameManager* self = handle.Get()) self->CloudSave();
  });
  signInListener_ = services::GameServices::Current().AddSignInListener(
      [handle = engine::Handle<GameManager>(this)](bool success, const std::string& error) {
        GameManager* self = handle.Get();
        if (!self) return;
        if (success) {
          self->OnLoginSucceeded();
        } else {
          engine::LogWarning("Game services sign-in failed: ", error,
                             "; playing without cloud saves");
        }
      });
}

void GameManager::OnDestroy() {
  PlayerStore::SetMajorChangeHandler(nullptr);
  // An id of 0 stands for no listener.
  if (signInListener_ != 0) services::GameServices::Current().RemoveSignInListener(signInListener_);
  signInListener_ = 0;
}

void GameManager::OnLoginSucceeded() {
  engine::LogInfo("Game services: signed in");
  StorePlayerId();
  CloudLoad();
}

void GameManager::StorePlayerId() {
  // A sign-in can beat the loading of the player record; the id waits for it.
  if (!DataManager::HasInstance() || !DataManager::Instance().IsLoaded()) {
    // Calls this method again after wait0_5, and keeps doing so until the record is loaded. The
    // handle ends the chain if the manager goes first.
    DoDelayAction(
        [handle = engine::Handle<GameManager>(this)] {
          if (GameManager* self = handle.Get()) self->StorePlayerId();
        },
        &wait0_5);
    return;
  }
  const std::string id = services::GameServices::Current().LocalUserId();
  services::SaveFile* file = DataManager::Instance().File();
  // Written once: a later sign-in with another account keeps the first id.
  if (!id.empty() && file && !file->HasKey(kPlayerIdKey)) file->SaveText(kPlayerIdKey, id);
}

// ---- scenes ----

void GameManager::InitScene() {
  const engine::Scene& scene = engine::World::Current().scenes().ActiveScene();
  engine::LogInfo("Scene ", scene.name(), " entered (build index ", scene.buildIndex(), ")");
  engine::Camera* camera = engine::Camera::main();
  postEffect_ = camera ? camera->GetComponent<engine::PostEffect>() : nullptr;
  // The slot is emptied before the action runs, so an action that calls MoveScene can store the
  // next one without it being wiped afterwards, and a stored action runs for one scene only.
  if (Action action = std::exchange(sceneLoadedAction_, {})) action();
  if (engine::Node* window = selectSaveUI_.Get()) {
    if (engine::Node* root = GetRootUI()) {
      window->SetParent(root, false);
      window->transform().SetLocalScale(engine::Vec3(1.0f));
    }
  }
}

// Asking for the scene that is already active does nothing at all, and the action passed in is
// dropped without running. Otherwise it replaces an earlier action that hasn't run yet, even when
// the new one is empty.
void GameManager::MoveScene(const std::string& name, Action sceneLoaded) {
  engine::World& world = engine::World::Current();
  if (world.scenes().ActiveScene().name() == name) return;
  isMoveScene_ = true;
  // The save-choice window rides along with this kept object through the load.
  if (engine::Node* window = selectSaveUI_.Get()) window->SetParent(&node(), false);
  // Ends the delayed actions still waiting on this object, so that they don't fire in the
  // blocked-player scene.
  if (name == kBlockSceneName) StopAllRoutines();
  world.scenes().LoadScene(name);
  sceneLoadedAction_ = std::move(sceneLoaded);
}

bool GameManager::IsReadyScene() const {
  return engine::World::Current().scenes().ActiveScene().buildIndex() == kReadySceneIndex;
}

bool GameManager::IsStageScene() const {
  return engine::World::Current().scenes().ActiveScene().buildIndex() == kStageSceneIndex;
}

// ---- screen metrics ----

void GameManager::RefreshResolution() {
  // Always from the reference size: a running base would drift after a wide screen.
  constexpr int kBaseWidth = 1080;
  constexpr int kBaseHeight = 1920;
  // The casts keep this from being a whole-number division. 0.5625 is 1080 / 1920. A taller screen
  // keeps the width: 1080 by 2400 has aspect 0.45, so both factors are 1.25, the size is 1080 by
  // 2400 and the outline 0.0032. A wider one keeps the height: 1536 by 2048 has aspect 0.75, so
  // the real factor is 0.75, the other is held at 1 and the size is 1440 by 1920.
  const float aspect =
      static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
  screenRatioFactorReal_ = 0.5625f / aspect;
  screenRatioFactor_ = std::max(screenRatioFactorReal_, 1.0f);
  if (aspect > 0.5625f) {
    screenWidth_ = static_cast<int>(aspect * kBaseHeight);
    screenHeight_ = kBaseHeight;
  } else {
    screenWidth_ = kBaseWidth;
    screenHeight_ = static_cast<int>(kBaseWidth / aspect);
  }
  outlineSize_ = 0.004f / screenRatioFactor_;
}

void GameManager::RefreshResolutionDelay() {
  DoDelayAction([handle = engine::Handle<GameManager>(this)] {
    if (GameManager* self = handle.Get()) self->RefreshResolution();
  });
}

// ---- timing and random draws ----

void GameManager::DoDelayAction(Action action, const engine::Wait* wait) {
  // The wait is copied here, so the pointer has to be valid only during this call.
  StartRoutine(Delayed(std::move(action), wait ? std::optional(*wait) : std::nullopt));
}

bool GameManager::JudgeRate(float percent) const {
  // A percent of 25 succeeds when the draw from 0 to 100 is 25 or lower; at 100 or above, each
  // draw succeeds.
  return percent >= services::Random::Current().Range(0.0f, 100.0f);
}

// The 0 given for an empty list is no valid index into it, so the caller has to check for that
// case itself.
int GameManager::GetRandom(int n) const {
  // The daily and furniture rules ask with an empty candidate list now and then.
  if (n <= 0) return 0;
  return services::Random::Current().GetRandom(n);
}

int GameManager::GetRandomSeed() const {
  const int second = services::DeviceClock::Current().Now().Second();
  const int millisecond = services::DeviceClock::Current().Now().Millisecond();
  // 12 seconds and 250 milliseconds give 3000; the largest value is 59 * 999 = 58941.
  return second * millisecond;
}

// ---- objects by path ----

engine::Node* GameManager::GetRootUI() {
  // The handle empties when the root is destroyed with its scene; the first root of the new scene
  // is then looked up and kept.
  if (engine::Node* cached = rootUI_.Get()) return cached;
  const auto& roots = engine::UiSystem::roots();
  rootUI_ = roots.empty() ? nullptr : &roots.front()->node();
  if (!rootUI_) engine::LogError("The scene has no interface root");
  return rootUI_.Get();
}

engine::Node* GameManager::ResourcesLoadGUI(std::string_view path) {
  return ResourcesLoadGUI(GetRootUI(), path);
}

engine::Node* GameManager::ResourcesLoadGUI(engine::Node* parent, std::string_view path) {
  engine::Node* original = FindTemplate(path, "the interface");
  if (!original) return nullptr;
  engine::Node& copy = engine::Node::Instantiate(*original, parent);
  // As the widget kit adds a child: the parent's layer, unturned, at scale 1.
  if (parent) SetLayerOfTree(copy, parent->layer());
  copy.transform().SetLocalRotation(engine::QuatIdentity());
  copy.transform().SetLocalScale(engine::Vec3(1.0f));
  copy.transform().SetLocalPosition(original->transform().localPosition());
  return &copy;
}

engine::Node* GameManager::ResourcesLoadObject(std::string_view path) {
  engine::Node* original = FindTemplate(path, "a scene object");
  if (!original) return nullptr;
  engine::Node& copy = engine::Node::Instantiate(*original);
  copy.transform().SetLocalRotation(engine::QuatIdentity());
  copy.transform().SetLocalPosition(original->transform().localPosition());
  return &copy;
}

engine::Node* GameManager::ResourcesLoadObjectWithOriginPos(std::string_view path) {
  engine::Node* original = FindTemplate(path, "a scene object");
  if (!original) return nullptr;
  // Nothing is reset here, whereas ResourcesLoadObject turns its copy to the identity rotation.
  return &engine::Node::Instantiate(*original);
}

// ---- platform services ----

void GameManager::SetLocalPush(const std::string& id, const std::string& title,
                               const std::string& body, services::DateTime time) {
  engine::LogInfo("Local notification '", id, "'");
  const services::DateTime now = services::DeviceClock::Current().Now();
  // The phone would show a past time at once, which is never what the caller meant.
  if (time <= now) {
    engine::LogWarning("Notification '", id, "' at ", time, " is not after now (", now,
                       "); not scheduled");
    return;
  }
  services::LocalNotifications::Current().Schedule({id, title, "", body, id, time});
}

void GameManager::CancelLocalPush(const std::string& id) {
  services::LocalNotifications::Current().Cancel(id);
}

void GameManager::CancelAllLocalPush() { services::LocalNotifications::Current().CancelAll(); }

// PlayerPrefs holds a flag under the achievement's id, set only when the platform confirms the
// report. A failed report leaves the flag at 0, so the next call tries again, while a confirmed
// one isn't sent anew. The id is captured by value because the answer may come after this call has
// returned.
void GameManager::SetSocialArchivement(const std::string& achievementId) {
  services::GameServices& platform = services::GameServices::Current();
  if (!platform.IsInitialized()) return;
  if (engine::PlayerPrefs::Instance().GetInt(achievementId, 0) != 0) return;
  platform.ReportProgress(achievementId, 100.0, [achievementId](bool success) {
    if (success) engine::PlayerPrefs::Instance().SetInt(achievementId, 1);
  });
}

void GameManager::LogEvent_Build(const std::string& name, int /*value*/) {
  services::Analytics::Current().LogEvent(services::Analytics::kLevelUpEvent,
                                          {{services::Analytics::kLevelNameParameter, name}});
}

// ---- language and fonts ----

void GameManager::SetLanguage(int index) {
  // An index outside the allowed list becomes English, and the corrected index is the one that
  // gets stored and shown.
  languageIndex_ = IsPossibleLanguage(index) ? index : Languages::kEnglish;
  engine::PlayerPrefs::Instance().SetInt(kLanguageSetting, languageIndex_);
  ShowLanguageTable();
  if (IsStageScene()) Ports::Hud().SetTxtParticle();
}

void GameManager::SetSystemLanguage() {
  SetLanguage(Languages::IndexForDeviceLanguage(engine::Application::SystemLanguage()));
}

bool GameManager::IsPossibleLanguage(int index) {
  const auto& allowed = SharedIntConfig::allowedLanguages;
  return std::find(allowed.begin(), allowed.end(), index) != allowed.end();
}

// Any index gets a font; one not listed, a negative one included, falls to Font1.
GameFont GameManager::GetTrueTypeFont(int index) {
  switch (index) {
    case 2:
      return GameFont::Font2();
    case 3:
    case 4:
    case 9:
    case 12:
    case 13:
      return GameFont::Font0();
    default:
      return GameFont::Font1();
  }
}

bool GameManager::LoadTextTables(const std::filesystem::path& folder) {
  const bool loaded = engine::Localization::Instance().LoadFolder(folder);
  ShowLanguageTable();
  return loaded;
}

void GameManager::ShowLanguageTable() const {
  const std::string_view table = Languages::TableName(languageIndex_);
  // An index without a table leaves both the texts and the font faces as they were.
  if (table.empty()) return;
  engine::Localization& texts = engine::Localization::Instance();
  // Before the tables are read there is nothing to switch; LoadTextTables comes back here.
  if (texts.HasLanguage(table)) texts.SetLanguage(table);
  if (engine::TextCache* cache = engine::UiSystem::textCache()) cache->SetLanguage(table);
}

}  // namespace game
