#pragma once
// The pure calculations of the player data: values in, a value out, no record, sheet or clock
// read. The rules feed them; the tests check them with numbers worked out by hand.
namespace game {

// Night is a tick within the day above 6; a day of 0 ticks counts the ticks as they are.
constexpr bool IsNightTick(int tickCount, int ticksPerDay) {
  const int tick = ticksPerDay == 0 ? tickCount : tickCount % ticksPerDay;
  return tick > 6;
}

}  // namespace game
