#pragma once
// The economy windows' stage with the mini-game windows registered as the program registers
// them, the mini-game workplaces built with their tries, and helpers to step whole seconds.
#include "engine/core/Time.h"
#include "game/data/QuestType.h"
#include "game/minigames/InputHold.h"
#include "game/minigames/MiniGamesPort.h"
#include "game/shell/InterfaceCamera.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {

class MiniGameTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    MiniGamesPort::Install();
  }

  // The workplace built, holding tries of its own, its refill period starting now.
  WorkPlace& BuildGame(int index, int tries) {
    WorkPlace& work = BuildWork(index);
    work.data->count = tries;
    work.data->lastTime = clock_->Now();
    return work;
  }
  static int Tries(const WorkPlace& work) { return work.data->count; }

  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Steps until done() holds, at most limit seconds; false when it never did.
  template <typename Done> bool StepUntil(Done done, double limit) {
    for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // A touch down and up anywhere, as the player taps to go on.
  void TapAnywhere() {
    inject_.TouchDown(0, 10.0f, 10.0f);
    Step();
    inject_.TouchUp(0);
    Step();
  }
};

}  // namespace game::testing
