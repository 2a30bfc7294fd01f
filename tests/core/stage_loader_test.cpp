#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/game_loop.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "stage/stage_loader.h"
#include "state/assets.h"
#include "state/scene_table.h"
#include "test_support.h"
#include "world/tile_map.h"

namespace {

// Loads `text` as the stage file of a one-screen scene (16 x 12 cells) that needs no object of
// its own, in a row of the scene table the game never selects: the cells as the file gives them.
class StageLoader : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    buildSceneTable();
    sceneNo = kSceneCount;
    sceneTable[sceneNo] = SceneInfo{"cells", 0, -1, -1, 16, 12, 0};
    for (auto& row : tileMapObject().mapData)
      for (int32_t& cell : row) cell = 555;
  }
  void TearDown() override {
    objList.clear();
    buildSceneTable();
    HeadlessKit::TearDown();
  }
  void load(const std::string& text) {
    data.write("csv/cells.csv", text);
    loadStage();
  }
  int32_t at(int row, int col) { return tileMapObject().mapData[row][col]; }
  static std::string rows(const std::string& firstRow) {
    std::string out = firstRow + "\n";
    for (int r = 1; r < 12; ++r) out += "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n";
    return out;
  }
};

}  // namespace

TEST_F(StageLoader, CellKinds) {
  load(rows("0,00,,-999,7abc,5:pink,kikuo:0,pink:12,  42,+3,9\r,12,1,1,1,1"));
  struct Case {
    int col;
    int32_t tile;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, -999}, {4, 7}, {5, 5}, {6, 0}, {7, 12}, {8, 42}, {9, 3}, {10, 9}, {11, 12}};
  for (const Case& c : cases) EXPECT_EQ(at(0, c.col), c.tile) << "column " << c.col;
  EXPECT_EQ(at(11, 15), 1);
}

TEST_F(StageLoader, LineLengthsDoNotMatterOnlyTheCellCount) {
  std::string text;
  for (int i = 0; i < 16 * 12; ++i) text += std::to_string(i % 90 + 1) + (i % 7 == 6 ? "\n" : ",");
  text += "77,78,79\n";  // cells past the map are never read
  load(text);
  EXPECT_EQ(at(0, 0), 1);
  EXPECT_EQ(at(0, 15), 16);
  EXPECT_EQ(at(1, 0), 17);
  EXPECT_EQ(at(11, 15), (16 * 12 - 1) % 90 + 1);
  EXPECT_EQ(at(12, 0), 555);  // outside the map nothing is written
}

TEST_F(StageLoader, OverLongCellsAreTruncatedWithoutShiftingTheRest) {
  load(rows("123456789012345678901234567890,2,kikuokikuokikuokikuo:3,4,1,1,1,1,1,1,1,1,1,1,1,1"));
  EXPECT_EQ(at(0, 0), 2147483647);  // the first fifteen digits, held to the int range
  EXPECT_EQ(at(0, 1), 2);
  EXPECT_EQ(at(0, 2), 0);           // its colon fell past the fifteenth character
  EXPECT_EQ(at(0, 3), 4);
}

TEST_F(StageLoader, FileEndingEarlyLeavesEmptyTiles) {
  load("5,6,7");
  EXPECT_EQ(at(0, 0), 5);
  EXPECT_EQ(at(0, 2), 7);
  EXPECT_EQ(at(0, 3), 0);
  EXPECT_EQ(at(11, 15), 0);
}

TEST_F(StageLoader, BinaryGarbageNeverWritesOutsideTheMap) {
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += char((i * 7919) % 256);
  load(junk);
  EXPECT_EQ(at(12, 0), 555);
  EXPECT_EQ(at(0, 16), 555);
}

TEST_F(StageLoader, TheLastMapStartsNoMusicOfItsOwn) {
  currentBgm = 12345;
  sceneNo = kLastMapScene;
  data.write("csv/stage5-3.csv", "kikuo:0");
  loadStage();
  EXPECT_EQ(currentBgm, -1);
}

namespace {

// Loads a stage file into a scene and keeps what the loader printed.
class StageObjects : public SceneKit {
 protected:
  void load(int scene, const std::string& text) {
    sceneNo = scene;
    data.write("csv/" + sceneTable[scene].name + ".csv", text);
    loadStage();
  }
  static std::string cells(int count, const std::string& cell) {
    std::string out;
    for (int i = 0; i < count; ++i) out += cell + (i % 256 == 255 ? "\n" : ",");
    return out;
  }
  std::string log() const {
    std::string all;
    for (const std::string& line : kitLogThisPass()) all += line;
    return all;
  }
};

}  // namespace

// A file of pursuers in every cell (8192 on stage 1-1) once stalled the game for minutes a frame.
TEST_F(StageObjects, AMapMakesNoMoreThanItsLimitOfObjects) {
  load(4, cells(8191, "pink:0") + "kikuo:0");
  EXPECT_EQ(objList.size(), kMaxStageObjects + 3);  // the heroine with her life display and timer
  EXPECT_NE(player, nullptr);                       // she comes even after the limit
  EXPECT_NE(log().find("./csv/stage1-1.csv: 6191 object cells skipped past the limit of 2000 objects a map"),
            std::string::npos)
      << log();
}

TEST_F(StageObjects, ADesignedCrowdLoadsWhole) {
  load(4, cells(600, "pink:0") + "kikuo:0");
  EXPECT_EQ(objList.size(), 603u);
  EXPECT_EQ(log().find("skipped"), std::string::npos) << log();
}

// Every "rhaikei" cell laid 31 panels and every "kikuo" a heroine: the first of each counts.
TEST_F(StageObjects, WordsAMapHoldsOnceAreTakenOnce) {
  load(0, "kikuo:0,rhaikei:0,kikuo:0,rhaikei:0,rhaikei:0,kikuo:0,rhaikei:7,title:0\n");
  EXPECT_EQ(objList.size(), 3u + 31u + 1u);  // and the title's menu
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->x, 16.0);  // the first heroine, in column 0
  EXPECT_EQ(tileMapObject().mapData[0][6], 7);  // a skipped cell still gives its tile
  EXPECT_NE(log().find("./csv/title.csv: 2 more \"kikuo\" skipped (a map has one)"), std::string::npos) << log();
  EXPECT_NE(log().find("./csv/title.csv: 3 more \"rhaikei\" skipped (a map has one)"), std::string::npos) << log();
}

// What cannot be played is refused with one line naming the file and why, its cells left empty,
// and the game fades back to the title instead of running a scene nobody can leave.
TEST_F(StageObjects, AFileItsSceneCannotBePlayedFromIsRefusedAndTheGameGoesBackToTheTitle) {
  const struct {
    int scene;
    std::string text;  // "<fifo>", "<folder>", "<zero>", "<huge>" or "<missing>" make no text file
    std::string why;
  } cases[] = {
      {4, "<missing>", "no such file"},
      {4, "", "it is empty"},
      {4, "<folder>", "a folder, not a file"},
      {4, "<fifo>", "not a regular file"},
      {4, "<zero>", "not a regular file"},
      {4, "<huge>", "longer than 4194304 bytes"},
      {4, "1,1,pink:0,1\n", "it has no heroine (\"kikuo\")"},
      {5, "kikuo:0,1,kikuo:0,kikuo:0", "it has 3 heroines (\"kikuo\") where a map has one"},
      {3, "0,0,0", "it has no \"entora\", which runs the scene"},
      {1, "kyara1:0,daihon1:0,daihon1:0", "it has 2 \"daihon1\" where the scene has one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string name = "csv/" + sceneTable[c.scene].name + ".csv";
    std::error_code ec;
    fs::remove_all(data.file(name), ec);
    fs::create_directories(data.file("csv"));
    if (c.text == "<folder>") fs::create_directories(data.file(name));
    else if (c.text == "<fifo>") ASSERT_EQ(::mkfifo(data.file(name).c_str(), 0644), 0);
    else if (c.text == "<zero>") fs::create_symlink("/dev/zero", data.file(name));
    else if (c.text != "<missing>") data.write(name, c.text == "<huge>" ? "" : c.text);
    if (c.text == "<huge>") fs::resize_file(data.file(name), kMaxStageFileBytes + 1);  // sparse
    for (auto& row : tileMapObject().mapData)
      for (int32_t& cell : row) cell = 555;
    const size_t linesBefore = kitLogThisPass().size();
    sceneNo = c.scene;
    loadStage();
    ASSERT_EQ(objList.size(), 1u);
    EXPECT_EQ(objList.front()->name, "feedout");
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(tileMapObject().mapData[0][0], 0);
    EXPECT_EQ(tileMapObject().mapData[sceneTable[c.scene].rows - 1][sceneTable[c.scene].cols - 1], 0);
    ASSERT_EQ(kitLogThisPass().size(), linesBefore + 1);
    EXPECT_EQ(kitLogThisPass().back(), data.file(name) + ": " + c.why + "; the game returns to the title\n");
    objList.clear();
  }
}

// The title has nowhere to go back to: its menu stands where its file would put it.
TEST_F(StageObjects, ATitleFileThatCannotBeUsedLeavesTheTitleMenuInPlace) {
  for (const std::string text : {"", "0,0,0", "title:0,title:0"}) {
    SCOPED_TRACE(text);
    load(0, text);
    ASSERT_EQ(objList.size(), 1u);
    EXPECT_EQ(objList.front()->name, "title");
    EXPECT_NE(log().find(data.file("csv/title.csv") + ": "), std::string::npos) << log();
    EXPECT_NE(log().find("; the title menu is placed without it\n"), std::string::npos) << log();
    objList.clear();
  }
}
