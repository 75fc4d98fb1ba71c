/*
 * Runs the settings window: Awake finds the panels, links sliders and buttons and builds the
 * language list once, and each opening refreshes the tab chosen last. currentTab_ decides which
 * panel is shown and which values are read again. Slider changes are stored in VolumeSettings and
 * then applied to the sound that is playing. Nodes and components are kept as handles and checked
 * at each use, so a part absent from the template is skipped.
 */
#include "game/shell/UI_Option.h"

#include <array>

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/Languages.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SupportMail.h"
#include "game/shell/VolumeSettings.h"
#include "game/stage/Spawn.h"

namespace game {
namespace {

// The order must follow the language index, since LanguageName uses it directly: index 2 gives
// 日本語.
constexpr std::array<std::string_view, Languages::kCount> kLanguageNames = {
    "English", "한국어",    "日本語",  "简体中文",         "繁體中文", "Nederlands", "Français",
    "Español", "Português", "Русский", "Bahasa Indonesia", "Italiano", "ไทย",        "Tiếng Việt"};

// A missing button is logged and the rest of the window is still linked.
void OnClick(engine::Node& root, std::string_view path, std::function<void()> action) {
  if (engine::Button* button = ShellWindows::FindButton(root, path)) {
    button->onClick.Add(std::move(action));
  } else {
    engine::LogError("Settings window: no button at '", path, "'");
  }
}

}  // namespace

std::string_view UI_Option::LanguageName(int index) {
  // The check comes before the cast, because a negative index would turn into a huge unsigned one.
  // An index out of range gives an empty view.
  if (index < 0 || index >= Languages::kCount) return {};
  return kLanguageNames[static_cast<std::size_t>(index)];
}

void UI_Option::Awake() {
  soundPanel_ = node().Find("SoundPanel");
  accountPanel_ = node().Find("AccountPanel");
  languages_ = node().Find("SoundPanel/Languages");
  if (engine::Node* label = node().Find("Version")) version_ = label->GetComponent<engine::Label>();
  if (engine::Node* label = node().Find("AccountPanel/Code")) {
    account_ = label->GetComponent<engine::Label>();
  }
  music_ = LinkSlider("SoundPanel/Music/Slider", &UI_Option::SetVolume_BGM);
  effects_ = LinkSlider("SoundPanel/Effects/Slider", &UI_Option::SetVolume_SFX);
  interface_ = LinkSlider("SoundPanel/Interface/Slider", &UI_Option::SetVolume_UI);
  OnClick(node(), "TabSound", [this] { OnTab(kSoundTab); });
  OnClick(node(), "TabAccount", [this] { OnTab(kAccountTab); });
  OnClick(node(), "AccountPanel/Load", [this] { ReadGame(); });
  OnClick(node(), "AccountPanel/Save", [this] { WriteGame(); });
  OnClick(node(), "AccountPanel/Support", [this] { SendSupportMail(); });
  // The version is written once here, while the account code is read again whenever its tab is
  // shown.
  if (engine::Label* version = version_.Get()) {
    version->SetText(engine::Localization::Instance().Format(ShellWindows::kOptionVersionKey,
                                                             engine::Application::Version()));
  }
  BuildLanguageList();
}

// Finds the slider at path and routes its changes to the given member function. On failure it logs
// and returns null, which leaves the caller's handle empty, and RefreshTab then passes over that
// slider.
engine::Slider* UI_Option::LinkSlider(const char* path, void (UI_Option::*changed)(float)) {
  engine::Node* at = node().Find(path);
  engine::Slider* slider = at ? at->GetComponent<engine::Slider>() : nullptr;
  if (!slider) {
    engine::LogError("Settings window: no slider at '", path, "'");
    return nullptr;
  }
  // A copied window links its own fill and knob.
  if (engine::Node* fill = at->FindChild("Fill")) {
    slider->SetForeground(fill->GetComponent<engine::UiSprite>());
  }
  if (engine::Node* knob = at->FindChild("Knob")) {
    slider->SetKnob(knob->GetComponent<engine::UiSprite>());
  }
  slider->onChange.Add([this, changed](float value) { (this->*changed)(value); });
  return slider;
}

// Makes one button per permitted language. The list's first child serves the first of them and is
// also the template for the others, so the list needs at least one child.
void UI_Option::BuildLanguageList() {
  engine::Node* list = languages_.Get();
  engine::Node* first = list ? list->GetChild(0) : nullptr;
  if (!first) {
    engine::LogError("Settings window: the language list has no button to copy");
    return;
  }
  engine::Node& templateButton = *first;
  int place = 0;
  for (int index = 0; index < Languages::kCount; ++index) {
    // place counts only the languages shown, so a skipped one leaves no gap in the grid, while
    // index remains the language's real number.
    if (!GameManager::IsPossibleLanguage(index)) continue;
    engine::Node& button =
        place == 0 ? templateButton : engine::Node::Instantiate(templateButton, list);
    auto* helper = button.GetComponent<ButtonHelper>();
    // RefreshLanguageMarks compares this id with the current language, so it must be the language
    // index and not the place in the list.
    if (helper) helper->id = index;
    if (engine::Node* name = button.GetChild(0)) {
      if (auto* label = name->GetComponent<engine::Label>()) {
        label->SetText(std::string(LanguageName(index)));
      }
    }
    // Two to a row, 340 apart, rows 100 apart: room for a language's own name.
    button.transform().SetLocalPosition({static_cast<float>(place % 2) * 340.0f - 170.0f,
                                         -static_cast<float>(place / 2) * 100.0f, 0.0f});
    if (auto* press = button.GetComponent<engine::Button>()) {
      press->onClick.Add([this, index] { SetLanguage(index); });
    }
    ++place;
  }
}

// The tab is not reset, so a reopened window shows the one used last.
void UI_Option::OnStartUI(engine::Transform& /*root*/) { RefreshTab(); }

void UI_Option::OnTab(int tab) {
  currentTab_ = tab;
  RefreshTab();
}

void UI_Option::RefreshTab() {
  // For a number that is neither tab, the panels and tab buttons stay as they were.
  if (currentTab_ != kSoundTab && currentTab_ != kAccountTab) return;
  const std::pair<const char*, int> tabs[] = {{"TabSound", kSoundTab}, {"TabAccount", kAccountTab}};
  for (const auto& [path, tab] : tabs) {
    engine::Node* button = node().Find(path);
    auto* face = button ? button->GetComponent<engine::UiSprite>() : nullptr;
    if (face) {
      face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
          "common", tab == currentTab_ ? "tab_selected" : "tab_normal"));
    }
  }
  engine::Node* sound = soundPanel_.Get();
  engine::Node* account = accountPanel_.Get();
  // Each branch sets both panels, so that one hides as the other appears.
  if (currentTab_ == kAccountTab) {
    if (sound) sound->SetActive(false);
    if (account) account->SetActive(true);
    if (engine::Label* code = account_.Get()) code->SetText(DataManager::Instance().GetUserId());
  } else if (currentTab_ == kSoundTab) {
    if (sound) sound->SetActive(true);
    if (account) account->SetActive(false);
    if (engine::Slider* slider = music_.Get()) {
      // The sliders are set from the stored volumes on each refresh, so they show the saved values
      // and not the template's.
      slider->SetValue(VolumeSettings::Get(VolumeSettings::kMusicKey));
    }
    if (engine::Slider* slider = effects_.Get()) {
      slider->SetValue(VolumeSettings::Get(VolumeSettings::kEffectsKey));
    }
    if (engine::Slider* slider = interface_.Get()) {
      slider->SetValue(VolumeSettings::Get(VolumeSettings::kInterfaceKey));
    }
    RefreshLanguageMarks();
  }
}

// Gives the current language's button the selected mark and the others the unselected one. The
// mark is the button's second child; a child of the list without a helper or a mark sprite is
// passed over.
void UI_Option::RefreshLanguageMarks() {
  engine::Node* list = languages_.Get();
  if (!list) return;
  const int current = GameManager::Instance().languageIndex();
  for (std::size_t i = 0; i < list->ChildCount(); ++i) {
    engine::Node* button = list->GetChild(i);
    auto* helper = button ? button->GetComponent<ButtonHelper>() : nullptr;
    engine::Node* mark = button ? button->GetChild(1) : nullptr;
    auto* sprite = mark ? mark->GetComponent<engine::UiSprite>() : nullptr;
    if (!helper || !sprite) continue;
    sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
        "common", helper->id == current ? kSelectedMark : kUnselectedMark));
  }
}

void UI_Option::SetLanguage(int index) {
  GameManager& shell = GameManager::Instance();
  // Choosing the current language again would otherwise switch the window off and on for nothing.
  if (index == shell.languageIndex()) return;
  shell.SetLanguage(index);
  // Off and on again: every label of the window reads its text anew.
  node().SetActive(false);
  // The window may be destroyed before the delayed action runs, so the action holds a handle
  // instead of a bare pointer and does nothing once the window is gone. The marks are refreshed
  // here because the current language has changed.
  shell.DoDelayAction([handle = engine::Handle<UI_Option>(this)] {
    if (UI_Option* self = handle.Get()) {
      self->node().SetActive(true);
      self->RefreshLanguageMarks();
    }
  });
}

// The value is stored first, so it is kept even when no stage exists to apply it to.
void UI_Option::SetVolume_BGM(float volume) {
  VolumeSettings::Set(VolumeSettings::kMusicKey, volume);
  if (Spawn* stage = Spawn::Instance()) stage->ApplyVolumes();
}

void UI_Option::SetVolume_SFX(float volume) {
  VolumeSettings::Set(VolumeSettings::kEffectsKey, volume);
  engine::AudioListener::SetVolume(volume);
}

void UI_Option::SetVolume_UI(float volume) {
  VolumeSettings::Set(VolumeSettings::kInterfaceKey, volume);
  // Without a sound manager in the world, the volume is only stored.
  if (auto* sounds = engine::World::Current().FindObjectOfType<SoundManager>(true)) {
    sounds->SetVolume(volume);
  }
}

void UI_Option::ReadGame() { GameManager::Instance().CloudLoad(); }

void UI_Option::WriteGame() { GameManager::Instance().CloudSave(); }

void UI_Option::SendSupportMail() { SupportMail::Send(SupportMail::kSettingsSubject); }

// This and the decoder below pass straight to SupportMail, so both use the same Base64 code as the
// support mail's class.
std::string UI_Option::ConvertToSimpleEncoding(std::string_view text) {
  return SupportMail::Base64(text);
}

std::string UI_Option::ConvertToSimpleDecoding(std::string_view text) {
  return SupportMail::FromBase64(text);
}

}  // namespace game
