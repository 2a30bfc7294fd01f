// Runs the game binary headless over its generated data and reads back the frames it saved and
// its trace, for the tests of what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/platform/backend.h"
#include "hero_run.h"
#include "test_support.h"

class GameShots {
 public:
  // Plays `frames` passes with these arguments and input script, saving the frames listed. The
  // game speaks Japanese, whatever the environment says, as the areas the tests look at are those
  // of its Japanese words; `args` may choose English ("--lang en", the last one counts).
  void run(const std::string& args, const std::string& script, int frames, std::initializer_list<int> saved) {
    dir.write("input.txt", script);
    std::string cmd = std::string(VELMORA_BINARY) + " --headless --no-render --lang ja --save-dir " + dir.path() + " " + args +
                      " --input " + dir.file("input.txt") + " --frames " + std::to_string(frames) + " --trace " +
                      dir.file("trace.jsonl");
    for (int f : saved) cmd += " --screenshot " + std::to_string(f) + ":" + dir.file(std::to_string(f) + ".png");
    ASSERT_EQ(std::system((cmd + " > /dev/null 2>&1").c_str()), 0) << cmd;
    shots.clear();
    for (int f : saved) {
      std::string error;
      ASSERT_TRUE(plat::decodePng(dir.file(std::to_string(f) + ".png"), shots[f], error)) << error;
    }
    trace.clear();
    std::istringstream in(dir.read("trace.jsonl"));
    for (std::string l; std::getline(in, l);) trace.push_back({l});
    ASSERT_EQ(int(trace.size()), frames);
  }

  std::map<int, plat::Image> shots;
  std::vector<hero::Frame> trace;
  TempDir dir;
};

// A rectangle of the screen, right and bottom edges excluded.
struct Area {
  int x0, y0, x1, y1;
};

// The mean of the red, green and blue of the area's pixels.
inline double brightness(const plat::Image& img, Area a) {
  double sum = 0;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x) {
      const uint32_t c = img.at(x, y);
      sum += plat::redOf(c) + plat::greenOf(c) + plat::blueOf(c);
    }
  return sum / (3.0 * (a.x1 - a.x0) * (a.y1 - a.y0));
}

// Pixels of the area that are the same in both pictures.
inline int samePixels(const plat::Image& a, const plat::Image& b, Area r) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += (a.at(x, y) & 0xffffff) == (b.at(x, y) & 0xffffff);
  return n;
}

// Pixels of the area with every channel at least `level` (the kana font's white letters).
inline int whitePixels(const plat::Image& img, Area r, int level = 200) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const uint32_t c = img.at(x, y);
      n += plat::redOf(c) >= level && plat::greenOf(c) >= level && plat::blueOf(c) >= level;
    }
  return n;
}
