#include "game/shell/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/ports/Ports.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIWindow.h"

namespace game {

bool UIManager::IsOpen(UIId id) const {
  return std::find(openList_.begin(), openList_.end(), id) != openList_.end();
}

const UIManager::UIData* UIManager::Find(UIId id) const {
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [id](const UIData& window) { return window.id == id; });
  return it == windows_.end() ? nullptr : &*it;
}

bool UIManager::AddUI(UIId id, engine::Node* root) {
  if (id == UIId::None || !root) return false;
  root->SetActive(false);
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [id](const UIData& window) { return window.id == id; });
  if (it == windows_.end()) {
    windows_.push_back({id, root});
    return true;
  }
  if (it->root) return false;
  // Its window went with the scene that held it: the id is free for a new one.
  it->root = root;
  std::erase(openList_, id);
  return true;
}

engine::Node* UIManager::GetUIRoot(UIId id) const {
  const UIData* window = Find(id);
  return window ? window->root.Get() : nullptr;
}

engine::Node* UIManager::StartUI(UIId id) {
  engine::Node* root = GetUIRoot(id);
  if (!root) return nullptr;
  if (!IsOpen(id)) openList_.push_back(id);
  root->SetActive(true);
  for (UIWindow* window : root->GetComponents<UIWindow>()) window->OnStartUI(root->transform());
  if (engine::World::HasCurrent()) SoundManager::Instance().OpenUI(0);
  return root;
}

void UIManager::OpenUI(UIId id) {
  if (id == UIId::None) return;
  if (GetUIRoot(id)) {
    StartUI(id);
  } else if (!IsOpen(id)) {
    openList_.push_back(id);
  }
}

bool UIManager::CloseUI(UIId id, bool /*keepStack*/) {
  if (!IsOpen(id)) return false;
  std::erase(openList_, id);
  if (engine::Node* root = GetUIRoot(id)) {
    for (UIWindow* window : root->GetComponents<UIWindow>()) window->OnCloseUI();
    root->SetActive(false);
  }
  engine::LogDebug("Window ", static_cast<int>(id), " closed");
  return true;
}

void UIManager::OpenShowCat(CatUnit& unit) {
  OpenUI(UIId::ShowCat);
  Ports::Cats().ShowCatSetUnit(unit);
}

void UIManager::OpenPurchaseConfirm(const Entity_Shop::Param& row, std::function<void()> confirm) {
  OpenUI(UIId::PurchaseConfirm);
  Ports::Economy().PurchaseConfirmSetAsset(row, std::move(confirm));
}

void UIManager::OpenShellWindow(UIId id, std::string_view path) {
  if (!GetUIRoot(id) && engine::World::HasCurrent()) AddUI(id, ShellWindows::Load(path));
  OpenUI(id);
}

void UIManager::OpenNotice() { OpenShellWindow(UIId::Notice, ShellWindows::kNoticePath); }

void UIManager::OpenQuit() { OpenShellWindow(UIId::Quit, ShellWindows::kQuitPath); }

}  // namespace game
