/*
 * Small factories for code-built screens. Place creates the node and sets what all widgets share;
 * Picture and Text build on it, Frame turns a Picture into a sliced one, and TextButton combines a
 * Frame with a Text. The returned references point to components on nodes under the given parent.
 */
#include "game/shell/ScreenParts.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"

namespace game {
namespace {

// T must be a component with SetSize and SetDepth. The position is local to the parent.
template <typename T> T& Place(engine::Node& parent, std::string name, float x, float y,
                               float width, float height, int depth) {
  engine::Node& node = engine::Node::Create(std::move(name), &parent);
  // The layer is copied from the parent, so a whole screen stays on its canvas's layer without
  // callers naming it.
  node.SetLayer(parent.layer());
  node.transform().SetLocalPosition({x, y, 0.0f});
  T& widget = node.AddComponent<T>();
  widget.SetSize({width, height});
  widget.SetDepth(depth);
  return widget;
}

}  // namespace

engine::UiSprite& ScreenParts::Picture(engine::Node& parent, std::string_view sprite, float x,
                                       float y, float width, float height, int depth) {
  auto& picture = Place<engine::UiSprite>(parent, std::string(sprite), x, y, width, height, depth);
  // The sprite name serves twice, as the node's name and as the key into the atlas.
  picture.SetSprite(&engine::AtlasLibrary::Instance().FindSprite(kAtlas, sprite));
  return picture;
}

engine::UiSprite& ScreenParts::Frame(engine::Node& parent, std::string_view sprite, float x,
                                     float y, float width, float height, int depth) {
  engine::UiSprite& frame = Picture(parent, sprite, x, y, width, height, depth);
  frame.SetType(engine::UiSprite::Type::Sliced);
  return frame;
}

engine::Label& ScreenParts::Text(engine::Node& parent, std::string key, float x, float y,
                                 float width, float height, int fontSize, engine::Color color,
                                 int depth) {
  // The key is copied here as the node's name because it is needed again below, where SetKey takes
  // it by move.
  auto& label = Place<engine::Label>(parent, key, x, y, width, height, depth);
  engine::TextStyle style;
  style.pixelSize = fontSize;
  style.bold = true;
  style.color = color;
  style.align = engine::TextAlign::Center;
  label.SetStyle(style);
  // A text longer than its box, as some translations may be, is shrunk to fit.
  label.SetOverflow(engine::Label::Overflow::ShrinkContent);
  label.SetKey(std::move(key));
  return label;
}

engine::Button& ScreenParts::TextButton(engine::Node& parent, std::string_view sprite,
                                        std::string key, float x, float y, float width,
                                        float height, int depth, std::function<void()> onClick) {
  engine::UiSprite& face = Frame(parent, sprite, x, y, width, height, depth);
  // The face takes the touches, because the button component is added to this same node.
  face.SetReceivesPointer(true);
  // The label is a child of the face, so its position is relative: 4 above the centre. A 300 x 100
  // button leaves it 260 x 70, and depth + 1 draws it over the face.
  engine::Label& label = Text(face.node(), std::move(key), 0.0f, 4.0f, width - 40.0f,
                              height - 30.0f, 44, {255, 255, 255, 255}, depth + 1);
  label.SetEffect(engine::TextEffect::Outline, {90, 70, 60, 255}, 3);
  engine::Button& button = face.node().AddComponent<engine::Button>();
  button.onClick.Add(std::move(onClick));
  return button;
}

}  // namespace game
