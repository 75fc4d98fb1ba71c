/*
 * Keeps the list of live canvases and passes pointer questions and drawing on to them. Canvases
 * come and go through Register and Unregister, and the loops run on copies, so a change to the
 * list midway cannot invalidate their iterators.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/text/TextCache.h"

#include <algorithm>

#include "engine/ui/UiRoot.h"

namespace engine {

TextCache* UiSystem::textCache() { return textCache_ ? textCache_ : &TextCache::Instance(); }

bool UiSystem::IsPointerOverUi(int fingerId) {
  // Copied: laying a canvas out may wake widgets that add or remove canvases.
  const std::vector<UiRoot*> roots = roots_;
  return std::any_of(roots.begin(), roots.end(),
                     [&](UiRoot* root) { return root->IsPointerOverUi(fingerId); });
}

bool UiSystem::IsScreenPointOverUi(Vec2 pixel) {
  const std::vector<UiRoot*> roots = roots_;
  return std::any_of(roots.begin(), roots.end(),
                     [&](UiRoot* root) { return root->WidgetAt(pixel) != nullptr; });
}

void UiSystem::BuildDrawList(DrawList2D& list) {
  list.Clear();
  std::vector<UiRoot*> roots = roots_;
  // Stable, so canvases of equal depth keep the order they became live and the later one draws on
  // top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const UiRoot* a, const UiRoot* b) { return a->depth() < b->depth(); });
  for (UiRoot* root : roots) root->BuildDrawList(list);
}

void UiSystem::Register(UiRoot* root) {
  // A canvas registered twice is listed once, so it is not drawn twice.
  if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
}

void UiSystem::Unregister(UiRoot* root) { std::erase(roots_, root); }

}  // namespace engine
