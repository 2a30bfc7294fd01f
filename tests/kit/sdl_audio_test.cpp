// The SDL sound backend on SDL's dummy audio driver, which plays in real time without a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "kit/platform/sdl/sdl_internal.h"
#include "tests/kit/platform_test_files.h"

namespace plat::sdl {
namespace {

using testing_files::ScratchDir;

// Drives the SDL sound backend with short generated tones and checks both what its interface
// reports and what the mixer underneath is doing. Each test gets a freshly opened backend and a
// scratch folder with two WAV files; load gives an id, and play, stop, setVolume and isPlaying
// take that id. Effects are decoded into memory and run on mixer channels, while streamed pieces
// share the mixer's single music slot. The mixer's state belongs to the whole process, so the
// backend is closed after each test.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before open: SDL picks its audio driver when the audio subsystem starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = makeAudio();
    std::string error;
    ASSERT_TRUE(audio->open(error)) << error;
    testing_files::writeWav(dir.file("tone.wav"), 22050, 1.0);
    testing_files::writeWav(dir.file("long.wav"), 22050, 3.0);
  }
  void TearDown() override { audio->close(); }

  // Declared before audio, so it is destroyed after it and the files outlast the backend that
  // loaded them.
  ScratchDir dir;
  std::unique_ptr<Audio> audio;
};

TEST_F(SdlAudioTest, UnloadableFilesGiveMinusOne) {
  testing_files::writeText(dir.file("garbage.wav"), "RIFF....WAVE but not really a sound");
  testing_files::writeText(dir.file("garbage.mp3"), std::string(4000, '\x5a'));
  for (bool stream : {false, true}) {
    EXPECT_EQ(audio->load(dir.file("missing.wav"), stream), -1);
    EXPECT_EQ(audio->load(dir.file("garbage.wav"), stream), -1);
    EXPECT_EQ(audio->load(dir.file("garbage.mp3"), stream), -1);
  }
  // Six failed loads, and none may leave anything counted.
  EXPECT_EQ(audio->memoryBytes(), 0u);
  // What is no sound file at all is turned away at once with the reason, the silent backend too;
  // a missing file has none (whoever loads it counts those).
  ASSERT_EQ(::mkfifo(dir.file("fifo.wav").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.wav"));
  std::unique_ptr<Audio> silent = makeSilentAudio();
  for (Audio* backend : {audio.get(), silent.get()}) {
    for (bool stream : {false, true}) {
      std::string error;
      EXPECT_EQ(backend->load(dir.file("fifo.wav"), stream, error), -1);
      EXPECT_EQ(error, "not a regular file");
      EXPECT_EQ(backend->load(dir.file("zero.wav"), stream, error), -1);
      EXPECT_EQ(error, "not a regular file");
      EXPECT_EQ(backend->load(dir.file("missing.wav"), stream, error), -1);
      EXPECT_EQ(error, "");
    }
  }
  // Unknown ids are ignored.
  audio->play(-1, false, true);
  // Nothing was loaded successfully in this test, so 7 belongs to no sound.
  audio->play(7, false, true);
  audio->setVolume(7, 100);
  EXPECT_FALSE(audio->isPlaying(7));
}

TEST_F(SdlAudioTest, EffectPlaysStopsAndCountsItsMemory) {
  // The file holds 22050 mono samples, 44100 bytes. Doubling both rate and channels makes 176400,
  // and the bound below asks for nine tenths of that, 158760, which the undecoded file could not
  // reach.
  const int id = audio->load(dir.file("tone.wav"), false);
  ASSERT_GE(id, 0);
  // One second at the mixer's 44.1 kHz, 16-bit stereo.
  EXPECT_GE(audio->memoryBytes(), 44100u * 4 * 9 / 10);
  EXPECT_FALSE(audio->isPlaying(id));
  audio->play(id, false, true);
  EXPECT_TRUE(audio->isPlaying(id));
  audio->stop(id);
  EXPECT_FALSE(audio->isPlaying(id));
  EXPECT_EQ(Mix_Playing(-1), 0);

  // A streamed piece holds no decoded samples.
  const size_t before = audio->memoryBytes();
  ASSERT_GE(audio->load(dir.file("long.wav"), true), 0);
  EXPECT_EQ(audio->memoryBytes(), before);
}

TEST_F(SdlAudioTest, EffectOverlapsItselfAtMostThreeTimes) {
  const int a = audio->load(dir.file("tone.wav"), false);
  const int b = audio->load(dir.file("tone.wav"), false);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // The tone lasts a second, so the earlier plays are still running when the fourth is asked for.
  for (int i = 0; i < 4; ++i) audio->play(a, false, true);
  EXPECT_EQ(Mix_Playing(-1), 3);
  audio->play(b, false, true);
  EXPECT_EQ(Mix_Playing(-1), 4) << "another sound has voices of its own";
  audio->setVolume(a, 0);
  ASSERT_NE(Mix_GetChunk(0), nullptr);
  // Passing -1 only asks for the volume and leaves it as it is.
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), 0) << "a volume change reaches running plays";
  audio->stop(a);
  EXPECT_FALSE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, MusicPlaysOneAtATimeAndResumesWhereStopped) {
  const int first = audio->load(dir.file("long.wav"), true);
  const int second = audio->load(dir.file("tone.wav"), true);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);

  audio->play(first, true, true);
  EXPECT_TRUE(audio->isPlaying(first));
  audio->play(second, true, true);
  EXPECT_FALSE(audio->isPlaying(first)) << "starting one piece stops the other";
  EXPECT_TRUE(audio->isPlaying(second));

  audio->play(first, true, true);
  // Stopped between whole seconds: this mixer on its own would go back to 1.0 s.
  SDL_Delay(1400);
  // Read while the piece still plays, as the reference for the resume below.
  const double stoppedAt = Mix_GetMusicPosition(nullptr);
  audio->stop(first);
  EXPECT_FALSE(audio->isPlaying(first));
  // With false as the last argument play goes on from the stored position; with true it starts
  // over.
  audio->play(first, true, false);
  EXPECT_TRUE(audio->isPlaying(first));
  // Guards the next check: past 1.2 s, a fall back to 1.0 s would miss the 0.05 s tolerance.
  EXPECT_GT(stoppedAt, 1.2);
  EXPECT_NEAR(Mix_GetMusicPosition(nullptr), stoppedAt, 0.05) << "resumed where it stopped";

  audio->play(first, true, true);
  EXPECT_LT(Mix_GetMusicPosition(nullptr), 0.5) << "from the start again";
  audio->setVolume(first, 255);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  audio->setVolume(second, 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "only the current piece sets the music volume";
}

}  // namespace
}  // namespace plat::sdl
