#pragma once
// The pieces every small window of the shell is built from: named nodes, sliced pictures of the
// common atlas, labels in the palette's brown, white outlined lettering, buttons and title ribbons.
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"

namespace game::window_parts {

inline constexpr const char* kAtlas = "common";
// The palette's warm brown for text on cream, and the outlines of button texts.
inline constexpr engine::Color kTextColor{130, 89, 89, 255};
inline constexpr engine::Color kWhite{255, 255, 255, 255};
inline constexpr engine::Color kTitleOutline{205, 137, 92, 255};
inline constexpr engine::Color kGreenOutline{95, 159, 98, 255};
inline constexpr engine::Color kRoseOutline{174, 116, 104, 255};

engine::Node& Place(engine::Node& parent, const char* name, engine::Vec2 at);
engine::UiSprite& Picture(engine::Node& parent, const char* name, const char* sprite,
                          engine::Vec2 at, engine::Vec2 size, int depth);
// A key of the text tables, or none for a label the code fills.
engine::Label& Text(engine::Node& parent, const char* name, std::string_view key, engine::Vec2 at,
                    engine::Vec2 size, int fontSize, int depth);
engine::Label& Lettering(engine::Node& parent, std::string_view key, engine::Vec2 size,
                         int fontSize, engine::Color outline, int depth);
engine::UiSprite& MakeButton(engine::Node& parent, const char* name, const char* sprite,
                             std::string_view key, engine::Vec2 at, engine::Color outline,
                             engine::Vec2 size = {350.0f, 130.0f}, int depth = 2);
void Title(engine::Node& parent, std::string_view key, engine::Vec2 at, float width);
// The window fills the canvas; its parts sit around its centre.
engine::Panel& WindowRoot(engine::Node& root);

}  // namespace game::window_parts
