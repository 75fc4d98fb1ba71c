/*
 * Feeds recipe text to SoundRecipeReader and checks the parsed fields, the wording of the errors
 * and how far a fault spreads. A bad entry costs one error and its own recipe while its neighbours
 * still load; a file that cannot be read or parsed, or has the wrong outer shape, gives a single
 * error for the whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundRecipeReader.h"

namespace {

using engine::SoundRecipeFile;
using engine::SoundRecipeReader;

// Takes the inside of the list, so the caller writes the commas between entries. The name given
// here is the prefix that the expected messages begin with.
SoundRecipeFile Read(const std::string& sounds) {
  return SoundRecipeReader::ReadText("{\"sounds\": [" + sounds + "]}", "sounds.json");
}

TEST(SoundRecipeReader, ReadsEveryFieldOfAGoodEntry) {
  const SoundRecipeFile file = Read(R"({
    "name": "door_chime", "sample_rate": 22050, "loop": true, "length": 2, "peak": 0.5,
    "tempo": 120, "seed": 7,
    "layers": [
      {"wave": "triangle", "notes": "C4+E4:2 | r:0.5 F#3:0.5 Bb5",
       "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.3, "release": 0.4},
       "vibrato": {"rate": 5, "depth": 0.5}, "gain": 0.7},
      {"wave": "noise", "start": 0.25, "duration": 1,
       "filter": {"type": "bandpass", "cutoff": [500, 2000], "q": 3},
       "tremolo": {"rate": 10, "depth": 1},
       "repeat": {"count": 3, "every": 0.1, "jitter": 0.5, "pitch_jitter": 2}}
    ]})");
  ASSERT_TRUE(file.errors.empty()) << file.errors[0];
  ASSERT_EQ(file.recipes.size(), 1u);
  const engine::SoundRecipe& recipe = file.recipes[0];
  EXPECT_EQ(recipe.name, "door_chime");
  EXPECT_EQ(recipe.sampleRate, 22050);
  EXPECT_TRUE(recipe.loop);
  EXPECT_FLOAT_EQ(recipe.length, 2);
  EXPECT_EQ(recipe.seed, 7u);
  ASSERT_EQ(recipe.layers.size(), 2u);

  const engine::SoundLayer& tune = recipe.layers[0];
  // In the notes text, + joins the pitches of a chord, a number after the colon is the length in
  // beats, r is a rest, and | adds neither a note nor time. A note without a length lasts one
  // beat.
  ASSERT_EQ(tune.notes.size(), 3u);  // the rest is only a gap
  // Equal temperament around A4 = 440 Hz: C4 lies nine semitones below, and 440 * 2^(-9/12) is
  // 261.63.
  EXPECT_NEAR(tune.notes[0].freqs[0], 261.63f, 0.01f);
  EXPECT_NEAR(tune.notes[0].freqs[1], 329.63f, 0.01f);
  EXPECT_FLOAT_EQ(tune.notes[0].length, 1.0f);  // two beats at 120
  EXPECT_NEAR(tune.notes[1].freqs[0], 185.00f, 0.01f);
  // At tempo 120 a beat is 0.5 s. The chord ends at 1.0 and the half-beat rest adds 0.25, so F#3
  // starts at 1.25; its own half beat puts Bb5 at 1.5.
  EXPECT_FLOAT_EQ(tune.notes[1].start, 1.25f);
  EXPECT_NEAR(tune.notes[2].freqs[0], 932.33f, 0.01f);
  EXPECT_FLOAT_EQ(tune.notes[2].start, 1.5f);
  EXPECT_FLOAT_EQ(tune.envelope.release, 0.4f);
  EXPECT_FLOAT_EQ(tune.vibrato.depth, 0.5f);

  const engine::SoundLayer& hiss = recipe.layers[1];
  EXPECT_EQ(hiss.wave, engine::Wave::Noise);
  EXPECT_EQ(hiss.filter.type, engine::FilterType::Bandpass);
  EXPECT_EQ(hiss.filter.cutoff, (std::vector<float>{500, 2000}));
  EXPECT_EQ(hiss.repeat.count, 3);
  EXPECT_FLOAT_EQ(hiss.repeat.pitchJitter, 2);
}

// Places each bad entry between two good ones, which shows both that the fault is reported and
// that reading goes on after it.
TEST(SoundRecipeReader, ABadEntryIsReportedWithItsFieldAndTheRestLoad) {
  // The entry is raw JSON and the message a part of the expected error, so a case can leave out
  // the file name or the end of the text.
  struct Case {
    const char* entry;
    const char* message;
  };
  // An entry must give exactly one error even when it has several faults: the first case also has
  // a freq of 1, below the minimum of 20, but just its wave is reported. Entries with a usable
  // name are reported by that name, the others by position, which is sounds[1] because one good
  // entry comes first.
  const Case cases[] = {
      {R"({"name": "a", "layers": [{"wave": "sinus", "freq": 1, "duration": 1}]})",
       "sounds.json: 'a': layers[0].wave: expected one of sine, square, triangle, saw, noise, got "
       "\"sinus\""},
      {R"({"name": "a", "layers": [{"wave": "sine", "duration": 1}]})",
       "'a': layers[0].freq: missing"},
      {R"({"name": "a", "layers": [{"wave": "sine", "freq": 30000, "duration": 1}]})",
       "'a': layers[0].freq: expected a number from 20 to 22050, got 30000"},
      {R"({"name": "a", "layers": [{"wave": "sine", "freq": [], "duration": 1}]})",
       "'a': layers[0].freq: expected a number or a list"},
      {R"({"name": "a", "layers": [{"wave": "noise", "duration": 1, "atack": 1}]})",
       "'a': layers[0].atack: unknown field"},
      {R"({"name": "a", "layers": [{"wave": "noise", "duration": 1,
            "envelope": {"sustain": 2}}]})",
       "'a': layers[0].envelope.sustain: expected a number from 0 to 1, got 2"},
      {R"({"name": "a", "layers": [{"wave": "noise", "duration": 1,
            "filter": {"type": "notch", "cutoff": 100}}]})",
       "'a': layers[0].filter.type: expected one of lowpass, highpass, bandpass"},
      {R"({"name": "a", "tempo": 90, "layers": [{"wave": "sine", "notes": "C4 H4"}]})",
       "'a': layers[0].notes: 'H4': expected notes like C4"},
      {R"({"name": "a", "tempo": 90, "layers": [{"wave": "sine", "notes": "C4:x"}]})",
       "'a': layers[0].notes: 'C4:x': expected beats"},
      {R"({"name": "a", "layers": [{"wave": "sine", "notes": "C4"}]})",
       "'a': layers[0].notes: expected the sound to give a tempo"},
      {R"({"name": "a", "layers": []})", "'a': layers: expected a list of at least one layer"},
      {R"({"name": "a", "layers": [3]})", "'a': layers[0]: expected an object, got 3"},
      {R"({"name": "a", "sample_rate": 48000, "layers": [{"wave": "noise", "duration": 1}]})",
       "'a': sample_rate: expected 44100 or 22050"},
      {R"({"name": "a", "layers": [{"wave": "noise", "duration": 1,
            "repeat": {"count": 64, "every": 1}}]})",
       "'a': layers: expected at most 30 seconds of sound in all"},
      {R"({"name": "CoinPickup", "layers": []})",
       "sounds.json: sounds[1]: name: expected lower_snake_case, got \"CoinPickup\""},
      {R"({"layers": []})", "sounds.json: sounds[1]: name: missing"},
      {R"("tap")", "sounds.json: sounds[1]: expected an object"},
      {R"({"name": "good", "layers": [{"wave": "noise", "duration": 1}]})",
       "sounds.json: 'good': name: used by an earlier sound"},
  };
  const std::string good = R"({"name": "good", "layers": [{"wave": "noise", "duration": 1}]})";
  for (const Case& c : cases) {
    const SoundRecipeFile file = Read(good + "," + c.entry + "," +
                                      R"({"name": "also_good", "layers": [{"wave": "sine",
                                          "freq": 440, "duration": 0.1}]})");
    // A failed ASSERT leaves the whole test and skips the remaining cases; it is needed here
    // because errors[0] is read next.
    ASSERT_EQ(file.errors.size(), 1u) << c.entry;
    EXPECT_NE(file.errors[0].find(c.message), std::string::npos)
        << file.errors[0] << "\n  expected: " << c.message;
    // Two recipes, the second being also_good, prove that the bad entry was dropped. In the
    // duplicate case the earlier sound keeps the name.
    ASSERT_EQ(file.recipes.size(), 2u) << c.entry;
    EXPECT_EQ(file.recipes[1].name, "also_good");
  }
}

TEST(SoundRecipeReader, AnUnreadableFileIsOneErrorNamingIt) {
  const SoundRecipeFile broken = SoundRecipeReader::ReadText("{\"sounds\": [", "sounds.json");
  ASSERT_EQ(broken.errors.size(), 1u);
  // rfind with position 0 tests for a prefix, which leaves the parser's own details after it free
  // to vary.
  EXPECT_EQ(broken.errors[0].rfind("sounds.json: not valid JSON", 0), 0u) << broken.errors[0];

  const SoundRecipeFile wrong = SoundRecipeReader::ReadText("{\"sound\": []}", "sounds.json");
  ASSERT_EQ(wrong.errors.size(), 1u);
  EXPECT_EQ(wrong.errors[0], "sounds.json: expected an object with a list \"sounds\"");

  const SoundRecipeFile missing = SoundRecipeReader::ReadFile("/no/such/recipes.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0], "/no/such/recipes.json: cannot be read");
}

}  // namespace
