#include "game/stage/CatClips.h"

#include "engine/anim/AnimTemplateReaders.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Log.h"
#include "game/stage/OnState_Air.h"
#include "game/stage/OnState_Ride.h"

namespace game {

namespace {

engine::ClipLibrary& Shared() {
  // Lives to the end of the program: the template readers look clips up in it at any time.
  static engine::ClipLibrary library;
  return library;
}

}  // namespace

std::vector<std::string> CatClips::Load(const std::filesystem::path& folder) {
  OnState_Air::Register();
  OnState_Ride::Register();
  // A second load (tests, a reload) starts from empty rather than piling names on names.
  Shared() = engine::ClipLibrary();
  std::vector<std::string> errors = Shared().LoadFolder(folder);
  engine::RegisterAnimTemplateReaders(Shared());
  if (!Shared().FindController(kCatController)) {
    errors.push_back((folder / "controllers").string() + ": the cats' controller \"" +
                     kCatController + "\" is missing; cats will stand still");
    engine::LogWarning(errors.back());
  }
  engine::LogInfo("Loaded ", Shared().ClipCount(), " animation clips and ",
                  Shared().ControllerCount(), " animator controllers");
  return errors;
}

const engine::ClipLibrary& CatClips::Library() { return Shared(); }

std::shared_ptr<const engine::AnimatorController> CatClips::CatController() {
  return Shared().FindController(kCatController);
}

}  // namespace game
