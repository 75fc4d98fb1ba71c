#pragma once
// Small stand-ins for the windows of the interface layer: every window id gets a factory that
// makes a bare object whose window component writes each notification it hears to one log.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIWindow.h"
#include "game/shell/UIWindowTable.h"
#include "game/shell/WindowFactories.h"

namespace game::testing {

inline std::vector<std::string>& WindowLog() {
  static std::vector<std::string> log;
  return log;
}

class RecordingWindow : public UIWindow {
 public:
  explicit RecordingWindow(int id = 0) : id_(id) {}
  void OnStartUI(engine::Transform& /*root*/) override { Note("open"); }
  void OnCloseUI() override { Note("close"); }
  void ReOpenUI() override { Note("resume"); }
  void OnBackUI() override {
    Note("back");
    if (closeOnBack) UIManager::Instance().CloseUI(static_cast<UIId>(id_));
  }
  bool closeOnBack = false;

 private:
  void Note(const char* what) { WindowLog().push_back(std::to_string(id_) + " " + what); }
  int id_;
};

inline engine::Node* MakeFakeWindow(UIId id, engine::Node* parent) {
  engine::Node& node =
      engine::Node::Create("window " + std::to_string(static_cast<int>(id)), parent);
  node.AddComponent<RecordingWindow>(static_cast<int>(id));
  return &node;
}

// A factory for every window of the table; the log starts empty.
inline void RegisterFakeWindows() {
  WindowLog().clear();
  for (const UIWindowEntry& window : UIWindowTable()) {
    WindowFactories::Register(
        window.id, [id = window.id](engine::Node* parent) { return MakeFakeWindow(id, parent); });
  }
}

// Registers a fake window of any id and layer (the table's own when it has one).
inline engine::Node* RegisterFakeWindow(UIId id, UILayer layer = UILayer::None,
                                        UIOpenEffect effect = UIOpenEffect::None) {
  UIManager& manager = UIManager::Instance();
  if (const UIData* known = manager.Find(id)) return known->root.Get();
  const UIWindowEntry* window = FindWindowEntry(id);
  if (layer == UILayer::None) layer = window ? window->layer : UILayer::Screen;
  engine::Node* node = MakeFakeWindow(id, nullptr);
  manager.AddUI(id, effect, layer, node, node, UIWindow::kOpenMessage, UIWindow::kCloseMessage,
                window ? window->blurOnOpen : true);
  return node;
}

inline void OpenFakeWindow(UIId id, UILayer layer = UILayer::None,
                           UIOpenEffect effect = UIOpenEffect::None) {
  RegisterFakeWindow(id, layer, effect);
  UIManager::Instance().StartUI(id);
}

}  // namespace game::testing
