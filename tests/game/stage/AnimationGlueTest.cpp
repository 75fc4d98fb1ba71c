// The cat's shipped clips and controller on the shipped rig, and the glue between the animator and
// the game: events to the installed handlers, the eased look offset, the vehicle messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTemplateReaders.h"
#include "game/data/AssetManager.h"
#include "game/stage/AnimHash.h"
#include "game/stage/AnimationListener.h"
#include "game/stage/Behicle_Air.h"
#include "game/stage/Behicle_Ride.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatUnit.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec3;

// Puts one cat in a world with the real controller and a listener, then drives the animator by
// hand in steps of a thirtieth of a second. Tests request a state by trigger, parameter or
// cross-fade, run until it plays without a blend, and check which events reached the listener's
// handlers on the way. The look offset and the vehicles are tested by calling the listener
// directly around those steps. The last test renders single poses and compares them pixel by
// pixel, and skips where no GL context can be opened.
constexpr float kFrame = 1.0f / 30.0f;

// Follows names separated by slashes, one child per name: for "A/B" it finds A, moves past the
// slash, then finds B. An empty path gives the root itself, and a missing part ends the loop with
// null.
Node* FindPath(Node& root, const std::string& path) {
  Node* node = &root;
  std::size_t from = 0;
  while (node && from < path.size()) {
    const std::size_t slash = path.find('/', from);
    // When no slash is left the length passed is npos, which substr cuts down to the rest of the
    // string.
    const std::string part = path.substr(from, slash == std::string::npos ? slash : slash - from);
    node = node->FindChild(part);
    from = slash == std::string::npos ? path.size() : slash + 1;
  }
  return node;
}

// One shipped cat with the shipped controller, its listener added after the animator.
class AnimationGlueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTemplateReaders();
    // Kept instead of asserted here, so that the clip test can report the load errors as its own
    // failure.
    loadErrors = CatClips::Load(CATTOWN_ASSETS "/clips");
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
    cat = world.resources().Instantiate("stage/cat");
    ASSERT_NE(cat, nullptr);
    // The animator gets its controller before the listener is added, and the unit gets its root
    // before Init receives its address.
    animator = &cat->AddComponent<engine::Animator>();
    animator->SetController(CatClips::CatController());
    listener = &cat->AddComponent<AnimationListener>();
    unit.root = cat;
    listener->Init(&unit);
  }

  // False during a blend, even when the named state is the one being left, so a true result means
  // the state has the pose to itself.
  bool In(std::string_view state) const {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state) && !animator->IsInTransition(0);
  }
  // Advances frame by frame until the state plays alone; false after `seconds`.
  bool RunUntil(std::string_view state, float seconds) {
    // Advances before it looks, so at least one frame passes even if the state already plays.
    // Callers that count events have to allow for that frame.
    for (float t = 0.0f; t < seconds; t += kFrame) {
      animator->Advance(kFrame);
      if (In(state)) return true;
    }
    return false;
  }

  engine::World world;
  std::vector<std::string> loadErrors;
  Node* cat = nullptr;
  engine::Animator* animator = nullptr;
  AnimationListener* listener = nullptr;
  CatUnit unit;
};

TEST_F(AnimationGlueTest, EveryShippedClipLoadsAndAnimatesOnlyBonesOfTheCat) {
  EXPECT_EQ(loadErrors, std::vector<std::string>{});
  const engine::ClipLibrary& library = CatClips::Library();
  // Counted before the prefixed clips are skipped, so the check after the loop catches an empty
  // folder, where nothing would have been tested.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CATTOWN_ASSETS "/clips")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    // Props, action objects and vehicles animate parts of their own models (checked with them).
    if (name.starts_with("prop_") || name.starts_with("act_") || name.starts_with("vehicle_"))
      continue;
    const auto clip = library.FindClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length, 0.0f);
    // A path that leads to no bone would leave that curve without effect, so a bone renamed in the
    // rig shows up here with the path that still uses the old name.
    for (const engine::AnimationCurve& curve : clip->curves)
      EXPECT_NE(FindPath(*cat, curve.path), nullptr) << curve.path;
  }
  EXPECT_GT(files, 0);
  const auto controller = CatClips::CatController();
  ASSERT_NE(controller, nullptr);
  for (const engine::AnimatorState& state : controller->layers[0].states)
    EXPECT_NE(state.clip, nullptr) << state.name;
  // The look bones the animator re-poses every frame, so the offset never piles up.
  for (Node* bone : {AnimationListener::FindUpperSpine(*cat), AnimationListener::FindNeck(*cat)}) {
    ASSERT_NE(bone, nullptr);
    // One rotation curve on the bone in any state is enough, because the flag only gathers hits.
    bool animated = false;
    for (const engine::AnimatorState& state : controller->layers[0].states) {
      for (const engine::AnimationCurve& curve : state.clip->curves) {
        animated |=
            curve.property == engine::CurveProperty::Rotation && FindPath(*cat, curve.path) == bone;
      }
    }
    EXPECT_TRUE(animated) << bone->Name();
  }
}

// The work-event parameters each kind of workplace's handler needs from one reload and one loop.
struct WorkClips {
  const char* work;
  // Must be heard by the time the work plays alone; other values may come along.
  std::set<int> reload;
  // The exact set for one loop, so an extra value fails as well.
  std::set<int> loop;
};

TEST_F(AnimationGlueTest, EveryWorkplaceStateIsReachedAndBatchesLoopOnNext) {
  std::vector<int> heard;
  listener->onSetEvent = [&](CatUnit&, int value) { heard.push_back(value); };
  const std::vector<WorkClips> kWork = {
      {"work_cut", {-1, 1}, {-5, 0, -8}},
      {"work_slice", {-1, 1}, {-5, 0}},
      {"work_roll", {-1, 1}, {0}},
      {"work_squeeze", {-1, 1}, {0}},
      {"work_dip", {-1}, {0}},
      {"work_grind", {1}, {0}},
  };
  ASSERT_TRUE(AssetManager::Instance().LoadAll(CATTOWN_ASSETS "/sheets").empty());
  const auto& layer = CatClips::CatController()->layers[0];
  // Keyed by the work motion, so rows that share one collapse into a single entry. The size check
  // below therefore counts distinct motions, not workplaces.
  std::map<std::string, std::string> reloadOf;
  for (const auto& row : AssetManager::Instance().Get<Entity_Work>().list) {
    // FindState returns an index into the layer's states, and a negative one means that no state
    // has the name.
    for (const std::string& name : {row.workAnim.Get(), row.reloadAnim.Get()})
      EXPECT_GE(layer.FindState(engine::StringToHash(name)), 0) << name;
    if (row.type == 2) reloadOf[row.workAnim.Get()] = row.reloadAnim.Get();
  }
  // Fatal, because the loop below looks each name up with at(), which throws on a missing one. It
  // also makes a new work motion in the sheet fail until a row is added to the table.
  ASSERT_EQ(reloadOf.size(), kWork.size());

  for (const WorkClips& work : kWork) {
    SCOPED_TRACE(work.work);
    const std::string reload = reloadOf.at(work.work);
    // Back to idle before each row, so no reload starts from the previous row's motion. The list
    // is cleared after this frame to drop whatever that step sent.
    animator->Play(AnimHash::Get().Idle);
    animator->Advance(kFrame);
    heard.clear();
    animator->CrossFadeInFixedTime(reload, 0.5f);
    ASSERT_TRUE(RunUntil(work.work, 5.0f));
    // The work loop's first events may come during the fade into it.
    const std::set<int> fromReload(heard.begin(), heard.end());
    // std::includes needs both ranges sorted, which the sets guarantee.
    EXPECT_TRUE(std::includes(fromReload.begin(), fromReload.end(), work.reload.begin(),
                              work.reload.end()));
    heard.clear();
    const float loop = animator->GetCurrentAnimatorStateInfo(0).length;
    // The count may start partway through the motion. Since it loops, one full length still passes
    // every event, wherever it began.
    for (float t = 0.0f; t < loop; t += kFrame) animator->Advance(kFrame);
    EXPECT_EQ(std::set<int>(heard.begin(), heard.end()), work.loop);
    // The set above hides repeats, so the hit, value 0, is counted separately: two hits in one
    // loop would give the same set.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 0), 1) << "one hit a loop";
    // Without Next the work goes on; with it the next batch starts from the reload.
    EXPECT_TRUE(In(work.work));
    animator->SetTrigger(AnimHash::Get().Next);
    EXPECT_TRUE(RunUntil(reload, 1.0f));
    EXPECT_TRUE(RunUntil(work.work, 5.0f));
  }

  // Cooking stirs on; Next plays the finishing motion, whose one event books the dish.
  animator->CrossFadeInFixedTime("work_cook", 0.2f);
  ASSERT_TRUE(RunUntil("work_cook", 1.0f));
  // Cleared once the stirring plays alone, so the list at the end holds only what came after Next.
  // Comparing whole lists there means exactly one event, with value 0.
  heard.clear();
  animator->SetTrigger(AnimHash::Get().Next);
  ASSERT_TRUE(RunUntil("work_cook_finish", 1.0f));
  EXPECT_TRUE(RunUntil("work_cook", 3.0f));
  EXPECT_EQ(heard, std::vector<int>{0});
}

TEST_F(AnimationGlueTest, RestsEndThroughRestExitAndStandSwitchesWalking) {
  const AnimHash& hash = AnimHash::Get();
  for (const char* rest : {"rest_sit", "rest_curl", "rest_sleep", "rest_lounge", "rest_bath",
                           "rest_wander", "wander_walk", "wander_stand"}) {
    SCOPED_TRACE(rest);
    animator->CrossFadeInFixedTime(rest, 0.2f);
    ASSERT_TRUE(RunUntil(rest, 1.0f));
    // Two seconds of frames. A rest that left by itself in that time would fail the check below.
    for (int frame = 0; frame < 60; ++frame) animator->Advance(kFrame);
    EXPECT_TRUE(In(rest)) << "a rest lasts until Next";
    animator->SetTrigger(hash.Next);
    EXPECT_TRUE(RunUntil("RestExit", 1.0f));
    // Compares the running state's hash with the one in AnimHash, which proves that the constant
    // matches the controller's spelling.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, hash.RestExit);
    EXPECT_TRUE(RunUntil("idle", 3.0f));
  }
  // Unlike the rests above, this motion has to leave by itself: no Next is set after the
  // cross-fade.
  animator->CrossFadeInFixedTime("wander_end", 0.1f);
  EXPECT_TRUE(RunUntil("RestExit", 3.0f));

  // On foot, flying or riding by MoveMode; Stand ends each.
  for (const auto& [mode, walk] :
       std::vector<std::pair<int, const char*>>{{0, "walk"}, {1, "walk_air"}, {2, "walk_ride"}}) {
    SCOPED_TRACE(walk);
    animator->SetBool(hash.Stand, true);
    ASSERT_TRUE(RunUntil("idle", 3.0f));
    // The mode is set while the cat still stands, so the gait is already chosen when Stand is
    // cleared. Changing it on the way is left to the next test.
    animator->SetInteger(hash.MoveMode, mode);
    animator->SetBool(hash.Stand, false);
    EXPECT_TRUE(RunUntil(walk, 1.0f));
    animator->SetBool(hash.Stand, true);
    EXPECT_TRUE(RunUntil("idle", 1.0f));
  }
}

TEST_F(AnimationGlueTest, AVehicleChangedOnTheWaySwitchesTheGaitWithoutStopping) {
  const AnimHash& hash = AnimHash::Get();
  animator->SetBool(hash.Stand, false);
  ASSERT_TRUE(RunUntil("walk", 1.0f));
  // The six changes cover every ordered pair of the three gaits: 0 to 1, 1 to 2, 2 to 0, 0 to 2, 2
  // to 1 and 1 to 0. Stand stays false throughout.
  for (const auto& [mode, walk] : std::vector<std::pair<int, const char*>>{{1, "walk_air"},
                                                                           {2, "walk_ride"},
                                                                           {0, "walk"},
                                                                           {2, "walk_ride"},
                                                                           {1, "walk_air"},
                                                                           {0, "walk"}}) {
    SCOPED_TRACE(walk);
    animator->SetInteger(hash.MoveMode, mode);
    EXPECT_TRUE(RunUntil(walk, 1.0f));
  }
}

TEST_F(AnimationGlueTest, EventsReachOnlyTheHandlersInstalled) {
  std::vector<std::string> calls;
  // Builds a handler that logs its label and value and checks that it is handed this fixture's
  // unit. The label is captured by value, because the outer call has returned by the time the
  // handler runs.
  const auto record = [&](const char* what) {
    return [&calls, what, this](CatUnit& who, int value) {
      EXPECT_EQ(&who, &unit);
      calls.push_back(std::string(what) + " " + std::to_string(value));
    };
  };
  const std::vector<std::string> kEvents = {"SetEvent",   "SpecialMotion", "RestMotion",
                                            "EyeControl", "FootStep",      "PlaySound"};
  const auto sendAll = [&] {
    // Each event carries the int 7, so a handler given some other field would log a different
    // number.
    for (const std::string& name : kEvents) listener->OnAnimationEvent({0.0f, name, 7, 0.0f, ""});
  };
  sendAll();  // a cat never placed at a workplace
  EXPECT_TRUE(calls.empty());

  listener->onSetEvent = record("set");
  listener->onRestMotion = record("rest");
  listener->onFootStep = [&](CatUnit&) { calls.push_back("step"); };
  sendAll();  // no second-event or eye handler here
  // The log follows the order of kEvents, and names without a handler leave no gap or error.
  EXPECT_EQ(calls, (std::vector<std::string>{"set 7", "rest 7", "step"}));

  calls.clear();
  listener->onSpecialMotion = record("special");
  listener->onEyeControl = record("eye");
  sendAll();
  EXPECT_EQ(calls, (std::vector<std::string>{"set 7", "special 7", "rest 7", "eye 7", "step"}));

  // The clips' own events arrive the same way: the walk steps twice a cycle.
  calls.clear();
  animator->SetBool(AnimHash::Get().Stand, false);
  ASSERT_TRUE(RunUntil("walk", 1.0f));
  // The fade into the walk may already have sent steps. Dropping them makes the next 24 frames, 24
  // / 30 = 0.8 seconds, exactly one cycle.
  calls.clear();
  for (int frame = 0; frame < 24; ++frame) animator->Advance(kFrame);  // one 0.8 s cycle
  EXPECT_EQ(calls, (std::vector<std::string>{"step", "step"}));
}

TEST_F(AnimationGlueTest, TheLookOffsetEasesOntoTheAnimatedBone) {
  Node* spine = AnimationListener::FindUpperSpine(*cat);
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(spine->Name(), "Spine1");
  ASSERT_NE(AnimationListener::FindNeck(*cat), nullptr);
  EXPECT_EQ(AnimationListener::FindNeck(*cat)->Name(), "Neck");

  // Without a bone nothing moves.
  listener->SetAngle(Vec3(0.0f, -6.0f, 0.0f));
  // The target set above is not zero, so only the missing bone can keep the offset at zero.
  listener->ApplyLook(0.1f);
  EXPECT_EQ(listener->lookCurrent, Vec3(0.0f));

  // Sent as a clip would send it: the event chooses the bone, and the angle set earlier stays the
  // target.
  listener->OnAnimationEvent({0.0f, "SetSpine", 0, 0.0f, ""});
  EXPECT_EQ(listener->lookBone.Get(), spine);
  // The order matters: the animator writes this frame's pose, the pose is read, and only then is
  // the offset added. Reading after ApplyLook would count the offset twice in the comparison
  // below.
  const auto frame = [&](float dt) {
    animator->Advance(dt);
    const Vec3 posed = spine->transform().eulerAngles();
    listener->ApplyLook(dt);
    return posed;
  };
  // k = clamp01(5 dt): a tenth of a second goes half the way, a fifth or more all of it.
  struct Step {
    float dt;
    float target;
    float expected;
  };
  // From 0 towards -6 by halves gives -3, then -4.5. At 0.5 s k would be 2.5 and is held at 1, so
  // the offset lands on -6 without overshooting. The short step finds nothing left to do, and the
  // way back to 0 gives -3 and -1.5.
  const std::vector<Step> kSteps = {{0.1f, -6.0f, -3.0f}, {0.1f, -6.0f, -4.5f},
                                    {0.5f, -6.0f, -6.0f}, {0.02f, -6.0f, -6.0f},
                                    {0.1f, 0.0f, -3.0f},  {0.1f, 0.0f, -1.5f}};
  for (const Step& step : kSteps) {
    listener->SetAngle(Vec3(0.0f, step.target, 0.0f));
    const Vec3 posed = frame(step.dt);
    EXPECT_NEAR(listener->lookCurrent.y, step.expected, 1e-4f);
    // The bone shows its pose of this frame plus the offset, not the offsets of earlier frames.
    const engine::Quat want = engine::QuatFromEuler(posed + listener->lookCurrent);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(spine->transform().rotation(), want)), 1.0f, 1e-4f);
  }
  // A new bone starts from the offset already reached.
  listener->SetNeck();
  listener->SetAngle(Vec3(0.0f));
  listener->ApplyLook(0.1f);
  // Half of the -1.5 left by the last step above. Had the change of bone reset the offset, this
  // would be 0.
  EXPECT_NEAR(listener->lookCurrent.y, -0.75f, 1e-4f);
}

TEST_F(AnimationGlueTest, VehicleMessagesReachOnlyAWornVehicle) {
  // No accessory, or one that is no vehicle: nothing happens and nothing breaks.
  listener->AirMoveStart();
  listener->RideMoveStart();
  Node& scarf = Node::Create("scarf");
  unit.accessoryItem = &scarf;
  listener->AirMoveStart();
  listener->AirMoveFinish();
  listener->RideMoveStart();
  listener->RideMoveFinish();
  EXPECT_EQ(scarf.transform().position(), Vec3(0.0f));

  // A flying vehicle's effect runs while the animator is in the flying state.
  Node& broom = Node::Create("broom");
  auto& effect = broom.AddComponent<engine::ParticleSystem>();
  auto& air = broom.AddComponent<Behicle_Air>();
  // The node is built by hand without a template, so the effect has to be wired here.
  air.effect = &effect;
  unit.accessoryItem = &broom;
  const AnimHash& hash = AnimHash::Get();
  animator->SetInteger(hash.MoveMode, 1);
  animator->SetBool(hash.Stand, false);
  ASSERT_TRUE(RunUntil("walk_air", 1.0f));
  // This part of the test calls neither AirMoveStart nor AirMoveFinish itself, so the effect can
  // only have been started by the animator entering the flying state.
  EXPECT_TRUE(effect.isPlaying());
  animator->SetBool(hash.Stand, true);
  ASSERT_TRUE(RunUntil("idle", 1.0f));
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(AnimationGlueTest, ARiddenVehicleFollowsOnlyBetweenStartAndFinish) {
  Node& cart = Node::Create("cart");
  // Placed away from each position the cat takes below, so any unwanted follow shows up as a move.
  cart.transform().SetPosition(Vec3(5.0f, 0.0f, 5.0f));
  auto& ride = cart.AddComponent<Behicle_Ride>();
  unit.accessoryItem = &cart;
  // Calls Follow directly after moving the cat, since this test steps no world frames.
  const auto moveCat = [&](Vec3 to, float yaw) {
    cat->transform().SetPosition(to);
    cat->transform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
    ride.Follow();
  };
  moveCat(Vec3(1.0f, 0.0f, 1.0f), 30.0f);
  EXPECT_EQ(cart.transform().position(), Vec3(5.0f, 0.0f, 5.0f)) << "before the ride";

  listener->RideMoveStart();
  EXPECT_TRUE(ride.started && ride.riding);
  moveCat(Vec3(2.0f, 0.0f, 3.0f), 90.0f);
  EXPECT_LT(glm::distance(cart.transform().position(), Vec3(2.0f, 0.0f, 3.0f)), 1e-5f);
  // The ride copies the heading as well as the place; the sign of the quaternion is ignored.
  EXPECT_NEAR(std::abs(glm::dot(cart.transform().rotation(), cat->transform().rotation())), 1.0f,
              1e-5f);

  listener->RideMoveFinish();
  EXPECT_FALSE(ride.riding);
  moveCat(Vec3(4.0f, 0.0f, 0.0f), 0.0f);
  EXPECT_LT(glm::distance(cart.transform().position(), Vec3(2.0f, 0.0f, 3.0f)), 1e-5f)
      << "stays where the ride left it";
}

// ---- pictures ----
int PixelsUnlike(const engine::Image& a, const engine::Image& b) {
  int count = 0;
  for (std::size_t at = 0; at + 3 < a.rgba.size(); at += 4) {
    const int off = std::abs(a.rgba[at] - b.rgba[at]) + std::abs(a.rgba[at + 1] - b.rgba[at + 1]) +
                    std::abs(a.rgba[at + 2] - b.rgba[at + 2]);
    if (off > 24) ++count;
  }
  return count;
}

TEST_F(AnimationGlueTest, PosesDrawTheCatVisiblyDifferentFromStanding) {
  constexpr int kSize = 160;
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kSize, kSize, error);
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  const engine::Color clear(20, 24, 40);
  Node& eye = Node::Create("camera");
  const Vec3 centre(0.0f, 0.2f, 0.0f);
  // Normalising first makes the distance exactly 3 units, inside the clip planes set below. The
  // projection is orthographic, so that distance does not change the cat's size in the picture.
  eye.transform().SetPosition(centre + glm::normalize(Vec3(1.0f, 0.45f, 0.55f)) * 3.0f);
  eye.transform().LookAt(centre);
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(0.32f);
  camera.SetNearClipPlane(0.01f);
  camera.SetFarClipPlane(10.0f);
  camera.SetBackgroundColor(clear);

  const auto draw = [&](const char* state, float normalizedTime) {
    // Jumps straight to the state at a fraction of its length. The two zero-length steps then
    // apply that pose and update the world without letting time pass, so a given state and time
    // always asks for the same pose.
    animator->Play(state, 0, normalizedTime);
    animator->Advance(0.0f);
    world.Step(0.0);
    renderer->BeginFrame(clear);
    renderer->RenderWorld();
    renderer->EndFrame();
    engine::Image image = renderer->ReadFrame();
    if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
      // The time goes into the name as a whole percentage, so walk at 0.25 becomes
      // cat_walk_25.png.
      engine::Png::Write(std::string(folder) + "/cat_" + state + "_" +
                             std::to_string(static_cast<int>(normalizedTime * 100)) + ".png",
                         image);
    }
    return image;
  };
  const engine::Image standing = draw("idle", 0.0f);
  // Starts as a copy to get the same size, then has its colours painted over with the clear
  // colour. The alpha left behind does not matter to the comparison.
  engine::Image empty = standing;
  for (std::size_t at = 0; at + 3 < empty.rgba.size(); at += 4) {
    empty.rgba[at] = clear.r;
    empty.rgba[at + 1] = clear.g;
    empty.rgba[at + 2] = clear.b;
  }
  // More than 1280 of the 25600 pixels. Without this check an empty picture would make the later
  // comparisons with standing meaningless.
  EXPECT_GT(PixelsUnlike(standing, empty), kSize * kSize / 20) << "the cat shows";
  struct Pose {
    const char* state;
    // A fraction of the clip from 0 to 1, not seconds.
    float time;
  };
  const std::vector<Pose> kPoses = {
      {"walk", 0.25f},       {"carry_walk", 0.75f},   {"work_cut", 0.4f},  {"work_slice", 0.5f},
      {"work_roll", 0.5f},   {"work_squeeze", 0.45f}, {"work_dip", 0.5f},  {"work_grind", 0.25f},
      {"work_cook", 0.25f},  {"rest_sit", 0.0f},      {"rest_curl", 0.0f}, {"rest_sleep", 0.65f},
      {"rest_lounge", 0.0f}, {"rest_bath", 0.25f},    {"mount", 0.5f},     {"pour_0", 0.5f},
      {"eat_large", 0.5f},   {"walk_air", 0.0f},      {"RestExit", 0.5f},  {"wander_stand", 0.25f},
  };
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.state);
    const engine::Image image = draw(pose.state, pose.time);
    // More than 1024 pixels must differ from the background, so a pose that leaves the frame
    // cannot pass the next check just by being absent.
    EXPECT_GT(PixelsUnlike(image, empty), kSize * kSize / 25) << "the cat stays in view";
    // More than 170 pixels must differ from standing, which a state whose clip leaves the cat in
    // its idle pose would not reach.
    EXPECT_GT(PixelsUnlike(image, standing), kSize * kSize / 150) << "the pose reads";
  }
}

}  // namespace
}  // namespace game
