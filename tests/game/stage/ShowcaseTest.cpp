// The showcase cat on a stage of two cats: built, dressed as either, placed for a window, and
// pictured in portraits drawn off screen.
#include "game/stage/Showcase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Png.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTexture.h"
#include "game/data/AssetManager.h"
#include "game/shell/Layers.h"
#include "game/shell/ScreenShooter.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/CatClips.h"
#include "game/stage/Pet.h"
#include "game/stage/SampleMotion.h"
#include "tests/game/stage/StageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

// Equipment of the shipped sheet.
constexpr int kStrawHat = 101;
constexpr int kHelmet = 109;  // hides the ears and what is worn on the head
constexpr int kGlasses = 301;
constexpr int kBowTie = 302;
constexpr int kScarf = 303;
constexpr int kPetBird = 305;
constexpr int kGoldfish = 306;
constexpr int kCloud = 307;
constexpr int kSkateboard = 308;
constexpr int kStarAura = 309;

// The tolerance is absolute and applies to each component on its own, so callers that compare
// large or scaled values pass a wider one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// TwoCats fills showcase_, and Root, Head and the tests' own checks read through it, so a test
// calls TwoCats before it uses any of them.
class ShowcaseTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // The path is joined from two adjacent string literals, so CATTOWN_ASSETS has to be defined as
    // a quoted literal.
    CatClips::Load(CATTOWN_ASSETS "/clips");
  }

  // Two kitchens, each with its cat, and the showcase built as the stage load builds it.
  Spawn& TwoCats() {
    DataManager& data = DataManager::Instance();
    data.LoadGameData();
    // The first work is copied into a new object, so changing the id and tile below leaves the
    // original entry as it was loaded.
    auto work = std::make_shared<WorkData>(*data.Data().works.front());
    // The id is read before push_back, so it equals the index the copy gets: with one work loaded,
    // the copy becomes id 1 at index 1.
    work->id = static_cast<int>(data.Data().works.size());
    work->tile = {1, 0};
    data.Data().works.push_back(work);
    // The stage is built only after the second work is in the data, because the next line looks
    // that work up by index 1.
    Spawn& stage = BuildStage();
    stage.AddUnit(*stage.GetWorkAll()[1]);
    // This has to be an EXPECT: a failed ASSERT returns without a value, which does not compile in
    // a function that returns a reference.
    EXPECT_EQ(stage.GetUnits().size(), 2u);
    // The showcase follows this list as it changes: once a unit has been removed, portrait index 0
    // means the cat that used to be second.
    showcase_ = std::make_unique<Showcase>(stage.GetUnits());
    showcase_->CreateShowcaseCat();
    showcase_->RefreshSampleCat(Cat(stage, 0));
    return stage;
  }
  // The checked at() throws on an index past the last cat, which fails the test at once instead of
  // reading past the list.
  static CatUnit& Cat(Spawn& stage, std::size_t i) { return *stage.GetUnits().at(i); }
  void Wear(Spawn& stage, std::size_t cat, int item) {
    // This dresses only the stage cat. The showcase keeps its old look until RefreshSampleCat
    // copies the change over.
    stage.Appearance().ChangeEquip(Cat(stage, cat), item, false);
  }
  Node& Root() { return Must(showcase_->Body().bodyTrans); }
  Node& Head() { return Must(showcase_->Body().head); }

  std::unique_ptr<Showcase> showcase_;
};

TEST_F(ShowcaseTest, TheShowcaseIsBuiltParkedOnTheInterfaceWithMaterialsOfItsOwn) {
  DataManager::Instance().LoadGameData();
  Spawn& early = BuildStage();
  // Without CreateShowcaseCat there is no body: placing must return null, and the two calls after
  // it must simply come back, which the test shows by carrying on.
  Showcase unbuilt(early.GetUnits());
  EXPECT_EQ(unbuilt.SetSampleBodyTransform(Vec3(0.0f), Vec3(0.0f), false, 0, false), nullptr);
  unbuilt.SetSampleBodyEyeControl(1);
  unbuilt.RemovePortrait(Cat(early, 0));

  Spawn& stage = TwoCats();
  const CatBody& body = showcase_->Body();
  EXPECT_GT(Root().transform().position().y, 9000.0f) << "parked";
  ExpectNear(Root().transform().localScale(), Vec3(Showcase::kWindowScale));
  // Parked as on a window: on the layer only the windows' model camera draws.
  Root().ForEachInTree(
      [](Node& node) { EXPECT_EQ(node.layer(), Layers::kWindowModel) << node.Name(); });
  EXPECT_EQ(Root().GetComponent<engine::NavMeshAgent>(), nullptr);
  auto& animator = Must(body.animator);
  EXPECT_TRUE(animator.controller());
  ASSERT_TRUE(body.motion);
  ASSERT_TRUE(body.bodyMaterial && body.faceMaterial);
  const CatUnit& cat = Cat(stage, 0);
  // The materials must be separate objects while the textures below are shared. A blink swaps
  // mainTexture on the face material, so a shared material would make the stage cat blink along
  // with the showcase.
  EXPECT_NE(body.bodyMaterial, Must(cat.bodyRenderer).material());
  EXPECT_NE(body.faceMaterial, cat.faceMaterial);
  EXPECT_EQ(body.bodyMaterial->mainTexture, Must(cat.bodyRenderer).material()->mainTexture);
  EXPECT_EQ(body.eyeTextures, cat.faceTextures);
  EXPECT_EQ(body.faceMaterial->mainTexture, cat.faceTextures[0]);
  ExpectNear(Head().transform().localScale(), Must(cat.head).transform().localScale());
  EXPECT_TRUE(body.toolBone && body.itemBone && body.earLeft && body.earRight);
  EXPECT_FALSE(Must(showcase_->PortraitCamera()).enabled()) << "it draws only for portraits";

  // Local placement keeps the window size; world placement grows with a narrow screen. Placed
  // for a window, the cat takes a fresh rest pose.
  random_->PushInts({15, -20});
  // The queued ints are drawn as forward, then right, so 15 lands in restForward and -20 in
  // restRight. The first vector ends up as the stand's local position and 45 as the holder's y
  // angle.
  Node* root = showcase_->SetSampleBodyTransform(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f, 30.0f, 0.0f),
                                                 false, 45, false);
  EXPECT_EQ(root, &Root());
  EXPECT_FLOAT_EQ(Must(body.motion).state().restForward, 15.0f);
  EXPECT_FLOAT_EQ(Must(body.motion).state().restRight, -20.0f);
  // Fed a big fish, it plays the big eating clip.
  Must(body.motion).Feed(1.5f);
  // A quarter of a second in, the animator must already have reached the eating state. The further
  // four seconds outlast the whole meal, after which special is cleared again.
  Frames(15);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(SampleMotion::kEatLargeState));
  Frames(60 * 4);
  EXPECT_FALSE(Must(body.motion).state().special);
  ExpectNear(Must(showcase_->Stand()).transform().localPosition(), Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(Must(showcase_->Holder()).transform().localEulerAngles().y, 45.0f, 1e-3f);
  engine::Screen::SetSize(800, 1920);
  GameManager::Instance().RefreshResolution();
  const float ratio = GameManager::Instance().GetScreenRatioFactor();
  // With a factor of 1 the scale check below could not tell a scaled cat from an unscaled one, so
  // the test stops here if the screen is not narrow enough.
  ASSERT_GT(ratio, 1.0f);
  showcase_->SetSampleBodyTransform(Vec3(0.5f, 0.5f, 0.0f), Vec3(0.0f), false, 0, true);
  ExpectNear(Must(showcase_->Stand()).transform().position(), Vec3(0.5f, 0.5f, 0.0f));
  ExpectNear(Root().transform().localScale(), Vec3(Showcase::kWindowScale * ratio), 1e-2f);
  // In the world (the room, the reveal) the extra camera draws it, at the world's scale.
  Root().ForEachInTree([](Node& node) { EXPECT_EQ(node.layer(), Layers::kGui) << node.Name(); });
  // Two scales are at work: the stand switches between world and interface units, while the root
  // beneath it carries the window scale times the screen factor.
  const float worldScale = Must(showcase_->Stand()).transform().localScale().x;
  EXPECT_LT(worldScale, 0.01f);
  showcase_->SetSampleBodyTransform(Vec3(0.0f, 556.0f, 100.0f), Vec3(0.0f), false, 0, false);
  EXPECT_FLOAT_EQ(Must(showcase_->Stand()).transform().localScale().x, Showcase::kOnWindowScale)
      << "on a window, in the interface's units";
  Root().ForEachInTree(
      [](Node& node) { EXPECT_EQ(node.layer(), Layers::kWindowModel) << node.Name(); });
}

TEST_F(ShowcaseTest, TheShowcaseWearsWhatTheCatWearsWhereItsAttachCodeSays) {
  Spawn& stage = TwoCats();
  CatUnit& cat = Cat(stage, 0);
  const float fat = static_cast<float>(Must(cat.asset).fatFactor);
  struct Case {
    int item;
    const char* bone;  // "": the root; none: not parented
    Vec3 localScale;
  };
  const std::vector<Case> cases = {
      {kGlasses, "Head", Vec3(0.0f)},
      {kBowTie, "Spine0", Vec3(9.0f * fat + 1.0f)},
      {kScarf, "Spine1", Vec3(9.0f * fat + 1.0f)},
      {kCloud, "Spine2", Vec3(1.0f)},
      {kStarAura, "", Vec3(1.0f)},
      {kSkateboard, nullptr, Vec3(0.0f)},
      {kPetBird, nullptr, Vec3(0.4f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Wear(stage, 0, c.item);
    showcase_->RefreshSampleCat(cat);
    Node& copy = Must(showcase_->Body().accessoryItem);
    // The showcase must hold its own copy. Sharing the node would take the piece off the stage cat
    // when it is parented here.
    EXPECT_NE(&copy, cat.accessoryItem.Get());
    // A worn piece stands where the cat does; a pet or a ride beside it keeps to the world.
    EXPECT_EQ(copy.layer(), copy.parent() ? Root().layer() : Layers::kGui);
    // Pets are handled before the bone check because their bone is null too. Without the continue
    // they would be checked as a ride standing 0.1 beside the cat.
    if (c.item == kPetBird) {
      const Pet& pet = Must(copy.GetComponent<Pet>());
      EXPECT_TRUE(pet.showcase());
      EXPECT_EQ(pet.followTarget(), &Root());
      ExpectNear(copy.transform().localScale(), c.localScale);
      continue;
    }
    if (!c.bone) {
      EXPECT_EQ(copy.parent(), nullptr);
      // The cat is parked above 9000, where neighbouring floats lie about 0.001 apart, so with a
      // tolerance of 0.0001 the y values have to match exactly.
      ExpectNear(copy.transform().position(), Root().transform().position() + Vec3(0.1f, 0, 0));
      continue;
    }
    // Null bones have already left the loop, so reading the first character is valid here. An
    // empty name has only its terminator, which is false and selects the root.
    Node* bone = *c.bone ? Root().FindInTree(c.bone) : &Root();
    EXPECT_EQ(copy.parent(), bone);
    ExpectNear(copy.transform().localPosition(), Vec3(0.0f));
    // A zero scale in the table means the scale is not checked for that item, not that the piece
    // is expected to vanish.
    if (c.localScale.x > 0.0f) ExpectNear(copy.transform().localScale(), c.localScale);
  }

  // A helmet hides the ears and the glasses; the showcase copies both, hidden.
  Wear(stage, 0, kGlasses);
  Wear(stage, 0, kHelmet);
  showcase_->RefreshSampleCat(cat);
  Node& hat = Must(showcase_->Body().hatItem);
  EXPECT_EQ(hat.parent(), &Head());
  EXPECT_EQ(hat.layer(), Root().layer());
  EXPECT_FALSE(Must(showcase_->Body().accessoryItem).activeSelf());
  // The ears are hidden by scaling them to zero, so uncovering them means restoring the scale,
  // which is checked below against the other cat.
  ExpectNear(Must(showcase_->Body().earLeft).transform().localScale(), Vec3(0.0f));
  ExpectNear(Must(showcase_->Body().earRight).transform().localScale(), Vec3(0.0f));

  // The other cat wears nothing: the copies go at once, the ears come back.
  engine::Handle<Node> oldHat = &hat;
  showcase_->RefreshSampleCat(Cat(stage, 1));
  EXPECT_FALSE(Must(oldHat).activeSelf());
  EXPECT_FALSE(showcase_->Body().hatItem);
  EXPECT_FALSE(showcase_->Body().accessoryItem);
  ExpectNear(Must(showcase_->Body().earLeft).transform().localScale(),
             Must(Must(Cat(stage, 1).head).GetChild(1)).transform().localScale());
  Frames(1);
  EXPECT_FALSE(oldHat);
}

class ShowcasePictureTest : public ShowcaseTest {
 protected:
  void SetUp() override {
    ShowcaseTest::SetUp();
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(540, 960, error);
    // A skip in SetUp keeps the test body from running, but TearDown still runs, so it has to cope
    // with a renderer that was never opened.
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    engine::Screen::SetSize(540, 960);
    ScreenShooter::SetRenderer(renderer_.get());
  }
  void TearDown() override {
    // ScreenShooter holds a plain pointer to a renderer this fixture owns. It is cleared before
    // the fixture is destroyed, or later tests would find it dangling.
    ScreenShooter::SetRenderer(nullptr);
    ShowcaseTest::TearDown();
  }

  static void Keep(const engine::Texture& picture, const std::string& name) {
    if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
      engine::Png::Write(std::string(folder) + "/" + name + ".png", picture.image());
    }
  }
  // Share of pixels farther apart than the tolerance in some channel.
  static double Differing(const engine::Image& a, const engine::Image& b, int tolerance) {
    // Pictures of different size, or empty ones, count as wholly different. This also keeps the
    // loop inside both buffers and the division below away from zero.
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0;
    std::size_t off = 0;
    for (std::size_t at = 0; at < a.rgba.size(); at += 4) {
      // Only red, green and blue are compared; the fourth byte, alpha, is ignored.
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > tolerance) {
          ++off;
          // One channel over the tolerance is enough, and leaving the loop counts the pixel once:
          // differences of 20, 30 and 0 at tolerance 12 add one, not two.
          break;
        }
      }
    }
    // Four bytes make a pixel, so 40000 bytes are 10000 pixels, and 500 of them off gives 0.05.
    return static_cast<double>(off) / static_cast<double>(a.rgba.size() / 4);
  }

  // What a portrait must leave as it was.
  struct Look {
    // World matrices are kept, so a shifted parent shows up in its children too. Nodes are matched
    // by address and by their order in the walk.
    std::vector<std::pair<Node*, engine::Mat4>> poses;
    const engine::Texture* body = nullptr;
    const engine::Texture* face = nullptr;
    Node* hat = nullptr;
    Node* accessory = nullptr;
    SampleMotion::State motion;
  };
  Look LookNow() {
    Look look;
    Must(showcase_->Stand()).ForEachInTree([&look](Node& node) {
      look.poses.emplace_back(&node, node.transform().LocalToWorldMatrix());
    });
    look.body = showcase_->Body().bodyMaterial->mainTexture.get();
    look.face = showcase_->Body().faceMaterial->mainTexture.get();
    look.hat = showcase_->Body().hatItem.Get();
    look.accessory = showcase_->Body().accessoryItem.Get();
    // The state is copied by value, so motion that runs later cannot alter a look already taken.
    look.motion = Must(showcase_->Body().motion).state();
    return look;
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(ShowcasePictureTest, PortraitsAskedForInOneFrameEachShowTheirOwnCat) {
  Spawn& stage = TwoCats();
  Wear(stage, 1, kStrawHat);
  Wear(stage, 0, kGoldfish);
  showcase_->RefreshSampleCat(Cat(stage, 0));
  showcase_->SetSampleBodyTransform(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f), false, 180, false);
  Frames(3);
  Node& first = Node::Create("portrait 0");
  Node& second = Node::Create("portrait 1");
  auto& firstTexture = first.AddComponent<engine::UiTexture>();
  auto& secondTexture = second.AddComponent<engine::UiTexture>();

  // No frame runs between the two looks, so any difference comes from the portrait calls and not
  // from animation or the cat's own motion.
  const Look before = LookNow();
  showcase_->GetPortrait(0, firstTexture);
  showcase_->GetPortrait(1, secondTexture);
  const Look after = LookNow();

  // The cat the window shows is as it was: every node in place, the same dressing and motion.
  ASSERT_EQ(after.poses.size(), before.poses.size());
  for (std::size_t i = 0; i < before.poses.size(); ++i) {
    EXPECT_EQ(after.poses[i].first, before.poses[i].first);
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR(after.poses[i].second[c][r], before.poses[i].second[c][r], 1e-4f)
            << before.poses[i].first->Name();
      }
    }
  }
  EXPECT_EQ(after.body, before.body);
  EXPECT_EQ(after.face, before.face);
  EXPECT_EQ(after.hat, before.hat);
  EXPECT_EQ(after.accessory, before.accessory);
  ASSERT_NE(after.accessory, nullptr);
  EXPECT_TRUE(after.accessory->activeSelf());
  EXPECT_EQ(after.motion.eyeState, before.motion.eyeState);
  EXPECT_FLOAT_EQ(after.motion.restRight, before.motion.restRight);

  const engine::Texture& a = Must(firstTexture.texture());
  const engine::Texture& b = Must(secondTexture.texture());
  ASSERT_EQ(a.width(), Showcase::kPortraitSize);
  ASSERT_EQ(b.height(), Showcase::kPortraitSize);
  Keep(a, "portrait_0");
  Keep(b, "portrait_1");
  EXPECT_GT(Differing(a.image(), b.image(), 12), 0.05) << "two cats, two pictures";
  // The backdrop shows in the corners and the cat in the middle.
  const engine::Color backdrop = Must(showcase_->PortraitCamera()).backgroundColor();
  const auto pixel = [](const engine::Image& image, int x, int y) {
    // Rows are stored one after another at four bytes a pixel: in a picture 128 wide, x 1 and y
    // 126 start at (126 * 128 + 1) * 4 = 64516.
    const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
    return engine::Color(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
  };
  for (const engine::Image* image : {&a.image(), &b.image()}) {
    const engine::Color corner = pixel(*image, 1, 126);
    EXPECT_NEAR(corner.r, backdrop.r, 3);
    EXPECT_NEAR(corner.b, backdrop.b, 3);
    const engine::Color middle = pixel(*image, 64, 64);
    // Red and blue together must differ by more than 20, well beyond the 3 a channel allowed in
    // the corner, so rendering noise cannot pass for a cat.
    EXPECT_GT(std::abs(middle.r - backdrop.r) + std::abs(middle.b - backdrop.b), 20);
  }

  // Cached: asked again, the same picture; made alone later, the same look.
  showcase_->GetPortrait(1, secondTexture);
  // Comparing addresses shows that the cached texture itself came back; a fresh picture that
  // merely looked equal would fail.
  EXPECT_EQ(secondTexture.texture(), &b);
  // The pixels are copied out because RemovePortrait drops the picture that b refers to, so b is
  // not read after that call.
  const engine::Image kept = b.image();
  showcase_->RemovePortrait(Cat(stage, 1));
  EXPECT_EQ(secondTexture.texture(), nullptr) << "no widget keeps a dropped picture";
  Frames(5);
  showcase_->GetPortrait(1, secondTexture);
  // The new picture is another object drawn some frames later, so it is compared by look: under 1%
  // of the pixels may differ by more than 6.
  EXPECT_LT(Differing(Must(secondTexture.texture()).image(), kept, 6), 0.01);
  // Past the cats nothing happens.
  showcase_->GetPortrait(2, firstTexture);
  // Index 2 is one past the two cats, and the widget must keep the picture it already had rather
  // than be emptied.
  EXPECT_EQ(firstTexture.texture(), &a);

  // Kept by cat, not by place: when the first cat leaves, the second keeps its own portrait.
  const engine::Texture* secondPicture = secondTexture.texture();
  EXPECT_TRUE(showcase_->HasPortrait(Cat(stage, 1)));
  stage.RemoveUnit(Cat(stage, 0));
  ASSERT_EQ(stage.GetUnits().size(), 1u);
  // After the removal, index 0 is the cat that was second. A cache keyed by index would hand out
  // the removed cat's picture here.
  showcase_->GetPortrait(0, firstTexture);
  EXPECT_EQ(firstTexture.texture(), secondPicture);
}

}  // namespace
}  // namespace game::testing
