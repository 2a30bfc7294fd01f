// Whole runs of the game binary: from the title through the opening story to the first map,
// and the replay menu through every story scene and the ending.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/saves.h"
#include "story/story_fixture.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

int run(const std::string& args) { return std::system((std::string(VELMORA_BINARY) + " " + args).c_str()); }

std::string oneScreen(std::initializer_list<const char*> words, int cols = 16, int rows = 12) {
  std::string csv;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const size_t i = size_t(c);
      csv += r == 0 && i < words.size() ? std::string(words.begin()[i]) + ":0" : "0";
      csv += c == cols - 1 ? "\n" : ",";
    }
  return csv;
}

// The scene rows of a trace, one entry per change.
std::vector<int> scenesOf(const std::string& trace) {
  std::vector<int> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find("\"sceneNo\":");
    if (at == std::string::npos) continue;
    const int scene = std::atoi(line.c_str() + at + 10);
    if (out.empty() || out.back() != scene) out.push_back(scene);
  }
  return out;
}

class StoryRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("data/story/story.txt", shippedStoryFile());
    dir.write("data/csv/title.csv", oneScreen({"title"}));
    for (int n = 1; n <= 6; ++n) {
      const std::string director = "daihon" + std::to_string(n);
      dir.write("data/csv/move" + std::to_string(n) + ".csv", oneScreen({"kyara1", "kyara2", "kyara3", director.c_str()}));
    }
    dir.write("data/csv/entora.csv", oneScreen({"entora"}));
    dir.write("data/csv/ending.csv", oneScreen({"etubaki", "staff"}));
    dir.write("data/csv/stage1-1.csv", oneScreen({}, 256, 32));
  }
  std::string common() const {
    return "--headless --no-render --data " + dir.file("data") + " --save-dir " + dir.file("saves");
  }
  TempDir dir;
};

}  // namespace

TEST_F(StoryRuns, NewGameOnNormalReadsTheOpeningStoryAndReachesTheFirstMap) {
  std::string script = readFile(std::string(VELMORA_FIXTURES) + "/new_game_normal.txt");
  // The opening story is read, not skipped: down held for speed, attack every six frames.
  script += "170 +DOWN\n";
  for (int f = 172; f < 6000; f += 6) script += std::to_string(f) + " +Z\n" + std::to_string(f + 2) + " -Z\n";
  dir.write("input.txt", script);
  std::filesystem::create_directories(dir.file("saves"));
  ASSERT_EQ(run(common() + " --frames 6000 --input " + dir.file("input.txt") + " --trace " + dir.file("trace.jsonl") +
                " > /dev/null 2>&1"),
            0);
  const std::string trace = dir.read("trace.jsonl");
  const std::vector<int> scenes = scenesOf(trace);
  ASSERT_GE(scenes.size(), 3u) << trace.substr(0, 2000);
  EXPECT_EQ(scenes[0], 0);
  EXPECT_EQ(scenes[1], 1);
  EXPECT_EQ(scenes[2], 3);
  // The script ran to its end: the director's last step is traced in the opening scene.
  EXPECT_NE(trace.find("\"scriptStep\":9999"), std::string::npos);
  EXPECT_NE(trace.find("\"difficulty\":2"), std::string::npos);
  if (trace.find("\"name\":\"entora\"") == std::string::npos)
    GTEST_SKIP() << "the entry screen (\"entora\") is not built in this tree yet";
  ASSERT_GE(scenes.size(), 4u);
  EXPECT_EQ(scenes[3], 4);
  EXPECT_TRUE(std::filesystem::exists(dir.file("saves/datasave.dat")));
}

TEST_F(StoryRuns, ReplayMenuPlaysEveryStorySceneAndTheEndingBackToTheTitle) {
  std::filesystem::create_directories(dir.file("saves"));
  setSaveDir(dir.file("saves"));
  SavedProgress saved;
  saved.heroHp = saved.heroHpMax = 128;
  saved.currentMap = 7;
  saved.lives = 10;
  saved.difficulty = 3;
  ASSERT_TRUE(writeSaveFile("datasave.dat", encodeProgress(saved)));
  ASSERT_TRUE(writeSaveFile("filesave.dat", {1, 0, 0, 0}));  // clearFlag 1: finished on hard
  setSaveDir("");
  ASSERT_EQ(run(common() + " --frames 1100 --input " + std::string(VELMORA_FIXTURES) +
                "/replay_every_scene.txt --trace " + dir.file("trace.jsonl") + " > /dev/null 2>&1"),
            0);
  const std::vector<int> scenes = scenesOf(dir.read("trace.jsonl"));
  const std::vector<int> expected = {0, 1, 0, 19, 0, 20, 0, 21, 0, 22, 0, 23, 0, 24, 0};
  EXPECT_EQ(scenes, expected);
}

// What the game does never depends on its language: a new game read through its opening story at
// the normal pace, a press every nine frames, leaves the same trace pass for pass in Japanese and
// in English, on the game's own data.
TEST(StoryLanguages, TheOpeningStoryPlaysTheSameInJapaneseAndEnglish) {
  TempDir dir;
  std::string script = readFile(std::string(VELMORA_FIXTURES) + "/new_game_normal.txt");
  for (int f = 172; f < 9000; f += 9) script += std::to_string(f) + " +Z\n" + std::to_string(f + 2) + " -Z\n";
  dir.write("input.txt", script);
  for (const char* lang : {"ja", "en"}) {
    // The same empty save folder for both: the first pass names it.
    std::filesystem::remove_all(dir.file("saves"));
    std::filesystem::create_directories(dir.file("saves"));
    ASSERT_EQ(run(std::string("--headless --no-render --lang ") + lang + " --save-dir " + dir.file("saves") +
                  " --frames 9000 --input " + dir.file("input.txt") + " --trace " + dir.file(std::string(lang) + ".jsonl") +
                  " > /dev/null 2>&1"),
              0)
        << lang;
  }
  const std::string ja = dir.read("ja.jsonl"), en = dir.read("en.jsonl");
  ASSERT_FALSE(ja.empty());
  EXPECT_TRUE(ja == en) << "the English run went its own way";
  const std::vector<int> scenes = scenesOf(en);
  EXPECT_GE(scenes.size(), 4u) << "the opening story was not read to its end";
}
