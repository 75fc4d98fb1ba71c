#include "services/mobile/GameServices.h"

#include <algorithm>
#include <mutex>

#include "services/mobile/SimulatedGameServices.h"

namespace services {
namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<GameServices>& CurrentServices() {
  static std::shared_ptr<GameServices> services;
  return services;
}

}  // namespace

int GameServices::AddSignInListener(SignInListener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void GameServices::RemoveSignInListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void GameServices::NotifySignIn(bool success, const std::string& error) {
  // A copy: a listener may remove itself or add another.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    if (listener) listener(success, error);
  }
}

GameServices& GameServices::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& current = CurrentServices();
  if (!current) current = std::make_shared<SimulatedGameServices>();
  return *current;
}

void GameServices::SetCurrent(std::shared_ptr<GameServices> services) {
  std::lock_guard lock(CurrentMutex());
  CurrentServices() = std::move(services);
}

}  // namespace services
