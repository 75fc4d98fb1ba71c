#pragma once
// What the server check chain shows and asks of the rest of the game, beside the player data:
// the app's version, the update prompts, the notice badge and the block scene. GameServerChainHost
// is the game's; tests record.
#include <functional>
#include <string>

namespace game {

class ServerChainHost {
 public:
  virtual ~ServerChainHost() = default;
  virtual std::string AppVersion() = 0;
  virtual int LanguageIndex() = 0;
  virtual bool IsStageScene() = 0;
  // The forced-update window; the chain ends there.
  virtual void ShowForcedUpdate() = 0;
  // The optional-update popup; yes opens the store page.
  virtual void ShowUpdatePopup(std::function<void()> yes) = 0;
  virtual void NoticeOn() = 0;
  virtual void MoveToBlockScene() = 0;
  // Opens the game's store page and quits.
  virtual void GotoStore() = 0;
};

class GameServerChainHost : public ServerChainHost {
 public:
  std::string AppVersion() override;
  int LanguageIndex() override;
  bool IsStageScene() override;
  void ShowForcedUpdate() override;
  void ShowUpdatePopup(std::function<void()> yes) override;
  void NoticeOn() override;
  void MoveToBlockScene() override;
  void GotoStore() override;
};

}  // namespace game
