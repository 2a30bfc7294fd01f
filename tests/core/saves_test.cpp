#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "state/input.h"
#include "state/progress.h"
#include "state/saves.h"
#include "test_support.h"

namespace {

std::string le(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values)
    for (int i = 0; i < 4; ++i) out += char(uint32_t(v) >> (8 * i) & 0xff);
  return out;
}

class SavesTest : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    setSaveDir(saves.path());
    initProgress();
    resetKeyConfig();
  }
  void TearDown() override {
    setSaveDir("");
    HeadlessKit::TearDown();
  }
  TempDir saves;
};

}  // namespace

TEST_F(SavesTest, ProgressRecordIsFortyLittleEndianBytesInFieldOrder) {
  heroHp = 0;
  heroHpMax = 128;
  itemStock[0] = 3;
  itemStock[1] = -1;
  itemStock[2] = 6;
  currentMap = 7;
  lives = 999;
  checkpoint = 1;
  difficulty = 3;
  costume = 5;
  saveProgress();
  EXPECT_EQ(saves.read("datasave.dat"), le({0, 128, 3, -1, 6, 7, 999, 1, 3, 5}));
  SavedProgress back;
  ASSERT_TRUE(readSavedProgress(back));
  EXPECT_EQ(back.lives, 999);
  EXPECT_EQ(back.itemStock[1], -1);
}

TEST_F(SavesTest, ClearFlagAndKeyConfigLayouts) {
  clearFlag = 1;
  saveClearFlag();
  EXPECT_EQ(saves.read("filesave.dat"), le({1}));
  EXPECT_EQ(readClearFlag(), 1);
  saveKeyConfig();
  EXPECT_EQ(saves.read("configsave.dat"), le({1, 2, 3, 0, 7, 6, 4, 8, 203, 205, 200, 208, 44, 45, 46, 30}));
}

TEST_F(SavesTest, KeyConfigRoundTripsThroughTheFile) {
  padMap[ACT_ATTACK] = 11;
  keyMap[ACT_JUMP] = 57;
  saveKeyConfig();
  resetKeyConfig();
  loadKeyConfig();
  EXPECT_EQ(padMap[ACT_ATTACK], 11);
  EXPECT_EQ(keyMap[ACT_JUMP], 57);
}

TEST_F(SavesTest, UnusableFilesCountAsMissing) {
  const std::string good = le({128, 128, -1, -1, -1, 4, 10, 0, 2, 0});
  struct Case {
    const char* why;
    std::string bytes;
  };
  const Case progressCases[] = {
      {"short", good.substr(0, 39)},
      {"empty", ""},
      {"map below the first stage", le({128, 128, -1, -1, -1, 3, 10, 0, 2, 0})},
      {"map past the last stage", le({128, 128, -1, -1, -1, 19, 10, 0, 2, 0})},
      {"difficulty 0", le({128, 128, -1, -1, -1, 4, 10, 0, 0, 0})},
      {"difficulty 4", le({128, 128, -1, -1, -1, 4, 10, 0, 4, 0})},
      {"costume 8", le({128, 128, -1, -1, -1, 4, 10, 0, 2, 8})},
      {"costume -1", le({128, 128, -1, -1, -1, 4, 10, 0, 2, -1})},
      {"no hit points at all", le({0, 0, -1, -1, -1, 4, 10, 0, 2, 0})},
  };
  for (const Case& c : progressCases) {
    saves.write("datasave.dat", c.bytes);
    SavedProgress p;
    EXPECT_FALSE(readSavedProgress(p)) << c.why;
  }
  saves.write("datasave.dat", good + "extra");
  SavedProgress p;
  EXPECT_TRUE(readSavedProgress(p)) << "a longer file still holds a whole record";

  const std::string keys = le({1, 2, 3, 0, 7, 6, 4, 8, 203, 205, 200, 208, 44, 45, 46, 30});
  const Case keyCases[] = {
      {"short", keys.substr(0, 63)},
      {"pad bit 16", le({1, 2, 3, 0, 16, 6, 4, 8, 203, 205, 200, 208, 44, 45, 46, 30})},
      {"pad bit -1", le({1, 2, 3, 0, -1, 6, 4, 8, 203, 205, 200, 208, 44, 45, 46, 30})},
      {"scan code 256", le({1, 2, 3, 0, 7, 6, 4, 8, 203, 205, 200, 208, 256, 45, 46, 30})},
  };
  for (const Case& c : keyCases) {
    saves.write("configsave.dat", c.bytes);
    padMap[0] = 99;  // must be replaced by the defaults
    loadKeyConfig();
    EXPECT_EQ(padMap[0], 1) << c.why;
    EXPECT_EQ(keyMap[4], 44) << c.why;
  }

  saves.write("filesave.dat", "\x01");
  EXPECT_EQ(readClearFlag(), 0);
  saves.write("filesave.dat", le({7}));
  EXPECT_EQ(readClearFlag(), 0);
}

TEST_F(SavesTest, MissingFilesGiveNoSaveAndDefaultKeys) {
  SavedProgress p;
  EXPECT_FALSE(readSavedProgress(p));
  EXPECT_EQ(readClearFlag(), 0);
  padMap[0] = 5;
  loadKeyConfig();
  EXPECT_EQ(padMap[0], 1);
}

TEST_F(SavesTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  saves.write("datasave.dat", "old record");
  ASSERT_EQ(::chmod(saves.path().c_str(), 0500), 0);
  saveProgress();
  ::chmod(saves.path().c_str(), 0700);
  if (::geteuid() != 0) {  // root writes anyway; the message and the old file matter elsewhere
    EXPECT_EQ(saves.read("datasave.dat"), "old record");
    ASSERT_FALSE(kitLogThisPass().empty());
    EXPECT_EQ(kitLogThisPass().back(), "ファイル取得に失敗");
  }
  // A folder that does not exist fails for everyone.
  setSaveDir(saves.file("no/such/folder"));
  saveProgress();
  ASSERT_FALSE(kitLogThisPass().empty());
  EXPECT_EQ(kitLogThisPass().back(), "ファイル取得に失敗");
}

TEST_F(SavesTest, WritingLeavesNoTemporaryFilesBehind) {
  saveProgress();
  saveProgress();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(saves.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(SavesTest, WithoutASaveFolderNothingIsReadAndEveryWriteFailsVisibly) {
  saveProgress();
  saveKeyConfig();
  setNoSaveDir();
  const std::string working = fs::current_path().string();
  const auto before = std::distance(fs::directory_iterator(working), fs::directory_iterator());
  SavedProgress p;
  EXPECT_FALSE(readSavedProgress(p)) << "the saves of another folder are not read";
  padMap[0] = 5;
  loadKeyConfig();
  EXPECT_EQ(padMap[0], 1);
  saveProgress();
  ASSERT_FALSE(kitLogThisPass().empty());
  EXPECT_EQ(kitLogThisPass().back(), "ファイル取得に失敗");
  EXPECT_EQ(std::distance(fs::directory_iterator(working), fs::directory_iterator()), before)
      << "nothing lands in the working folder";
}
