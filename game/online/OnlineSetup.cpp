/*
 * Builds the online layer and the objects it points into, keeps them together in one process-wide
 * slot, and publishes the layer through Ports. A component then looks the layer up in that slot
 * each frame and passes it the frame time; the layer is also given a callback that advances the
 * simulated networks and settles the store's purchases. Installing first removes what was there,
 * and removing clears the port before the objects go.
 */
#include "game/online/OnlineSetup.h"

#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/online/OnlineHost.h"
#include "game/online/OnlineLayer.h"
#include "game/online/ServerChainHost.h"
#include "game/online/ServerFields.h"
#include "game/ports/Ports.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/http/HttplibClient.h"
#include "services/store/SimulatedStore.h"

namespace game {

namespace {

// Everything the installed layer is built from, owned together.
struct Installed {
  std::unique_ptr<services::HttplibClient> http;
  services::SimulatedAdNetwork first{"first network", services::SimulatedAdNetwork::Style::Closing};
  services::SimulatedAdNetwork second{"second network",
                                      services::SimulatedAdNetwork::Style::Resulting};
  services::SimulatedAdNetwork third{"third network", services::SimulatedAdNetwork::Style::Playing};
  std::unique_ptr<services::SimulatedStore> store;
  GameOnlineHost host;
  GameServerChainHost chainHost;
  // Members are destroyed in reverse order, so the layer, declared last, is let go before the
  // client, networks, store and hosts it was given raw pointers to. Keep it last.
  std::shared_ptr<OnlineLayer> layer;
};

std::unique_ptr<Installed>& Current() {
  static std::unique_ptr<Installed> installed;
  return installed;
}

// Gives the layer its per-frame call.
class OnlineTicker : public engine::Component {
 protected:
  // The lookup is made afresh each frame, so the component can outlive an uninstall: it then does
  // nothing until another layer is in the slot.
  void Update() override {
    if (OnlineLayer* layer = InstalledOnline()) layer->Update(engine::Time::deltaTime());
  }
};

}  // namespace

OnlineLayer& InstallOnline(const std::string& serverUrl) {
  UninstallOnline();
  auto installed = std::make_unique<Installed>();
  engine::MainThreadQueue& queue = engine::World::Current().mainThread();
  services::HttplibClient::Options http;
  http.headers = {{std::string(server::kHeaderName), std::string(server::kHeaderValue)}};
  installed->http = std::make_unique<services::HttplibClient>(queue, http);
  // The simulated networks fill most of the time after a short wait and play for 5 s.
  for (services::SimulatedAdNetwork* network :
       {&installed->first, &installed->second, &installed->third}) {
    network->SetFillRate(0.8f);
    network->SetLatencySeconds(1.0);
    network->SetAdSeconds(5.0);
  }
  installed->store = std::make_unique<services::SimulatedStore>(engine::Application::DataFolder() /
                                                                "store-ledger.json");
  // The tick callback needs a plain pointer because installed is moved into the slot below. The
  // move hands over ownership only; the heap object keeps its address, so raw stays valid until
  // the slot is reset.
  Installed* raw = installed.get();
  OnlineLayer::Parts parts;
  parts.http = installed->http.get();
  parts.serverUrl = serverUrl;
  parts.networks = {&installed->first, &installed->second, &installed->third};
  parts.store = installed->store.get();
  parts.host = &installed->host;
  parts.chainHost = &installed->chainHost;
  parts.tickPlatform = [raw](float dt) {
    raw->first.Advance(static_cast<double>(dt));
    raw->second.Advance(static_cast<double>(dt));
    raw->third.Advance(static_cast<double>(dt));
    // Until the confirm dialog exists, the desktop's store completes every purchase.
    while (raw->store->Decide(services::SimulatedStore::Decision::Complete)) {
    }
  };
  installed->layer =
      std::make_shared<OnlineLayer>(std::move(parts), queue, DataManager::Instance());
  Ports::SetOnline(installed->layer);
  engine::DontDestroyOnLoad(engine::FindOrCreate<OnlineTicker>("OnlineServices").node());
  Current() = std::move(installed);
  return *Current()->layer;
}

OnlineLayer* InstalledOnline() { return Current() ? Current()->layer.get() : nullptr; }

void UninstallOnline() {
  if (!Current()) return;
  Ports::SetOnline(nullptr);
  Current().reset();
}

std::string ServerUrlSetting(const std::string& commandLineValue) {
  if (!commandLineValue.empty()) return commandLineValue;
  // getenv gives null for an unset variable, and a std::string must not be built from null. Unset
  // and empty both end as the empty address that means offline.
  const char* env = std::getenv("CATTOWN_SERVER");
  return env != nullptr ? std::string(env) : std::string();
}

}  // namespace game
