// The player's loudness over the kit's sounds, heard through the SDL mixer on SDL's dummy drivers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "kit_support.h"
#include "tests/kit/platform_test_files.h"

namespace {

class KitVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::testing_files::writeWav(data.file("tone.wav"), 22050, 2.0);
    KitSetup setup;
    setup.headless = false;
    setup.render = false;
    setup.virtualClock = true;
    setup.dataDir = data.path();
    kitConfigure(setup);
    kitUseInputDevice(nullptr);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }

  static int mixer(int volume255) { return volume255 * MIX_MAX_VOLUME / 255; }
  TempDir data;
};

// The game sets each sound's volume as it always has; the player's percent scales what is heard,
// for sounds already playing and for those set afterwards, and the music apart from the effects.
TEST_F(KitVolume, ThePlayersPercentScalesEveryVolumeTheGameSets) {
  const int effect = LoadSoundMem("tone.wav");
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  const int music = LoadSoundMem("tone.wav");
  SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
  ASSERT_GT(effect, 0);
  ASSERT_GT(music, 0);
  ChangeVolumeSoundMem(200, effect);
  ChangeVolumeSoundMem(100, music);
  PlaySoundMem(effect, DX_PLAYTYPE_BACK);
  PlaySoundMem(music, DX_PLAYTYPE_LOOP);
  ASSERT_NE(Mix_GetChunk(0), nullptr);
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), mixer(200)) << "at 100 % the game's own volume";
  EXPECT_EQ(Mix_VolumeMusic(-1), mixer(100));

  SetPlayerVolume(30, 50);
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), mixer(100)) << "a playing effect at half";
  EXPECT_EQ(Mix_VolumeMusic(-1), mixer(30)) << "the music at 30 %";
  ChangeVolumeSoundMem(250, effect);
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), mixer(125)) << "and every volume set later";

  SetPlayerVolume(0, 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), 0);
  SetPlayerVolume(100, 100);
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), mixer(250)) << "the game's volume is kept beneath";
}

}  // namespace
