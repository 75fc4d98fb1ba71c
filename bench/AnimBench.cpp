// What posing the town's cats costs per frame: 60 animators, each on a 20-bone rig playing a
// looping clip with a rotation curve on every bone, beside the floor of writing as many local
// transforms from a table made beforehand.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

namespace {

using engine::Node;

constexpr int kCats = 60;
// Has to equal the number of paths BonePaths returns, 10 + 2 x 5, because the yardstick uses it to
// step from one rig to the next.
constexpr int kBones = 20;
constexpr int kKeys = 9;
constexpr float kDt = 1.0f / 60.0f;

// A spine of 10 with two legs of 5 hanging from its fourth bone, as paths from the model's root.
std::vector<std::string> BonePaths() {
  // Each path comes after its parent's, an order BuildRig depends on. The spine runs b0, b0/b1 and
  // so on; paths[3] is b0/b1/b2/b3, so the first leg starts at b0/b1/b2/b3/l00.
  std::vector<std::string> paths;
  std::string spine;
  for (int i = 0; i < 10; ++i) {
    spine += (i ? "/b" : "b") + std::to_string(i);
    paths.push_back(spine);
  }
  for (int leg = 0; leg < 2; ++leg) {
    std::string path = paths[3];
    for (int i = 0; i < 5; ++i) {
      path += "/l" + std::to_string(leg) + std::to_string(i);
      paths.push_back(path);
    }
  }
  return paths;
}

std::shared_ptr<engine::AnimatorController> WalkController() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "walk";
  clip->length = 1.0f;
  for (const std::string& path : BonePaths()) {
    engine::AnimationCurve curve;
    curve.path = path;
    curve.property = engine::CurveProperty::Rotation;
    for (int k = 0; k < kKeys; ++k) {
      // Spreads the nine keys evenly from 0 to 1, both ends included, which matches the clip's
      // length of 1. Key 4 falls at 0.5 with the angles 10, 20 and 5.
      const float t = static_cast<float>(k) / (kKeys - 1);
      const engine::Quat q = engine::QuatFromEuler({20.0f * t, 40.0f * (1 - t), 5.0f});
      curve.times.push_back(t);
      curve.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    clip->curves.push_back(std::move(curve));
  }
  clip->events.push_back({0.25f, "FootStep", 1, 0, ""});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "cat";
  engine::AnimatorLayer layer;
  layer.name = "Base Layer";
  engine::AnimatorState walk;
  walk.name = "Walk";
  // The hash is filled in by hand and must be made from the same text as the name.
  walk.nameHash = engine::StringToHash("Walk");
  walk.clip = clip;
  layer.states.push_back(walk);
  controller->layers.push_back(std::move(layer));
  return controller;
}

// Creates one node per path below a new root. For b0/b1 it looks up b0 and adds b1 under it; a
// path without a slash goes straight under the root. The node names must match the paths of the
// clip's curves.
Node& BuildRig(int index) {
  Node& root = Node::Create("cat" + std::to_string(index));
  for (const std::string& path : BonePaths()) {
    const auto slash = path.rfind('/');
    Node* parent = slash == std::string::npos ? &root : root.Find(path.substr(0, slash));
    Node::Create(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
  }
  return root;
}

void BM_Anim_60Animators20Bones(benchmark::State& state) {
  engine::World world;
  // One controller is shared by all the animators, so building the clip is neither repeated nor
  // timed.
  const auto controller = WalkController();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < kCats; ++i) {
    auto& animator = BuildRig(i).AddComponent<engine::Animator>();
    animator.SetController(controller);
    animators.push_back(&animator);
  }
  for (auto _ : state) {
    for (engine::Animator* animator : animators) animator->Advance(kDt);
  }
  // Rate and invert together give time divided by count: an iteration of 120 microseconds over 60
  // animators shows as 2 microseconds each.
  state.counters["per_animator"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kCats,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Anim_60Animators20Bones)->Unit(benchmark::kMicrosecond);

// The floor: the same 60 x 20 local rotations and positions, read from a table made beforehand.
void BM_Anim_Yardstick_WriteLocalTransforms(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Transform*> bones;
  for (int i = 0; i < kCats; ++i) {
    Node& root = BuildRig(i);
    // Bones are stored rig by rig in path order, so i % kBones below is the bone's place within
    // its rig: entry 45 is bone 5 of the third rig.
    for (const std::string& path : BonePaths()) bones.push_back(&root.Find(path)->transform());
  }
  constexpr int kFrames = 60;
  std::vector<engine::Quat> table;
  for (int f = 0; f < kFrames; ++f) {
    // Row f starts at f x 20, which makes 1200 rotations in all.
    for (int b = 0; b < kBones; ++b)
      table.push_back(engine::QuatFromEuler({static_cast<float>(f), static_cast<float>(b), 5.0f}));
  }
  int frame = 0;
  for (auto _ : state) {
    const engine::Quat* row = &table[static_cast<std::size_t>(frame * kBones)];
    // Only rotations are written. All rigs read the same row, so the table stays small beside the
    // transforms.
    for (std::size_t i = 0; i < bones.size(); ++i) bones[i]->SetLocalRotation(row[i % kBones]);
    // Wraps after row 59, whose first entry is 1180, so the row pointer stays inside the table.
    frame = (frame + 1) % kFrames;
    benchmark::ClobberMemory();
  }
  state.counters["per_animator"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kCats,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Anim_Yardstick_WriteLocalTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
