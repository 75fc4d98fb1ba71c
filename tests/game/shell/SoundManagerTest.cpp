/*
 * Plays game sounds through a null audio device and checks which clip starts, when, at what volume
 * and what it cuts off. The fixture gives a test its own preferences folder and a bank of beeps,
 * then undoes the shared state afterwards. The tests advance time by stepping the world and read
 * the device's log of started sounds. The last test needs no fixture: it builds the bank from the
 * game's recipe file and measures the samples.
 */
#include "game/shell/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRecipeReader.h"
#include "engine/core/World.h"

namespace {

using game::SoundManager;
using Clip = SoundManager::Clip;

// Delays below are picked to fall between multiples of this step, or are checked a step late, so
// rounding in the summed time cannot decide a result.
constexpr double kDt = 0.1;

// A short beep under each clip's name, so the bank is quick to make.
engine::SoundRecipe Beep(std::string_view name, float seconds) {
  engine::SoundRecipe recipe;
  recipe.name = std::string(name);
  engine::SoundLayer layer;
  layer.freq = {440};
  layer.duration = seconds;
  recipe.layers.push_back(layer);
  return recipe;
}

// The device, bank, listener volume and preferences are reached through static calls and outlive a
// test, so both ends of the fixture reset them. The world is a member: it exists before the
// constructor body runs and is still alive during the destructor body.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() : null(engine::AudioDevice::UseNull()) {
    // The name joins the seed and the test name, so tests do not share stored settings. A folder
    // left behind by an earlier run is removed first, because a saved volume in it would break the
    // full-volume test.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("cattown-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    engine::Application::SetDataFolder(folder_);
    engine::PlayerPrefs::ResetInstance();
    engine::AudioListener::SetVolume(1);
    engine::SoundBank bank;
    // Clip values are walked as the numbers 0 to kClipCount - 1, so the enum has to stay
    // contiguous from zero.
    for (std::size_t i = 0; i < SoundManager::kClipCount; ++i) {
      // Two seconds outlasts the 1.3 s of the delay test, which expects the first sound to be
      // still ringing at its end.
      bank.Add(Beep(SoundManager::ClipName(static_cast<Clip>(i)), 2.0f));
    }
    SoundManager::SetBank(bank);
  }
  ~SoundManagerTest() override {
    SoundManager::ClearBank();
    engine::AudioListener::SetVolume(1);
    engine::AudioDevice::Close();
    engine::PlayerPrefs::ResetInstance();
    engine::Application::Reset();
    std::filesystem::remove_all(folder_);
  }

  // The device's list records starts, not what is sounding now: a sound that was cut off stays in
  // it.
  std::vector<std::string> PlayedNames() const {
    std::vector<std::string> names;
    for (const auto& played : null.played()) names.push_back(played.clip);
    return names;
  }

  std::filesystem::path folder_;
  engine::NullAudioBackend& null;
  engine::World world;
};

// Pairs each listed operation with the clip it has to start. The delay passed is 0 and the check
// comes before any step, so a sound that waited for the next frame would fail.
TEST_F(SoundManagerTest, EachOperationPlaysItsOwnClipAtOnce) {
  using Operation = void (SoundManager::*)(float);
  const struct {
    Operation play;
    Clip clip;
  } cases[] = {
      {&SoundManager::OpenUI, Clip::OpenUI},     {&SoundManager::GetMoney, Clip::GetMoney},
      {&SoundManager::Purchase, Clip::Purchase}, {&SoundManager::ShootingStar, Clip::ShootingStar},
      {&SoundManager::Show, Clip::Show},         {&SoundManager::Alarm, Clip::Alarm},
      {&SoundManager::Build, Clip::Build},       {&SoundManager::Meteo, Clip::Meteo},
      {&SoundManager::Impact, Clip::Impact},     {&SoundManager::Eat, Clip::Eat},
      {&SoundManager::Upgrade, Clip::Upgrade},
  };
  SoundManager& sounds = SoundManager::Instance();
  std::set<std::string> heard;
  for (const auto& c : cases) {
    const std::string name(SoundManager::ClipName(c.clip));
    SCOPED_TRACE(name);
    const std::size_t before = null.played().size();
    (sounds.*c.play)(0);
    ASSERT_EQ(null.played().size(), before + 1);
    EXPECT_EQ(null.played().back().clip, name);
    EXPECT_EQ(null.played().back().startFrame, world.clock().frameCount());
    heard.insert(name);
    // Moves on a frame so that the next operation's start frame differs from this one.
    world.Step(kDt);
  }
  // The set drops duplicates, so its size matches the table only if no two operations share a clip
  // name.
  EXPECT_EQ(heard.size(), std::size(cases)) << "every operation has a clip of its own";
  // The button clip is in the enum, but none of the operations above plays it.
  EXPECT_EQ(heard.count(std::string(SoundManager::ClipName(Clip::Button))), 0u);
}

TEST_F(SoundManagerTest, ADelayedSoundWaitsItsGameTimeAndOverlapsWhatPlays) {
  SoundManager& sounds = SoundManager::Instance();
  // The new-cat reveal: the star at once, the meteor 1.2 s later over it.
  sounds.ShootingStar(0);
  // Asked for before the impact but due later: order of play follows the due time, not the order
  // of the calls.
  sounds.Meteo(1.2f);
  sounds.Impact(0.35f);
  EXPECT_EQ(PlayedNames(), std::vector<std::string>{"shooting_star"});
  const engine::VoiceId star = null.played()[0].voice;

  // Three steps make 0.3 s, still short of the 0.35 s delay; the fourth passes it.
  for (int i = 0; i < 3; ++i) world.Step(kDt);
  EXPECT_EQ(null.played().size(), 1u);
  world.Step(kDt);  // 0.4 s
  ASSERT_EQ(PlayedNames(), (std::vector<std::string>{"shooting_star", "impact_thud"}));
  for (int i = 0; i < 7; ++i) world.Step(kDt);  // 1.1 s
  EXPECT_EQ(null.played().size(), 2u);
  // Checked at 1.3 s and not at 1.2 s, because twelve added steps of 0.1 may land on either side
  // of the delay.
  world.Step(kDt);
  world.Step(kDt);  // 1.3 s
  ASSERT_EQ(null.played().size(), 3u);
  EXPECT_EQ(null.played()[2].clip, "meteor_fall");
  EXPECT_TRUE(null.IsPlaying(star)) << "a delayed sound plays over the source's clip";
  EXPECT_TRUE(null.IsPlaying(null.played()[1].voice));

  // An immediate sound replaces the source's clip; the one-shots keep ringing.
  sounds.Eat(0);
  // Only the star was played as the source's own clip, so only it is cut; the delayed meteor goes
  // on.
  EXPECT_FALSE(null.IsPlaying(star));
  EXPECT_TRUE(null.IsPlaying(null.played()[2].voice));
}

// Both calls are logged as started, but the second takes over the source's clip, which leaves a
// single voice sounding.
TEST_F(SoundManagerTest, TwoImmediateSoundsInOneFrameLeaveOnlyTheSecond) {
  SoundManager& sounds = SoundManager::Instance();
  sounds.GetMoney(0);
  sounds.Upgrade(0);
  ASSERT_EQ(null.played().size(), 2u);
  EXPECT_FALSE(null.IsPlaying(null.played()[0].voice));
  EXPECT_TRUE(null.IsPlaying(null.played()[1].voice));
  EXPECT_EQ(null.PlayingCount(), 1u);
}

TEST_F(SoundManagerTest, InterfaceVolumeIsTheStoredSettingAndIgnoresTheListener) {
  // Stored before this test first asks for the manager, so that the value is there when the
  // manager needs it.
  engine::PlayerPrefs::Instance().SetFloat(SoundManager::kVolumeKey, 0.4f);
  SoundManager& sounds = SoundManager::Instance();
  engine::AudioListener::SetVolume(0.25f);  // the effects volume
  sounds.OpenUI(0);
  sounds.Meteo(0.1f);
  world.Step(kDt);
  world.Step(kDt);
  ASSERT_EQ(null.played().size(), 2u);
  // With the listener applied this would be 0.4 * 0.25 = 0.1. The delayed sound below has to match
  // too, since it is played as a one-shot and not as the source's clip.
  EXPECT_FLOAT_EQ(null.played()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(null.played()[1].volume, 0.4f);

  // Interface volume 0 silences these sounds alone.
  sounds.SetVolume(0);
  EXPECT_FLOAT_EQ(sounds.Volume(), 0.0f);
  // The first voice is still sounding, so this shows that a volume change reaches sounds already
  // started.
  EXPECT_FLOAT_EQ(null.VolumeOf(null.played()[0].voice), 0.0f);
  // An ordinary source, for contrast: it follows the listener's 0.25 and is untouched by the
  // interface volume of 0.
  auto& music = engine::Node::Create("music").AddComponent<engine::AudioSource>();
  music.SetClip(std::make_shared<engine::AudioClip>("music", std::vector<float>(44100, 0.1f)));
  music.Play();
  EXPECT_FLOAT_EQ(null.played().back().volume, 0.25f);
}

TEST_F(SoundManagerTest, NoStoredVolumeIsFullVolume) {
  SoundManager::Instance().Build(0);
  ASSERT_EQ(null.played().size(), 1u);
  EXPECT_FLOAT_EQ(null.played()[0].volume, 1.0f);
}

// Ten steps make 1 s, twice the delay, so an empty log means the pending sound was dropped with
// the old scene and is not merely late.
TEST_F(SoundManagerTest, ADelayedSoundGoesWithItsScene) {
  world.scenes().Register("Stage", 1, [](engine::Scene&) {});
  SoundManager::Instance().Meteo(0.5f);
  world.scenes().LoadScene("Stage");
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_TRUE(null.played().empty());
}

// Covers both paths, immediate and delayed: a missing clip must neither fail nor leave an entry in
// the log.
TEST_F(SoundManagerTest, WithoutABankEveryOperationIsSilent) {
  SoundManager::ClearBank();
  SoundManager& sounds = SoundManager::Instance();
  sounds.Show(0);
  sounds.Show(0.1f);
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_TRUE(null.played().empty());
}

// The shipped recipes hold every clip, each a sound of its own that is short, audible and not
// clipped.
TEST(SoundManagerClipsTest, TheGameHasADistinctClipForEveryOperation) {
  const engine::SoundRecipeFile file =
      engine::SoundRecipeReader::ReadFile(std::string(CATTOWN_ASSETS) + "/sounds/recipes.json");
  // The message is evaluated only when the assertion fails, so errors[0] is not read from an empty
  // list.
  ASSERT_TRUE(file.errors.empty()) << file.errors[0];
  engine::SoundBank bank;
  for (std::size_t i = 0; i < SoundManager::kClipCount; ++i) {
    const std::string_view name = SoundManager::ClipName(static_cast<Clip>(i));
    const auto recipe = std::find_if(file.recipes.begin(), file.recipes.end(),
                                     [&](const engine::SoundRecipe& r) { return r.name == name; });
    ASSERT_NE(recipe, file.recipes.end()) << name;
    bank.Add(*recipe);
  }
  // Keyed by the samples themselves, so two clips with different names but identical sound count
  // once and fail the size check below.
  std::set<std::vector<float>> distinct;
  for (std::size_t i = 0; i < SoundManager::kClipCount; ++i) {
    const std::string_view name = SoundManager::ClipName(static_cast<Clip>(i));
    SCOPED_TRACE(std::string(name));
    const auto clip = bank.Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.05);
    EXPECT_LT(clip->length(), 2.0) << "an interface sound stays short";
    // Peak by absolute value, since a waveform swings both ways. It must pass 0.3 to be audible
    // and stay within 1, the limit of full scale.
    float loudest = 0;
    for (float sample : clip->samples()) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 1.0f);
    distinct.insert(clip->samples());
  }
  EXPECT_EQ(distinct.size(), SoundManager::kClipCount);
}

}  // namespace
