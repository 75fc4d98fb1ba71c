#pragma once
// The one navigation mesh that agents walk on. Whoever owns the mesh registers it when it swaps one
// in and withdraws it before freeing it; agents see the change by its generation and settle onto
// the new mesh. Main thread only.
#include <cstdint>

namespace engine {

class NavMeshData;

class NavMeshRegistry {
 public:
  // Replaces the active mesh (none with nullptr).
  static void SetActive(const NavMeshData* data);
  // Withdraws the mesh if it is the active one; another owner's mesh stays.
  static void Withdraw(const NavMeshData* data);
  static const NavMeshData* Active();
  // Rises with every change of the active mesh; never 0.
  static std::uint64_t Generation();
};

}  // namespace engine
