#pragma once
// An ad network of our own for the desktop and tests. Each load fills with a scriptable chance
// after a scriptable latency of frame time; each show plays for a set time and ends as the next
// scripted outcome says. It reports the way its kind of network does:
//   Style::Closing   a reward then a close, or a close alone, or a failure to show;
//   Style::Resulting one result report (finished, skipped or failed), or an error;
//   Style::Playing   a reward then a close, or a close alone.
// Reports can be made from a worker thread, as a real network's would be.
#include <deque>
#include <mutex>
#include <string>

#include "services/ads/AdNetwork.h"

namespace services {

class SimulatedAdNetwork final : public AdNetwork {
 public:
  enum class Style { Closing, Resulting, Playing };
  enum class Outcome { Watched, ClosedEarly, FailToShow, NetworkError };

  SimulatedAdNetwork(std::string name, Style style);

  // ---- scripting ----
  // Chance (0 to 1) that a load fills; loads are decided by the fills queued first, if any.
  void SetFillRate(float rate) { fillRate_ = rate; }
  void QueueFills(std::initializer_list<bool> fills);
  void SetLatencySeconds(double seconds) { latency_ = seconds; }
  void SetAdSeconds(double seconds) { adSeconds_ = seconds; }
  // The outcome of the next shows, in order; Watched when none is queued.
  void QueueOutcome(Outcome outcome);
  void SetReportFromWorker(bool worker) { fromWorker_ = worker; }

  // Moves the simulated time on: finishes loads and plays that are due.
  void Advance(double seconds);

  // ---- what the desktop panel draws ----
  bool IsPlaying() const { return playing_; }
  double SecondsLeft() const { return playing_ ? adSeconds_ - played_ : 0.0; }

  // ---- AdNetwork ----
  const std::string& Name() const override { return name_; }
  void Initialize(Listener listener) override;
  void Load() override;
  bool IsReady() const override { return ready_; }
  void Show() override;
  void SetVolume(float volume) override { volume_ = volume; }
  float Volume() const { return volume_; }
  int LoadCount() const { return loads_; }
  int ShowCount() const { return shows_; }

 private:
  void Report(AdReport report, const std::string& detail = {});
  bool DrawFill();
  void EndPlay(Outcome outcome);
  void ReportEnd(Outcome outcome);

  std::string name_;
  Style style_;
  Listener listener_;
  float fillRate_ = 1.0f;
  std::deque<bool> fills_;
  std::deque<Outcome> outcomes_;
  double latency_ = 0.0;
  double adSeconds_ = 0.0;
  bool fromWorker_ = false;
  float volume_ = 1.0f;

  bool loading_ = false;
  double loadWait_ = 0.0;
  bool ready_ = false;
  bool playing_ = false;
  double played_ = 0.0;
  Outcome playOutcome_ = Outcome::Watched;
  int loads_ = 0;
  int shows_ = 0;
};

}  // namespace services
