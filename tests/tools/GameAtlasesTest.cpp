// The atlases the build packs from assets/icons hold a picture for every name the game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CsvReader.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;

// The values of one column of a sheet, with `prefix` put before each; empty fields are skipped.
std::vector<std::string> Column(const std::string& sheet, const std::string& column,
                                const std::string& prefix = {}) {
  const fs::path file = fs::path(CATTOWN_ASSETS) / "sheets" / (sheet + ".csv");
  const std::optional<std::string> text = engine::ReadFileText(file);
  // EXPECT_TRUE records the failure and lets the function run on, so the plain check after it is
  // what keeps the empty optional from being read.
  EXPECT_TRUE(text) << file;
  if (!text) return {};
  const engine::CsvTable table = engine::CsvReader::Parse(*text);
  EXPECT_FALSE(table.records.empty()) << file;
  if (table.records.empty()) return {};
  const std::vector<std::string>& header = table.records[0].fields;
  const auto at = std::find(header.begin(), header.end(), column);
  EXPECT_NE(at, header.end()) << file << " has no column " << column;
  if (at == header.end()) return {};
  // The header's position serves as the field index for the records below.
  const auto i = static_cast<std::size_t>(at - header.begin());
  std::vector<std::string> values;
  // Record 0 is the header, so the values begin at record 1.
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    const auto& fields = table.records[r].fields;
    // A record can have fewer fields than the header, so the index is checked before the field is
    // read. With the prefix "fish_" a field "3" becomes "fish_3".
    if (i < fields.size() && !fields[i].empty()) values.push_back(prefix + fields[i]);
  }
  return values;
}

// One check to make: the names in `column` of `sheet`, each with `prefix` before it, must be
// pictures in `atlas`.
struct Source {
  const char* atlas;
  const char* sheet;
  const char* column;
  const char* prefix;
};

TEST(GameAtlasesTest, EveryNameTheSheetsAndTheGameUseHasAPicture) {
  const Source sources[] = {
      {"common", "Entity_Food", "resName", ""},
      {"common", "Entity_Fish", "name", ""},
      {"common", "Entity_Fish", "index", "fish_"},  // reward icons name fish by index
      {"common", "Entity_CatType", "resName", ""},
      {"common", "Entity_Work", "index", "work_"},  // and workplaces by index
      {"common", "Entity_Shop", "resName", ""},
      {"common", "Entity_Package", "name", ""},
      {"common", "Entity_DailyReward", "resName", ""},
      {"common", "Entity_Collection", "resName", ""},
      {"common", "Entity_Ball", "resName", ""},
      {"common", "Entity_Quest", "name", ""},
      {"common", "Entity_Mission", "name", ""},
      {"furniture", "Entity_Furniture", "resName", ""},
      {"equipment", "Entity_Equip", "resName", ""},
  };
  // The capture starts before the load, so complaints from loading and from the lookups below are
  // both in it when the test ends.
  engine::LogCapture log;
  engine::AtlasLibrary library;
  library.Load(CATTOWN_ATLAS_DIR, {"common", "furniture", "equipment"});
  for (const Source& source : sources) {
    const std::vector<std::string> names = Column(source.sheet, source.column, source.prefix);
    // With no names the inner loop would check nothing and the row would pass unnoticed.
    EXPECT_FALSE(names.empty()) << source.sheet;
    for (const std::string& name : names) {
      EXPECT_TRUE(library.Find(source.atlas).Has(name))
          << source.atlas << " lacks " << name << " (" << source.sheet << "." << source.column
          << ")";
    }
  }
  // Names the reward rules give for currencies and boxes.
  for (const char* name : {"icon_gold", "icon_energy", "icon_gem", "icon_coin", "icon_gold_income",
                           "icon_energy_income", "icon_gold_box_1", "icon_gold_box_2",
                           "icon_gold_box_3", "icon_energy_box_1", "icon_energy_box_2",
                           "icon_energy_box_3", "icon_extra_box_1", "icon_extra_box_2"}) {
    EXPECT_TRUE(library.Find("common").Has(name)) << "common lacks " << name;
  }
  // The text after << is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(GameAtlasesTest, NineSlicedFramesHaveBordersThatFit) {
  engine::AtlasLibrary library;
  library.Load(CATTOWN_ATLAS_DIR, {"common"});
  const engine::SpriteAtlas& common = library.Find("common");
  int sliced = 0;
  for (const std::string& name : common.Names()) {
    const engine::Sprite& s = common.Find(name);
    // A sprite with no border is drawn whole and has nothing to fit.
    if (s.border.IsZero()) continue;
    ++sliced;
    // The comparison is strict so that some middle is left between the borders: borders of 10 and
    // 9 fit a sprite 20 wide, while 10 and 10 do not.
    EXPECT_LT(s.border.left + s.border.right, s.size.x) << name;
    EXPECT_LT(s.border.bottom + s.border.top, s.size.y) << name;
  }
  // Without this count the test would pass on an atlas whose borders were all lost.
  EXPECT_GT(sliced, 0) << "buttons, panels and bars are 9-sliced";
}

}  // namespace
