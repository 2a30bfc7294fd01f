// Passages of the stage maps that hang on exact geometry against exact timings, played by
// recorded input on the real stage files, pursuers and all: moving a hatch, a ledge or a saw by
// a tile breaks them. Whole maps are proved by their routes; these pin the designed tricks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "player/hero_run.h"

namespace fs = std::filesystem;
using hero::Frame;
using hero::Play;

namespace {

std::string passage(const std::string& name) { return hero::readFile(std::string(VELMORA_FIXTURES) + "/maps/" + name); }

// Plays `script` on the named map from its checkpoint; fails on any hit or death on the way.
std::vector<Frame> fromCheckpoint(const std::string& map, int scene, const std::string& script, int frames) {
  const std::string csv = std::string(VELMORA_DATA_DIR) + "/csv/" + map + ".csv";
  if (!fs::exists(csv)) return {};
  Play run;
  run.file("data/csv/" + map + ".csv", hero::readFile(csv));
  std::vector<Frame> t = run.go(scene, passage(script), frames, "--set checkpoint=1 --set difficulty=3");
  for (size_t f = 0; f < t.size(); ++f) {
    if (t[f].top("playState") == 2) ADD_FAILURE() << "she died on frame " << f;
    if (t[f].hasHero() && t[f].hero("hurt") != 0) {
      ADD_FAILURE() << "she was hit on frame " << f;
      break;
    }
  }
  return t;
}

}  // namespace

// stage3-2: a floor saw passes over the warehouse hatch with her in it; she climbs out behind it.
TEST(MapPassages, HarbourHatchesLetTheFloorSawsPassOverHer) {
  const auto t = fromCheckpoint("stage3-2", 11, "harbour_hatches.txt", 1000);
  if (t.empty()) GTEST_SKIP() << "the stage files are not built";
  EXPECT_GT(t.back().hero("x"), 5664) << "she is still in the warehouse";
}

// stage3-3: the lighthouse ledges are three rows apart with two-tile gaps, each jump within reach.
TEST(MapPassages, LighthouseLedgesClimbToTheLampRoom) {
  const auto t = fromCheckpoint("stage3-3", 12, "lighthouse_ledges.txt", 820);
  if (t.empty()) GTEST_SKIP() << "the stage files are not built";
  EXPECT_EQ(t[800].hero("y"), 319) << "she is not on the lamp room floor";
}
