#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using engine::SdlAudioBackend;

// Sets SDL's audio driver for one test and puts the old setting back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (old_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

TEST(SdlAudioBackend, OpensWithTheDummyDriverAndPlaysStopsAndCachesPerPitch) {
  AudioDriver dummy("dummy");
  std::string error;
  std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(error);
  ASSERT_NE(sdl, nullptr) << error;
  EXPECT_STREQ(sdl->Name(), "SDL_mixer (dummy)");

  std::string second;
  EXPECT_EQ(SdlAudioBackend::Open(second), nullptr);
  EXPECT_FALSE(second.empty());

  // Long enough that it cannot end while the test runs; half the rate, to be resampled.
  AudioClip clip("hum", std::vector<float>(22050 * 20, 0.25f), 1, 22050);
  const engine::VoiceId low = sdl->Start(clip, {.volume = 0.5f, .pitch = 1.0f});
  const engine::VoiceId high = sdl->Start(clip, {.volume = 0.5f, .pitch = 2.0f, .loop = true});
  const engine::VoiceId again = sdl->Start(clip, {.pitch = 2.0f, .paused = true});
  ASSERT_NE(low, engine::kNoVoice);
  ASSERT_NE(high, engine::kNoVoice);
  EXPECT_TRUE(sdl->IsPlaying(low));
  EXPECT_TRUE(sdl->IsPlaying(again));
  EXPECT_EQ(sdl->CachedChunkCount(), 2u);

  sdl->SetVolume(low, 0.1f);
  sdl->SetPaused(low, true);
  EXPECT_TRUE(sdl->IsPlaying(low));
  sdl->Stop(low);
  EXPECT_FALSE(sdl->IsPlaying(low));
  EXPECT_TRUE(sdl->IsPlaying(high));
  sdl->Stop(low);  // twice is harmless

  AudioClip empty("empty", {});
  EXPECT_EQ(sdl->Start(empty, {}), engine::kNoVoice);
}

TEST(SdlAudioBackend, ConvertResamplesToTheDeviceRateAndPitchAsStereo16Bit) {
  // A ramp at half the device rate: every other output frame lies halfway between two inputs.
  AudioClip ramp("ramp", {0.0f, 0.5f, 1.0f, -1.0f}, 1, 22050);
  const std::vector<std::int16_t> doubled = SdlAudioBackend::Convert(ramp, 1.0);
  ASSERT_EQ(doubled.size(), 16u);  // 8 frames of 2 channels
  const std::vector<std::int16_t> left = {0, 8192, 16384, 24575, 32767, 0, -32767, -16384};
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_NEAR(doubled[i * 2], left[i], 1) << i;
    EXPECT_EQ(doubled[i * 2 + 1], doubled[i * 2]) << i;  // mono goes to both sides
  }

  // An octave up plays every other frame; stereo keeps its sides.
  AudioClip stereo("stereo", {0.5f, -0.5f, 0.0f, 0.0f, 0.25f, -0.25f, 0.0f, 0.0f}, 2, 44100);
  EXPECT_EQ(stereo.frameCount(), 4u);
  EXPECT_DOUBLE_EQ(stereo.length(), 4.0 / 44100);
  const std::vector<std::int16_t> octave = SdlAudioBackend::Convert(stereo, 2.0);
  ASSERT_EQ(octave.size(), 4u);
  EXPECT_EQ(octave[0], 16384);
  EXPECT_EQ(octave[1], -16384);
  EXPECT_EQ(octave[2], 8192);
  EXPECT_EQ(octave[3], -8192);

  EXPECT_TRUE(SdlAudioBackend::Convert(AudioClip("empty", {}), 1.0).empty());
}

TEST(SdlAudioBackend, ADeviceThatCannotOpenFallsBackToTheNullBackEndWithOneLine) {
  AudioDriver missing("no_such_driver");
  engine::LogCapture log;
  engine::AudioBackend& backend = engine::AudioDevice::Open(/*headless=*/false);
  EXPECT_STREQ(backend.Name(), "null");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot open the sound device"));
  engine::AudioDevice::Close();
}

TEST(SdlAudioBackend, AudioDeviceOpensTheMixerAndClosesIt) {
  AudioDriver dummy("dummy");
  EXPECT_STREQ(engine::AudioDevice::Open(/*headless=*/false).Name(), "SDL_mixer (dummy)");
  // Opening again closes the old device first instead of failing.
  EXPECT_STREQ(engine::AudioDevice::Open(/*headless=*/false).Name(), "SDL_mixer (dummy)");
  engine::AudioDevice::Close();
  EXPECT_STREQ(engine::AudioDevice::backend().Name(), "null");
}

}  // namespace
