/*
 * Load starts a countdown, Advance runs it down and decides whether it fills, Show uses up the
 * ready ad, and Advance then plays it to its end; Report tells the listener of each step. Time
 * moves only through Advance, so with a latency or ad length above zero nothing finishes until it
 * is called, while at zero Load and Show call it themselves. Initialize comes first, since reports
 * made without a listener are dropped.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include <thread>

#include "services/random/Random.h"

namespace services {

const char* ToString(AdReport report) {
  switch (report) {
    case AdReport::Initialized:
      return "initialized";
    case AdReport::Loaded:
      return "loaded";
    case AdReport::FailedToLoad:
      return "failed to load";
    case AdReport::Started:
      return "started";
    case AdReport::Rewarded:
      return "rewarded";
    case AdReport::Closed:
      return "closed";
    case AdReport::FailedToShow:
      return "failed to show";
    case AdReport::Finished:
      return "finished";
    case AdReport::Skipped:
      return "skipped";
    case AdReport::Failed:
      return "failed";
    case AdReport::Error:
      return "error";
  }
  // Reached only by a value outside the enum; with no default case, a compiler can warn about a
  // report left without a name.
  return "?";
}

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, Style style)
    : name_(std::move(name)), style_(style) {}

void SimulatedAdNetwork::QueueFills(std::initializer_list<bool> fills) {
  fills_.insert(fills_.end(), fills.begin(), fills.end());
}

void SimulatedAdNetwork::QueueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }

void SimulatedAdNetwork::Report(AdReport report, const std::string& detail) {
  if (!listener_) return;
  if (fromWorker_) {
    // The join makes capturing by reference valid and keeps reports in order. The caller is
    // blocked meanwhile, so the listener must not wait for anything the calling thread holds.
    std::thread worker([&] { listener_(report, detail); });
    worker.join();
  } else {
    listener_(report, detail);
  }
}

void SimulatedAdNetwork::Initialize(Listener listener) {
  listener_ = std::move(listener);
  Report(AdReport::Initialized);
  // Networks that answer with a result keep their placement loaded by themselves.
  if (style_ == Style::Resulting) Load();
}

bool SimulatedAdNetwork::DrawFill() {
  if (!fills_.empty()) {
    const bool fill = fills_.front();
    fills_.pop_front();
    return fill;
  }
  // The two ends are certain and use up no random number. Between them, a rate of 0.25 fills when
  // the draw is below 2500.
  if (fillRate_ >= 1.0f) return true;
  if (fillRate_ <= 0.0f) return false;
  return static_cast<float>(Random::Current().GetRandom(10000)) < fillRate_ * 10000.0f;
}

void SimulatedAdNetwork::Load() {
  // A load under way or an ad in hand makes this a no-op, so LoadCount counts only loads that
  // really began.
  if (loading_ || ready_) return;
  ++loads_;
  loading_ = true;
  loadWait_ = latency_;
  if (loadWait_ <= 0.0) Advance(0.0);
}

void SimulatedAdNetwork::Show() {
  if (!ready_ || playing_) {
    if (style_ == Style::Closing) Report(AdReport::FailedToShow, "no ad loaded");
    if (style_ == Style::Resulting) Report(AdReport::Failed, "no ad loaded");
    return;
  }
  ready_ = false;
  ++shows_;
  const Outcome outcome = outcomes_.empty() ? Outcome::Watched : outcomes_.front();
  if (!outcomes_.empty()) outcomes_.pop_front();
  // Both failures end here, before Started is reported, yet the ad is already used up and the show
  // counted.
  if (outcome == Outcome::FailToShow) return EndPlay(outcome);
  if (outcome == Outcome::NetworkError) return EndPlay(outcome);
  Report(AdReport::Started);
  playing_ = true;
  played_ = 0.0;
  playOutcome_ = outcome;
  if (adSeconds_ <= 0.0) Advance(0.0);
}

void SimulatedAdNetwork::Advance(double seconds) {
  if (loading_) {
    loadWait_ -= seconds;
    if (loadWait_ <= 0.0) {
      // Cleared before the report, so a listener that answers a failed load with Load is not
      // turned away.
      loading_ = false;
      if (DrawFill()) {
        ready_ = true;
        Report(AdReport::Loaded);
      } else {
        Report(AdReport::FailedToLoad, "no fill");
      }
    }
  }
  if (playing_) {
    played_ += seconds;
    // An ad closed early ends at the first Advance after it starts, whatever the ad length.
    if (played_ >= adSeconds_ || playOutcome_ == Outcome::ClosedEarly) {
      playing_ = false;
      EndPlay(playOutcome_);
    }
  }
}

void SimulatedAdNetwork::EndPlay(Outcome outcome) {
  ReportEnd(outcome);
  // Only the closing kind waits to be asked for its next ad.
  if (style_ != Style::Closing) Load();
}

void SimulatedAdNetwork::ReportEnd(Outcome outcome) {
  switch (style_) {
    case Style::Closing:
      if (outcome == Outcome::FailToShow || outcome == Outcome::NetworkError) {
        Report(AdReport::FailedToShow, "simulated failure");
        return;
      }
      if (outcome == Outcome::Watched) Report(AdReport::Rewarded);
      Report(AdReport::Closed);
      return;
    case Style::Resulting:
      if (outcome == Outcome::NetworkError) return Report(AdReport::Error, "simulated error");
      if (outcome == Outcome::FailToShow) return Report(AdReport::Failed);
      Report(outcome == Outcome::Watched ? AdReport::Finished : AdReport::Skipped);
      return;
    case Style::Playing:
      // This style has no failure report: a failed show looks like a lone close, with no Started
      // before it.
      if (outcome == Outcome::Watched) Report(AdReport::Rewarded);
      Report(AdReport::Closed);
      return;
  }
}

}  // namespace services
