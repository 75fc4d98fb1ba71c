// The work-event handlers: hits counted, batches ended, deliveries started and the worked item
// moved on as each kind of work does it; the cut-level easing, the cook finish, the faces and the
// fish textures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/shell/GameManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkActions.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/WorkPlaceInfo.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Node;

class HostComponent : public engine::Component {};

engine::ParticleSystem& AddParticles(Node& node) {
  auto& particles = node.AddComponent<engine::ParticleSystem>();
  particles.settings().playOnAwake = false;
  return particles;
}

class WorkActionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    host_ = &Node::Create("stage").AddComponent<HostComponent>();
    WorkActions::Hooks hooks;
    hooks.setNext = [this](CatUnit&) { ++nexts; };
    hooks.deliver = [this](CatUnit&) { ++deliveries; };
    hooks.setLookAngle = [this](CatUnit&, const engine::Vec3& at) { looks.push_back(at); };
    hooks.loadTexture = [this](const std::string& path) -> std::shared_ptr<engine::Texture> {
      asked.push_back(path);
      return path == "fish/fish_3" ? std::make_shared<engine::Texture>() : nullptr;
    };
    actions_.emplace(*host_, std::move(hooks));
  }

  // A cat at a workplace of that index whose item holder has `pieces` children, each with a
  // cut-level mesh and a particle system, and whose effect plays on hits.
  void Place(int workIndex, int pieces = 2, bool holder = true) {
    work = WorkPlace();
    cat = CatUnit();
    work.data = std::make_shared<WorkData>();
    work.data->workIndex = workIndex;
    Node& root = Node::Create("work_" + std::to_string(workIndex));
    work.root = &root;
    if (holder) {
      Node& items = Node::Create("ItemHolder", &root);
      for (int i = 0; i < pieces; ++i) {
        Node& piece = Node::Create("piece" + std::to_string(i), &items);
        auto& mesh = piece.AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::CutLevel);
        material->name = "item";
        mesh.SetMaterial(material);
        Node& steam = Node::Create("steam", &piece);
        AddParticles(steam);
      }
      work.itemHolder = &items;
    }
    Node& effect = Node::Create("Effect", &root);
    work.workEffect = &AddParticles(effect);
    cat.work = &work;
    work.unit = &cat;
  }

  void Send(WorkActions::Handler handler, const std::vector<int>& events) {
    ASSERT_TRUE(handler);
    for (int event : events) handler(cat, event);
  }

  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    Node* holder = work.itemHolder.Get();
    for (std::size_t i = 0; holder && i < holder->ChildCount(); ++i) {
      shown.push_back(Must(holder->GetChild(i)).activeSelf());
    }
    return shown;
  }

  engine::ParticleSystem* ParticlesOfChild(std::size_t child, std::size_t grandchild) const {
    Node& holder = Must(work.itemHolder);
    return Must(Must(holder.GetChild(child)).GetChild(grandchild))
        .GetComponentInChildren<engine::ParticleSystem>(true);
  }

  float CutLevel() const {
    const auto materials = WorkActions::ItemMaterials(work);
    return materials.empty() ? -1.0f : materials[0]->GetFloat(WorkActions::kCutLevel, -1.0f);
  }

  WorkActions& actions() { return *actions_; }

  HostComponent* host_ = nullptr;
  std::optional<WorkActions> actions_;
  WorkPlace work;
  CatUnit cat;
  int nexts = 0;
  int deliveries = 0;
  std::vector<engine::Vec3> looks;
  std::vector<std::string> asked;
};

struct BatchCase {
  const char* name;
  int workIndex;
  int pieces;
  int batchesBefore;
  std::vector<int> events;
  int hitCount;
  int batchCount;
  int nexts;
  int deliveries;
  std::vector<bool> shown;  // empty: not checked
  int holderShown = -1;     // -1: not checked
};

TEST_F(WorkActionsTest, EachHandlerEndsBatchesAndStartsDeliveriesByItsOwnCount) {
  const BatchCase cases[] = {
      // The pestle: a batch ends on the sixth hit and every hit after it until the reset.
      {"default five hits", 23, 1, 0, {0, 0, 0, 0, 0}, 5, 0, 0, 0, {}},
      {"default hits 6 to 8", 23, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 8, 3, 3, 0, {}},
      {"default reset", 23, 1, 0, {0, 0, 0, 0, 0, 0, 1, 0}, 1, 1, 1, 0, {}},
      {"default after four batches", 23, 1, 4, {0}, 1, 0, 0, 1, {}},
      // The squeezer: every hit ends a batch; eight batches, then the ninth hit delivers.
      {"extract every hit", 19, 2, 0, {1, 0}, 1, 1, 1, 0, {false, true}, 1},
      {"extract ninth hit", 19, 2, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, 0, 8, 1, {}},
      {"extract new fruit", 19, 2, 0, {0, 1}, 1, 1, 1, 0, {true, false}},
      {"extract reset", 19, 2, 0, {0, -1}, 0, 1, 1, 0, {}, 0},
      // The boards: exactly the current piece shows; the last piece ends the batch.
      {"cut pieces", 1, 3, 0, {0}, 1, 0, 0, 0, {false, true, false}},
      {"cut last piece", 1, 3, 0, {0, 0}, 2, 1, 1, 0, {false, false, true}},
      {"cut wraps", 1, 3, 0, {0, 0, 0}, 0, 1, 1, 0, {true, false, false}},
      {"cut single piece", 13, 1, 0, {0, 0, 0}, 0, 3, 3, 0, {true}},
      {"cut delivers", 1, 3, 3, {0, 0}, 2, 0, 0, 1, {}},
      {"cut reset", 1, 3, 0, {0, -1}, 0, 0, 0, 0, {false, false, false}},
      {"cut new item", 1, 3, 0, {-1, 1}, 0, 0, 0, 0, {true, false, false}},
      // The slicer: twelve hits a batch, counted modulo 13.
      {"slice eleven", 4, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11, 0, 0, 0, {}},
      {"slice twelfth", 4, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 1, 1, 0, {}},
      {"slice delivers", 4, 1, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 0, 0, 1, {}},
      {"slice wraps", 4, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 1, 0, {}},
      {"slice reset", 4, 1, 0, {0, 0, -1}, 0, 0, 0, 0, {}, 0},
      // The roller: the fifth of six hits ends a batch.
      {"rolling fifth", 9, 1, 0, {0, 0, 0, 0, 0}, 5, 1, 1, 0, {}},
      {"rolling wraps", 9, 1, 0, {0, 0, 0, 0, 0, 0}, 0, 1, 1, 0, {}},
      {"rolling delivers", 9, 1, 4, {0, 0, 0, 0, 0}, 5, 0, 0, 1, {}},
      {"rolling reset", 9, 1, 0, {0, -1}, 0, 0, 0, 0, {}, 0},
      // The honey pot: the second hit always ends a batch (the first ones are scripted to not).
      {"honey second", 21, 1, 0, {0, 0}, 2, 1, 1, 0, {}},
      {"honey delivers", 21, 1, 10, {0}, 1, 0, 0, 1, {}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    nexts = deliveries = 0;
    Place(c.workIndex, c.pieces);
    work.batchCount = c.batchesBefore;
    // Honey's first hit draws: 1 keeps the batch going.
    random_->PushInts({1});
    Send(actions().GetActionHandler(cat), c.events);
    EXPECT_EQ(work.hitCount, c.hitCount);
    EXPECT_EQ(work.batchCount, c.batchCount);
    EXPECT_EQ(nexts, c.nexts);
    EXPECT_EQ(deliveries, c.deliveries);
    if (!c.shown.empty()) {
      EXPECT_EQ(Shown(), c.shown);
    }
    if (c.holderShown >= 0) {
      EXPECT_EQ(Must(work.itemHolder).activeSelf(), c.holderShown == 1);
    }
    while (random_->IntsLeft() > 0) GameManager::Instance().GetRandom(2);
  }
}

TEST_F(WorkActionsTest, HoneyEndsItsFirstHitsBatchHalfOfTheTime) {
  for (const auto& [draw, ended] : {std::pair{0, 1}, std::pair{1, 0}}) {
    nexts = 0;
    Place(21, 1);
    random_->PushInts({draw});
    Send(actions().GetActionHandler(cat), {0});
    EXPECT_EQ(nexts, ended) << "draw " << draw;
  }
}

TEST_F(WorkActionsTest, ABusyCatOrAWorkplaceWithoutItsItemChangesNothing) {
  for (int index : {1, 4, 9, 19, 21, 23}) {
    SCOPED_TRACE(index);
    Place(index, 2);
    cat.busy = true;
    Send(actions().GetActionHandler(cat), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(work.hitCount, 0);
    EXPECT_EQ(nexts + deliveries, 0);
  }
  for (int index : {1, 4, 9}) {
    SCOPED_TRACE(index);
    cat.busy = false;
    Place(index, 0, /*holder=*/false);
    Send(actions().GetActionHandler(cat), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1});
    EXPECT_EQ(work.hitCount, 0);
    EXPECT_EQ(nexts + deliveries, 0);
  }
  // A cat without a workplace has no handler, and a direct call does nothing.
  CatUnit idle;
  EXPECT_FALSE(actions().GetActionHandler(idle));
  actions().Impact_Default(idle, 0);
}

TEST_F(WorkActionsTest, SliceEasesTheCutLevelOneStepPerHitAfterTheSharedWait) {
  Place(4, 1);
  WorkActions::Handler slice = actions().GetActionHandler(cat);
  slice(cat, 1);
  EXPECT_FLOAT_EQ(CutLevel(), 0.14f);
  EXPECT_TRUE(Must(work.itemHolder).activeSelf());

  // Hit 1 eases from 0.12 to 0.10 at 0.05 a second, once 0.2 s have passed.
  slice(cat, 0);
  EXPECT_TRUE(Must(work.workEffect).isPlaying());
  EXPECT_NEAR(Must(work.workEffect).transform().position().y, 0.12f, 1e-5f);
  Frames(11);  // 0.183 s
  EXPECT_FLOAT_EQ(CutLevel(), 0.14f);
  Frames(2);  // the wait is over: the level starts from 0.12
  EXPECT_LT(CutLevel(), 0.12f);
  EXPECT_GT(CutLevel(), 0.118f);
  Frames(12);  // 0.2 s more of easing
  EXPECT_NEAR(CutLevel(), 0.12f - 0.05f * 13.0f / 60.0f, 0.002f);
  Frames(30);
  EXPECT_FLOAT_EQ(CutLevel(), 0.10f);

  // Hit 11 ends at -0.10; the twelfth ends the batch and leaves the level alone.
  work.hitCount = 10;
  slice(cat, 0);
  Frames(60);
  EXPECT_FLOAT_EQ(CutLevel(), -0.10f);
  slice(cat, 0);
  Frames(60);
  EXPECT_FLOAT_EQ(CutLevel(), -0.10f);
  EXPECT_EQ(nexts, 1);

  // A new item stops the easing and stands whole again.
  work.hitCount = 0;
  slice(cat, 0);
  Frames(14);
  slice(cat, 1);
  Frames(30);
  EXPECT_FLOAT_EQ(CutLevel(), 0.14f);
}

TEST_F(WorkActionsTest, TheCutLevelIsEachWorkplacesOwn) {
  Place(9, 1);
  Node* item = Must(work.itemHolder).GetChild(0);
  const auto shared = Must(Must(item).GetComponent<engine::MeshRenderer>()).material();
  actions().Impact_Rolling(cat, 1);
  EXPECT_FLOAT_EQ(CutLevel(), 0.35f);
  EXPECT_EQ(shared->floats.count(WorkActions::kCutLevel), 0u);
  // The roller's second event eases one step of 0.07 per counted hit, from the next frame.
  work.hitCount = 2;
  actions().RollingCorn(cat, 0);
  EXPECT_FLOAT_EQ(CutLevel(), 0.35f);
  Frames(180);
  EXPECT_FLOAT_EQ(CutLevel(), 0.35f - 0.07f * 3.0f);
  EXPECT_NEAR(Must(work.workEffect).transform().localPosition().z, 0.24f - 0.12f, 1e-5f);
}

TEST_F(WorkActionsTest, BoardsLookAndCloseTheEyesAndTurnTheItem) {
  Place(1, 3);
  for (auto& face : cat.faceTextures) face = std::make_shared<engine::Texture>();
  cat.faceMaterial = std::make_shared<engine::Material>();
  work.hitCount = 1;
  Send(actions().GetActionHandler(cat), {-5, -8});
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0], engine::Vec3(0.0f, -12.0f, 0.0f));
  EXPECT_EQ(cat.eyeState, 1);
  EXPECT_EQ(cat.faceMaterial->mainTexture, cat.faceTextures[1]);
  EXPECT_NEAR(
      glm::length(Must(work.itemHolder).transform().localRotation() * engine::Vec3(0, 0, 1) -
                  engine::Vec3(-1, 0, 0)),
      0.0f, 1e-4f);
  // A new item turns back and lets blinking take the face again, without changing it.
  Send(actions().GetActionHandler(cat), {1});
  EXPECT_EQ(cat.eyeState, 0);
  EXPECT_EQ(cat.faceMaterial->mainTexture, cat.faceTextures[1]);
  EXPECT_EQ(Must(work.itemHolder).transform().localRotation(), engine::QuatIdentity());
  Send(actions().GetActionHandler(cat), {-1});
  EXPECT_EQ(cat.faceMaterial->mainTexture, cat.faceTextures[0]);

  // A board that does not aim the look only closes the eyes.
  looks.clear();
  Place(13, 3);
  Send(actions().GetActionHandler(cat), {-5});
  EXPECT_TRUE(looks.empty());
  EXPECT_EQ(cat.eyeState, 1);
}

TEST_F(WorkActionsTest, TheBoardsToolGoesToThePawAndBackHome) {
  Place(1, 3);
  Node& table = Node::Create("table", work.root.Get());
  Node& tool = Node::Create("Tool", &table);
  tool.transform().SetLocalPosition(engine::Vec3(0.3f, 0.5f, 0.0f));
  tool.transform().SetLocalEulerAngles(engine::Vec3(0.0f, -20.0f, 0.0f));
  // Named before the model wakes, as a template reader does.
  Node& model = Must(work.root);
  model.SetActive(false);
  auto& info = model.AddComponent<WorkPlaceInfo>();
  info.toolName = "Tool";
  model.SetActive(true);
  work.info = &info;
  Node& catRoot = Node::Create("cat");
  catRoot.transform().SetPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
  Node& paw = Node::Create("ToolBone", &catRoot);
  cat.root = &catRoot;
  cat.toolBone = &paw;

  actions().Impact_Cut(cat, 9);
  EXPECT_EQ(tool.parent(), &paw);
  Frames(120);
  EXPECT_NEAR(glm::length(tool.transform().localPosition()), 0.0f, 1e-5f);
  actions().Impact_Cut(cat, -9);
  EXPECT_EQ(tool.parent(), &table);
  Frames(120);
  EXPECT_NEAR(glm::length(tool.transform().localPosition() - engine::Vec3(0.3f, 0.5f, 0.0f)), 0.0f,
              1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(tool.transform().localRotation(),
                                engine::QuatFromEuler(engine::Vec3(0.0f, -20.0f, 0.0f)))),
              1.0f, 1e-5f);
}

TEST_F(WorkActionsTest, TheCookFinishFreesTheCatThenBooksTheDishOnce) {
  Place(0, 3);
  int dishes = 0;
  work.onComplete = [&] { ++dishes; };
  cat.busy = true;
  WorkActions::Handler cook = actions().GetActionHandler(cat);
  cook(cat, 0);
  EXPECT_TRUE(Must(ParticlesOfChild(1, 0)).isPlaying());
  EXPECT_TRUE(Must(Must(Must(work.itemHolder).GetChild(2))
                       .GetComponentInChildren<engine::ParticleSystem>(true))
                  .isPlaying());
  // A second event of the same motion finds the dish already booked.
  Frames(6);
  cook(cat, 1);
  Frames(52);  // 0.97 s after the first event
  EXPECT_TRUE(cat.busy);
  Frames(4);
  EXPECT_FALSE(cat.busy);
  EXPECT_TRUE(Must(work.workEffect).isPlaying());
  EXPECT_EQ(dishes, 0);
  Frames(32);
  EXPECT_EQ(dishes, 1);
  EXPECT_FALSE(work.onComplete);
  Frames(60);
  EXPECT_EQ(dishes, 1);
}

TEST_F(WorkActionsTest, ACookFinishAfterItsCatIsGoneTouchesNoCat) {
  Place(7, 3);
  cat.busy = true;
  actions().Impact_Cook(cat, 0);
  work.unit = nullptr;  // the cat was taken off the stage
  Frames(120);
  EXPECT_TRUE(cat.busy);
}

TEST_F(WorkActionsTest, TablesByWorkplace) {
  const std::pair<int, int> batches[] = {{1, 3},  {4, 5},  {13, 6}, {19, 8}, {21, 10},
                                         {25, 3}, {27, 5}, {35, 3}, {39, 3}, {45, 3},
                                         {0, 4},  {9, 4},  {23, 4}};
  for (const auto& [index, count] : batches) {
    Place(index, 1);
    EXPECT_EQ(WorkActions::GetDeliverBatchCount(work), count) << index;
  }
  for (int index :
       {0, 1, 4, 7, 9, 13, 16, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45}) {
    Place(index, 1);
    EXPECT_TRUE(actions().GetActionHandler(cat)) << index;
  }
  for (int index : {2, 3, 15, 24, 101}) {
    Place(index, 1);
    EXPECT_FALSE(actions().GetActionHandler(cat)) << index;
  }
  for (int index : {9, 17, 19}) {
    Place(index, 1);
    EXPECT_TRUE(actions().GetSecondActionHandler(cat)) << index;
  }
  Place(1, 1);
  EXPECT_FALSE(actions().GetSecondActionHandler(cat));
  EXPECT_EQ(WorkActions::GetLookDirection(cat), engine::Vec3(0.0f, -6.0f, 0.0f));
  Place(27, 1);
  EXPECT_EQ(WorkActions::GetLookDirection(cat), engine::Vec3(0.0f, 0.0f, -3.2f));
  Place(13, 1);
  EXPECT_EQ(WorkActions::GetLookDirection(cat), engine::Vec3(0.0f));
  for (const auto& [index, slot] :
       std::initializer_list<std::pair<int, int>>{{4, 3}, {27, 3}, {9, 2}, {13, 1}, {1, 0}}) {
    EXPECT_EQ(WorkActions::GoodsTextureSlot(index), slot) << index;
  }
  for (const auto& [index, slot] :
       std::initializer_list<std::pair<int, int>>{{17, 2}, {7, 1}, {0, 0}}) {
    EXPECT_EQ(WorkActions::SplashTextureSlot(index), slot) << index;
  }
}

TEST_F(WorkActionsTest, FishTexturesAreCachedOnceFoundAndAskedForAgainWhenMissing) {
  const auto first = actions().GetFishTex(3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(actions().GetFishTex(3), first);
  EXPECT_EQ(actions().GetFishTex(9), nullptr);
  EXPECT_EQ(actions().GetFishTex(9), nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"fish/fish_3", "fish/fish_9", "fish/fish_9"}));
}

}  // namespace
}  // namespace game::testing
