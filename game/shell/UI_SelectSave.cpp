/*
 * Fills the two sides of the save choice and turns a press into an action in two steps. A choose
 * button goes through Confirm, which stores the choice in cloudChosen_ and shows the question; the
 * yes button then runs the matching callback given to SetAction. Buttons, labels and the panel are
 * looked up by path or child index, and one that is not there is skipped.
 */
#include "game/shell/UI_SelectSave.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/shell/ShellWindows.h"

namespace game {
namespace {

// A missing side, part or label component gives null, which SetSide takes as nothing to fill.
engine::Label* LabelAt(engine::Node& window, int side, int part) {
  engine::Node* sideNode = window.GetChild(static_cast<std::size_t>(side));
  engine::Node* partNode = sideNode ? sideNode->GetChild(static_cast<std::size_t>(part)) : nullptr;
  return partNode ? partNode->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

void UI_SelectSave::Awake() {
  const std::pair<const char*, void (UI_SelectSave::*)()> wiring[] = {
      {"Cloud/Choose", &UI_SelectSave::SelectCloud},
      {"Device/Choose", &UI_SelectSave::SelectDevice},
      {"Confirm/Yes", &UI_SelectSave::OnClickYes},
      {"Confirm/No", &UI_SelectSave::ConClickNo},
  };
  for (const auto& [path, handler] : wiring) {
    if (engine::Button* button = ShellWindows::FindButton(node(), path)) {
      // The table ends with Awake, so each listener keeps its own copy of the member pointer.
      button->onClick.Add([this, handler = handler] { (this->*handler)(); });
    }
  }
}

void UI_SelectSave::Start() {
  if (engine::Node* panel = node().Find(kConfirmPanel)) panel->SetActive(false);
}

void UI_SelectSave::SetAction(Action takeCloud, Action keepDevice) {
  takeCloud_ = std::move(takeCloud);
  keepDevice_ = std::move(keepDevice);
}

void UI_SelectSave::SetSide(int side, int works, const std::string& playTime,
                            const std::string& saveTime) {
  const engine::Localization& texts = engine::Localization::Instance();
  if (engine::Label* label = LabelAt(node(), side, 0)) {
    label->SetText(texts.Format(ShellWindows::kSelectWorksKey, works));
  }
  if (engine::Label* label = LabelAt(node(), side, 1)) {
    label->SetText(texts.Format(ShellWindows::kSelectPlayTimeKey, playTime));
  }
  if (engine::Label* label = LabelAt(node(), side, 2)) {
    label->SetText(texts.Format(ShellWindows::kSelectSavedKey, saveTime));
  }
}

void UI_SelectSave::SelectCloud() { Confirm(true); }

void UI_SelectSave::SelectDevice() { Confirm(false); }

void UI_SelectSave::Confirm(bool cloud) {
  // Stored before the panel lookup, so cloudChosen() tells the latest choice even without a panel.
  cloudChosen_ = cloud;
  engine::Node* panel = node().Find(kConfirmPanel);
  if (!panel) return;
  const engine::Localization& texts = engine::Localization::Instance();
  const std::string cloudName = texts.Get(ShellWindows::kSelectCloudKey);
  const std::string deviceName = texts.Get(ShellWindows::kSelectDeviceKey);
  // The copy kept goes first, the copy replaced second.
  std::string text = texts.Get(ShellWindows::kSelectConfirmKey);
  // Replaces the first occurrence of mark and leaves a text without it unchanged. "Keep {0}, drop
  // {1}" with cloud true gets the cloud name first, then the device name.
  const auto put = [&text](std::string_view mark, const std::string& value) {
    if (const auto at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), value);
  };
  put("{0}", cloud ? cloudName : deviceName);
  put("{1}", cloud ? deviceName : cloudName);
  if (engine::Node* first = panel->GetChild(0)) {
    if (auto* label = first->GetComponent<engine::Label>()) label->SetText(text);
  }
  panel->SetActive(true);
}

void UI_SelectSave::OnClickYes() {
  if (engine::Node* panel = node().Find(kConfirmPanel)) panel->SetActive(false);
  // The action may end this window; it runs from a copy.
  Action action = cloudChosen_ ? takeCloud_ : keepDevice_;
  // An empty action is allowed: yes then just hides the question.
  if (action) action();
}

// Keeps cloudChosen_ and both actions; the next choose button overwrites the choice and builds the
// text afresh.
void UI_SelectSave::ConClickNo() {
  if (engine::Node* panel = node().Find(kConfirmPanel)) panel->SetActive(false);
}

}  // namespace game
