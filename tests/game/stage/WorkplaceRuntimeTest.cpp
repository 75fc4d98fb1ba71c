// Workplaces on the stage: loading and placing, the parts of a model, flags, carriers, the add-cat
// icon, the unmanned timers, delivery targets, the level picture and the upgrade effect. The
// models are small templates made here, named as the stage's art names say.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/stage/CatUnit.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/FlagLabel.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/SwayMotion.h"
#include "game/stage/WorkPlaceInfo.h"
#include "game/stage/WorkplaceRuntime.h"

namespace game::testing {
namespace {

using engine::Node;
namespace art = stage_art;

// Fixture sheet rows used here.
constexpr int kKitchen = 0;     // type 1, needs a cat
constexpr int kFishBoard = 1;   // type 2, needs a cat
constexpr int kCushion = 2;     // type 3, a 30 s cycle, no cat
constexpr int kTreasure = 3;    // type 4, a 60 s cycle
constexpr int kRicePot = 4;     // type 2
constexpr int kJuicePress = 7;  // type 1
constexpr int kOrderStand = 8;  // type 4, no cycle
constexpr int kBooster = 101;   // type 8, no cycle

// RegisterStageArt makes this the flag camera's background and
// SetFlagRenderGivesEachClothA128PictureOfItsOwn reads it back from the cloth, which ties the
// picture to that camera.
const engine::Color kFlagSky{236, 160, 80};

// Does nothing itself; the runtime's constructor asks for a component as its host.
class HostComponent : public engine::Component {};

// Notes the workplaces in the order they asked for the icon and leaves the rest of the HUD to
// NullStageHud. The pointers stay usable as long as works_ owns the workplaces.
struct RecordingHud : NullStageHud {
  void ShowAddUnitIcon(WorkPlace& work) override { addCatIcons.push_back(&work); }
  std::vector<WorkPlace*> addCatIcons;
};

// Four bytes a pixel, row after row: in a picture 128 wide, (64, 64) starts at byte (64 + 64 *
// 128) * 4 = 33024. The caller must keep x and y inside the image.
engine::Color PixelOf(const engine::Image& image, int x, int y) {
  const auto at = static_cast<std::size_t>((x + y * image.width) * 4);
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

void AddQuad(Node& node, engine::ShaderKind shader = engine::ShaderKind::Lit) {
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::Quad({1.0f, 1.0f})));
  renderer.SetMaterial(std::make_shared<engine::Material>(shader));
}

// The fixture owns the workplace list and the runtime fills it. Cats are not really seated: the
// callback handed to the runtime just notes each request in placed_, and a test that needs a
// seated cat sets unit itself.
class WorkplaceRuntimeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on half-loaded
    // sheets.
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_FIXTURES) + "/sheets"),
              std::vector<std::string>{});
    Ports::SetHud(hud_);
    // A new record draws its own random bytes: made now, before a test scripts its draws.
    DataManager::Instance().Data();
    GameManager::Instance();
    host_ = &Node::Create("stage").AddComponent<HostComponent>();
    runtime_ = std::make_unique<WorkplaceRuntime>(
        *host_, works_, [this](const std::shared_ptr<UnitData>& cat, WorkPlace& work) {
          placed_.push_back({cat, &work});
        });
    RegisterStageArt();
  }

  // The order matters: the shared rest list is emptied while the workplaces still exist, the
  // runtime goes before the list it works on, and the shell fixture underneath is taken down last.
  void TearDown() override {
    DataManager::Instance().Derived().restWorks.clear();
    runtime_.reset();
    works_.clear();
    ShellTest::TearDown();
  }

  // The flags, carrier, base, flag camera and upgrade effect of the stage.
  void RegisterStageArt() {
    // The cloth is the second child, after the pole, so code that took the first child instead of
    // looking for the name would find nothing to draw on.
    for (std::string_view path : art::kFlagTemplates) {
      Register(std::string(path), [](Node& root) {
        Node::Create("Pole", &root);
        AddQuad(Node::Create(std::string(art::kFlagCloth), &root));
      });
    }
    // The clips carry a name and a length but no curves. That is enough for the animation to have
    // a state for each, whose speed the loading test reads.
    Register(std::string(art::kCarrierTemplate), [](Node& root) {
      Node& basket = Node::Create("Basket", &root);
      AddQuad(basket);
      auto& clips = basket.AddComponent<engine::Animation>();
      for (const char* name :
           {art::kCarrierRestClip, art::kCarrierCarryClip, art::kCarrierPourClip}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = 1.0f;
        clips.AddClip(std::move(clip));
      }
    });
    Register(std::string(art::kWorkBaseTemplate), [](Node& root) { Node::Create("Slab", &root); });
    // Camera and label share the flag layer, so the label is what this camera draws. The label
    // gets no FlagLabel here; the level picture test finds one on it, so the runtime has to add
    // it.
    Register(std::string(art::kFlagCameraTemplate), [](Node& root) {
      auto& camera = root.AddComponent<engine::Camera>();
      camera.SetOrthographic(true);
      camera.SetCullingMask(Layers::Mask(Layers::kFlag));
      camera.SetBackgroundColor(kFlagSky);
      Node& label = Node::Create("Label", &root);
      label.SetLayer(Layers::kFlag);
      AddQuad(label, engine::ShaderKind::Sprite);
    });
    // Not playing by itself, so that isPlaying() in the upgrade effect test can only come from
    // ShowUpgradeWorkEf.
    Register(std::string(art::kUpgradeEffectTemplate), [](Node& root) {
      root.AddComponent<engine::ParticleSystem>().settings().playOnAwake = false;
    });
  }

  // A workplace model with every named part (the flag holder tucked into a group), or with none.
  void RegisterWork(int workIndex, bool withParts) {
    // The marker's lamp is child 0 and its food mark child 1, an order the loading test relies on.
    // The anchor and flag holder stand off the origin, so a part placed at the root by mistake
    // would show.
    Register(art::WorkTemplatePath(workIndex), [withParts](Node& root) {
      AddQuad(Node::Create("Body", &root));
      if (!withParts) return;
      root.AddComponent<engine::AudioSource>();
      Node::Create(std::string(art::kCarrierAnchor), &root)
          .transform()
          .SetLocalPosition({0.5f, 0.2f, -0.7f});
      Node& marker = Node::Create(std::string(art::kMarker), &root);
      Node::Create("NightLight", &marker);
      Node::Create("FoodMark", &marker);
      Node& roof = Node::Create("Roof", &root);
      Node::Create(std::string(art::kFlagHolder), &roof).transform().SetLocalPosition({0, 2, 0});
      Node& holder = Node::Create(std::string(art::kItemHolder), &root);
      for (int i = 0; i < 3; ++i) Node::Create("Item" + std::to_string(i), &holder);
      Node::Create(std::string(art::kEffect), &root)
          .AddComponent<engine::ParticleSystem>()
          .settings()
          .playOnAwake = false;
    });
  }

  // Counts how often the builder runs for a path, which is not how often the template is
  // instantiated. Path and builder are kept by value because the registered function outlives this
  // call; it also holds the fixture, so it must not run after the test.
  void Register(const std::string& path, std::function<void(Node&)> build) {
    world().resources().Register(path, [this, path, build = std::move(build)](Node& root) {
      ++builds_[path];
      build(root);
    });
  }

  // A saved workplace of that row, appended to the player's list; its position there.
  int SaveWork(int workIndex, GridCell tile = {0, 0}, int level = 1) {
    // The id is the record's position in the list: the first save returns 0, the next 1. LoadWork
    // takes this position and not the sheet index, so the two must not be mixed up.
    auto& works = DataManager::Instance().Data().works;
    auto record = std::make_shared<WorkData>();
    record->id = static_cast<int>(works.size());
    record->workIndex = workIndex;
    record->tile = tile;
    record->level = level;
    works.push_back(record);
    return record->id;
  }

  // Takes the position returned by SaveWork, not a sheet index.
  std::shared_ptr<UnitData> SaveCat(int workId) {
    auto cat = std::make_shared<UnitData>();
    cat->workId = workId;
    DataManager::Instance().Data().units.push_back(cat);
    return cat;
  }

  // The short way for tests that want a complete model. It returns a reference, so it cannot use
  // ASSERT, which needs a void function; it throws instead, and googletest reports that as a
  // failure.
  WorkPlace& Load(int workIndex, GridCell tile = {0, 0}, bool isNew = false) {
    RegisterWork(workIndex, true);
    WorkPlace* work = runtime_->LoadWork(SaveWork(workIndex, tile), isNew);
    if (!work) throw std::runtime_error("workplace " + std::to_string(workIndex) + " not loaded");
    return *work;
  }

  // Null both for a workplace without a flag and for a flag without a cloth, so callers assert on
  // the result before using it.
  static engine::Renderable* Cloth(const WorkPlace& work) {
    Node* cloth = work.flag ? work.flag->FindChild(art::kFlagCloth) : nullptr;
    return cloth ? cloth->GetComponent<engine::Renderable>() : nullptr;
  }

  std::shared_ptr<RecordingHud> hud_ = std::make_shared<RecordingHud>();
  HostComponent* host_ = nullptr;
  // Holds its workplaces by unique_ptr, so references and pointers to them stay valid when a later
  // load makes the list grow.
  WorkplaceRuntime::WorkPlaceList works_;
  std::unique_ptr<WorkplaceRuntime> runtime_;
  std::vector<std::pair<std::shared_ptr<UnitData>, WorkPlace*>> placed_;
  std::map<std::string, int> builds_;
};

// ---- delivery targets ----

struct Site {
  int workIndex;
  GridCell tile;
  bool manned = true;
};

// The targets are sheet indices of kitchens, one for each board in the same order, compared with
// the board's materialIndex.
struct TargetCase {
  const char* name;
  std::vector<Site> kitchens;
  std::vector<Site> boards;
  std::vector<int> targets;  // each board's delivery target afterwards
};

TEST_F(WorkplaceRuntimeTest, IngredientWorkplacesDeliverToTheNearestMannedKitchen) {
  // In the second case both boards stand nearest to kKitchen, one and two cells off. The first
  // takes it, so the second, being of the same kind, goes to the press seven cells away. In the
  // tie case the board at (5, 3) is five columns and three rows from either kitchen. In the last,
  // an unmanned kitchen one cell away loses to one at (60, 40).
  const std::vector<TargetCase> cases = {
      {"the nearest of two",
       {{kKitchen, {0, 0}}, {kJuicePress, {5, 0}}},
       {{kFishBoard, {4, 1}}},
       {kJuicePress}},
      {"two boards of one kind take a kitchen each, the second the farther",
       {{kKitchen, {0, 0}}, {kJuicePress, {9, 0}}},
       {{kFishBoard, {1, 0}}, {kFishBoard, {2, 0}}},
       {kKitchen, kJuicePress}},
      {"boards of different kinds may share a kitchen",
       {{kKitchen, {0, 0}}, {kJuicePress, {9, 0}}},
       {{kFishBoard, {1, 0}}, {kRicePot, {2, 0}}},
       {kKitchen, kKitchen}},
      {"a tie goes to the kitchen listed first",
       {{kJuicePress, {0, 0}}, {kKitchen, {10, 0}}},
       {{kFishBoard, {5, 3}}},
       {kJuicePress}},
      {"a kitchen without a cat is never chosen",
       {{kKitchen, {1, 0}, false}, {kJuicePress, {60, 40}}},
       {{kFishBoard, {0, 0}}, {kRicePot, {2, 0}}},
       {kJuicePress, kJuicePress}},
  };
  // A single cook stands in for the cat of each manned site; the cases differ only in whether unit
  // is set.
  CatUnit cook;
  for (const TargetCase& test : cases) {
    SCOPED_TRACE(test.name);
    works_.clear();
    const auto add = [&](const Site& site) {
      auto work = std::make_unique<WorkPlace>();
      work->data = std::make_shared<WorkData>();
      work->data->workIndex = site.workIndex;
      work->data->tile = site.tile;
      // No target in the table is 42, so a board that RefreshTargetWork passed over shows up at
      // once.
      work->data->materialIndex = 42;
      work->asset = AssetManager::Instance().Find<Entity_Work>(site.workIndex);
      work->unit = site.manned ? &cook : nullptr;
      works_.push_back(std::move(work));
      return works_.back().get();
    };
    // Kitchens and boards interleaved in the list: only list order among each kind counts.
    std::vector<WorkPlace*> boards;
    // Runs to the longer of the two lists and guards each one, so they may differ in length. The
    // second case gives board, kitchen, board, press.
    for (std::size_t i = 0; i < std::max(test.kitchens.size(), test.boards.size()); ++i) {
      if (i < test.boards.size()) boards.push_back(add(test.boards[i]));
      if (i < test.kitchens.size()) add(test.kitchens[i]);
    }
    runtime_->RefreshTargetWork();
    for (std::size_t i = 0; i < boards.size(); ++i) {
      EXPECT_EQ(boards[i]->data->materialIndex, test.targets[i]) << "board " << i;
    }
  }
}

// The only manned workplace here is the board itself, which must not count as a kitchen. The board
// is added second, so works_[1] is the one that has to keep its 17.
TEST_F(WorkplaceRuntimeTest, WithNoMannedKitchenEveryBoardKeepsItsTarget) {
  CatUnit cook;
  for (const auto& [workIndex, unit] :
       std::vector<std::pair<int, CatUnit*>>{{kKitchen, nullptr}, {kFishBoard, &cook}}) {
    auto work = std::make_unique<WorkPlace>();
    work->data = std::make_shared<WorkData>();
    work->data->workIndex = workIndex;
    work->data->materialIndex = 17;
    work->asset = AssetManager::Instance().Find<Entity_Work>(workIndex);
    work->unit = unit;
    works_.push_back(std::move(work));
  }
  runtime_->RefreshTargetWork();
  EXPECT_EQ(works_[1]->data->materialIndex, 17);
}

// ---- loading ----

TEST_F(WorkplaceRuntimeTest, LoadWorkFindsEveryPartOfItsModel) {
  random_->PushInts({2, 3});  // hit count, then batch count
  WorkPlace& work = Load(kKitchen, {2, -3});
  ASSERT_EQ(works_.size(), 1u);
  EXPECT_EQ(works_[0].get(), &work);
  Node* root = work.root.Get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->transform().position(), FieldGrid::CellToWorld({2, -3}));
  // Pins the cell size as a number beside the comparison with FieldGrid: cells are 1.5 apart, so
  // (2, -3) lies at x = 3.0, z = -4.5. An error inside CellToWorld would slip through the line
  // above alone.
  EXPECT_EQ(root->transform().position(), engine::Vec3(3.0f, 0.0f, -4.5f));
  EXPECT_EQ(work.asset, AssetManager::Instance().Find<Entity_Work>(kKitchen));

  Node* anchor = work.carrierAnchor.Get();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->Name(), art::kCarrierAnchor);
  ASSERT_NE(root->FindChild("work_base"), nullptr) << "the base copy stands under the root";
  EXPECT_EQ(root->FindChild("work_base")->transform().localPosition(), engine::Vec3(0.0f));
  engine::AudioSource* sound = work.workSound.Get();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->enabled());
  Node* marker = work.marker.Get();
  ASSERT_NE(marker, nullptr);
  // The template sets neither child's state, so the difference between the two is the work of
  // loading: the lamp goes off and the food mark stays on.
  EXPECT_FALSE(marker->GetChild(0)->activeSelf());
  EXPECT_TRUE(marker->GetChild(1)->activeSelf());
  Node* flag = work.flag.Get();
  ASSERT_NE(flag, nullptr);
  // The holder sits under Roof, so the loader has to search below the root's direct children to
  // find it.
  EXPECT_EQ(flag->parent(), root->Find("Roof/FlagHolder"));
  ASSERT_TRUE(work.itemHolder);
  EXPECT_EQ(work.hitCount, 2);
  EXPECT_EQ(work.batchCount, 3);
  engine::ParticleSystem* effect = work.workEffect.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->node().Name(), art::kEffect);

  // A kitchen delivers to itself; its carrier waits at the anchor, and its basket will sway slowly
  // on the cat's back.
  EXPECT_EQ(work.data->materialIndex, kKitchen);
  Node* carrier = work.carrier.Get();
  ASSERT_NE(carrier, nullptr);
  // The carrier has no parent, so it would not follow the workplace if that moved. Hence its place
  // is compared with the anchor's world position and not with a local one.
  EXPECT_EQ(carrier->parent(), nullptr);
  EXPECT_EQ(carrier->transform().position(), anchor->transform().position());
  auto* clips = carrier->GetChild(0)->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  // The basket gets no SwayMotion; its slow sway comes from the carry clip running at 0.3 of its
  // speed, while pouring keeps full speed.
  EXPECT_EQ(carrier->GetChild(0)->GetComponent<SwayMotion>(), nullptr);
  EXPECT_FLOAT_EQ(clips->GetState(art::kCarrierCarryClip)->speed, 0.3f);
  EXPECT_FLOAT_EQ(clips->GetState(art::kCarrierPourClip)->speed, 1.0f);
}

TEST_F(WorkplaceRuntimeTest, AModelWithoutAnyNamedPartStillLoads) {
  RegisterWork(kFishBoard, false);
  // One number is enough: a model without the named parts draws no hit count, so hitCount stays 0
  // below.
  random_->PushInts({0});  // its batch count
  engine::LogCapture log;
  WorkPlace* work = runtime_->LoadWork(SaveWork(kFishBoard, {1, 1}), false);
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(works_.size(), 1u);
  EXPECT_FALSE(work->carrierAnchor);
  EXPECT_FALSE(work->marker);
  EXPECT_FALSE(work->flag);
  EXPECT_FALSE(work->itemHolder);
  EXPECT_FALSE(work->workEffect);
  EXPECT_FALSE(work->workSound);
  EXPECT_FALSE(work->info);
  EXPECT_EQ(work->hitCount, 0);
  EXPECT_EQ(work->data->materialIndex, kKitchen) << "boards start out delivering to kitchen 0";
  // The carrier comes from a template of its own, so it exists even where the model has no anchor
  // for it.
  ASSERT_TRUE(work->carrier);
  // Both calls must cope with a workplace that has no flag and no effect. The two frames after
  // them let work put off to a later frame run before the log is read.
  runtime_->SetFlagRender(*work);
  runtime_->ShowUpgradeWorkEf(*work);
  Frames(2);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "an absent part is no fault";
}

TEST_F(WorkplaceRuntimeTest, AWorkplaceIsToldItsIndexThroughItsPoints) {
  // Index 15 gets prop hooks; a cushion (2) gets none.
  for (const auto& [index, hooked] : {std::pair{15, true}, std::pair{2, false}}) {
    SCOPED_TRACE(index);
    // The body point is created first and so is child 0, which the test expects bodyPoint() to
    // return. The info component is added without any settings, so the hooks that index 15 shows
    // are not part of the template.
    Register(art::WorkTemplatePath(index), [](Node& root) {
      Node::Create(std::string(art::kBodyPoint), &root);
      AddQuad(Node::Create("Body", &root));
      root.AddComponent<WorkPlaceInfo>();
    });
    random_->PushInts({0, 0});
    WorkPlace* work = runtime_->LoadWork(SaveWork(index), true);
    ASSERT_NE(work, nullptr);
    WorkPlaceInfo* info = work->info.Get();
    Node* root = work->root.Get();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(info, root->GetComponent<WorkPlaceInfo>());
    EXPECT_EQ(info->bodyPoint(), root->GetChild(0));
    EXPECT_EQ(info->HasHooks(), hooked);
  }
}

TEST_F(WorkplaceRuntimeTest, FlagsByType) {
  struct Case {
    int workIndex;
    const char* flag;  // none: no flag
  };
  const std::vector<Case> cases = {{kKitchen, "flag_1"},
                                   {kFishBoard, "flag_0"},
                                   {kCushion, "flag_1"},
                                   {kTreasure, nullptr},
                                   {kBooster, nullptr}};
  for (const Case& test : cases) {
    // The first draw is the banner's start in thousandths, so 250 becomes the offset 0.25 checked
    // below. It comes before the hit and batch counts; pushing the numbers in another order would
    // give the banner the wrong one.
    SCOPED_TRACE(test.workIndex);
    // The banner's start in its swing, then the hit and batch counts.
    if (test.workIndex == kFishBoard) random_->PushInts({250, 0, 0});
    WorkPlace& work = Load(test.workIndex);
    if (!test.flag) {
      EXPECT_FALSE(work.flag);
      continue;
    }
    Node* flag = work.flag.Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Name(), test.flag);
    EXPECT_EQ(flag->transform().localPosition(), engine::Vec3(0.0f));
    Node* clothNode = flag->FindChild(art::kFlagCloth);
    ASSERT_NE(clothNode, nullptr);
    auto* wave = clothNode->GetComponent<SwayMotion>();
    if (test.workIndex == kFishBoard) {
      ASSERT_NE(wave, nullptr);
      EXPECT_FLOAT_EQ(wave->speed(), 0.3f);
      EXPECT_FLOAT_EQ(wave->timeOffset(), 0.25f);
    } else {
      EXPECT_EQ(wave, nullptr) << "only ingredient banners wave";
    }
    engine::Renderable* cloth = Cloth(work);
    ASSERT_NE(cloth, nullptr);
    const engine::Material* material = cloth->material().get();
    ASSERT_NE(material, nullptr);
    // The test never calls SetFlagRender here, so the picture has to come from loading itself.
    EXPECT_NE(material->mainTexture, nullptr) << "its level is drawn at once";
  }
}

TEST_F(WorkplaceRuntimeTest, AWorkplaceThatNeedsACatAndHasNoneAsksForTheAddCatIcon) {
  // All four are saved before the first is loaded, and the positions returned are what ties the
  // saved cats to their workplaces.
  const int kitchenId = SaveWork(kKitchen);
  const int boardId = SaveWork(kFishBoard, {2, 0});
  const int newId = SaveWork(kJuicePress, {4, 0});
  const int treasureId = SaveWork(kTreasure, {6, 0});
  for (int index : {kKitchen, kFishBoard, kJuicePress, kTreasure}) RegisterWork(index, false);
  const std::shared_ptr<UnitData> cook = SaveCat(kitchenId);
  SaveCat(newId);  // a fresh workplace gets no cat from the save
  // Each model here is bare and draws at most its batch count: the kitchen takes the 4 and the
  // board the 1, although the board has no cat. The 3 and the 2 must be left over at the end.
  random_->PushInts({4, 1, 3, 2});

  WorkPlace* kitchen = runtime_->LoadWork(kitchenId, false);
  WorkPlace* board = runtime_->LoadWork(boardId, false);
  WorkPlace* fresh = runtime_->LoadWork(newId, true);
  WorkPlace* treasure = runtime_->LoadWork(treasureId, false);
  ASSERT_EQ(works_.size(), 4u);

  ASSERT_EQ(placed_.size(), 1u);
  EXPECT_EQ(placed_[0].first, cook);
  EXPECT_EQ(placed_[0].second, kitchen);
  // In loading order. The kitchen is absent because its cat was found, the treasure because it
  // needs none.
  EXPECT_EQ(hud_->addCatIcons, (std::vector<WorkPlace*>{board, fresh}));
  EXPECT_EQ(kitchen->batchCount, 4) << "loaded cats start their batch count at random";
  EXPECT_EQ(board->batchCount, 1);
  EXPECT_EQ(fresh->batchCount, 0);
  EXPECT_EQ(treasure->batchCount, 0);
  EXPECT_EQ(random_->IntsLeft(), 2u) << "a new workplace and a timer draw nothing";
}

TEST_F(WorkplaceRuntimeTest, TheFirstSavedCatOfTheWorkplaceIsPlaced) {
  RegisterWork(kKitchen, false);
  // Saved first so that the kitchen sits at position 1 while its sheet index is 0. The cat saved
  // with workId 0 belongs to this board; matching cats by sheet index would wrongly seat it in the
  // kitchen.
  SaveWork(kFishBoard);
  const int kitchenId = SaveWork(kKitchen);
  SaveCat(0);
  const std::shared_ptr<UnitData> first = SaveCat(kitchenId);
  SaveCat(kitchenId);
  WorkPlace* kitchen = runtime_->LoadWork(kitchenId, false);
  ASSERT_EQ(placed_.size(), 1u);
  EXPECT_EQ(placed_[0].first, first);
  EXPECT_EQ(placed_[0].second, kitchen);
  EXPECT_TRUE(hud_->addCatIcons.empty());
}

TEST_F(WorkplaceRuntimeTest, BadDataPlacesNothingAndSaysWhy) {
  RegisterWork(kKitchen, true);
  SaveWork(kKitchen);
  const int unknownRow = SaveWork(9999);
  const int noModel = SaveWork(kTreasure);
  // Three workplaces are saved, at positions 0 to 2, so 3 is the first position past the end. Row
  // 9999 is not in the sheet, and the treasure's row exists but has no template registered.
  engine::LogCapture log;
  EXPECT_EQ(runtime_->LoadWork(-1, false), nullptr);
  EXPECT_EQ(runtime_->LoadWork(3, false), nullptr);
  EXPECT_TRUE(log.Contains("No saved workplace at position 3"));
  EXPECT_EQ(runtime_->LoadWork(unknownRow, false), nullptr);
  EXPECT_TRUE(log.Contains("9999"));
  EXPECT_EQ(runtime_->LoadWork(noModel, false), nullptr);
  EXPECT_TRUE(log.Contains("work/work_3"));
  EXPECT_EQ(runtime_->LoadWorkPrefab(kTreasure, nullptr), nullptr);
  // A failed load must leave nothing behind: no half-made entry in the list and no icon request
  // for it.
  EXPECT_TRUE(works_.empty());
  EXPECT_TRUE(hud_->addCatIcons.empty());
}

TEST_F(WorkplaceRuntimeTest, EachTemplateIsLoadedOnceForAllItsWorkplaces) {
  RegisterWork(kFishBoard, true);
  WorkPlace* first = runtime_->LoadWork(SaveWork(kFishBoard, {0, 0}), false);
  WorkPlace* second = runtime_->LoadWork(SaveWork(kFishBoard, {3, 0}), false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first->root.Get(), second->root.Get());
  Node& parent = Node::Create("preview");
  // Also a third use of the same template. Two loads and a preview give three separate models, yet
  // the builder below has run once.
  Node* preview = runtime_->LoadWorkPrefab(kFishBoard, &parent);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->parent(), &parent);
  EXPECT_EQ(builds_[art::WorkTemplatePath(kFishBoard)], 1);

  // Each banner is its own: its own place in its swing, its own level picture.
  EXPECT_NE(Cloth(*first)->material(), Cloth(*second)->material());
}

// ---- the unmanned timers ----

TEST_F(WorkplaceRuntimeTest, AnUnmannedWorkplaceChecksOnceASecondFromOneSecondAfterLoading) {
  const services::DateTime loaded = clock_->Now();
  RegisterWork(kCushion, false);
  const int cushionId = SaveWork(kCushion);
  // An hour is 120 cycles of 30 seconds, so a cycle is due at the very first check. The count
  // still goes up by just one.
  DataManager::Instance().Data().works[0]->lastTime = loaded.AddSeconds(-3600);
  WorkPlace* cushion = runtime_->LoadWork(cushionId, false);
  ASSERT_NE(cushion, nullptr);
  EXPECT_TRUE(world().routines().IsRunning(runtime_->UnmannedTimer(*cushion)));
  WorkTimerRules& timer = DataManager::Instance().WorkTimer();

  // The timer runs on frames, 60 to the second: 59 stay short of the first check and two more
  // carry it past. The clock that measures the cycle is moved separately by Advance.
  Frames(59);
  EXPECT_EQ(cushion->data->count, 0) << "no check before the first second";
  Frames(2);
  EXPECT_EQ(cushion->data->count, 1);
  EXPECT_TRUE(timer.IsRestWorkWaiting(*cushion));

  // While it waits for a resting cat it books nothing more, however long it waits.
  clock_->Advance(600);
  // Three further checks pass here with 600 seconds, or 20 cycles, gone by on the clock. Since the
  // workplace is already waiting, none of them may book.
  Frames(180);
  EXPECT_EQ(cushion->data->count, 1);

  // Taken by a cat, then free again: the next second books again.
  timer.RemoveRestWork(*cushion);
  // The entry was taken off the waiting list just above, so during the next 60 frames the seated
  // cat is the one thing that holds the booking back. Once unit is null again, one more second
  // brings the count to 2.
  CatUnit resting;
  cushion->unit = &resting;
  Frames(60);
  EXPECT_EQ(cushion->data->count, 1) << "a cat rests there: nothing booked";
  cushion->unit = nullptr;
  Frames(60);
  EXPECT_EQ(cushion->data->count, 2);
}

// The order stand and the treasure share a type and differ in having a cycle, so the type alone
// cannot decide. The kitchen is left out because it needs a cat. A workplace without a timer gives
// a handle that tests false.
TEST_F(WorkplaceRuntimeTest, OnlyWorkplacesWithoutACatAndWithACycleGetATimer) {
  for (int index : {kOrderStand, kBooster, kTreasure, kKitchen}) RegisterWork(index, false);
  WorkPlace* stand = runtime_->LoadWork(SaveWork(kOrderStand), false);
  WorkPlace* booster = runtime_->LoadWork(SaveWork(kBooster, {1, 0}), false);
  WorkPlace* treasure = runtime_->LoadWork(SaveWork(kTreasure, {2, 0}), false);
  WorkPlace* kitchen = runtime_->LoadWork(SaveWork(kKitchen, {3, 0}), false);
  ASSERT_EQ(works_.size(), 4u);
  EXPECT_FALSE(runtime_->UnmannedTimer(*stand));
  EXPECT_FALSE(runtime_->UnmannedTimer(*booster));
  EXPECT_TRUE(runtime_->UnmannedTimer(*treasure));
  EXPECT_FALSE(runtime_->UnmannedTimer(*kitchen));
}

// ---- the level flag and the upgrade effect ----

TEST_F(WorkplaceRuntimeTest, SetFlagRenderGivesEachClothA128PictureOfItsOwn) {
  RegisterWork(kKitchen, true);
  WorkPlace* kitchen = runtime_->LoadWork(SaveWork(kKitchen, {0, 0}, 7), false);
  // Also a kitchen, despite the variable's name: two flags of the same template at different
  // levels are what could end up sharing a picture.
  WorkPlace* press = runtime_->LoadWork(SaveWork(kKitchen, {2, 0}, 12), false);
  ASSERT_NE(kitchen, nullptr);
  ASSERT_NE(press, nullptr);
  // Holding the old material keeps it alive, so the new one cannot be given the same address and
  // the comparison below is sound.
  const std::shared_ptr<engine::Material> before = Cloth(*kitchen)->material();

  kitchen->data->level = 8;
  runtime_->SetFlagRender(*kitchen);
  const std::shared_ptr<engine::Material>& material = Cloth(*kitchen)->material();
  ASSERT_NE(material, nullptr);
  EXPECT_NE(material, before) << "a fresh material, so other flags keep their pictures";
  ASSERT_NE(material->mainTexture, nullptr);
  EXPECT_EQ(material->mainTexture->width(), 128);
  EXPECT_EQ(material->mainTexture->height(), 128);
  EXPECT_NE(Cloth(*press)->material()->mainTexture, material->mainTexture);
  // Headless, the flag camera's background stands in for the picture.
  EXPECT_EQ(PixelOf(material->mainTexture->image(), 64, 64), kFlagSky);

  Node* camera = runtime_->flagCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->activeSelf()) << "the flag camera only wakes to draw";
  auto* label = camera->GetChild(0)->GetComponent<FlagLabel>();
  ASSERT_NE(label, nullptr);
  // The press was drawn last during loading, at level 12, so an 8 on the label shows that the
  // explicit SetFlagRender call wrote the new level.
  EXPECT_EQ(label->text(), "8");
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->orthographicSize(), 5.0f);
}

TEST_F(WorkplaceRuntimeTest, TheUpgradeEffectIsMadeOnceAndPlaysAtTheWorkplace) {
  WorkPlace& first = Load(kKitchen, {1, 1});
  WorkPlace& second = Load(kCushion, {4, 2});
  runtime_->ShowUpgradeWorkEf(first);
  Node* effect = runtime_->upgradeEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), first.root->transform().position());
  EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());

  // Stopped first, so that isPlaying() below proves the second call started the effect again and
  // did not find it still running from the first.
  effect->GetComponent<engine::ParticleSystem>()->Stop();
  runtime_->ShowUpgradeWorkEf(second);
  // The same node has to be moved to the second workplace. The build count alone would not show
  // this, since a template is built once however many copies are made of it.
  EXPECT_EQ(runtime_->upgradeEffect(), effect);
  EXPECT_EQ(effect->transform().position(), second.root->transform().position());
  EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(builds_[std::string(art::kUpgradeEffectTemplate)], 1);
}

}  // namespace
}  // namespace game::testing
