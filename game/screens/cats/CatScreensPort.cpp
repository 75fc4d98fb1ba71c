#include "game/screens/cats/CatScreensPort.h"

#include <memory>

#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"

namespace game {

void CatScreensPort::Install() { Ports::SetCats(std::make_shared<CatScreensPort>()); }

}  // namespace game
