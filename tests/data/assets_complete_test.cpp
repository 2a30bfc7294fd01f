// The generated data holds every file the game loads at start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "state/assets.h"

TEST(GeneratedData, StartUpFindsEveryPictureAndSound) {
  KitSetup setup;
  setup.headless = true;
  setup.render = false;
  setup.dataDir = VELMORA_DATA_DIR;
  kitConfigure(setup);
  ASSERT_EQ(DxLib_Init(), 0);
  ProcessMessage();
  loadAssets();
  for (const std::string& line : kitLogThisPass()) {
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  }
  EXPECT_NE(tileGraph[3599], -1);
  EXPECT_NE(costumeGraph[15][55], -1);
  EXPECT_NE(portraitTable[8][10], -1);
  EXPECT_NE(seHandle[94], -1);
  EXPECT_NE(bgmHandle[15], -1);
  objList.clear();
  DxLib_End();
}

// Each stage-1 map loads from the generated data and plays: the loader refuses none of them.
TEST(GeneratedData, StageOneMapsLoadAndDraw) {
  for (int scene : {4, 5, 6}) {
    const std::string cmd = std::string(VELMORA_BINARY) + " --headless --frames 5 --scene " + std::to_string(scene) +
                            " --save-dir /tmp --trace - 2>/dev/null | grep -c 'the game returns to the title'";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[32] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, p);
    ::pclose(p);
    EXPECT_EQ(std::string(buf, n), "0\n") << "scene " << scene;
  }
}
