/*
 * Feeds CSV text through SheetLoader and compares the rows it keeps and the exact messages it
 * reports. The sheets declared here show what the loader needs from a sheet: a list of Param and a
 * static Schema() that ties column names to Param members in file order. Most tests go through the
 * Load helper, which returns the messages and can hand back the filled sheet. Messages are
 * compared as whole vectors, so their wording, order and number all count.
 */
#include "game/data/sheets/SheetLoader.h"

#include <gtest/gtest.h>

#include "game/data/sheets/Entity_Init.h"

namespace game {
namespace {

// A sheet with one column of every value form.
struct Entity_Test {
  struct Param {
    services::MaskedInt index;
    services::MaskedFloat rate;
    services::MaskedBool on;
    services::MaskedString name;
    // The list stays text here: a cell of 1,2,3 reads back as "1,2,3". The column only checks that
    // it could be split into integers.
    services::MaskedString members;
  };
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    // Built once, on the first call, so the returned reference stays valid for later loads.
    // AnySign lifts the default minimum of 0; without it the -0.125 and the -7 of the first test
    // would be refused.
    static const SheetSchema<Param> schema{"Entity_Test",
                                           {
                                               Column("index", &Param::index),
                                               Column("rate", &Param::rate).AnySign(),
                                               Column("on", &Param::on),
                                               Column("name", &Param::name),
                                               IntListColumn("members", &Param::members).AnySign(),
                                           }};
    return schema;
  }
};

const std::string kHeader = "index,rate,on,name,members\n";

// The default argument lets calls without an out pointer leave the sheet type out; another sheet
// has to be named, as in Load<Entity_Init>.
template <typename Sheet = Entity_Test>
std::vector<std::string> Load(const std::string& text, Sheet* out = nullptr) {
  Sheet sheet;
  std::vector<std::string> errors;
  SheetLoader::LoadText(text, sheet, errors);
  // Copied even when there are errors, so a test can look at the rows that survived a bad one.
  if (out) *out = sheet;
  return errors;
}

TEST(SheetLoader, ReadsEveryValueForm) {
  // One text mixes the forms a spreadsheet may export: a byte order mark, CRLF and LF line ends, a
  // comma and doubled quotes inside quotes, a blank line, a line break inside a value, and a last
  // row with no line end.
  const std::string text =
      "\xEF\xBB\xBF"
      "index,rate,on,name,members\r\n"
      "1,2.5,true,\"Tom, \"\"the\"\" cat\",\"1,2,3\"\r\n"
      "\r\n"
      "2,-0.125,FALSE,\"two\nlines\",\n"
      "3,1e3,1,Mikan \xE3\x81\xBF,-7";
  Entity_Test sheet;
  EXPECT_EQ(Load(text, &sheet), std::vector<std::string>{});
  // The blank line makes neither a row nor an error. The assertion is fatal because the lines
  // below index the list.
  ASSERT_EQ(sheet.list.size(), 3u);

  EXPECT_EQ(sheet.list[0].index, 1);
  EXPECT_FLOAT_EQ(sheet.list[0].rate, 2.5f);
  EXPECT_TRUE(sheet.list[0].on);
  EXPECT_EQ(sheet.list[0].name.Get(), "Tom, \"the\" cat");
  EXPECT_EQ(sheet.list[0].members.Get(), "1,2,3");

  EXPECT_FLOAT_EQ(sheet.list[1].rate, -0.125f);
  EXPECT_FALSE(sheet.list[1].on);
  EXPECT_EQ(sheet.list[1].name.Get(), "two\nlines");
  // An empty cell is a valid empty list, unlike an empty integer cell, which is an error.
  EXPECT_EQ(sheet.list[1].members.Get(), "");

  // Exponent notation is accepted: 1e3 is 1000.
  EXPECT_FLOAT_EQ(sheet.list[2].rate, 1000.0f);
  EXPECT_EQ(sheet.list[2].name.Get(), "Mikan \xE3\x81\xBF");
}

TEST(SheetLoader, ReportsEveryProblemWithFileLineAndColumn) {
  struct Broken {
    const char* what;
    std::string text;
    std::vector<std::string> errors;
  };
  const std::vector<Broken> cases = {
      {"empty file", "", {"Entity_Test.csv:1: index: a header row expected, the file is empty"}},
      {"misspelt column",
       "index,rate,on,nmae,members\n1,1,1,a,\n",
       {"Entity_Test.csv:1: name: a column expected at position 4, not found",
        "Entity_Test.csv:1: nmae: no column of this name expected (position 4)"}},
      {"missing column",
       "index,rate,on,name\n",
       {"Entity_Test.csv:1: members: a column expected at position 5, not found"}},
      {"extra column",
       "index,rate,on,name,members,\n",
       {"Entity_Test.csv:1: (column 6): no column of this name expected (position 6)"}},
      {"repeated column",
       "index,rate,on,name,members,name\n",
       {"Entity_Test.csv:1: name: one column of this name expected, found another at position 6"}},
      {"columns out of order",
       "index,on,rate,name,members\n",
       {"Entity_Test.csv:1: rate: the column expected at position 2, found \"on\" there",
        "Entity_Test.csv:1: on: the column expected at position 3, found \"rate\" there"}},
      {"not an integer",
       kHeader + "1.5,1,1,a,\n,1,1,b,\n3000000000,1,1,c,\n",
       {"Entity_Test.csv:2: index: an integer expected, found \"1.5\"",
        "Entity_Test.csv:3: index: an integer expected, found nothing",
        "Entity_Test.csv:4: index: an integer expected, found \"3000000000\""}},
      {"not a finite number",
       kHeader + "1,abc,1,a,\n2,inf,1,b,\n3, 2,1,c,\n",
       {"Entity_Test.csv:2: rate: a finite number expected, found \"abc\"",
        "Entity_Test.csv:3: rate: a finite number expected, found \"inf\"",
        "Entity_Test.csv:4: rate: a finite number expected, found \" 2\""}},
      {"not a bool",
       kHeader + "1,1,yes,a,\n",
       {"Entity_Test.csv:2: on: true or false expected, found \"yes\""}},
      {"not a list",
       kHeader + "1,1,1,a,\"1,,2\"\n2,1,1,b,\"1, 2\"\n",
       {"Entity_Test.csv:2: members: integers separated by commas expected, found \"1,,2\"",
        "Entity_Test.csv:3: members: integers separated by commas expected, found \"1, 2\""}},
      {"every bad value of a row",
       kHeader + "x,y,z,a,w\n",
       {"Entity_Test.csv:2: index: an integer expected, found \"x\"",
        "Entity_Test.csv:2: rate: a finite number expected, found \"y\"",
        "Entity_Test.csv:2: on: true or false expected, found \"z\"",
        "Entity_Test.csv:2: members: integers separated by commas expected, found \"w\""}},
      {"short row",
       kHeader + "1,2.5,true\n",
       {"Entity_Test.csv:2: name: a value expected, the row has only 3 of 5"}},
      {"long row",
       kHeader + "1,2.5,true,a,,x\n",
       {"Entity_Test.csv:2: members: the end of the row expected after 5 values, found 6"}},
      {"repeated index",
       kHeader + "1,1,1,a,\n1,1,1,b,\n",
       {"Entity_Test.csv:3: index: a unique index expected, 1 is already on line 2"}},
      {"unclosed quote",
       kHeader + "1,1,1,\"abc\n",
       {"Entity_Test.csv:2: name: a closing quote expected before the end of the file"}},
      {"stray quote",
       kHeader + "1,1,1,ab\"c,\n",
       {"Entity_Test.csv:2: name: quotes only around a whole value expected"}},
      {"text after a closing quote",
       kHeader + "1,1,1,\"ab\"c,\n",
       {"Entity_Test.csv:2: name: a comma or the end of the line expected after a closing quote"}},
      {"not UTF-8",
       kHeader + "1,1,1,caf\xE9,\n",
       {"Entity_Test.csv:2: name: valid UTF-8 text expected"}},
      {"lines counted past a quoted line break",
       kHeader + "1,1,1,\"two\nlines\",\n2,1,1,c,oops\n",
       {"Entity_Test.csv:4: members: integers separated by commas expected, found \"oops\""}},
  };
  for (const Broken& c : cases) {
    // Adds the name of the case to a failure, since the assertion line is the same for all of
    // them.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(c.text), c.errors);
  }
}

// Numbers that cannot be negative, as most of the game's columns: an index, a count, a chance, a
// list of levels, and a column where -1 stands for "none".
struct Entity_Counts {
  struct Param {
    services::MaskedInt index;
    services::MaskedInt count;
    services::MaskedFloat chance;
    services::MaskedString levels;
    services::MaskedInt needWork;
  };
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    // Columns start with a minimum of 0, so only needWork has to state its own. AtLeast(-1) moves
    // the limit rather than removing it: -1 passes and -2 does not.
    static const SheetSchema<Param> schema{"Entity_Counts",
                                           {
                                               Column("index", &Param::index),
                                               Column("count", &Param::count),
                                               Column("chance", &Param::chance),
                                               IntListColumn("levels", &Param::levels),
                                               Column("needWork", &Param::needWork).AtLeast(-1),
                                           }};
    return schema;
  }
};

TEST(SheetLoader, RefusesNegativeNumbersWhereAColumnCannotHoldThem) {
  Entity_Counts sheet;
  const std::vector<std::string> errors = Load<Entity_Counts>(
      "index,count,chance,levels,needWork\n"
      "0,0,0,0,-1\n"          // zeros and the "none" of needWork pass
      "-1,3,0.5,1,2\n"        // a negative index
      "2,-3,0.5,1,2\n"        // a negative count
      "3,3,-0.5,1,2\n"        // a negative chance
      "5,3,0.5,\"1,-2\",2\n"  // a negative level in a list
      "6,3,0.5,1,-2\n"        // below the -1 of needWork
      "7,-3,-0.5,1,5\n",      // each column says its own
      &sheet);
  EXPECT_EQ(errors,
            (std::vector<std::string>{
                "Entity_Counts.csv:3: index: a value of at least 0 expected, found \"-1\"",
                "Entity_Counts.csv:4: count: a value of at least 0 expected, found \"-3\"",
                "Entity_Counts.csv:5: chance: a value of at least 0 expected, found \"-0.5\"",
                "Entity_Counts.csv:6: levels: a value of at least 0 expected, found \"1,-2\"",
                "Entity_Counts.csv:7: needWork: a value of at least -1 expected, found \"-2\"",
                "Entity_Counts.csv:8: count: a value of at least 0 expected, found \"-3\"",
                "Entity_Counts.csv:8: chance: a value of at least 0 expected, found \"-0.5\"",
            }));
  ASSERT_EQ(sheet.list.size(), 1u) << "a refused row is left out";
  EXPECT_EQ(sheet.list[0].needWork, -1);
}

TEST(SheetLoader, KeepsTheGoodRowsAndRefusesTooFewForPositionalSheets) {
  Entity_Test sheet;
  // The messages are ignored here; what matters is that the row with index x goes while its
  // neighbours stay.
  Load(kHeader + "1,1,1,a,\nx,1,1,b,\n3,1,1,c,\n", &sheet);
  ASSERT_EQ(sheet.list.size(), 2u);
  // Rows close up after a refusal, so the row with index 3 sits at position 1: position and index
  // need not agree.
  EXPECT_EQ(sheet.list[1].index, 3);

  EXPECT_EQ(
      Load<Entity_Init>("index,value\n0,120\n1,500\n"),
      std::vector<std::string>{"Entity_Init.csv:4: index: at least 27 rows expected, found 2"});
}

TEST(SheetLoader, MissingFileNamesTheFolder) {
  Entity_Test sheet;
  std::vector<std::string> errors;
  // Nothing was read, so the message carries no line number and names the folder instead.
  SheetLoader::LoadFile("/nonexistent/sheets", sheet, errors);
  EXPECT_EQ(errors, std::vector<std::string>{
                        "Entity_Test.csv: the file expected in /nonexistent/sheets, not found"});
}

}  // namespace
}  // namespace game
