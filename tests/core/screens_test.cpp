// The game draws the same screens it drew when every picture was decoded whole at start-up: one
// frame of each kind of scene, against the hashes of tests/fixtures/screens/hashes.txt.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/platform/backend.h"
#include "test_support.h"

namespace {

struct Screen {
  std::string run;
  int frame = 0;
  std::string hash, what;
};

std::vector<Screen> keptScreens() {
  std::vector<Screen> out;
  std::ifstream in(std::string(VELMORA_FIXTURES) + "/screens/hashes.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Screen s;
    fields >> s.run >> s.frame >> s.hash;
    std::getline(fields >> std::ws, s.what);
    out.push_back(s);
  }
  return out;
}

// FNV-1a over each pixel's alpha, red, green and blue bytes, top row first.
std::string pixelHash(const plat::Image& image) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t p : image.px)
    for (int shift = 24; shift >= 0; shift -= 8) {
      h ^= (p >> shift) & 0xff;
      h *= 0x100000001b3ull;
    }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
  return text;
}

}  // namespace

TEST(Screens, EveryKindOfSceneDrawsThePixelsItDrewWithEveryPictureDecodedAtStartUp) {
  const std::vector<Screen> screens = keptScreens();
  ASSERT_FALSE(screens.empty());
  const std::map<std::string, std::string> runs = {
      {"title", "--scene 0"},
      {"keyconfig", "--scene 2"},
      {"gameover", "--scene 25"},
      {"game", std::string("--input ") + VELMORA_SOURCE_DIR + "/tests/fixtures/routes/full_game.txt"}};
  TempDir dir;
  for (const auto& [run, args] : runs) {
    std::string shots;
    int last = 0;
    for (const Screen& s : screens)
      if (s.run == run) {
        shots += " --screenshot " + std::to_string(s.frame) + ":" + dir.file(run + std::to_string(s.frame) + ".png");
        last = std::max(last, s.frame);
      }
    if (shots.empty()) continue;
    // Drawing only the frames kept, in Japanese, the language the hashes were taken in: the pictures
    // are decoded for them as for a drawn run.
    const std::string command = std::string("timeout 600 ") + VELMORA_BINARY + " --headless --no-render --lang ja --seed 1 --save-dir " +
                                dir.path() + " --frames " + std::to_string(last + 1) + " " + args + shots +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const Screen& s : screens) {
    plat::Image shot;
    std::string error;
    ASSERT_TRUE(plat::decodePng(dir.file(s.run + std::to_string(s.frame) + ".png"), shot, error)) << error;
    EXPECT_EQ(pixelHash(shot), s.hash) << s.run << " frame " << s.frame << ": " << s.what;
  }
}
