#pragma once
// What the game loads before the stage: the art (atlases and object templates) and the text
// tables first, since the loading screen shows them; then, one step a frame in the start scene so
// the loading bar moves, the data sheets, the player record and the sounds. Each step's time is
// kept for the start-up benchmark and the log.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

class GameLoader {
 public:
  enum class Step { Art, Sheets, Texts, Save, Sound };
  // The steps before the loading screen shows: its art and texts, and the sheets, which the
  // player data (made as soon as the online layer is installed) reads its starting values from.
  static constexpr int kScreenSteps = 3;
  static constexpr int kStepCount = 5;

  struct Paths {
    std::filesystem::path assets;   // sheets/, lang/, templates/, sounds/
    std::filesystem::path atlases;  // the packed atlases of the build
  };

  explicit GameLoader(Paths paths);

  // The assets folder of the last loader made; the stage reads its maps and textures there.
  static const std::filesystem::path& AssetsFolder();
  static void SetAssetsFolder(std::filesystem::path assets);

  // Runs the next step; false when it failed (errors() says why; the game must not start).
  bool RunNext();
  // Every step in turn up to (not including) step `end`; false at the first that fails.
  bool RunAll(int end = kStepCount);
  bool Done() const { return next_ >= kStepCount; }
  // 0 to 1: the share of steps done.
  float Progress() const { return static_cast<float>(next_) / kStepCount; }

  const std::vector<std::string>& errors() const { return errors_; }
  double Seconds(Step step) const { return seconds_[static_cast<std::size_t>(step)]; }
  static const char* Name(Step step);

  // Called once when a step fails (the program prints the errors and stops).
  std::function<void(const GameLoader&)> onFailure;

 private:
  bool Run(Step step);

  Paths paths_;
  int next_ = 0;
  bool failed_ = false;
  std::array<double, kStepCount> seconds_{};
  std::vector<std::string> errors_;
};

}  // namespace game
