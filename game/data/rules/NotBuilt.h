#pragma once
// A rule whose body is still to come says so the first time each of its operations runs, and
// then answers the neutral value its caller can live with.
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace game {

inline void WarnNotBuilt(std::string_view area, std::string_view operation) {
  static std::set<std::string, std::less<>> warned;
  std::string key(area);
  key.append(".").append(operation);
  if (!warned.insert(std::move(key)).second) return;
  engine::LogWarning(area, " is not built yet (", operation, ")");
}

}  // namespace game
