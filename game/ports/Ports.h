#pragma once
// Where the core finds the subsystems it may not include: each port holds the implementation the
// program wired in at start-up, or a do-nothing one. Tests put recording fakes in.
#include <memory>

#include "game/ports/CatScreens.h"
#include "game/ports/EconomyScreens.h"
#include "game/ports/MiniGames.h"
#include "game/ports/OnlineServices.h"
#include "game/ports/StageHud.h"

namespace game {

class Ports {
 public:
  static OnlineServices& Online() { return *Slot<OnlineServices>(); }
  static StageHud& Hud() { return *Slot<StageHud>(); }
  static CatScreens& Cats() { return *Slot<CatScreens>(); }
  static EconomyScreens& Economy() { return *Slot<EconomyScreens>(); }
  static MiniGames& Games() { return *Slot<MiniGames>(); }

  static void SetOnline(std::shared_ptr<OnlineServices> online) { Install(std::move(online)); }
  static void SetHud(std::shared_ptr<StageHud> hud) { Install(std::move(hud)); }
  static void SetCats(std::shared_ptr<CatScreens> cats) { Install(std::move(cats)); }
  static void SetEconomy(std::shared_ptr<EconomyScreens> economy) { Install(std::move(economy)); }
  static void SetGames(std::shared_ptr<MiniGames> games) { Install(std::move(games)); }
  // Back to the do-nothing implementations.
  static void Reset() {
    Install<OnlineServices>(nullptr);
    Install<StageHud>(nullptr);
    Install<CatScreens>(nullptr);
    Install<EconomyScreens>(nullptr);
    Install<MiniGames>(nullptr);
  }

 private:
  template <typename T>
  static std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> slot = std::make_shared<T>();
    return slot;
  }
  template <typename T>
  static void Install(std::shared_ptr<T> implementation) {
    Slot<T>() = implementation ? std::move(implementation) : std::make_shared<T>();
  }
};

}  // namespace game
