/*
 * Fills the player record in memory with values derived from loop indices, then writes the filled
 * lists to the save file. SaveFullTown drives both halves, while FillTown alone touches no file.
 * The sheets must be loaded beforehand, because workplaces take their index from sheet rows.
 */
#pragma once
// A town late in the game, for the benchmarks that load or save a full record.
#include <memory>
#include <string>

#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/PlayerStore.h"
#include "game/data/SavedValues.h"
#include "game/data/records/JsonSupport.h"

namespace bench {

// A town late in the game: every list well filled.
inline void FillTown(game::GameData& data) {
  const auto& rows = game::AssetManager::Instance().Get<game::Entity_Work>().list;
  // Only this list is emptied first; the others are appended to, so whatever the record already
  // holds stays in them.
  data.works.clear();
  for (int i = 0; i < 40; ++i) {
    auto work = std::make_shared<game::WorkData>();
    work->id = i;
    // Wraps when the sheet is shorter than the town: with 15 rows, workplace 17 takes row 2. The
    // sheet needs at least one row, or the remainder divides by zero.
    work->workIndex = rows[static_cast<std::size_t>(i) % rows.size()].index;
    work->level = 25 + i;
    // Eight columns by five rows, with no tile used twice: i = 27 gives {3, 3}.
    work->tile = {i % 8, i / 8};
    // For i = 10 the arguments are 8.75 and 8; from i = 13 the first one passes 10.
    work->investedGold = game::BigNumber(3.75f + 0.5f * static_cast<float>(i), 6 + i % 4);
    work->count = i * 3;
    data.works.push_back(work);
  }
  for (int i = 0; i < 40; ++i) {
    auto cat = std::make_shared<game::UnitData>();
    cat->index = i;
    // Matches the work ids above, giving each workplace exactly one cat.
    cat->workId = i;
    cat->name = "cat " + std::to_string(i);
    cat->equipSlots = {1, 3, 5};
    cat->skills = {{1, 3}, {7, 1}};
    for (int f = 0; f < 4; ++f) {
      cat->roomFurniture.push_back(std::make_shared<game::PlacedFurniture>(
          game::PlacedFurniture{2 + f, {0.5f * static_cast<float>(f), 0, 1}, f % 2}));
    }
    data.units.push_back(cat);
  }
  for (int i = 0; i < 8; ++i) {
    data.counterFoods.push_back(std::make_shared<game::FoodData>(
        game::FoodData{1 + i % 3, game::BigNumber(2.5f, 7), 638'400'000'000'000'000LL + i, false}));
  }
  for (int i = 0; i < 20; ++i) {
    auto mail = std::make_shared<game::MailData>();
    mail->kind = 6;
    mail->rewardType = 7;
    mail->text = "Your fish inventory was full";
    data.mails.push_back(mail);
  }
  for (int i = 0; i < 40; ++i) data.fishes.push_back(1 + i % 4);
  for (int q = 0; q < 17; ++q) data.questProgress[q] = {q, 100 + q};
  for (int m = 0; m < 8; ++m) data.missionProgress[m] = {m % 2, 3};
  data.missionProgress[100] = {0, 1};
  for (int c = 1; c < 10; ++c) data.collection[c] = {true, false, true, true};
}

// Fills the loaded record and writes the filled lists to its save file.
inline void SaveFullTown(game::DataManager& manager) {
  using game::SavedValue;
  FillTown(manager.Data());
  for (SavedValue value :
       {SavedValue::Works, SavedValue::Units, SavedValue::CounterFoods, SavedValue::Mails,
        SavedValue::Fishes, SavedValue::QuestProgress, SavedValue::MissionProgress}) {
    manager.Store().Save(value);
  }
  // The collection is written straight to the file, under the key the store gives for that value.
  manager.File()->SaveJson(game::PlayerStore::KeyOf(SavedValue::Collection),
                           manager.Data().collection);
  // Flushed before returning, so that a load timed next does not depend on saves still pending.
  manager.FlushPendingSaves();
}

}  // namespace bench
