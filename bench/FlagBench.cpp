// Drawing one workplace's level flag off screen (the number rasterised, the flag camera rendered
// into a 128 x 128 picture and read back, the cloth's material replaced), beside its floor: the
// same camera rendering and reading back the same picture with nothing to draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTemplateReaders.h"
#include "game/shell/ScreenShooter.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkplaceRuntime.h"

namespace {

class Host : public engine::Component {};

struct FlagScene {
  FlagScene() {
    engine::SetMinLogLevel(engine::LogLevel::Warning);
    std::string error;
    renderer = engine::GlRenderer::OpenOffscreen(64, 64, error);
    if (!renderer) return;
    game::ScreenShooter::SetRenderer(renderer.get());
    engine::RegisterRenderTemplateReaders();
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
    host = &engine::Node::Create("stage").AddComponent<Host>();
    runtime = std::make_unique<game::WorkplaceRuntime>(*host, works, nullptr);
    work.data = std::make_shared<game::WorkData>();
    work.data->level = 27;
    engine::Node& flag = engine::Node::Create("flag");
    engine::Node& cloth = engine::Node::Create(std::string(game::stage_art::kFlagCloth), &flag);
    cloth.AddComponent<engine::MeshRenderer>().SetMesh(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Quad({1.0f, 1.0f})));
    work.flag = &flag;
  }
  ~FlagScene() { game::ScreenShooter::SetRenderer(nullptr); }

  engine::World world;
  std::unique_ptr<engine::GlRenderer> renderer;
  Host* host = nullptr;
  game::WorkplaceRuntime::WorkPlaceList works;
  std::unique_ptr<game::WorkplaceRuntime> runtime;
  game::WorkPlace work;
};

void BM_SetFlagRender(benchmark::State& state) {
  FlagScene scene;
  if (!scene.renderer) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  for (auto _ : state) scene.runtime->SetFlagRender(scene.work);
}
BENCHMARK(BM_SetFlagRender)->Unit(benchmark::kMicrosecond);

// The floor: one render of an empty camera into a 128 x 128 picture, read back.
void BM_EmptyCameraPicture(benchmark::State& state) {
  FlagScene scene;
  if (!scene.renderer) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  engine::Node& node = engine::Node::Create("empty camera");
  node.transform().SetPosition({0, -900, 0});
  auto& camera = node.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetCullingMask(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::ScreenShooter::RenderCamera(camera, 128, 128));
  }
}
BENCHMARK(BM_EmptyCameraPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
