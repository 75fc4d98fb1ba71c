/*
 * Carries a component's requests to the world of its node's scene: registration, live state and
 * routines. Component state stays here, while the world does the work. A component may have no
 * node, and the calls here check for that, except transform(), which needs one.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
  if (registered_ && node_) node_->scene().world().Unregister(*this);
}

Transform& Component::transform() const { return node_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a change made while detached or outside a live scene is kept
  // without telling the world.
  if (!node_ || !node_->scene().IsLive() || IsDestroying()) return;
  World& world = node_->scene().world();
  if (enabled && awoken_ && node_->activeInHierarchy()) {
    world.BecomeLive(*this);
  } else if (!enabled && live_) {
    world.StopBeingLive(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node_ || !node_->activeInHierarchy() || IsDestroying()) {
    LogWarning("Routine not started: ", DebugName(), " is not on an active node");
    return {};
  }
  return node_->scene().world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (node_) node_->scene().world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (node_) node_->scene().world().routines().StopAll(*this);
}

std::string Component::DebugName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below. If it fails, the mangled
  // name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string type = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return (node_ ? node_->Path() : std::string("(detached)")) + " (" + type + ")";
}

}  // namespace engine
