#pragma once
// The modal messages and questions the player-data rules put up.
#include <functional>
#include <string>

namespace game {

class Popups {
 public:
  virtual ~Popups() = default;
  // A message that closes by itself after a few seconds.
  virtual void ShowMessage(const std::string& text) = 0;
  // A notice the player closes with its YES button.
  virtual void ShowNotice(const std::string& text) = 0;
  // A question; yes runs when the player agrees.
  virtual void Ask(const std::string& question, std::function<void()> yes) = 0;
};

// Nobody to ask: messages are dropped and questions are never agreed to.
class NullPopups : public Popups {
 public:
  void ShowMessage(const std::string& /*text*/) override {}
  void ShowNotice(const std::string& /*text*/) override {}
  void Ask(const std::string& /*question*/, std::function<void()> /*yes*/) override {}
};

}  // namespace game
