// A run that plays an input script plays with the assists its script names and no others: the
// player's settings file is neither read nor written, so a kept route or a replay is the same run
// whatever the player chose. A recording names the assists it was made with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace {

int run(const std::string& args) {
  return std::system((std::string(VELMORA_BINARY) + " " + args + " > /dev/null 2>&1").c_str());
}

}  // namespace

// Played as docs/routes.md plays a route, from a working folder that holds the save files: the
// settings file lying there changes nothing, and stays as it was. The script jumps on stage1-1,
// lets go while falling and presses again three frames before she lands: a jump the forgiving
// jumps would make on landing, so a file that was read would show in the trace.
TEST(ScriptedSettings, AScriptPlaysTheSameWhateverSettingsFileLiesThere) {
  TempDir work;
  const std::string late = "seed 1\n174 +X\n200 -X\n219 +X\n240 -X\n";
  work.write("late.txt", late);
  const auto play = [&](const std::string& script, const std::string& trace) {
    return std::system(("cd " + work.path() + " && " + VELMORA_BINARY +
                        " --headless --no-render --seed 1 --scene 3 --set currentMap=4 --frames 260 --input " +
                        work.file(script) + " --trace " + work.file(trace) + " > /dev/null 2>&1")
                           .c_str());
  };
  ASSERT_EQ(play("late.txt", "plain.jsonl"), 0);
  const std::string mine = "game_speed = 50\nforgiving_jumps = on\n";
  work.write("settings.txt", mine);
  ASSERT_EQ(play("late.txt", "with_file.jsonl"), 0);
  EXPECT_TRUE(work.read("plain.jsonl") == work.read("with_file.jsonl")) << "the traces differ";
  EXPECT_EQ(work.read("settings.txt"), mine);
  // The same script told to use the assist jumps again as she lands: the file would have shown.
  work.write("assisted.txt", "assist jumps on\n" + late);
  ASSERT_EQ(play("assisted.txt", "assisted.jsonl"), 0);
  EXPECT_FALSE(work.read("plain.jsonl") == work.read("assisted.jsonl"));
}

TEST(ScriptedSettings, ARecordingNamesItsAssistsAndPlaysBackWithThem) {
  TempDir dir;
  fs::create_directories(dir.file("data/csv"));
  const std::string common = "--headless --no-render --frames 3 --data " + dir.file("data") + " --save-dir " + dir.path();
  // A live run (no script) reads the player's file and records what it says.
  dir.write("settings.txt", "game_speed = 70\nforgiving_jumps = on\n");
  ASSERT_EQ(run(common + " --seed 4 --record " + dir.file("live.txt")), 0);
  EXPECT_EQ(dir.read("live.txt"), "# Velmora input recording\nseed 4\nassist speed 70\nassist jumps on\n");
  // A scripted run records the script's assists, not the file's.
  dir.write("script.txt", "assist speed 60\n1 +Z\n");
  ASSERT_EQ(run(common + " --seed 4 --input " + dir.file("script.txt") + " --record " + dir.file("again.txt")), 0);
  EXPECT_EQ(dir.read("again.txt"), "# Velmora input recording\nseed 4\nassist speed 60\nassist jumps off\n1 +Z\n");
  EXPECT_EQ(dir.read("settings.txt"), "game_speed = 70\nforgiving_jumps = on\n");
}
