#pragma once
// The settings window (window 50): a sound tab with the music, effects and interface volumes and
// the language list, and an account tab with the account code, loading from and saving to the
// cloud slot, and the support mail.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Label;
class Node;
class Slider;
}  // namespace engine

namespace game {

class UI_Option : public UIWindow {
 public:
  static constexpr int kSoundTab = 0;
  static constexpr int kAccountTab = 1;
  static constexpr const char* kSelectedMark = "toggle_on";
  static constexpr const char* kUnselectedMark = "toggle_off";
  // Each language by its own name, by index.
  static std::string_view LanguageName(int index);

  void OnStartUI(engine::Transform& root) override;
  void OnTab(int tab);
  void RefreshTab();
  void RefreshLanguageMarks();
  // A language button's id; the current language changes nothing.
  void SetLanguage(int index);
  void SetVolume_BGM(float volume);
  void SetVolume_SFX(float volume);
  void SetVolume_UI(float volume);
  void ReadGame();
  void WriteGame();
  void SendSupportMail();
  static std::string ConvertToSimpleEncoding(std::string_view text);
  static std::string ConvertToSimpleDecoding(std::string_view text);

  int currentTab() const { return currentTab_; }
  engine::Slider* musicSlider() const { return music_.Get(); }
  engine::Slider* effectsSlider() const { return effects_.Get(); }
  engine::Slider* interfaceSlider() const { return interface_.Get(); }
  engine::Node* languageList() const { return languages_.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Slider* LinkSlider(const char* path, void (UI_Option::*changed)(float));
  void BuildLanguageList();

  engine::Handle<engine::Slider> music_;
  engine::Handle<engine::Slider> effects_;
  engine::Handle<engine::Slider> interface_;
  engine::Handle<engine::Label> version_;
  engine::Handle<engine::Label> account_;
  engine::Handle<engine::Node> soundPanel_;
  engine::Handle<engine::Node> accountPanel_;
  engine::Handle<engine::Node> languages_;
  int currentTab_ = kSoundTab;
};

}  // namespace game
