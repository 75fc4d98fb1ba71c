#pragma once
// What the ad broker, the fallback ad and the store show and ask of the shell: the ad
// confirmation, the no-ad message, input blocking, the open windows and the shop. GameOnlineHost
// is the game's; tests record.
#include <functional>
#include <string>

namespace game {

class OnlineHost {
 public:
  using Action = std::function<void()>;
  virtual ~OnlineHost() = default;

  // The confirmation before a network ad; exactly one of yes and no runs when the player answers.
  virtual void ConfirmAd(const std::string& message, const std::string& subText, Action yes,
                         Action no) = 0;
  // False once the confirmation is gone, answered or replaced by another popup.
  virtual bool IsAdConfirmOpen() = 0;
  virtual void ShowNoAdMessage() = 0;
  virtual void DisableInput(bool disable) = 0;
  virtual int OpenWindowCount() = 0;
  // The shop on its packages tab.
  virtual void OpenShop() = 0;
};

class GameOnlineHost : public OnlineHost {
 public:
  void ConfirmAd(const std::string& message, const std::string& subText, Action yes,
                 Action no) override;
  bool IsAdConfirmOpen() override;
  void ShowNoAdMessage() override;
  void DisableInput(bool disable) override;
  int OpenWindowCount() override;
  void OpenShop() override;

 private:
  std::string confirmText_;
};

}  // namespace game
