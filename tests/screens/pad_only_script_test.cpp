// A player with only a pad, as an input script of PAD bits alone (the replay format): from the
// title into the key configuration and out again with a button rebound, then a new game through
// the story to the first map, paused and resumed, and the rebound button attacking.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "player/game_shots.h"
#include "state/input.h"
#include "state/saves.h"
#include "state/scene_rows.h"

namespace {

std::string fixture(const char* name) {
  std::ifstream f(std::string(VELMORA_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(PadOnlyScript, ReachesAMapRebindsPausesAndResumesWithPadBitsAlone) {
  const std::string script = fixture("pad_only.txt");
  ASSERT_FALSE(script.empty());
  ASSERT_EQ(script.find(" +Z"), std::string::npos);
  GameShots game;
  game.run("", script, 1120, {});
  auto sceneAt = [&](int pass) { return game.trace[size_t(pass)].top("sceneNo"); };
  EXPECT_EQ(sceneAt(200), kSceneKeyConfig);
  EXPECT_EQ(sceneAt(420), kSceneTitle) << "left the key configuration";
  EXPECT_EQ(sceneAt(900), mapScene(1, 1));
  EXPECT_EQ(game.trace[1030].top("playState"), 1) << "paused by Start";
  EXPECT_EQ(game.trace[1070].top("playState"), 0) << "and resumed";
  EXPECT_GT(game.trace[1106].hero("groundAtk"), 0) << "the left shoulder attacks now";

  std::ifstream saved(game.dir.file("configsave.dat"), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(saved)), {});
  int32_t pads[8], keys[8];
  ASSERT_TRUE(decodeKeyConfig(bytes, pads, keys));
  EXPECT_EQ(pads[ACT_ATTACK], kPadLeftShoulder);
}
