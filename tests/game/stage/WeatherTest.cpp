/*
 * Exercises the stage's weather: night and day, rain, umbrellas, wind gusts and the jump in time.
 * A typical test sets the tick count, queues random draws, calls CheckNight or RollWeather and
 * reads tints, lights, particle rates and sound volume. Both calls have a flag that shows the
 * result at once instead of fading it in, the first argument of CheckNight and the second of
 * RollWeather. What the weather tells the rest of the stage goes through hooks, which Make points
 * at counters and lists in the fixture.
 */
#include "game/stage/Weather.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameCodes.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/GameClock.h"
#include "tests/game/stage/AmbienceFixture.h"

namespace game::testing {
namespace {

using engine::Vec4;

// Compares all four components. The default tolerance is one and a half steps of an 8-bit colour
// channel, about 0.006.
bool Near(const Vec4& a, const Vec4& b, float tolerance = 1.5f / 255.0f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec4(tolerance)));
}

std::string Text(const Vec4& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool Playing(const engine::ParticleSystem* effect) { return effect && effect->isPlaying(); }

class WeatherTest : public AmbienceTest {
 protected:
  // The stage, then its weather with recording hooks.
  Weather& Make(const std::vector<std::pair<int, GridCell>>& works = {}) {
    if (!works.empty()) AddWorks(works);
    Spawn& stage = BuildStage();
    stage_ = &stage;
    Weather::Hooks hooks;
    // The hooks capture the fixture and write into its fields, so weather_ must not outlive it.
    hooks.updateGhostHouse = [this](bool night, bool charge) { ghost.emplace_back(night, charge); };
    hooks.spawnFrog = [this] { ++frogs; };
    hooks.spawnFrogOff = [this] { ++frogsOff; };
    hooks.birdWeatherChanged = [this] { ++birdTold; };
    hooks.setFootStepEffect = [this](engine::Node* effect) { footStep = effect; };
    weather_ = std::make_unique<Weather>(stage, stage.GetWorkAll(), std::move(hooks));
    weather_->LoadEffects(world().resources());
    dryPuff_ = &engine::Node::Create("DryPuff");
    weather_->SetDryFootStepEffect(dryPuff_);
    return *weather_;
  }
  // The weather was built on the stage and its workplace list, so it is released before the base
  // class cleans up.
  void TearDown() override {
    weather_.reset();
    AmbienceTest::TearDown();
  }

  // Gives the state of each night light, the first child of a marker, in the order of the
  // workplace list. Workplaces without a marker are left out, so an index here need not match one
  // in that list.
  std::vector<bool> Lights() const {
    std::vector<bool> on;
    for (const auto& work : stage_->GetWorkAll()) {
      if (engine::Node* marker = work->marker.Get())
        on.push_back(marker->GetChild(0)->activeSelf());
    }
    return on;
  }

  Spawn* stage_ = nullptr;
  std::unique_ptr<Weather> weather_;
  engine::Node* dryPuff_ = nullptr;
  std::vector<std::pair<bool, bool>> ghost;
  int frogs = 0;
  int frogsOff = 0;
  int birdTold = 0;
  engine::Node* footStep = nullptr;
};

TEST_F(WeatherTest, NightIsTheLastTicksOfTheDayWithItsTintLightsAndSparkle) {
  for (const int perDay : {10, 24}) {
    SCOPED_TRACE(perDay);
    SetTicksPerDay(static_cast<float>(perDay));
    // Made in the first pass only. The second pass keeps the same weather, so it also has to
    // follow a change in the length of the day.
    Weather& weather = weather_ ? *weather_ : Make();
    for (int tick = 0; tick < 2 * perDay; ++tick) {
      SCOPED_TRACE(tick);
      SetTick(tick);
      weather.CheckNight(true, false);
      // The night starts at tick 7 of each day, whatever its length. With 10 ticks, 17 is tick 7
      // and night, while 20 is tick 0 and day; with 24 ticks, 7 to 23 are night.
      const bool night = tick % perDay > 6;
      EXPECT_EQ(weather.isNight(), night);
      const Vec4 world = night ? Weather::kNightAmbient : Vec4(1.0f);
      EXPECT_TRUE(Near(weather.ambient(), world)) << Text(weather.ambient());
      EXPECT_TRUE(Near(hud_->tint, night ? Weather::kNightHudTint : Vec4(1.0f)));
      // At once: every night light already follows.
      for (const bool on : Lights()) EXPECT_EQ(on, night);
      EXPECT_EQ(Playing(weather.nightEffect()), night);
    }
  }
  // The ghost house hears of the changes only.
  EXPECT_FALSE(ghost.empty());
  // CheckNight runs on every tick, but two reports in a row never carry the same night flag. The
  // first pass ends at night and the second begins by day, so this holds across the two passes as
  // well.
  for (std::size_t i = 1; i < ghost.size(); ++i) EXPECT_NE(ghost[i].first, ghost[i - 1].first);
}

TEST_F(WeatherTest, ALaterNightfallFadesTheTintAndLightsTheWorkplacesOneByOne) {
  Weather& weather = Make({{1, {1, 0}}, {2, {0, 1}}});
  // Two workplaces were added, and the third light comes with the stage itself.
  ASSERT_EQ(Lights().size(), 3u);
  // Tick 6 is the last one of daylight. Settling it at once makes the next call a real change,
  // which can then fade.
  SetTick(6);
  weather.CheckNight(true, false);
  SetTick(7);
  weather.CheckNight(false, true);
  EXPECT_EQ(ghost.back(), std::make_pair(true, true));
  // The first light at once, the next ones a tenth of a second apart.
  EXPECT_EQ(Lights(), (std::vector<bool>{true, false, false}));
  // Just past one step of 0.1 seconds, so exactly one more light has followed.
  Seconds(0.11);
  EXPECT_EQ(Lights(), (std::vector<bool>{true, true, false}));
  Seconds(0.1);
  EXPECT_EQ(Lights(), (std::vector<bool>{true, true, true}));
  // Half way after a second, there after two.
  Seconds(1.0 - 0.21);
  // 0.11 + 0.1 + 0.79 makes one second of the two-second fade, so the tint is midway between white
  // and the night colour. The wider tolerance leaves room for time that moves in whole frames.
  const Vec4 half = (Vec4(1.0f) + Weather::kNightAmbient) * 0.5f;
  EXPECT_TRUE(Near(weather.ambient(), half, 0.02f)) << Text(weather.ambient());
  Seconds(1.05);
  EXPECT_TRUE(Near(weather.ambient(), Weather::kNightAmbient)) << Text(weather.ambient());
  EXPECT_TRUE(Near(hud_->tint, Weather::kNightHudTint));
}

TEST_F(WeatherTest, TheClockShowsTheNightAtOnceOnItsFirstPassAndTheMorningStepByStep) {
  Weather& weather = Make({{1, {1, 0}}, {2, {0, 1}}});
  // Keeps the stage's own time flow out of the way, so that the clock made below is the one that
  // counts the ticks.
  stage_->StopTimeFlow();
  DataManager& data = DataManager::Instance();
  SetTick(7);
  data.Data().weather = 0;
  data.Data().nextTickTime = clock_->Now().AddSeconds(30);
  GameClock::Ambience ambience;
  ambience.rollWeather = [&weather](bool roll, bool instant) {
    weather.RollWeather(roll, instant);
  };
  ambience.checkNight = [&weather](bool instant, bool charge) {
    weather.CheckNight(instant, charge);
  };
  ambience.isRainy = [&weather] { return weather.IsRainy(); };
  ambience.startGust = [&weather] { weather.StartGust(); };
  GameClock gameClock(*stage_, stage_->GetWorkAll(), std::move(ambience));
  // The next tick is 30 seconds off, so none is due yet and this only shows the stored state, tick
  // 7.
  gameClock.ApplyOfflineProgress();
  // A stage opened at night: every light at once, the ghost house told without a charge.
  EXPECT_TRUE(weather.isNight());
  EXPECT_EQ(Lights(), (std::vector<bool>{true, true, true}));
  ASSERT_FALSE(ghost.empty());
  EXPECT_EQ(ghost.back(), std::make_pair(true, false));
  EXPECT_TRUE(Near(weather.ambient(), Weather::kNightAmbient));

  // Four ticks later it is tick 1 of the next day, a rain tick: the roll is dry here.
  const int tickSeconds = InitConstants::Instance().TickSeconds();
  // The first tick is due after 30 seconds and three more follow at tickSeconds each, with one
  // second to spare. 7 + 4 = 11, which is tick 1 of the next day.
  clock_->Advance(30.0 + 3.0 * tickSeconds + 1.0);
  // Other parts of the stage may draw as well, so plenty of zeros are queued; a 0 on a rain tick
  // is dry.
  for (int i = 0; i < 200; ++i) random_->PushInts({0});
  // Stops on the very frame in which the morning is noticed. Running on would miss the moment when
  // only the first light is out.
  for (int frame = 0; frame < 180 && weather.isNight(); ++frame) Frames(1);
  ASSERT_FALSE(weather.isNight());
  EXPECT_EQ(data.Data().tickCount, 11);
  EXPECT_EQ(ghost.back(), std::make_pair(false, true));
  EXPECT_EQ(Lights(), (std::vector<bool>{false, true, true})) << "one after another";
  Seconds(0.25);
  EXPECT_EQ(Lights(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(Near(weather.ambient(), Vec4(1.0f))) << "still fading";
  Seconds(2.0);
  EXPECT_TRUE(Near(weather.ambient(), Vec4(1.0f)));
}

TEST_F(WeatherTest, RainIsRolledOnlyOnTicksOneThreeFiveAndEightAndLastsOneTick) {
  Weather& weather = Make();
  // Ten ticks in a row cover every remainder of a ten-tick day once.
  for (int tick = 10; tick < 20; ++tick) {
    SCOPED_TRACE(tick);
    SetTick(tick);
    // On dry ticks this value stays queued. As all queued values are 2, a leftover gives the next
    // rain tick the same result.
    random_->PushInts({2});
    const std::size_t before = random_->IntsLeft();
    weather.RollWeather(true, true);
    const int r = tick % 10;
    const bool rainTick = r == 1 || r == 3 || r == 5 || r == 8;
    EXPECT_EQ(random_->IntsLeft(), rainTick ? before - 1 : before) << "a draw only on rain ticks";
    EXPECT_EQ(weather.IsRainy(), rainTick);
    EXPECT_EQ(DataManager::Instance().Data().weather, rainTick ? 2 : 0);
    // A dry tick after rain fades it out.
    if (rainTick) {
      EXPECT_TRUE(Playing(weather.rainEffect()));
    }
    EXPECT_EQ(footStep,
              weather.footStepEffectAt(rainTick ? Weather::kRainFootStep : Weather::kDryFootStep));
  }
  // Rain falls on ticks 11, 13, 15 and 18 and calls the frog four times; the six dry ticks send it
  // off.
  EXPECT_EQ(frogs, 4);
  EXPECT_EQ(frogsOff, 6);
  EXPECT_NE(weather.footStepEffectAt(Weather::kRainFootStep), nullptr);

  // The other draws of a rain tick are dry.
  for (const int w : {0, 1}) {
    SetTick(21);
    // Six unused 2s are still queued and would be drawn before w, so the script is replaced. It
    // must also be made current for the weather to draw from it.
    random_ = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random_);
    random_->PushInts({w});
    weather.RollWeather(true, true);
    EXPECT_FALSE(weather.IsRainy());
  }
}

TEST_F(WeatherTest, RainFadesInOverThreeSecondsWithItsSoundAndOutAgain) {
  Weather& weather = Make();
  SetTick(1);
  random_->PushInts({2});
  weather.RollWeather(true, false);
  EXPECT_EQ(birdTold, 1);
  engine::ParticleSystem& rain = *weather.rainEffect();
  engine::AudioSource& sound = *weather.rainSound();
  EXPECT_TRUE(rain.isPlaying());
  EXPECT_LT(rain.settings().rateOverTime, 2.0f);
  Seconds(1.5);
  // The rate starts at 1 and grows by 500 a second: 1 + 500 * 1.5 = 751, give or take a little
  // over a frame's worth.
  EXPECT_NEAR(rain.settings().rateOverTime, 1.0f + 500.0f * 1.5f, 12.0f);
  // The volume is the same share of its maximum as the rate is of kRainRate, so sound and drops
  // swell together.
  EXPECT_NEAR(sound.volume(), rain.settings().rateOverTime / Weather::kRainRate, 1e-3f);
  Seconds(1.6);
  EXPECT_FLOAT_EQ(rain.settings().rateOverTime, Weather::kRainRate);
  EXPECT_FLOAT_EQ(sound.volume(), 1.0f);
  // The rain's own tint by day.
  weather.CheckNight(true, false);
  EXPECT_TRUE(Near(weather.ambient(), Weather::kRainAmbient));

  // Tick 2 is not a rain tick, so the rain ends without a draw.
  SetTick(2);
  weather.RollWeather(true, false);
  EXPECT_EQ(birdTold, 2);
  Seconds(1.5);
  // Halfway through the fade the effect still plays; it stops, together with its sound, only after
  // the full three seconds.
  EXPECT_TRUE(rain.isPlaying());
  EXPECT_NEAR(sound.volume(), rain.settings().rateOverTime / Weather::kRainRate, 1e-3f);
  Seconds(1.6);
  EXPECT_FALSE(rain.isPlaying());
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(WeatherTest, RainAtNightKeepsTheNightTintAndStopsTheSparkle) {
  Weather& weather = Make();
  // Of the rain ticks 1, 3, 5 and 8, only 8 also lies in the night of a ten-tick day.
  SetTick(8);
  random_->PushInts({2});
  weather.RollWeather(true, true);
  weather.CheckNight(true, true);
  EXPECT_TRUE(Near(weather.ambient(), Weather::kNightAmbient));
  EXPECT_FALSE(Playing(weather.nightEffect()));
  // A stored rain comes back at once and calls no frog.
  weather.RollWeather(false, true);
  EXPECT_TRUE(Playing(weather.rainEffect()));
  EXPECT_FLOAT_EQ(weather.rainEffect()->settings().rateOverTime, Weather::kRainRate);
  EXPECT_EQ(frogs, 1);
}

TEST_F(WeatherTest, UmbrellasOpenOverKitchensInTheRainOnlyOnceBought) {
  Weather& weather = Make({{1, {1, 0}}});
  // The added kitchen comes first in the list, followed by the workplace that the stage brings
  // along.
  WorkPlace& kitchen = *stage_->GetWorkAll()[0];
  WorkPlace& board = *stage_->GetWorkAll()[1];
  // Looks the umbrella up by name under the workplace's root. The result is null until one has
  // been opened there for the first time.
  const auto umbrellaOf = [](WorkPlace& work) {
    return work.root.Get()->FindChild(Weather::kUmbrellaName);
  };
  SetTick(1);
  random_->PushInts({2});
  weather.RollWeather(true, true);
  EXPECT_EQ(umbrellaOf(kitchen), nullptr) << "not bought";

  Own(ShopRow::Umbrella);
  weather.ShowUmbrella(false);  // against the weather: nothing
  EXPECT_EQ(umbrellaOf(kitchen), nullptr);
  weather.ShowUmbrella(true);
  engine::Node* umbrella = umbrellaOf(kitchen);
  ASSERT_NE(umbrella, nullptr);
  EXPECT_EQ(umbrellaOf(board), nullptr) << "only kitchens";
  EXPECT_TRUE(umbrella->activeSelf());
  // It opens by growing from scale 0 to 1, so it is active but has no size in its first frame.
  EXPECT_FLOAT_EQ(umbrella->transform().localScale().x, 0.0f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(umbrella->transform().localScale().x, 1.0f);
  EXPECT_NEAR(umbrella->transform().localPosition().y, 0.6f, 1e-5f);

  SetTick(2);
  weather.RollWeather(true, true);
  // Closing only deactivates the node. It stays under the root, which lets the next rain open the
  // same one again.
  EXPECT_FALSE(umbrella->activeSelf());
  SetTick(3);
  random_->PushInts({2});
  weather.RollWeather(true, true);
  EXPECT_EQ(umbrellaOf(kitchen), umbrella) << "the same umbrella opens again";
  EXPECT_TRUE(umbrella->activeSelf());
}

TEST_F(WeatherTest, TheJumpGoesToTonightOrToTheNextMorning) {
  struct Case {
    float perDay;
    int tick;
    int after;
  };
  // By day the jump goes to tick 7 of the same day: 23 gives 27, and 30 in a 24-tick day is tick 6
  // and gives 31. At night it goes to tick 1 of the next day: 28 gives 31, and 31 in a 24-tick day
  // is tick 7 and gives 48 + 1 = 49.
  const Case cases[] = {{10, 23, 27}, {10, 28, 31}, {10, 20, 27}, {24, 5, 7},
                        {24, 30, 31}, {24, 31, 49}, {24, 47, 49}};
  Weather& weather = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.perDay) + " / " + std::to_string(c.tick));
    SetTicksPerDay(c.perDay);
    SetTick(c.tick);
    weather.ChangeNight();
    EXPECT_EQ(DataManager::Instance().Data().tickCount, c.after);
    EXPECT_EQ(weather.isNight(), DataManager::Instance().IsNight());
  }
}

TEST_F(WeatherTest, AJumpToNightAndBackWithinTheFadeEndsInDaylight) {
  Weather& weather = Make();
  SetTick(2);
  weather.CheckNight(true, false);
  weather.ChangeNight();
  Seconds(0.5);
  EXPECT_TRUE(weather.isNight());
  // The first jump went from tick 2 to 7, and this one goes on to 11, only half a second into the
  // two-second fade. The new fade has to replace the running one, or the tint could still end up
  // at the night colour.
  weather.ChangeNight();
  EXPECT_FALSE(weather.isNight());
  Seconds(2.5);
  EXPECT_TRUE(Near(weather.ambient(), Vec4(1.0f))) << Text(weather.ambient());
  EXPECT_TRUE(Near(hud_->tint, Vec4(1.0f)));
}

TEST_F(WeatherTest, AGustBlowsOverTheViewedCellsAndNotPastTheField) {
  Weather& weather = Make({{1, {1, 0}}});
  random_->PushInts({0, 0, 0, 0, 0, 0, 0, 0});
  weather.StartGust();
  EXPECT_TRUE(Playing(weather.windEffect()));
  // The centre comes first and its neighbours follow, so index 8 is the last of the nine cells.
  const GridCell centre = weather.windCells()[0];
  EXPECT_EQ(weather.windCells()[1], (GridCell{centre.x + 1, centre.y + 1}));
  EXPECT_EQ(weather.windCells()[8], (GridCell{centre.x - 1, centre.y + 1}));
  Seconds(2.5);

  // The camera turned to look past the field: nothing plays.
  weather.windEffect()->Stop();
  // Stopped and emptied, so that the checks below can only see what the second gust does.
  weather.windEffect()->Clear();
  // The camera hangs under a parent node, and moving that parent takes the view far away from the
  // field.
  engine::Camera::main()->node().parent()->transform().SetPosition(engine::Vec3(500, 11, 500));
  weather.StartGust();
  EXPECT_FALSE(Playing(weather.windEffect()));
  EXPECT_FALSE(Playing(weather.leafEffect()));
}

}  // namespace
}  // namespace game::testing
