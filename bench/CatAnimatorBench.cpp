// What one stage cat's animator costs a frame with the shipped controller and clips on the
// shipped rig: 60 cats spread over walking, working, resting and carrying, each advanced as the
// stage advances it. Beside it, the yardstick: the same rigs each playing one bare clip through a
// legacy Animation, with no state machine, parameters or transitions.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatClips.h"
#include "game/stage/StageArtNames.h"

namespace {

using engine::Node;

constexpr int kCats = 60;
constexpr float kDt = 1.0f / 60.0f;
// What a town's cats are doing at any moment: mostly working, some walking, resting or carrying.
constexpr std::array<const char*, 10> kStates = {
    "work_cut", "work_slice", "work_roll", "work_cook", "reload_cut",
    "walk",     "carry_walk", "rest_sit",  "rest_curl", "idle"};

struct CatRigs {
  engine::World world;
  std::vector<Node*> cats;
  bool ok = false;

  CatRigs() {
    if (!game::CatClips::Load(CATTOWN_ASSETS "/clips").empty()) return;
    game::RegisterGameTemplateReaders();
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
    for (int i = 0; i < kCats; ++i) {
      Node* cat = world.resources().Instantiate(game::stage_art::kCatTemplate);
      if (!cat) return;
      cats.push_back(cat);
    }
    ok = game::CatClips::CatController() != nullptr;
  }
};

void SetPerAnimator(benchmark::State& state) {
  state.counters["per_animator"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kCats,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_CatAnimator_ShippedControllerAndClips(benchmark::State& state) {
  CatRigs rigs;
  if (!rigs.ok) {
    state.SkipWithError("the shipped clips or the cat template do not load");
    return;
  }
  const game::AnimHash& hash = game::AnimHash::Get();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < kCats; ++i) {
    auto& animator = rigs.cats[static_cast<std::size_t>(i)]->AddComponent<engine::Animator>();
    animator.SetController(game::CatClips::CatController());
    const std::string doing = kStates[static_cast<std::size_t>(i) % kStates.size()];
    animator.SetBool(hash.Stand, doing != "walk");
    animator.Play(doing);
    // Out of step, as a loaded town is.
    animator.Advance(0.037f * static_cast<float>(i));
    animators.push_back(&animator);
  }
  int frame = 0;
  for (auto _ : state) {
    for (engine::Animator* animator : animators) animator->Advance(kDt);
    // Batches end now and then: a trigger and a transition to take, as at work.
    if (++frame % 90 == 0)
      animators[static_cast<std::size_t>(frame / 90) % kCats]->SetTrigger(hash.Next);
  }
  SetPerAnimator(state);
}
BENCHMARK(BM_CatAnimator_ShippedControllerAndClips)->Unit(benchmark::kMicrosecond);

// The yardstick: the same rigs, one bare clip each (the same clips), no state machine.
void BM_CatAnimator_Yardstick_BareClipSameRig(benchmark::State& state) {
  CatRigs rigs;
  if (!rigs.ok) {
    state.SkipWithError("the shipped clips or the cat template do not load");
    return;
  }
  std::vector<engine::Animation*> players;
  for (int i = 0; i < kCats; ++i) {
    auto& player = rigs.cats[static_cast<std::size_t>(i)]->AddComponent<engine::Animation>();
    const char* clip = kStates[static_cast<std::size_t>(i) % kStates.size()];
    player.AddClip(game::CatClips::Library().FindClip(clip));
    player.Play(clip);
    player.Advance(0.037f * static_cast<float>(i));
    players.push_back(&player);
  }
  for (auto _ : state) {
    for (engine::Animation* player : players) player->Advance(kDt);
  }
  SetPerAnimator(state);
}
BENCHMARK(BM_CatAnimator_Yardstick_BareClipSameRig)->Unit(benchmark::kMicrosecond);

}  // namespace
