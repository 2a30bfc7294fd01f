// A data folder whose files are not what they should be: a FIFO (which would wait for a writer
// for ever) or a link to /dev/zero (which never ends) in place of a picture, a portrait, a sound
// effect, a piece of music, a stage file and the story. The game names each file with the
// reason, goes on as it does for a missing file, and never hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "state/assets.h"
#include "test_support.h"

namespace {

// A copy of the generated data made of links to its files, with some files replaced.
class UnusableDataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path from = VELMORA_DATA_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
      const fs::path to = fs::path(dir.file("data")) / fs::relative(entry.path(), from);
      if (entry.is_directory()) fs::create_directories(to);
      else fs::create_symlink(entry.path(), to);
    }
    fifo("gazo/マップ.png");
    zero(std::string("gazo/tatie/") + kPortraitNames[0][0] + ".png");
    fifo(std::string("oto/se/") + kSeFiles[0]);
    fifo(std::string(kBgmFiles[11] + 2));  // the title's music
    zero(std::string(kBgmFiles[0] + 2));
    zero("csv/stage1-1.csv");
    fifo("story/story.txt");
  }
  void fifo(const std::string& name) {
    fs::remove(dir.file("data/" + name));
    ASSERT_EQ(::mkfifo(dir.file("data/" + name).c_str(), 0644), 0) << name;
    expected.push_back(name);
  }
  void zero(const std::string& name) {
    fs::remove(dir.file("data/" + name));
    fs::create_symlink("/dev/zero", dir.file("data/" + name));
    expected.push_back(name);
  }
  // Runs the game headless from `scene`; its exit status (124 when it had to be stopped).
  int play(int scene, int frames) {
    const std::string cmd = "timeout 120 " + std::string(VELMORA_BINARY) + " --headless --no-render --frames " +
                            std::to_string(frames) + " --scene " + std::to_string(scene) + " --data " +
                            dir.file("data") + " --save-dir " + dir.path() + " --trace " + dir.file("trace.jsonl") +
                            " > /dev/null 2> " + dir.file("err.txt");
    return std::system(cmd.c_str());
  }
  TempDir dir;
  std::vector<std::string> expected;
};

}  // namespace

TEST_F(UnusableDataFiles, AreNamedWithTheReasonAndTheGameGoesOn) {
  // A story scene reads the story; the first map is the link to /dev/zero.
  ASSERT_EQ(play(1, 30), 0) << dir.read("err.txt");
  std::string said = dir.read("err.txt");
  ASSERT_EQ(play(4, 120), 0) << dir.read("err.txt");
  said += dir.read("err.txt");
  for (const std::string& name : expected)
    EXPECT_NE(said.find(dir.file("data/" + name) + ": not a regular file"), std::string::npos) << name << "\n" << said;
  EXPECT_NE(said.find(dir.file("data/csv/stage1-1.csv") + ": not a regular file; the game returns to the title"),
            std::string::npos)
      << said;
  EXPECT_NE(dir.read("trace.jsonl").find("\"name\":\"title\""), std::string::npos) << "back on the title";
}
