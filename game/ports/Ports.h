/*
 * Keeps one process-wide slot per interface and hands out plain references to what the slot holds,
 * so callers need no null check. A getter and its setter reach the same slot through the private
 * Slot template, which fills it with the Null implementation on first use. Setters go through
 * Install, which also turns a null pointer back into the Null implementation; Reset relies on
 * that.
 */
#pragma once
// Where the core finds what it may not include: each port holds the implementation the program
// wired in at start-up, or its Null one. Tests put recording fakes in.
#include <memory>

#include "game/ports/CatScreens.h"
#include "game/ports/EconomyScreens.h"
#include "game/ports/MiniGames.h"
#include "game/ports/OnlineServices.h"
#include "game/ports/Popups.h"
#include "game/ports/Sounds.h"
#include "game/ports/StageEffects.h"
#include "game/ports/StageHud.h"
#include "game/ports/StageQuery.h"

namespace game {

class Ports {
 public:
  // The reference lasts only while something owns the object: once SetOnline replaces it, an
  // earlier reference may dangle, so fetch the port again at the point of use. The same holds for
  // the getters below.
  static OnlineServices& Online() { return *Slot<OnlineServices, NullOnlineServices>(); }
  static StageHud& Hud() { return *Slot<StageHud, NullStageHud>(); }
  static CatScreens& Cats() { return *Slot<CatScreens, NullCatScreens>(); }
  static EconomyScreens& Economy() { return *Slot<EconomyScreens, NullEconomyScreens>(); }
  static MiniGames& Games() { return *Slot<MiniGames, NullMiniGames>(); }
  static StageQuery& Stage() { return *Slot<StageQuery, NullStageQuery>(); }
  static StageEffects& Effects() { return *Slot<StageEffects, NullStageEffects>(); }
  static Sounds& Sound() { return *Slot<Sounds, NullSounds>(); }
  static Popups& Popup() { return *Slot<Popups, NullPopups>(); }

  static void SetOnline(std::shared_ptr<OnlineServices> online) {
    Install<OnlineServices, NullOnlineServices>(std::move(online));
  }
  static void SetHud(std::shared_ptr<StageHud> hud) {
    Install<StageHud, NullStageHud>(std::move(hud));
  }
  static void SetCats(std::shared_ptr<CatScreens> cats) {
    Install<CatScreens, NullCatScreens>(std::move(cats));
  }
  static void SetEconomy(std::shared_ptr<EconomyScreens> economy) {
    Install<EconomyScreens, NullEconomyScreens>(std::move(economy));
  }
  static void SetGames(std::shared_ptr<MiniGames> games) {
    Install<MiniGames, NullMiniGames>(std::move(games));
  }
  static void SetStage(std::shared_ptr<StageQuery> stage) {
    Install<StageQuery, NullStageQuery>(std::move(stage));
  }
  static void SetEffects(std::shared_ptr<StageEffects> effects) {
    Install<StageEffects, NullStageEffects>(std::move(effects));
  }
  static void SetSound(std::shared_ptr<Sounds> sound) {
    Install<Sounds, NullSounds>(std::move(sound));
  }
  static void SetPopup(std::shared_ptr<Popups> popup) {
    Install<Popups, NullPopups>(std::move(popup));
  }
  // Back to the Null implementations.
  static void Reset() {
    SetOnline(nullptr);
    SetHud(nullptr);
    SetCats(nullptr);
    SetEconomy(nullptr);
    SetGames(nullptr);
    SetStage(nullptr);
    SetEffects(nullptr);
    SetSound(nullptr);
    SetPopup(nullptr);
  }

 private:
  // The static lives once per Port and Null pair, so a getter and its setter must name the same
  // pair; a different Null would open a second slot that the getter never reads.
  template <typename Port, typename Null> static std::shared_ptr<Port>& Slot() {
    static std::shared_ptr<Port> slot = std::make_shared<Null>();
    return slot;
  }
  template <typename Port, typename Null>
  static void Install(std::shared_ptr<Port> implementation) {
    // Keeps the slot non-null, which the unchecked dereference in the getters depends on.
    Slot<Port, Null>() = implementation ? std::move(implementation) : std::make_shared<Null>();
  }
};

}  // namespace game
