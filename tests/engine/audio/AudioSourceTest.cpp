/*
 * Drives an AudioSource through playing, delays, one-shots, pausing, muting, copying and teardown,
 * and checks what reaches a NullAudioBackend, which records the starts and answers questions about
 * voices. Time moves when a test calls world.Step, so clip ends and delayed starts can be
 * predicted by counting quarter-second frames. Volume, mute and pause changes are checked with no
 * step between, so they must reach a playing voice at once. Listener settings and the current
 * device are static state that outlives a test, so the fixture sets them before each one and
 * resets them after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioListener;
using engine::AudioSource;
using engine::Node;
using engine::NullAudioBackend;

constexpr double kDt = 0.25;  // exact in binary, so frame times add up exactly

// The cast drops any fraction of a frame, so a clip can come out up to one frame shorter than
// asked.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate);
  return std::make_shared<AudioClip>(name, std::vector<float>(frames, 0.1f));
}

// Every test plays through a fresh null back end with the listener at full volume, unpaused.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : null(AudioDevice::UseNull()) {
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
  }
  // This body runs before the members are destroyed, so the device closes while the world and its
  // sources still exist.
  ~AudioSourceTest() override {
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
    AudioDevice::Close();
  }

  // Each call also moves the whole world one frame on. After the first call the game time is 0.25;
  // a second call ages voices that are already playing by another quarter second.
  AudioSource& MakeSource(std::shared_ptr<AudioClip> clip) {
    auto& source = Node::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    world.Step(kDt);  // frame 1: the source starts
    return source;
  }

  engine::World world;
  NullAudioBackend& null;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipSettingsAndFrameAndEndsWithTheClip) {
  AudioSource& source = MakeSource(Clip("chime", 0.6));
  source.SetVolume(0.5f);
  source.SetPitch(2.0f);
  source.Play();

  ASSERT_EQ(null.played().size(), 1u);
  const NullAudioBackend::Played& played = null.played()[0];
  EXPECT_EQ(played.clip, "chime");
  EXPECT_FLOAT_EQ(played.volume, 0.5f);
  EXPECT_FLOAT_EQ(played.pitch, 2.0f);
  EXPECT_FALSE(played.loop);
  EXPECT_EQ(played.startFrame, 1u);

  // At twice the rate the 0.6 s clip lasts 0.3 s: still on after one frame, over after two.
  world.Step(kDt);
  EXPECT_TRUE(source.isPlaying());
  world.Step(kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingUntilStopped) {
  AudioSource& source = MakeSource(Clip("rain", 0.1));
  source.SetLoop(true);
  source.Play();
  // Eight frames are 2 s, twenty times the length of the clip.
  for (int i = 0; i < 8; ++i) world.Step(kDt);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(null.played().back().loop);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayDelayedStartsOnTheFrameTheGameTimeIsReached) {
  AudioSource& source = MakeSource(Clip("bell", 1.0));
  source.PlayDelayed(0.5);  // game time 0.25 now: due at 0.75, frame 3
  // A source that is still waiting for its delay counts as playing, although the back end has seen
  // no start yet.
  EXPECT_TRUE(source.isPlaying());
  world.Step(kDt);
  EXPECT_TRUE(null.played().empty());
  world.Step(kDt);
  ASSERT_EQ(null.played().size(), 1u);
  EXPECT_EQ(null.played()[0].startFrame, 3u);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsLongerWhenGameTimeRunsSlow) {
  AudioSource& source = MakeSource(Clip("bell", 1.0));
  // Set after MakeSource, so frame 1 still took a full 0.25 s. From here a step adds 0.125 s: game
  // time goes 0.25, 0.375, 0.5, and the start due at 0.5 takes two steps instead of one.
  world.clock().SetTimeScale(0.5);
  source.PlayDelayed(0.25);
  world.Step(kDt);
  EXPECT_TRUE(null.played().empty());
  world.Step(kDt);
  EXPECT_EQ(null.played().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAtTheirOwnScaleAndEndOnTheirOwn) {
  AudioSource& source = MakeSource(Clip("music", 10.0));
  source.SetVolume(0.8f);
  source.Play();
  source.PlayOneShot(Clip("coin", 0.2), 0.5f);
  source.PlayOneShot(Clip("coin", 0.2), 0.5f);
  ASSERT_EQ(null.played().size(), 3u);
  // Entry 0 is the music and entries 1 and 2 the coins: source volume 0.8 times the one-shot's
  // scale 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(null.played()[1].volume, 0.4f);
  EXPECT_EQ(null.PlayingCount(), 3u);

  world.Step(kDt);
  // One 0.25 s step outlasts both 0.2 s coins, which leaves the music.
  EXPECT_EQ(null.PlayingCount(), 1u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, MuteAndListenerVolumeScaleWhatIsPlayingAndWhatStartsNext) {
  AudioSource& source = MakeSource(Clip("music", 10.0));
  source.SetVolume(0.5f);
  source.Play();
  const engine::VoiceId voice = null.played()[0].voice;

  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(null.VolumeOf(voice), 0.25f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(null.VolumeOf(voice), 0.0f);
  EXPECT_TRUE(source.isPlaying());  // muted sources keep their place
  source.SetMute(false);
  EXPECT_FLOAT_EQ(null.VolumeOf(voice), 0.25f);

  source.PlayOneShot(Clip("tap", 0.1));
  EXPECT_FLOAT_EQ(null.played().back().volume, 0.25f);
}

TEST_F(AudioSourceTest, ASourceThatIgnoresTheListenerKeepsItsOwnVolumeButNotItsPause) {
  AudioSource& source = MakeSource(Clip("music", 10.0));
  source.SetVolume(0.5f);
  source.Play();
  const engine::VoiceId voice = null.played()[0].voice;

  AudioListener::SetVolume(0.2f);
  EXPECT_FLOAT_EQ(null.VolumeOf(voice), 0.1f);
  source.SetIgnoreListenerVolume(true);
  EXPECT_FLOAT_EQ(null.VolumeOf(voice), 0.5f);
  source.PlayOneShot(Clip("tap", 0.1));
  EXPECT_FLOAT_EQ(null.played().back().volume, 0.5f);
  AudioListener::SetPause(true);
  EXPECT_TRUE(null.IsPaused(voice));
}

TEST_F(AudioSourceTest, PauseHoldsTheClipInPlaceAndTheListenerPausesEverything) {
  AudioSource& source = MakeSource(Clip("purr", 0.6));
  source.Play();
  source.Pause();
  // A full second passes, longer than the 0.6 s clip, so UnPause could not resume it if time ran
  // on during the pause.
  for (int i = 0; i < 4; ++i) world.Step(kDt);
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());

  AudioListener::SetPause(true);
  for (int i = 0; i < 4; ++i) world.Step(kDt);
  // A one-shot begun while the listener is paused must start paused, not just the voices that
  // existed when the pause was set.
  source.PlayOneShot(Clip("tap", 0.1));
  EXPECT_TRUE(null.IsPaused(null.played().back().voice));
  EXPECT_TRUE(null.IsPaused(null.played()[0].voice));
  AudioListener::SetPause(false);
  // Nothing was heard while paused: 0.6 s of clip still needs three frames.
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_TRUE(source.isPlaying());
  world.Step(kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingOrDeactivatingTheNodeStopsEverythingItPlays) {
  AudioSource& first = MakeSource(Clip("music", 10.0));
  first.SetLoop(true);
  first.Play();
  first.PlayOneShot(Clip("meow", 5.0));
  AudioSource& second = MakeSource(Clip("music", 10.0));
  second.Play();
  second.PlayDelayed(0.5);
  // Play gave the second source a voice of its own, but PlayDelayed ended it to wait for the new
  // start. The two left are the first source's loop and its one-shot.
  EXPECT_EQ(null.PlayingCount(), 2u);

  engine::Destroy(first.node());
  // The reference first must not be used once its node is gone.
  world.Step(kDt);
  EXPECT_EQ(null.PlayingCount(), 0u);

  second.node().SetActive(false);
  EXPECT_FALSE(second.isPlaying());
  // The delayed start was set at game time 0.5 and due at 1.0. These steps run the clock from 0.75
  // to 1.75, well past it, and the count stays at the three earlier starts.
  for (int i = 0; i < 4; ++i) world.Step(kDt);
  EXPECT_EQ(null.played().size(), 3u);  // the delayed start was dropped too
}

TEST_F(AudioSourceTest, ACopiedNodeHasTheSettingsButPlaysNothing) {
  AudioSource& source = MakeSource(Clip("music", 10.0));
  source.SetVolume(0.3f);
  source.SetLoop(true);
  source.Play();
  Node& copy = Node::Instantiate(source.node());
  auto* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
  EXPECT_TRUE(copied->loop());
  EXPECT_FALSE(copied->isPlaying());
  copied->Stop();  // must not silence the original's voice
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayWithAWarning) {
  AudioSource& source = MakeSource(Clip("tap", 0.1));
  source.SetEnabled(false);
  engine::LogCapture log;
  source.Play();
  source.PlayOneShot(Clip("tap", 0.1));
  EXPECT_TRUE(null.played().empty());
  EXPECT_TRUE(log.Contains("cannot play while disabled"));
}

TEST_F(AudioSourceTest, SwappingTheBackEndStopsSourcesInsteadOfLeavingStaleVoices) {
  AudioSource& source = MakeSource(Clip("music", 10.0));
  source.Play();
  // The source still holds a voice from the previous back end. It must neither report that voice
  // as playing nor carry it over, and the next Play has to land in the new back end.
  NullAudioBackend& fresh = AudioDevice::UseNull();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_EQ(fresh.played().size(), 1u);
}

}  // namespace
