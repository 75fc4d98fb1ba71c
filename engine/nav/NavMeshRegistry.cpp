/*
 * Keeps one process-wide record of the active mesh and a change counter. Withdrawing goes through
 * the setter, so both ways of changing the mesh raise the counter.
 */
#include "engine/nav/NavMeshRegistry.h"

namespace engine {

namespace {

struct Registered {
  const NavMeshData* data = nullptr;
  // Starts at 1, so the 0 in a cleared path matches no generation.
  std::uint64_t generation = 1;
};

Registered& State() {
  static Registered state;
  return state;
}

}  // namespace

void NavMeshRegistry::SetActive(const NavMeshData* data) {
  Registered& state = State();
  state.data = data;
  ++state.generation;
}

void NavMeshRegistry::Withdraw(const NavMeshData* data) {
  if (data && State().data == data) SetActive(nullptr);
}

const NavMeshData* NavMeshRegistry::Active() { return State().data; }

std::uint64_t NavMeshRegistry::Generation() { return State().generation; }

}  // namespace engine
