#pragma once
// A rewarded-video ad network as the game's ad broker sees it: set up once, loads an ad, tells
// whether one is ready, shows it, and reports what happened. Reports may come from any thread.
#include <functional>
#include <string>

namespace services {

enum class AdReport {
  Initialized,
  Loaded,
  FailedToLoad,
  Started,
  Rewarded,  // the ad was watched to its end
  Closed,    // the ad went away (after a reward or not)
  FailedToShow,
  Finished,  // result reports of networks that answer with one: watched
  Skipped,   //   closed early
  Failed,    //   could not play
  Error,     // the network itself broke down
};

const char* ToString(AdReport report);

class AdNetwork {
 public:
  using Listener = std::function<void(AdReport report, const std::string& detail)>;
  virtual ~AdNetwork() = default;

  virtual const std::string& Name() const = 0;
  virtual void Initialize(Listener listener) = 0;
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void SetVolume(float volume) = 0;
};

}  // namespace services
