#pragma once
// The start scene's look: the game's title over a picture of the town, and the loading bar with
// its caption.
namespace engine {
class Node;
class ProgressBar;
}  // namespace engine

namespace game {

class LoadingScreen {
 public:
  // Builds the screen under the canvas; the bar it returns starts empty.
  static engine::ProgressBar& Build(engine::Node& canvas);
};

}  // namespace game
