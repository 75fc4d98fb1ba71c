#pragma once
// Small makers for the shell's own screens (loading, blocked player): a picture from the common
// atlas, a label showing a text of the tables, a button of a picture and a label. Each puts its
// widget on a new node under parent at (x, y) of the parent's centre.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Node;
}

namespace game {

class ScreenParts {
 public:
  static constexpr const char* kAtlas = "common";

  static engine::UiSprite& Picture(engine::Node& parent, std::string_view sprite, float x, float y,
                                   float width, float height, int depth);
  // A nine-sliced picture: its borders keep their size however large it is drawn.
  static engine::UiSprite& Frame(engine::Node& parent, std::string_view sprite, float x, float y,
                                 float width, float height, int depth);
  static engine::Label& Text(engine::Node& parent, std::string key, float x, float y, float width,
                             float height, int fontSize, engine::Color color, int depth);
  static engine::Button& TextButton(engine::Node& parent, std::string_view sprite, std::string key,
                                    float x, float y, float width, float height, int depth,
                                    std::function<void()> onClick);
};

}  // namespace game
