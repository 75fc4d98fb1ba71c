#pragma once
// The in-house ad shown when no ad network has one: for 10 seconds of frame time one of the
// game's own packages, with a filling bar; input is blocked meanwhile. At its end the reward runs
// and, when no window is open, the shop opens on its packages tab.
#include <functional>
#include <set>
#include <string>

#include "game/data/sheets/Entity_Shop.h"

namespace game {

class OnlineHost;

class FallbackAd {
 public:
  static constexpr double kDurationSeconds = 10.0;
  static constexpr int kAdLayer = 11;

  // builtWork tells whether a workplace index is built on the stage.
  FallbackAd(OnlineHost& host, std::function<bool(int workIndex)> builtWork);

  // The packages it may show now: shop rows of type 0 whose workplace is built or that need none.
  std::vector<const Entity_Shop::Param*> Candidates() const;
  // Starts a run; false, with nothing started, when there is no candidate or one is running.
  bool Start(std::function<void()> onFinished);
  // Advances a run by one frame.
  void Update(float dt);

  bool IsRunning() const { return running_; }
  float Progress() const;
  const Entity_Shop::Param* Shown() const { return shown_; }
  // Text keys of the three labels of the shown package.
  std::string TitleKey() const;
  std::string TextKey() const;
  std::string SubTextKey() const;
  // Row indices whose design was made (each once, kept for the next runs).
  const std::set<int>& MadeDesigns() const { return madeDesigns_; }

 private:
  OnlineHost& host_;
  std::function<bool(int)> builtWork_;
  std::function<void()> onFinished_;
  const Entity_Shop::Param* shown_ = nullptr;
  std::set<int> madeDesigns_;
  bool running_ = false;
  double elapsed_ = 0.0;
};

}  // namespace game
