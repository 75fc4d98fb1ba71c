/*
 * Keeps a process-wide map from behaviour names to factories, which Create calls to make an
 * instance.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  // Built on first use, so a registration made during static initialisation finds a ready map.
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
  return factories;
}

}  // namespace

void StateMachineBehaviour::Register(std::string name, Factory factory) {
  Factories()[std::move(name)] = std::move(factory);
}

void StateMachineBehaviour::Unregister(std::string_view name) {
  const auto found = Factories().find(name);
  if (found != Factories().end()) Factories().erase(found);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
  const auto found = Factories().find(name);
  // An empty factory counts as unknown, since calling it would throw.
  if (found == Factories().end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace engine
