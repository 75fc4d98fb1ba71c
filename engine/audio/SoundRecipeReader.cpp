/*
 * Parses the recipe JSON and turns the entries of its sound list into checked SoundRecipes.
 * ReadText walks the list and calls ReadSound, which calls ReadLayer for each layer, which in turn
 * uses ReadNotes and ReadWobble. They look up values through Fields, which knows the path to its
 * object, so a failed check throws Bad with the field's full name. ReadText catches it per entry,
 * adds the file and the entry's label, and goes on to the next.
 */
#include "engine/audio/SoundRecipeReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/FileText.h"

namespace engine {
namespace {

using nlohmann::json;

// Limits single times as well as the whole sound. Two messages below spell out 30, so they have to
// change along with it.
constexpr float kMaxSeconds = 30;

// The first problem of an entry; the message names the field.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Shown(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string Range(float low, float high) {
  std::ostringstream out;
  out << "from " << low << " to " << high;
  return out.str();
}

// A JSON object being read, with the path of fields leading to it for messages.
class Fields {
 public:
  // Keeps a reference, so the JSON value must outlive this object. The check here lets the other
  // methods look up keys without testing the type again.
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw Bad(Where("") + "expected an object, got " + Shown(object_));
  }

  // "layers[0].filter", for the object found under key.
  std::string Path(std::string_view key) const {
    if (key.empty()) return path_;
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  // The start of a message about key.
  std::string Where(std::string_view key) const {
    const std::string path = Path(key);
    return path.empty() ? "" : path + ": ";
  }

  // Rejects misspelt fields, which would otherwise be ignored and leave a default in place: "gian"
  // in a layer throws instead of playing at gain 1.
  void OnlyKnown(std::initializer_list<const char*> keys) const {
    for (const auto& [key, value] : object_.items()) {
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
        std::string known;
        for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        throw Bad(Where(key) + "unknown field (expected one of " + known + ")");
      }
    }
  }

  bool Has(const char* key) const { return object_.contains(key); }
  const json& operator[](const char* key) const { return object_.at(key); }

  // The fallback is not checked against the range, so a caller can pass one outside it to mean
  // absent, as ReadSound does with a tempo of 0. A null in the file counts as present and is
  // rejected.
  float Number(const char* key, float fallback, float low, float high) const {
    if (!Has(key)) return fallback;
    return NumberIn(object_.at(key), Where(key), low, high);
  }
  float Required(const char* key, float low, float high) const {
    if (!Has(key)) throw Bad(Where(key) + "missing (expected a number " + Range(low, high) + ")");
    return Number(key, 0, low, high);
  }
  bool Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& value = object_.at(key);
    if (!value.is_boolean()) throw Bad(Where(key) + "expected true or false, got " + Shown(value));
    return value.get<bool>();
  }
  std::string Text(const char* key) const {
    if (!Has(key)) throw Bad(Where(key) + "missing (expected text)");
    const json& value = object_.at(key);
    if (!value.is_string()) throw Bad(Where(key) + "expected text, got " + Shown(value));
    return value.get<std::string>();
  }
  // One number, or a list of them spread over the duration.
  std::vector<float> Points(const char* key, float low, float high) const {
    // The caller has to test Has first: at() throws the library's own exception for a missing key,
    // which ReadText does not catch as a bad entry.
    const json& value = object_.at(key);
    const std::string where = Where(key);
    if (value.is_number()) return {NumberIn(value, where, low, high)};
    if (!value.is_array() || value.empty() || value.size() > 16) {
      throw Bad(where + "expected a number or a list of 1 to 16 numbers, got " + Shown(value));
    }
    std::vector<float> points;
    for (const json& point : value) points.push_back(NumberIn(point, where, low, high));
    return points;
  }

  static float NumberIn(const json& value, const std::string& where, float low, float high) {
    if (!value.is_number()) {
      throw Bad(where + "expected a number " + Range(low, high) + ", got " + Shown(value));
    }
    const double number = value.get<double>();
    if (!(number >= low && number <= high)) {
      throw Bad(where + "expected a number " + Range(low, high) + ", got " + Shown(value));
    }
    return static_cast<float>(number);
  }

 private:
  const json& object_;
  std::string path_;
};

// Maps a field's text to its enum value. An absent field gives the fallback, so callers that need
// the field test Has as well; a value of another type gets the same message as an unknown word.
template <typename T> T OneOf(const Fields& fields, const char* key, T fallback,
                              std::initializer_list<std::pair<const char*, T>> choices) {
  if (!fields.Has(key)) return fallback;
  const json& value = fields[key];
  if (value.is_string()) {
    for (const auto& [name, choice] : choices) {
      if (value.get<std::string>() == name) return choice;
    }
  }
  std::string names;
  for (const auto& [name, choice] : choices)
    names += (names.empty() ? "" : ", ") + std::string(name);
  throw Bad(fields.Where(key) + "expected one of " + names + ", got " + Shown(value));
}

// Accepts "coin_2" but not "2_coin", "_coin", "coin_" or "Coin"; the empty test comes first
// because front and back need a character.
bool IsSnakeCase(const std::string& name) {
  if (name.empty() || name.front() < 'a' || name.front() > 'z' || name.back() == '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// "C4", "F#3", "Bb5": the frequency, or a negative value for something else.
float NoteFrequency(std::string_view text) {
  // Semitones above C, indexed from A, since octave numbers change at C: A4 is 9 above C4 and B4
  // is 11.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return -1;
  int semitone = kSemitones[text[0] - 'A'];
  std::size_t at = 1;
  if (text[at] == '#') {
    ++semitone;
    ++at;
  } else if (text[at] == 'b') {
    --semitone;
    ++at;
  }
  // The length test comes first, so "C#" fails before a character past its end is read.
  if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return -1;
  // The MIDI number, with A4 = 69 tuned to 440 Hz: C4 gives (4 + 1) * 12 + 0 = 60, about 261.6 Hz,
  // and Cb4 gives 59, the same as B3. The highest, B#8, is 120 or about 8372 Hz, which is below
  // half of either sample rate, so notes get no such check.
  const int midi = (text[at] - '0' + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

// Keeps the position in beats and turns it into seconds per note. At tempo 120 a beat lasts 0.5 s,
// so "C5 E5:0.5 r:1 G5" holds C5 from 0 to 0.5 s and E5 to 0.75 s, then rests until G5 starts at
// 1.25 s. The tempo must be above zero, which ReadLayer checks.
std::vector<Note> ReadNotes(const std::string& text, float tempo, const std::string& where) {
  const float beat = 60 / tempo;
  std::vector<Note> notes;
  std::istringstream tokens(text);
  std::string token;
  float at = 0;
  while (tokens >> token) {
    if (token == "|") continue;
    const std::size_t colon = token.find(':');
    float beats = 1;
    if (colon != std::string::npos) {
      const std::string count = token.substr(colon + 1);
      char* end = nullptr;
      beats = std::strtof(count.c_str(), &end);
      // strtof stops at the first character it cannot use, so *end finds trailing text as in "2x".
      // An empty count needs its own test because end then points at the terminator, and the range
      // written this way round also refuses nan.
      if (count.empty() || *end != '\0' || !(beats > 0 && beats <= 64)) {
        throw Bad(where + "'" + token + "': expected beats after ':' (a number from 0 to 64)");
      }
    }
    const std::string pitches = token.substr(0, colon);
    if (pitches != "r") {
      Note note{{}, at * beat, beats * beat};
      std::istringstream parts(pitches);
      std::string part;
      while (std::getline(parts, part, '+')) {
        const float frequency = NoteFrequency(part);
        if (frequency < 0) {
          throw Bad(where + "'" + token +
                    "': expected notes like C4, F#3 or Bb5 joined by +, or r for a rest");
        }
        note.freqs.push_back(frequency);
      }
      // Reached by a token such as ":2", which has beats but no pitch, so the loop above does not
      // run.
      if (note.freqs.empty()) throw Bad(where + "'" + token + "': expected a note");
      notes.push_back(std::move(note));
    }
    at += beats;
  }
  // Text with just rests and bars is refused, since Synth takes an empty note list to mean a layer
  // played from freq and duration.
  if (notes.empty()) throw Bad(where + "expected at least one note");
  if (at * beat > kMaxSeconds) throw Bad(where + "expected at most 30 seconds of notes");
  return notes;
}

Wobble ReadWobble(const Fields& parent, const char* key, float maxRate, float maxDepth) {
  if (!parent.Has(key)) return {};
  const Fields fields(parent[key], parent.Path(key));
  fields.OnlyKnown({"rate", "depth"});
  return {fields.Required("rate", 0, maxRate), fields.Required("depth", 0, maxDepth)};
}

SoundLayer ReadLayer(const json& value, const std::string& path, float tempo, float nyquist) {
  const Fields fields(value, path);
  fields.OnlyKnown({"wave", "freq", "notes", "start", "duration", "gain", "envelope", "vibrato",
                    "tremolo", "filter", "repeat"});
  SoundLayer layer;
  layer.wave = OneOf(fields, "wave", Wave::Sine,
                     {{"sine", Wave::Sine},
                      {"square", Wave::Square},
                      {"triangle", Wave::Triangle},
                      {"saw", Wave::Saw},
                      {"noise", Wave::Noise}});
  if (!fields.Has("wave")) throw Bad(fields.Where("wave") + "missing (expected sine, square, ...)");
  layer.start = fields.Number("start", 0, 0, kMaxSeconds);
  layer.gain = fields.Number("gain", 1, 0, 4);

  if (fields.Has("notes")) {
    if (layer.wave == Wave::Noise) throw Bad(fields.Where("notes") + "expected a tone wave");
    if (fields.Has("freq") || fields.Has("duration")) {
      throw Bad(fields.Where("notes") + "expected either notes or freq and duration, not both");
    }
    if (tempo <= 0) throw Bad(fields.Where("notes") + "expected the sound to give a tempo");
    layer.notes = ReadNotes(fields.Text("notes"), tempo, fields.Where("notes"));
  } else {
    layer.duration = fields.Required("duration", 0.001f, kMaxSeconds);
    if (layer.wave != Wave::Noise) {
      if (!fields.Has("freq")) throw Bad(fields.Where("freq") + "missing (expected Hz)");
      // Points of 20 Hz and up are above zero, which the synth needs to divide one by the one
      // before it in a sweep. The upper limit is half the sample rate, the highest pitch the
      // samples can carry.
      layer.freq = fields.Points("freq", 20, nyquist);
    } else if (fields.Has("freq")) {
      throw Bad(fields.Where("freq") + "unexpected for noise (shape it with a filter)");
    }
  }

  if (fields.Has("envelope")) {
    const Fields envelope(fields["envelope"], fields.Path("envelope"));
    envelope.OnlyKnown({"attack", "decay", "sustain", "release"});
    layer.envelope.attack = envelope.Number("attack", layer.envelope.attack, 0, 10);
    layer.envelope.decay = envelope.Number("decay", layer.envelope.decay, 0, 10);
    layer.envelope.sustain = envelope.Number("sustain", layer.envelope.sustain, 0, 1);
    layer.envelope.release = envelope.Number("release", layer.envelope.release, 0, 10);
  }
  layer.vibrato = ReadWobble(fields, "vibrato", 30, 2);
  layer.tremolo = ReadWobble(fields, "tremolo", 100, 1);

  if (fields.Has("filter")) {
    const Fields filter(fields["filter"], fields.Path("filter"));
    filter.OnlyKnown({"type", "cutoff", "q"});
    layer.filter.type = OneOf(filter, "type", FilterType::None,
                              {{"lowpass", FilterType::Lowpass},
                               {"highpass", FilterType::Highpass},
                               {"bandpass", FilterType::Bandpass}});
    if (!filter.Has("type")) throw Bad(filter.Where("type") + "missing (expected lowpass, ...)");
    if (!filter.Has("cutoff")) throw Bad(filter.Where("cutoff") + "missing (expected Hz)");
    layer.filter.cutoff = filter.Points("cutoff", 20, nyquist);
    layer.filter.q = filter.Number("q", layer.filter.q, 0.5f, 20);
  }
  if (fields.Has("repeat")) {
    const Fields repeat(fields["repeat"], fields.Path("repeat"));
    repeat.OnlyKnown({"count", "every", "jitter", "pitch_jitter"});
    layer.repeat.count = static_cast<int>(repeat.Required("count", 1, 64));
    layer.repeat.every = repeat.Required("every", 0, kMaxSeconds);
    layer.repeat.jitter = repeat.Number("jitter", 0, 0, 1);
    layer.repeat.pitchJitter = repeat.Number("pitch_jitter", 0, 0, 12);
  }
  return layer;
}

SoundRecipe ReadSound(const json& value, std::string& label) {
  const Fields fields(value, "");
  const std::string name = fields.Text("name");
  if (!IsSnakeCase(name)) throw Bad("name: expected lower_snake_case, got " + Shown(name));
  // Set as soon as the name is known to be good, so later errors in this entry, and a duplicate
  // name, show it instead of the index.
  label = "'" + name + "'";
  fields.OnlyKnown({"name", "sample_rate", "loop", "length", "peak", "seed", "tempo", "layers"});

  SoundRecipe recipe;
  recipe.name = name;
  recipe.sampleRate = static_cast<int>(fields.Number("sample_rate", 44100, 8000, 48000));
  if (recipe.sampleRate != 44100 && recipe.sampleRate != 22050) {
    throw Bad("sample_rate: expected 44100 or 22050, got " + std::to_string(recipe.sampleRate));
  }
  recipe.loop = fields.Flag("loop", false);
  recipe.length = fields.Number("length", 0, 0, kMaxSeconds);
  recipe.peak = fields.Number("peak", recipe.peak, 0.01f, 1);
  // A seed of 0, also the default, makes the synth derive one from the name.
  recipe.seed = static_cast<std::uint32_t>(fields.Number("seed", 0, 0, 1e9f));
  const float tempo = fields.Number("tempo", 0, 20, 300);

  if (!fields.Has("layers") || !fields["layers"].is_array() || fields["layers"].empty()) {
    throw Bad("layers: expected a list of at least one layer");
  }
  const float nyquist = static_cast<float>(recipe.sampleRate) / 2;
  const json& layers = fields["layers"];
  for (std::size_t i = 0; i < layers.size(); ++i) {
    recipe.layers.push_back(
        ReadLayer(layers[i], "layers[" + std::to_string(i) + "]", tempo, nyquist));
  }
  // Repeats and late starts could otherwise ask for minutes of samples.
  if (Synth::Length(recipe) > kMaxSeconds) {
    throw Bad("layers: expected at most 30 seconds of sound in all");
  }
  return recipe;
}

}  // namespace

SoundRecipeFile SoundRecipeReader::ReadFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFileText(file);
  if (!text) return {{}, {file.string() + ": cannot be read"}};
  return ReadText(*text, file.string());
}

SoundRecipeFile SoundRecipeReader::ReadText(std::string_view text, std::string_view fileName) {
  SoundRecipeFile result;
  const std::string file(fileName);
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    result.errors.push_back(file + ": not valid JSON (" + error.what() + ")");
    return result;
  }
  if (!document.is_object() || !document.contains("sounds") || !document["sounds"].is_array()) {
    result.errors.push_back(file + ": expected an object with a list \"sounds\"");
    return result;
  }
  std::set<std::string, std::less<>> names;
  const json& sounds = document["sounds"];
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    std::string label = "sounds[" + std::to_string(i) + "]";
    try {
      SoundRecipe recipe = ReadSound(sounds[i], label);
      // The name is claimed after the whole entry has passed, so a bad entry does not block a
      // later good one with the same name; of two good ones the first is kept.
      if (!names.insert(recipe.name).second) throw Bad("name: used by an earlier sound");
      result.recipes.push_back(std::move(recipe));
    } catch (const Bad& bad) {
      result.errors.push_back(file + ": " + label + ": " + bad.what());
    }
  }
  return result;
}

}  // namespace engine
