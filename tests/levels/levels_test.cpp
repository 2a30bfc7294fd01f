// The level toolchain: the map sources become stage files of exactly the scene's size, the
// checks reject broken maps with the line of the fault, and the written text is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "state/scene_table.h"
#include "tools/levels/src/levelkit.h"
#include "world/backdrops.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Parses and checks a source held in memory; the messages of both steps together.
std::vector<levels::Diagnostic> check(const std::string& text) {
  levels::ParseResult parsed = levels::parseLevel(text, "fixture.txt", nullptr);
  if (!parsed.ok()) return parsed.errors;
  return levels::validateLevel(parsed.level);
}

// A small but complete play map (stage1-1, 256 x 32): ground from row 24 down, the heroine at
// (23, 3), the exit at (23, 250). The scene and the legend take lines 1 to 8 and "section" line
// 9, so map row r is on line 10 + r.
struct PlayMap {
  std::string header = "scene stage1-1 256 32";
  std::vector<std::string> legend = {"tile . -1",     "ground # 0",      "object K kikuo",   "object E goar",
                                     "object P pink", "object Z zombie", "object + kusuri:4"};
  std::vector<std::string> rows;
  PlayMap() {
    for (int r = 0; r < 32; ++r) rows.push_back(std::string(256, r >= 24 ? '#' : '.'));
    rows[23][3] = 'K';
    rows[23][250] = 'E';
  }
  std::string text() const {
    std::string t = header + "\n";
    for (const std::string& l : legend) t += l + "\n";
    t += "section 0\n";
    for (const std::string& r : rows) t += "|" + r + "|\n";
    return t;
  }
  static int lineOfRow(int r) { return 10 + r; }
};

}  // namespace

TEST(LevelTools, SceneSizesMatchTheGame) {
  buildSceneTable();
  ASSERT_EQ(levels::kSceneCount, kSceneCount);
  for (int i = 0; i < kSceneCount; ++i) {
    EXPECT_EQ(levels::kScenes[i].name, sceneTable[i].name) << "row " << i;
    EXPECT_EQ(levels::kScenes[i].cols, sceneTable[i].cols) << sceneTable[i].name;
    EXPECT_EQ(levels::kScenes[i].rows, sceneTable[i].rows) << sceneTable[i].name;
  }
  EXPECT_EQ(levels::kFirstPlayScene, kFirstMapScene);
  EXPECT_EQ(levels::kLastPlayScene, kLastMapScene);
}

// Every map source has its stage file, and the file has exactly the scene's cols x rows cells:
// one map row a line, no empty cell, no trailing comma.
TEST(LevelTools, EveryStageFileHasTheScenesSize) {
  buildSceneTable();
  const fs::path maps = fs::path(VELMORA_SOURCE_DIR) / "tools/levels/maps";
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(maps)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    int scene = -1;
    for (int i = 0; i < kSceneCount; ++i)
      if (sceneTable[i].name == name) scene = i;
    ASSERT_GE(scene, 0) << "no scene of that name";
    const fs::path csv = fs::path(VELMORA_DATA_DIR) / "csv" / (name + ".csv");
    ASSERT_TRUE(fs::exists(csv));
    std::string text = readText(csv);
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    text.pop_back();
    const std::vector<std::string> lines = split(text, '\n');
    ASSERT_EQ(int(lines.size()), sceneTable[scene].rows);
    for (size_t r = 0; r < lines.size(); ++r) {
      const std::vector<std::string> cells = split(lines[r], ',');
      ASSERT_EQ(int(cells.size()), sceneTable[scene].cols) << "line " << r + 1;
      for (const std::string& cell : cells) {
        ASSERT_FALSE(cell.empty()) << "line " << r + 1;
        ASSERT_LE(cell.size(), 15u) << cell;
      }
    }
    ++seen;
  }
  EXPECT_GE(seen, 14);  // the one-screen scenes and the first stage
}

// Code 0 is solid but drawn as nothing (it lies under placed objects). A ground set that starts
// at code 0 (the meadow grass) writes its top-left corner as the stand-in the tile sheet draws,
// and keeps every other piece; no map's ground is ever an unseen block.
TEST(LevelTools, GroundNeverWritesTheInvisibleBlock) {
  std::string source = "scene title 16 12\ntile . -1\nground # 0\nsection 0\n";
  std::vector<std::string> rows(12, "................");
  rows[9] = "..###......#....";
  rows[10] = "..###......#....";
  rows[11] = "################";
  for (const std::string& r : rows) source += "|" + r + "|\n";
  levels::ParseResult parsed = levels::parseLevel(source, "grass.txt", nullptr);
  ASSERT_TRUE(parsed.ok()) << parsed.errors[0].text();
  auto tile = [&](int r, int c) { return parsed.level.cells[size_t(r) * 16 + size_t(c)].tile; };
  EXPECT_EQ(tile(9, 2), levels::kGrassTopLeftStandIn) << "top-left corner of a raised block";
  EXPECT_EQ(tile(9, 3), 1);
  EXPECT_EQ(tile(9, 4), 2);
  EXPECT_EQ(tile(9, 11), 9) << "a lone column's top";
  EXPECT_EQ(tile(10, 2), 3);
  EXPECT_EQ(tile(11, 2), 4);

  const fs::path maps = fs::path(VELMORA_SOURCE_DIR) / "tools/levels/maps";
  for (const auto& entry : fs::directory_iterator(maps)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().stem().string();
    const int scene = levels::sceneIndex(name);
    if (scene < 0) continue;
    const levels::SceneSize size = levels::kScenes[scene];
    const std::vector<levels::Cell> cells =
        levels::readCsv(readText(fs::path(VELMORA_DATA_DIR) / "csv" / (name + ".csv")), size.cols, size.rows);
    for (size_t i = 0; i < cells.size(); ++i)
      EXPECT_FALSE(cells[i].tile == levels::kInvisibleBlock && cells[i].word.empty())
          << name << ": an unseen solid block at row " << i / size_t(size.cols) << ", column " << i % size_t(size.cols);
  }
}

// A death after the checkpoint restarts the heroine at x 4096 (8192 on "stage3-3") at her start
// height, or at the height of her start cell where the scene gives none. Every play
// map with such a checkpoint must have ground under that spot, room for her above it, and no
// pursuer waiting right beside it.
TEST(LevelTools, EveryCheckpointRestartStandsOnQuietGround) {
  buildSceneTable();
  const fs::path maps = fs::path(VELMORA_SOURCE_DIR) / "tools/levels/maps";
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(maps)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().stem().string();
    const int scene = levels::sceneIndex(name);
    if (!levels::isPlayScene(scene) || scene == 13 || scene == 15 || scene == 16 || scene == 18) continue;
    SCOPED_TRACE(name);
    const SceneInfo& info = sceneTable[scene];
    const std::vector<levels::Cell> cells =
        levels::readCsv(readText(fs::path(VELMORA_DATA_DIR) / "csv" / (name + ".csv")), info.cols, info.rows);
    auto at = [&](int r, int c) -> const levels::Cell& { return cells[size_t(r) * size_t(info.cols) + size_t(c)]; };
    int startRow = -1;
    for (int r = 0; r < info.rows && startRow < 0; ++r)
      for (int c = 0; c < info.cols; ++c)
        if (at(r, c).word == "kikuo") startRow = r;
    ASSERT_GE(startRow, 0);
    const int feetRow = info.startY > 0 ? (info.startY + 33) / 32 : startRow + 1;  // she stands on this row
    const int col = scene == 12 ? 256 : 128;  // x 4096 or 8192: her body spans this column and the one before
    for (int c : {col - 1, col}) {
      EXPECT_TRUE(levels::standsOn(levels::tileClass(at(feetRow, c).tile))) << "no ground at row " << feetRow << ", column " << c;
      for (int r : {feetRow - 1, feetRow - 2})
        EXPECT_NE(levels::tileClass(at(r, c).tile), levels::TileClass::Solid) << "a wall at row " << r << ", column " << c;
    }
    for (int r = std::max(0, feetRow - 8); r < std::min(info.rows, feetRow + 4); ++r)
      for (int c = col - 4; c <= col + 6; ++c) {
        const std::optional<Placement> p = levels::placementOf(at(r, c).word);
        EXPECT_FALSE(p && (*p == Placement::GroundEnemy || *p == Placement::AirEnemy))
            << "\"" << at(r, c).word << "\" waits beside the restart, at row " << r << ", column " << c;
      }
    ++seen;
  }
  EXPECT_GE(seen, 3);  // the first stage at least
}

// A map with insides (world/backdrops.h), read from its stage file: which cells the background
// shows through (anything but a drawn solid block), which lie inside, and which the open air
// reaches from the top of the map without passing through an inside.
struct MapInsides {
  int scene, cols, rows;
  std::vector<levels::Cell> cells;
  std::vector<char> air;
  explicit MapInsides(int sceneRow) : scene(sceneRow), cols(levels::kScenes[sceneRow].cols), rows(levels::kScenes[sceneRow].rows) {
    const std::string name(levels::kScenes[scene].name);
    cells = levels::readCsv(readText(fs::path(VELMORA_DATA_DIR) / "csv" / (name + ".csv")), cols, rows);
    air.assign(cells.size(), 0);
    std::vector<std::pair<int, int>> todo;
    for (int c = 0; c < cols; ++c) todo.push_back({0, c});
    while (!todo.empty()) {
      const auto [r, c] = todo.back();
      todo.pop_back();
      if (!onMap(r, c) || air[index(r, c)] || !seeThrough(r, c) || inside(r, c)) continue;
      air[index(r, c)] = 1;
      for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({r + dr, c + dc});
    }
  }
  size_t index(int r, int c) const { return size_t(r) * size_t(cols) + size_t(c); }
  bool onMap(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
  bool inside(int r, int c) const {
    for (const Backdrop& b : kBackdrops)
      if (b.scene == scene && c >= b.col0 && c <= b.col1 && r >= b.row0 && r <= b.row1) return true;
    return false;
  }
  bool seeThrough(int r, int c) const {
    const int tile = cells[index(r, c)].tile;
    return levels::tileClass(tile) != levels::TileClass::Solid || tile == levels::kInvisibleBlock;
  }
  bool openAir(int r, int c) const { return onMap(r, c) && air[index(r, c)]; }
  bool ground(int r, int c) const { return onMap(r, c) && !seeThrough(r, c); }
};

std::set<int> scenesWithInsides() {
  std::set<int> scenes;
  for (const Backdrop& b : kBackdrops) scenes.insert(b.scene);
  return scenes;
}

// The scene's outdoor picture shows only in the open air: a cave or room left out of the table
// would show the sky under the ground.
TEST(LevelTools, NoEnclosedSpaceShowsTheSky) {
  ASSERT_FALSE(scenesWithInsides().empty());
  for (int scene : scenesWithInsides()) {
    const MapInsides map(scene);
    SCOPED_TRACE(levels::kScenes[scene].name);
    int enclosed = 0;
    for (int r = 0; r < map.rows; ++r)
      for (int c = 0; c < map.cols; ++c)
        if (map.seeThrough(r, c) && !map.inside(r, c) && !map.openAir(r, c) && ++enclosed <= 5)
          ADD_FAILURE() << "row " << r << ", column " << c << " is closed in, yet shows the outdoor picture";
    EXPECT_EQ(enclosed, 0);
  }
}

// Where an inside opens to the open air above it (a crack, a shaft, a well), it opens at the
// ground line: each run of such cells along a row ends, on one side at least, at ground with
// open air over it. An inside that starts too low leaves the sky showing down a shaft; one that
// starts too high sticks up into the open air beside it.
TEST(LevelTools, InsidesOpenToTheSkyAtTheGroundLine) {
  for (int scene : scenesWithInsides()) {
    const MapInsides map(scene);
    SCOPED_TRACE(levels::kScenes[scene].name);
    auto mouth = [&](int r, int c) { return map.onMap(r, c) && map.inside(r, c) && map.seeThrough(r, c) && map.openAir(r - 1, c); };
    auto surface = [&](int r, int c) { return map.ground(r, c) && map.openAir(r - 1, c); };
    for (int r = 1; r < map.rows; ++r)
      for (int c = 0; c < map.cols; ++c) {
        if (!mouth(r, c) || mouth(r, c - 1)) continue;
        int end = c;
        while (mouth(r, end + 1)) ++end;
        EXPECT_TRUE(surface(r, c - 1) || surface(r, end + 1))
            << "the inside opens to the sky at row " << r << ", columns " << c << "-" << end << ", off the ground line";
      }
  }
}

TEST(LevelTools, ValidatorRejectsBrokenMapsAtTheirLines) {
  ASSERT_TRUE(check(PlayMap().text()).empty()) << check(PlayMap().text())[0].text();

  struct Case {
    const char* what;
    std::function<void(PlayMap&)> breakIt;
    int line;
    std::string says;
  } cases[] = {
      {"unknown word", [](PlayMap& m) { m.rows[23][10] = 'Z'; }, PlayMap::lineOfRow(23),
       "\"zombie\" is not an object word"},
      {"two heroines", [](PlayMap& m) { m.rows[23][40] = 'K'; }, PlayMap::lineOfRow(23), "a second heroine"},
      {"no heroine", [](PlayMap& m) { m.rows[23][3] = '.'; }, 1, "needs the heroine"},
      {"no exit", [](PlayMap& m) { m.rows[23][250] = '.'; }, 1, "needs its exit"},
      {"ground enemy in the air", [](PlayMap& m) { m.rows[20][30] = 'P'; }, PlayMap::lineOfRow(20), "not ground"},
      {"ground enemy over a pit",
       [](PlayMap& m) {
         for (int r = 24; r < 32; ++r) m.rows[r][60] = '.';
         m.rows[23][60] = 'P';
       },
       PlayMap::lineOfRow(23), "not ground"},
      {"heroine with her head in the ground",
       [](PlayMap& m) {
         m.rows[25][3] = 'K';
         m.rows[23][3] = '.';
       },
       PlayMap::lineOfRow(25), "inside a solid tile"},
      {"item inside a solid tile", [](PlayMap& m) { m.rows[22][12] = '+'; }, PlayMap::lineOfRow(22),
       "inside a solid tile"},
      {"wrong size for the scene",
       [](PlayMap& m) {
         m.header = "scene stage1-1 256 30";
         m.rows.resize(30);
       },
       1, "the scene table gives stage1-1 256 x 32"},
      {"a row too short", [](PlayMap& m) { m.rows[7].pop_back(); }, PlayMap::lineOfRow(7), "255 cells wide"},
      {"a character not in the legend", [](PlayMap& m) { m.rows[5][5] = '$'; }, PlayMap::lineOfRow(5),
       "not in the legend"},
      {"a tile code off the sheet", [](PlayMap& m) { m.legend[0] = "tile . 3600"; }, 2, "outside the tile sheet"},
      // Each of these adds one legend line, so the map rows move one line down.
      {"a springboard in the air",
       [](PlayMap& m) {
         m.legend.push_back("object J jandai");
         m.rows[20][30] = 'J';
       },
       PlayMap::lineOfRow(20) + 1, "needs ground in the tile below"},
      {"the float over a pit",
       [](PlayMap& m) {
         m.legend.push_back("object O omatu");
         for (int r = 24; r < 32; ++r) m.rows[r][2] = '.';
         m.rows[23][2] = 'O';
       },
       PlayMap::lineOfRow(23) + 1, "\"omatu\" needs ground"},
      {"the float ahead of her",
       [](PlayMap& m) {
         m.legend.push_back("object O omatu");
         m.rows[23][40] = 'O';
       },
       PlayMap::lineOfRow(23) + 1, "starts right of the heroine"},
      {"two sets of background panels",
       [](PlayMap& m) {
         m.legend.push_back("object R rhaikei");
         m.rows[2][5] = 'R';
         m.rows[4][9] = 'R';
       },
       PlayMap::lineOfRow(4) + 1, "a second \"rhaikei\" (a map holds one; the game skips it); the first is at line " +
                                      std::to_string(PlayMap::lineOfRow(2) + 1) + ", column 7"},
      {"a shuttle running into a wall",
       [](PlayMap& m) {
         m.legend.push_back("object L liftm");
         m.rows[15][30] = 'L';
         m.rows[15][37] = '#';
       },
       PlayMap::lineOfRow(15) + 1, "runs into the solid tile at line " + std::to_string(PlayMap::lineOfRow(15) + 1) + ", column"},
      {"a lift rising into a ceiling",
       [](PlayMap& m) {
         m.legend.push_back("object U liftu");
         m.rows[20][30] = 'U';
         m.rows[13][30] = '#';
       },
       PlayMap::lineOfRow(20) + 1, "runs into the solid tile"},
  };
  // A shuttle in open air, a springboard and the float on the ground behind her are fine.
  PlayMap fine;
  fine.legend.insert(fine.legend.end(), {"object L liftm", "object J jandai", "object O omatu"});
  fine.rows[15][30] = 'L';
  fine.rows[23][20] = 'J';
  fine.rows[23][2] = 'O';
  EXPECT_TRUE(check(fine.text()).empty()) << check(fine.text())[0].text();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayMap m;
    c.breakIt(m);
    const std::vector<levels::Diagnostic> found = check(m.text());
    ASSERT_FALSE(found.empty());
    bool match = false;
    for (const levels::Diagnostic& d : found)
      match = match || (d.line == c.line && d.message.find(c.says) != std::string::npos);
    EXPECT_TRUE(match) << "first message: " << found[0].text();
  }
}

// A tiny one-screen map with every kind of legend key becomes exactly this stage file, and
// reading that file back by the loader's rules gives the same cells.
TEST(LevelTools, ConverterWritesTheExactStageFile) {
  std::string source =
      "# a comment\n"
      "scene title 16 12\n"
      "tile   . -1\n"
      "ground # 60          # edges from the neighbours\n"
      "row    = 720 721 722 723\n"
      "object T title:800\n"
      "section 0\n";
  std::vector<std::string> rows(12, "................");
  rows[9] = "......====......";
  rows[10] = "..###.......=..T";
  rows[11] = "..###.........##";
  for (size_t r = 0; r < rows.size(); ++r) source += (r == 10 ? "10 |" : "|") + rows[r] + "|\n";

  levels::ParseResult parsed = levels::parseLevel(source, "tiny.txt", nullptr);
  ASSERT_TRUE(parsed.ok()) << parsed.errors[0].text();
  ASSERT_TRUE(levels::validateLevel(parsed.level).empty());

  std::string empty = "-1";
  for (int c = 1; c < 16; ++c) empty += ",-1";
  std::string expected;
  for (int r = 0; r < 9; ++r) expected += empty + "\n";
  expected += "-1,-1,-1,-1,-1,-1,720,721,721,722,-1,-1,-1,-1,-1,-1\n";
  expected += "-1,-1,60,61,62,-1,-1,-1,-1,-1,-1,-1,723,-1,-1,title:800\n";
  expected += "-1,-1,63,64,65,-1,-1,-1,-1,-1,-1,-1,-1,-1,60,61\n";
  const std::string csv = levels::csvText(parsed.level);
  EXPECT_EQ(csv, expected);
  EXPECT_EQ(levels::readCsv(csv, 16, 12), parsed.level.cells);
}

// Legends that use themselves and each other many times over: each is read once a map, so the
// parser ends at once with an error at each repeated use (it used to read 10^8 legend copies).
TEST(LevelTools, ALegendIsReadOnceAMap) {
  std::string body;
  for (int i = 0; i < 10; ++i) body += "use a\nuse b\n";
  int reads = 0;
  const levels::LegendLoader loader = [&](const std::string& name, std::string& path, std::string& text) {
    ++reads;
    path = "legends/" + name + ".legend";
    text = body;
    return true;
  };
  const std::string source = "scene title 16 12\nuse a\nuse a\nsection 0\n";
  const levels::ParseResult parsed = levels::parseLevel(source, "loop.txt", loader);
  EXPECT_LE(reads, 50);
  ASSERT_FALSE(parsed.errors.empty());
  const levels::Diagnostic& second = parsed.errors.front();
  EXPECT_EQ(second.file, "legends/a.legend");
  EXPECT_EQ(second.message, "the legend \"a\" is already in use");
}
