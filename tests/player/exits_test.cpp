// Leaving a map (exit marker, door) and the entry screen before it, by scripted headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "hero_run.h"
#include "stage/factory_words.h"

using hero::Frame;
using hero::fixture;
using hero::Play;

namespace {

std::vector<int32_t> savedRecord(const Play& run) {
  const std::string bytes = run.dir.read("datasave.dat");
  std::vector<int32_t> out(bytes.size() / 4);
  std::memcpy(out.data(), bytes.data(), out.size() * 4);  // little-endian, as the file is
  return out;
}

// A stage file with every pursuer taken out (each cell keeps its tile): the course script is a
// test of the heroine's moves, exits and door, recorded before anyone chased her. The maps as
// they are, pursuers and all, are proved by their routes.
std::string withoutPursuers(const std::string& csv) {
  std::string out, cell;
  auto flush = [&](char sep) {
    const size_t colon = cell.find(':');
    const std::string word = colon == std::string::npos ? "" : cell.substr(0, colon);
    bool pursuer = false;
    for (const FactoryWord& w : kFactoryWords)
      pursuer = pursuer || (w.word == word && (w.placement == Placement::GroundEnemy || w.placement == Placement::AirEnemy));
    out += pursuer ? cell.substr(colon + 1) : cell;
    if (sep) out += sep;
    cell.clear();
  };
  for (char c : csv) {
    if (c == ',' || c == '\n') flush(c);
    else cell += c;
  }
  flush(0);
  return out;
}

int firstFrame(const std::vector<Frame>& t, int scene) {
  for (size_t f = 0; f < t.size(); ++f)
    if (t[f].top("sceneNo") == scene && t[f].top("loopState") == 1) return int(f);
  return -1;
}

}  // namespace

TEST(HeroExits, TheExitSavesTheNextMapWithoutCheckpointAndGoesStraightThere) {
  Play run;
  run.stage(fixture("next.map"));
  const int scene = run.stage(fixture("exit.map"));
  const auto t = run.go(scene, fixture("exit.txt"), 220, "--set currentMap=4 --set checkpoint=1 --set lives=7");
  int exitFrame = -1;
  for (int f = 1; f < 220 && exitFrame < 0; ++f)
    if (t[f].top("playState") == 4) exitFrame = f;
  ASSERT_GT(exitFrame, 0);
  EXPECT_EQ(t[exitFrame].top("currentMap"), 5);
  EXPECT_EQ(t[exitFrame].top("checkpoint"), 0);
  EXPECT_EQ(t[exitFrame].top("bgm"), -1) << "the music stops";
  EXPECT_EQ(t[exitFrame].count("gamenSeni"), 1);
  // The record: heroHp, heroHpMax, the three stock slots, currentMap, lives, checkpoint,
  // difficulty, costume.
  EXPECT_EQ(savedRecord(run), (std::vector<int32_t>{128, 128, -1, -1, -1, 5, 7, 0, 2, 0}));
  EXPECT_EQ(run.dir.read("filesave.dat"), std::string(4, '\0'));
  // The fade-out is added in the exit frame, turns black 51 updates later and changes the scene.
  EXPECT_EQ(firstFrame(t, 5), exitFrame + 52 + 2);
  EXPECT_TRUE(t[exitFrame + 54].hasHero());
  EXPECT_EQ(t[exitFrame + 54].hero("x"), 144) << "stage 1-2 from its start";
  EXPECT_EQ(t[exitFrame + 55].top("bgm"), 0);
}

TEST(HeroExits, TheDoorNeedsAFreshPressOfUp) {
  struct Case {
    const char* script;
    bool fires;
  } cases[] = {{"door.txt", true}, {"door_held.txt", false}};
  for (const Case& c : cases) {
    Play run;
    const int scene = run.stage(fixture("door.map"));
    const auto t = run.go(scene, fixture(c.script), 200, "--set currentMap=6");
    EXPECT_EQ(t[60].top("playState"), c.fires ? 4 : 0) << c.script;
    EXPECT_EQ(t[60].top("currentMap"), c.fires ? 7 : 6) << c.script;
    if (!c.fires) continue;
    EXPECT_EQ(t[50].top("playState"), 4);
    EXPECT_EQ(savedRecord(run)[5], 7);
    // The door holds the black screen 80 frames before its story scene.
    EXPECT_EQ(firstFrame(t, 19), 50 + 51 + 80 + 1 + 2);
  }
}

TEST(HeroExits, TheEntryScreenSavesAndStartsTheMapOnFrame173) {
  Play run;
  run.stage(fixture("entry.map"));
  run.stage(fixture("flat.map"));
  const auto t = run.go(3, "# no input\n", 180, "--set currentMap=4 --set heroHp=0 --set lives=3");
  EXPECT_EQ(t[0].count("entora"), 1);
  // Saved on arrival, already with full hit points for the new life.
  EXPECT_EQ(savedRecord(run), (std::vector<int32_t>{128, 128, -1, -1, -1, 4, 3, 0, 2, 0}));
  EXPECT_EQ(t[119].count("feedout"), 0);
  EXPECT_EQ(t[120].count("feedout"), 1);
  EXPECT_EQ(t[120].object("feedout", "depth"), 0);
  EXPECT_EQ(firstFrame(t, 4), 173);
  EXPECT_TRUE(t[173].hasHero());
}

// The whole first stage as the level tools make it, without its pursuers, played by a recorded
// input: the entry screen, stage 1-1, 1-2 and 1-3 through their exits, and the door at the end.
TEST(HeroExits, StageOneCoursePlaysThroughToItsDoor) {
  const std::string csv = std::string(VELMORA_DATA_DIR) + "/csv/";
  for (const char* map : {"entora", "stage1-1", "stage1-2", "stage1-3"})
    if (!fs::exists(csv + map + ".csv")) GTEST_SKIP() << "the stage files are not built (" << map << ")";
  Play run;
  for (const char* map : {"entora", "stage1-1", "stage1-2", "stage1-3"})
    run.file(std::string("data/csv/") + map + ".csv", withoutPursuers(hero::readFile(csv + map + ".csv")));
  const std::string script = fixture("course1.txt");
  int last = 0;  // the script's last event
  std::istringstream lines(script);
  for (std::string l; std::getline(lines, l);)
    if (!l.empty() && l[0] != '#') last = std::max(last, std::atoi(l.c_str()));
  const auto t = run.go(3, script, last + 300, "--set currentMap=4");
  int door = -1;
  std::vector<int> maps;
  for (int f = 0; f < int(t.size()); ++f) {
    const int scene = int(t[f].top("sceneNo"));
    if (t[f].top("loopState") == 1 && (maps.empty() || maps.back() != scene)) maps.push_back(scene);
    if (t[f].top("playState") == 2) ADD_FAILURE() << "she died on frame " << f << " in scene " << scene;
    if (scene == 19 && t[f].top("loopState") == 1) {
      door = f;
      break;
    }
  }
  EXPECT_EQ(maps, (std::vector<int>{3, 4, 5, 6, 19}));
  ASSERT_GT(door, 0);
  EXPECT_EQ(t[door].top("lives"), 10);
  EXPECT_EQ(savedRecord(run)[5], 7) << "the door saved stage 2-1 as the continue point";
}
