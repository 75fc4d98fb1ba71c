#pragma once
// The game's modal messages and questions: a message that goes by itself, a notice, a YES/NO
// question, the rewarded-ad offer and a result with an icon. At most one shows at a time; a new one
// replaces it without running the old one's actions. The back key answers NO.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/shell/PopupType.h"

namespace game {

class CommonPopupManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Child names every popup object has (the kind-6 labels go by position, 2 and 3).
  static constexpr const char* kTextName = "Text";
  static constexpr const char* kYesName = "Yes";
  static constexpr const char* kNoName = "No";
  static constexpr const char* kCloseName = "Close";
  static constexpr const char* kExtraName = "Extra";
  static constexpr const char* kTitleName = "Title";
  static constexpr const char* kGoldShortageKey = "popup_short_gold";
  static constexpr const char* kGemShortageKey = "popup_short_gem";
  // Popups draw over every window.
  static constexpr int kPanelDepth = 100;

  // The one in the scene, or a new one on an object of its own.
  static CommonPopupManager& Instance();

  void StartPopup(PopupType kind, const std::string& text, Action yes = {}, Action no = {},
                  const std::string& atlas = {}, const std::string& text1 = {},
                  const std::string& text2 = {}, const std::string& sprite1 = {},
                  const std::string& sprite2 = {});
  // Hides the popup; no action runs, and the actions stay stored.
  bool ClosePopup();
  // The back key's close: counts as NO.
  bool ClosePopupNoInvoke();
  void Click_YES();
  void Click_NO();
  bool IsOpenPopup() const { return current_ != PopupType::None; }

  void ShortGold();
  void ShortGem();
  void SimpleError(const std::string& key);
  void SimpleError_Direct(const std::string& text);
  void SimpleError_PosY(const std::string& text, float y);
  void SetPopupPosY(float y);
  // The template path of a kind; empty for kinds with no popup.
  static std::string GetResourceString(PopupType kind);

  // ---- what is shown ----
  PopupType CurrentKind() const { return current_; }
  // The kind's popup object, once made.
  engine::Node* PopupObject(PopupType kind) const;
  const std::string& Text() const { return text_; }
  const std::string& Text1() const { return text1_; }
  const std::string& Text2() const { return text2_; }

 private:
  engine::Node* GetPopup(PopupType kind);
  // Runs the action in slot and forgets it, unless the action showed a popup that set its own.
  void RunAndForget(Action& slot);

  PopupType current_ = PopupType::None;
  std::string text_, text1_, text2_;
  Action yes_, no_;
  engine::RoutineHandle autoClose_;
  std::map<PopupType, engine::Handle<engine::Node>> popups_;
  std::map<PopupType, std::string> iconAtlas_;
  int shows_ = 0;  // tells an action's caller whether the action showed another popup
};

}  // namespace game
