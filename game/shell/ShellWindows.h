#pragma once
// The shell's own small screens as templates by path: the quit question, the notice window,
// the forced-update screen, the save choice and
// the settings, drawn with the widget kit from the common atlas. Each is made under
// the scene's interface root the first time it is needed.
#include <string_view>

namespace engine {
class Button;
class Node;
class Resources;
}  // namespace engine

namespace game {

class ShellWindows {
 public:
  static constexpr std::string_view kQuitPath = "ui/UI_Quit";
  static constexpr std::string_view kNoticePath = "ui/UI_Notice";
  static constexpr std::string_view kUpdatePath = "ui/UI_Update";
  static constexpr std::string_view kSelectSavePath = "ui/UI_SelectSave";
  static constexpr std::string_view kOptionPath = "ui/UI_Option";

  // Text keys of the screens.
  static constexpr std::string_view kQuitTitleKey = "quit_title";
  static constexpr std::string_view kQuitMessageKey = "quit_message";
  static constexpr std::string_view kQuitYesKey = "quit_yes";
  static constexpr std::string_view kQuitNoKey = "quit_no";
  static constexpr std::string_view kNoticeTitleKey = "notice_title";
  static constexpr std::string_view kNoticeOkKey = "notice_ok";
  static constexpr std::string_view kUpdateTitleKey = "update_title";
  static constexpr std::string_view kUpdateMessageKey = "update_message";
  static constexpr std::string_view kUpdateOpeningKey = "update_opening";
  static constexpr std::string_view kSelectTitleKey = "savechoice_title";
  static constexpr std::string_view kSelectCloudKey = "savechoice_cloud";
  static constexpr std::string_view kSelectDeviceKey = "savechoice_device";
  static constexpr std::string_view kSelectWorksKey = "savechoice_works";
  static constexpr std::string_view kSelectPlayTimeKey = "savechoice_playtime";
  static constexpr std::string_view kSelectSavedKey = "savechoice_saved";
  static constexpr std::string_view kSelectChooseKey = "savechoice_choose";
  static constexpr std::string_view kSelectConfirmKey = "savechoice_confirm";
  static constexpr std::string_view kSelectYesKey = "savechoice_yes";
  static constexpr std::string_view kSelectNoKey = "savechoice_no";
  static constexpr std::string_view kOptionTitleKey = "option_title";
  static constexpr std::string_view kOptionSoundTabKey = "option_tab_sound";
  static constexpr std::string_view kOptionAccountTabKey = "option_tab_account";
  static constexpr std::string_view kOptionMusicKey = "option_music";
  static constexpr std::string_view kOptionEffectsKey = "option_effects";
  static constexpr std::string_view kOptionInterfaceKey = "option_interface";
  static constexpr std::string_view kOptionLanguageKey = "option_language";
  static constexpr std::string_view kOptionAccountCodeKey = "option_account_code";
  static constexpr std::string_view kOptionCloudLoadKey = "option_cloud_load";
  static constexpr std::string_view kOptionCloudSaveKey = "option_cloud_save";
  static constexpr std::string_view kOptionSupportKey = "option_support";
  static constexpr std::string_view kOptionVersionKey = "option_version";

  // Teaches the resources the three templates (again is harmless).
  static void Register(engine::Resources& resources);
  // Lets the window manager make the quit question and the notice window.
  static void RegisterWindows();
  // A copy of the template under the interface root (made when the scene has none yet); none,
  // with a log line, when the path is not one of these.
  static engine::Node* Load(std::string_view path);
  // The scene's interface root, made when there is none.
  static engine::Node& InterfaceRoot();

  // The button at a path below root, or none.
  static engine::Button* FindButton(const engine::Node& root, std::string_view path);
};

}  // namespace game
