/*
 * Shows the server's notice text each time the window opens, and tells the HUD when it closes. The
 * close button goes through the window manager rather than hiding the node itself.
 */
#include "game/shell/UI_Notice.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ports/Ports.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/UIManager.h"

namespace game {

void UI_Notice::Awake() {
  if (engine::Button* button = ShellWindows::FindButton(node(), kCloseButton)) {
    // With keepStack false, a window that this one covered may come back.
    button->onClick.Add([] { UIManager::Instance().CloseUI(UIId::Notice, false); });
  }
}

void UI_Notice::OnStartUI(engine::Transform& /*root*/) {
  engine::Node* first = node().GetChild(0);
  // The label may sit anywhere below the first child.
  engine::Label* label = first ? first->GetComponentInChildren<engine::Label>(true) : nullptr;
  if (!label) {
    engine::LogError("notice window: its first child has no label for the notice");
    return;
  }
  label->SetText(Ports::Online().GetNotice());
}

void UI_Notice::OnCloseUI() { Ports::Hud().NoticeOn(false); }

}  // namespace game
