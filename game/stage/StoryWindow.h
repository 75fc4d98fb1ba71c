#pragma once
// The story of the town's beginning, shown once on the player's first stage: three full-screen
// panels (a cat finds an empty meadow, opens a little kitchen, friends come and a town grows),
// each a picture of the common atlas over a warm backdrop with one line of text. The template's
// children are the panels in the order they are told; each starts hidden.
#include <array>
#include <string_view>

namespace engine {
class Resources;
}  // namespace engine

namespace game {

class StoryWindow {
 public:
  static constexpr std::string_view kPath = "ui/StoryWindow";
  static constexpr int kPanelCount = 3;
  static constexpr std::array<std::string_view, kPanelCount> kLineKeys = {
      "story_line_1", "story_line_2", "story_line_3"};
  static constexpr std::array<const char*, kPanelCount> kPictures = {"story_meadow",
                                                                     "story_kitchen", "story_town"};
  // Over the town's interface, under the full-screen colour backdrop.
  static constexpr int kDepth = 70;

  // Teaches the resources the template (again is harmless).
  static void Register(engine::Resources& resources);
};

}  // namespace game
