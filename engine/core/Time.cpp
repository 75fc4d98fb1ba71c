/*
 * Forwards each call to the clock of the current world, narrowing times and scale to float; the
 * world is looked up anew each time, and without one World::Current() logs an error and ends the
 * process.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::time() { return static_cast<float>(World::Current().clock().time()); }
float Time::deltaTime() { return static_cast<float>(World::Current().clock().deltaTime()); }
float Time::unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime()); }
float Time::unscaledDeltaTime() {
  return static_cast<float>(World::Current().clock().unscaledDeltaTime());
}
float Time::timeScale() { return static_cast<float>(World::Current().clock().timeScale()); }
void Time::SetTimeScale(float scale) { World::Current().clock().SetTimeScale(scale); }
std::uint64_t Time::frameCount() { return World::Current().clock().frameCount(); }

}  // namespace engine
