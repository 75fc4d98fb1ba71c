#pragma once
// The game's modal messages and questions. At most one shows at a time; a new one replaces it.
// The popup's own widgets are built by the interface layer; this keeps what is shown and the
// actions its buttons run.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/shell/PopupType.h"

namespace game {

class CommonPopupManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The one in the scene, or a new one on an object of its own.
  static CommonPopupManager& Instance();

  void StartPopup(PopupType kind, const std::string& text, Action yes = {}, Action no = {},
                  const std::string& atlas = {}, const std::string& text1 = {},
                  const std::string& text2 = {}, const std::string& sprite1 = {},
                  const std::string& sprite2 = {});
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

  // What is shown now (read by the interface layer and by tests).
  PopupType CurrentKind() const { return current_; }
  const std::string& Text() const { return text_; }
  const std::string& Text1() const { return text1_; }
  const std::string& Text2() const { return text2_; }

 private:
  PopupType current_ = PopupType::None;
  std::string text_, text1_, text2_;
  Action yes_, no_;
  engine::RoutineHandle autoClose_;
  int shows_ = 0;  // tells Click_YES whether its action opened another popup
};

}  // namespace game
