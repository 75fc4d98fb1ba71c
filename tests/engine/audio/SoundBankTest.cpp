/*
 * Loads the game's recipe file into one SoundBank and checks the rendered clips for length,
 * loudness and clean loop seams, then checks how an unknown name is handled. The bank is built
 * once and shared by the tests of the suite, so anything it remembers carries over from one test
 * to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace {

// The game's own sounds, as the recipe file holds them.
class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new engine::SoundBank;
    bank_->LoadFile(std::string(CATTOWN_ASSETS) + "/sounds/recipes.json");
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static engine::SoundBank* bank_;
};

// A static data member that is not inline needs this definition outside the class.
engine::SoundBank* SoundBankTest::bank_ = nullptr;

TEST_F(SoundBankTest, EverySoundOfTheRecipeFileLoadsAndSoundsWithinRange) {
  // The streamed errors()[0] is evaluated when the check fails, and then the list has at least one
  // entry.
  EXPECT_TRUE(bank_->errors().empty()) << bank_->errors()[0];
  for (const char* name :
       {"button_tap",     "popup_open",     "popup_close",    "coin_pickup",    "gem_pickup",
        "energy_pickup",  "level_up",       "build_placed",   "upgrade",        "cat_meow",
        "purr",           "cooking_sizzle", "juice_pour",     "fryer_bubbling", "mail_bell",
        "quest_complete", "error_buzz",     "fishing_splash", "fishing_reel",   "claw_motor",
        "claw_drop",      "camera_shutter", "frog_croak",     "bird_tweet",     "rain_loop",
        "wind_gust",      "music_loop"}) {
    const auto clip = bank_->Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.02) << name;
    EXPECT_LT(clip->length(), 15.0) << name;
    float loudest = 0;
    for (float sample : clip->samples()) loudest = std::max(loudest, std::fabs(sample));
    // The lower bound catches a recipe that renders to silence or nearly so.
    EXPECT_GT(loudest, 0.2f) << name;
    EXPECT_LE(loudest, 1.0f) << name;
  }
}

TEST_F(SoundBankTest, LoopsJoinWithoutAStepAtTheSeam) {
  for (const char* name :
       {"music_loop", "rain_loop", "cooking_sizzle", "fryer_bubbling", "claw_motor"}) {
    const auto clip = bank_->Get(name);
    ASSERT_NE(clip, nullptr) << name;
    const std::vector<float>& samples = clip->samples();
    // The largest step between neighbours is the yardstick: a jump from the last sample back to
    // the first that is no bigger than this does not stand out as a click.
    float biggest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      biggest = std::max(biggest, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::fabs(samples.front() - samples.back()), biggest) << name;
  }
  // Four bars of four beats at 84 beats a minute.
  EXPECT_NEAR(bank_->Get("music_loop")->length(), 16 * 60.0 / 84, 1e-4);
}

TEST_F(SoundBankTest, AnUnknownNameIsNoneWithOneWarning) {
  engine::LogCapture log;
  // Pick a name that no other test asks for, since the shared bank may already have given its
  // warning.
  EXPECT_EQ(bank_->Get("dog_bark"), nullptr);
  EXPECT_EQ(bank_->Get("dog_bark"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no sound named 'dog_bark'"));
}

}  // namespace
