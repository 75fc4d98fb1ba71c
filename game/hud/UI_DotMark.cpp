/*
 * Finds a badge by searching a node's subtree for the marker component, and builds one as a square
 * sprite node carrying that marker, so a badge made by Build can be found by Find.
 */
#include "game/hud/UI_DotMark.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/WindowParts.h"

namespace game {

namespace {

// Over the badges' usual neighbours: icons, labels and the button's own lettering.
constexpr int kDepth = 20;

}  // namespace

UI_DotMark* UI_DotMark::Find(const engine::Node& target) {
  return target.GetComponentInChildren<UI_DotMark>(false);
}

UI_DotMark& UI_DotMark::Build(engine::Node* parent) {
  engine::Node& node = engine::Node::Create("DotMark", parent);
  // Build accepts a null parent; the node then keeps the layer it was created with.
  if (parent) node.SetLayer(parent->layer());
  auto& dot = node.AddComponent<engine::UiSprite>();
  dot.SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, kSprite));
  dot.SetSize({kSize, kSize});
  dot.SetDepth(kDepth);
  return node.AddComponent<UI_DotMark>();
}

}  // namespace game
