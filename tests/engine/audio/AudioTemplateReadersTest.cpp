// The "AudioSource" component of template files: its fields, a sound looked up by name when the
// template is read, and an unknown sound as a complaint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTemplateReaders.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"

namespace {

using engine::AudioSource;
using nlohmann::json;

// The registered lookup captures this fixture, and gtest builds a new fixture for each test.
// Registering again in the constructor makes the lookup write to the asked list of the test that
// is running.
class AudioTemplateReadersTest : public ::testing::Test {
 protected:
  AudioTemplateReadersTest() : null(engine::AudioDevice::UseNull()) {
    chime = std::make_shared<engine::AudioClip>("chime", std::vector<float>(4410, 0.1f));
    engine::RegisterAudioTemplateReaders(
        [this](std::string_view name) -> std::shared_ptr<const engine::AudioClip> {
          asked.emplace_back(name);
          // A null result is how the lookup says that a name is unknown; the reader turns it into
          // a complaint.
          return name == "chime" ? chime : nullptr;
        });
  }
  ~AudioTemplateReadersTest() override { engine::AudioDevice::Close(); }

  // Wraps one component in the smallest template and returns the complaints, so an empty vector
  // means that everything was accepted. json::array states the list outright, because nlohmann's
  // bare braces can turn into an object or an array depending on what they hold.
  std::vector<std::string> Build(engine::Node& root, const json& source) {
    return engine::TemplateReader::Build(root, json{{"components", json::array({source})}},
                                         "speaker.json");
  }

  engine::World world;
  engine::NullAudioBackend& null;
  std::shared_ptr<engine::AudioClip> chime;
  std::vector<std::string> asked;
};

TEST_F(AudioTemplateReadersTest, ReadsEveryFieldAndPlaysOnAwakeWhenShown) {
  engine::Node& root = engine::Node::Create("speaker");
  // Inactive before the component is built, so playOnAwake has to wait and the test can tell
  // reading the template from waking the node.
  root.SetActive(false);
  EXPECT_EQ(Build(root, {{"type", "AudioSource"},
                         {"sound", "chime"},
                         {"loop", true},
                         {"volume", 0.25},
                         {"playOnAwake", true}}),
            std::vector<std::string>{});
  AudioSource* source = root.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), chime);
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_TRUE(source->playOnAwake());
  EXPECT_EQ(asked, std::vector<std::string>{"chime"});

  EXPECT_TRUE(null.played().empty());
  // Activation alone starts the clip; no world step is needed.
  root.SetActive(true);
  ASSERT_EQ(null.played().size(), 1u);
  EXPECT_TRUE(null.played()[0].loop);
}

TEST_F(AudioTemplateReadersTest, DefaultsStaySilentAndAnUnknownSoundIsAComplaint) {
  engine::Node& plain = engine::Node::Create("plain");
  EXPECT_EQ(Build(plain, {{"type", "AudioSource"}}), std::vector<std::string>{});
  AudioSource* quiet = plain.GetComponent<AudioSource>();
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(quiet->clip(), nullptr);
  EXPECT_FALSE(quiet->loop());
  EXPECT_FALSE(quiet->playOnAwake());
  EXPECT_FLOAT_EQ(quiet->volume(), 1.0f);

  engine::Node& wrong = engine::Node::Create("wrong");
  // Three faults in one component give three complaints, so the reader carries on after the first
  // one.
  const std::vector<std::string> errors =
      Build(wrong, {{"type", "AudioSource"}, {"sound", "gong"}, {"volume", 3}, {"pitch", 2}});
  ASSERT_EQ(errors.size(), 3u);
  // An error counts when it contains the text and also begins with the template's file name, which
  // is what find returning 0 checks.
  const auto mentions = [&](std::string_view text) {
    for (const std::string& error : errors) {
      if (error.find(text) != std::string::npos && error.find("speaker.json") == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(mentions("\"gong\""));
  EXPECT_TRUE(mentions("volume"));
  EXPECT_TRUE(mentions("pitch"));
  // The source is still made, silent, so the rest of the model works.
  ASSERT_NE(wrong.GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(wrong.GetComponent<AudioSource>()->clip(), nullptr);
  EXPECT_TRUE(null.played().empty());
}

}  // namespace
