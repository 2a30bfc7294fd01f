#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


#include <algorithm>
#include <string>
#include <vector>

#include "state/input.h"
#include "state/language.h"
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
    currentMap = 4;  // a game begun, as every save is made
  }
  bool logged(const std::string& part) const {
    const auto& log = kitLogThisPass();
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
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
    EXPECT_TRUE(logged("ファイル取得に失敗"));
    EXPECT_TRUE(logged(saves.file("datasave.dat") + ": cannot make a file beside it: Permission denied"));
  }
  // A folder that does not exist fails for everyone; the log names the file and the reason.
  setSaveDir(saves.file("no/such/folder"));
  saveProgress();
  EXPECT_TRUE(logged("ファイル取得に失敗" + saves.file("no/such/folder/datasave.dat") +
                     ": cannot make a file beside it: No such file"))
      << "the words, the file and the reason on one line";
  gameLanguage = Language::English;
  saveProgress();
  gameLanguage = Language::Japanese;
  EXPECT_TRUE(logged("Could not save " + saves.file("no/such/folder/datasave.dat") + ": cannot make a file beside it"));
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
  EXPECT_TRUE(logged("ファイル取得に失敗"));
  EXPECT_EQ(std::distance(fs::directory_iterator(working), fs::directory_iterator()), before)
      << "nothing lands in the working folder";
}

TEST_F(SavesTest, NoSaveIsWrittenThatTheReaderWouldRefuse) {
  saveProgress();
  const std::string good = saves.read("datasave.dat");
  const struct {
    const char* why;
    int32_t* field;
    int32_t value;
  } cases[] = {
      {"hit points that overflow the life gauge", &heroHp, 2147483647},
      {"lives far below zero", &lives, -2147483647 - 1},
      {"a map that is no stage", &currentMap, 0},
      {"an item that is no costume", &itemStock[1], 9},
  };
  for (const auto& c : cases) {
    const int32_t was = *c.field;
    *c.field = c.value;
    saveProgress();
    *c.field = was;
    EXPECT_EQ(saves.read("datasave.dat"), good) << c.why;
    EXPECT_TRUE(logged("datasave.dat not written")) << c.why;
  }
}

TEST_F(SavesTest, FifosAndFoldersAtASaveNameAreNotReadAndDoNotBlock) {
  ASSERT_EQ(::mkfifo(saves.file("configsave.dat").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(saves.file("datasave.dat").c_str(), 0644), 0);
  fs::create_directories(saves.file("filesave.dat"));
  padMap[0] = 9;
  loadKeyConfig();  // opening a FIFO for reading would wait for a writer for ever
  EXPECT_EQ(padMap[0], 1) << "the default keys";
  SavedProgress p;
  EXPECT_FALSE(readSavedProgress(p));
  EXPECT_EQ(readClearFlag(), 0);
  EXPECT_TRUE(logged(saves.file("configsave.dat") + ": not a regular file; the default keys are used"));
  EXPECT_TRUE(logged(saves.file("datasave.dat") + ": not a regular file; it counts as no saved game"));
  EXPECT_TRUE(logged(saves.file("filesave.dat") + ": a folder, not a file"));
  // Saving moves them aside rather than failing or writing into them.
  saveProgress();
  saveClearFlag();
  EXPECT_TRUE(readSavedProgress(p));
  EXPECT_EQ(fs::status(saves.file("datasave.dat.bad")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(saves.file("filesave.dat.bad")));
}

// Garbage, a torn or empty file, values out of range: the title says why it offers no saved game,
// and the first save keeps the player's file aside instead of writing over it.
TEST_F(SavesTest, AnUnreadableSaveIsNamedAndKeptAsideBeforeANewGameWritesItsName) {
  const struct {
    const char* why;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"garbage", std::string(40, 'x'), "values outside what the game can use"},
      {"truncated", le({128, 128, -1}), "holds 12 bytes where a save holds 40"},
      {"empty", "", "holds 0 bytes where a save holds 40"},
      {"lives overflowing the next death", le({128, 128, -1, -1, -1, 9, -2147483647 - 1, 0, 2, 0}),
       "values outside what the game can use"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::error_code ec;
    fs::remove(saves.file("datasave.dat.bad"), ec);
    saves.write("datasave.dat", c.bytes);
    SavedProgress p;
    EXPECT_FALSE(readSavedProgress(p));
    EXPECT_TRUE(logged(saves.file("datasave.dat") + ": " + c.reason + "; it counts as no saved game"));
    saveProgress();
    EXPECT_TRUE(readSavedProgress(p)) << "the new save is there";
    EXPECT_EQ(saves.read("datasave.dat.bad"), c.bytes) << "the old one kept";
    EXPECT_TRUE(logged(saves.file("datasave.dat") + " could not be read; it is kept as " +
                       saves.file("datasave.dat.bad")));
  }
  // An earlier kept file is not written over by a different one; the same bytes reuse its name.
  saves.write("datasave.dat", "second");
  saveProgress();
  EXPECT_EQ(saves.read("datasave.dat.bad.2"), "second");
  saves.write("datasave.dat", "second");
  saveProgress();
  EXPECT_FALSE(fs::exists(saves.file("datasave.dat.bad.3")));
  EXPECT_EQ(saves.read("datasave.dat.bad"), le({128, 128, -1, -1, -1, 9, -2147483647 - 1, 0, 2, 0}));
}

TEST_F(SavesTest, ASaveThatIsASymbolicLinkUpdatesItsTarget) {
  fs::create_directories(saves.file("elsewhere"));
  saves.write("elsewhere/real.dat", "");
  fs::create_symlink("elsewhere/real.dat", saves.file("datasave.dat"));  // relative to the link's folder
  fs::create_symlink(saves.file("elsewhere/flag.dat"), saves.file("filesave.dat"));  // absolute, no file yet
  lives = 42;
  saveProgress();
  clearFlag = 1;
  saveClearFlag();
  EXPECT_TRUE(fs::is_symlink(saves.file("datasave.dat")));
  EXPECT_TRUE(fs::is_symlink(saves.file("filesave.dat")));
  SavedProgress p;
  ASSERT_TRUE(readSavedProgress(p));
  EXPECT_EQ(p.lives, 42);
  EXPECT_EQ(saves.read("elsewhere/flag.dat"), le({1}));
  EXPECT_EQ(saves.read("elsewhere/real.dat.bad"), "") << "the empty target was no save; it is kept aside too";
}

// A link to something that is no file (a FIFO here; /dev/zero on a careless machine) is not
// followed: the link is kept aside and the save written in its place, the thing it named untouched.
TEST_F(SavesTest, ALinkToSomethingThatIsNoFileIsKeptAsideNotFollowed) {
  ASSERT_EQ(::mkfifo(saves.file("pipe").c_str(), 0644), 0);
  fs::create_symlink(saves.file("pipe"), saves.file("datasave.dat"));
  fs::create_symlink(saves.file("loop"), saves.file("loop"));  // a link to itself
  fs::create_symlink(saves.file("loop"), saves.file("filesave.dat"));
  saveProgress();
  saveClearFlag();
  EXPECT_EQ(fs::status(saves.file("pipe")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(saves.file("datasave.dat.bad")));
  EXPECT_TRUE(fs::is_symlink(saves.file("filesave.dat.bad")));
  SavedProgress p;
  EXPECT_TRUE(readSavedProgress(p));
  EXPECT_EQ(saves.read("filesave.dat"), le({0}));
}

TEST_F(SavesTest, StartUpRemovesTheTemporaryFilesOfASaveCutShort) {
  // Left a minute ago by a save that was killed: no one holds them.
  for (const char* name : {"datasave.dat.tmp.Ab12Cd", "configsave.dat.tmp.zzzzzz", "datasave.dat.tmp.long-name",
                           "notes.txt.tmp.Ab12Cd", "filesave.dat.tmp.held00", "filesave.dat.tmp.young0"}) {
    saves.write(name, "half a rec");
    if (std::string(name) != "filesave.dat.tmp.young0") saves.backdate(name, 60);
  }
  // Another copy of the game writing its save right now holds its file locked.
  const int held = ::open(saves.file("filesave.dat.tmp.held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  tidySaveFolder();
  ::close(held);
  EXPECT_FALSE(fs::exists(saves.file("datasave.dat.tmp.Ab12Cd")));
  EXPECT_FALSE(fs::exists(saves.file("configsave.dat.tmp.zzzzzz")));
  EXPECT_TRUE(fs::exists(saves.file("datasave.dat.tmp.long-name")));
  EXPECT_TRUE(fs::exists(saves.file("notes.txt.tmp.Ab12Cd")));
  EXPECT_TRUE(fs::exists(saves.file("filesave.dat.tmp.held00"))) << "its writer is at work";
  EXPECT_TRUE(fs::exists(saves.file("filesave.dat.tmp.young0"))) << "made a moment ago: its writer may not have locked it yet";
  EXPECT_TRUE(logged("removed datasave.dat.tmp.Ab12Cd, left by a save that was cut short"));
}

// Two copies of the game saving in one folder, each also starting up (and so tidying the folder)
// between its saves: no save of either fails or is lost to the other's tidying.
TEST_F(SavesTest, TwoCopiesSavingInOneFolderLoseNoSave) {
  constexpr int kSaves = 150;
  std::vector<pid_t> copies;
  for (int copy = 0; copy < 2; ++copy) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failed = 0;
      lives = 100 + copy;
      for (int i = 0; i < kSaves; ++i) {
        tidySaveFolder();
        failed += !writeSaveFile("datasave.dat", encodeProgress(currentProgress()));
        failed += !writeSaveFile("configsave.dat", encodeKeyConfig(padMap, keyMap));
      }
      ::_exit(failed == 0 ? 0 : 1);
    }
    copies.push_back(pid);
  }
  for (pid_t pid : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy's save failed";
  }
  SavedProgress p;
  ASSERT_TRUE(readSavedProgress(p));
  EXPECT_TRUE(p.lives == 100 || p.lives == 101);
  for (const auto& entry : fs::directory_iterator(saves.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

// An unreadable save as large as an earlier kept copy (sparse files of 64 GB each) is compared by
// its size and a chunk at a time, never read whole: the save goes on at once.
TEST_F(SavesTest, AHugeUnreadableSaveBesideAKeptCopyOfTheSameSizeDoesNotStopTheSave) {
  constexpr off_t kHuge = off_t(64) << 30;
  for (const char* name : {"datasave.dat", "datasave.dat.bad"}) {
    const int fd = ::open(saves.file(name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kHuge), 0) << "the folder's file system takes no sparse file of 64 GB";
    ::close(fd);
  }
  SavedProgress p;
  EXPECT_FALSE(readSavedProgress(p)) << "all zeros: no hit points";
  lives = 7;
  saveProgress();
  ASSERT_TRUE(readSavedProgress(p));
  EXPECT_EQ(p.lives, 7);
  EXPECT_EQ(fs::file_size(saves.file("datasave.dat.bad")), uintmax_t(kHuge));
  EXPECT_EQ(fs::file_size(saves.file("datasave.dat.bad.2")), uintmax_t(kHuge));
}

// Nine unreadable files are kept beside a save; a tenth replaces the oldest rather than stopping
// the game from saving.
TEST_F(SavesTest, TheNewestNineUnreadableCopiesAreKept) {
  for (int n = 1; n <= 9; ++n) saves.write("datasave.dat.bad" + (n == 1 ? "" : "." + std::to_string(n)), "copy " + std::to_string(n));
  saves.write("datasave.dat", "the tenth");
  saveProgress();
  SavedProgress p;
  EXPECT_TRUE(readSavedProgress(p));
  EXPECT_EQ(saves.read("datasave.dat.bad"), "copy 2") << "the oldest went, the others moved down";
  EXPECT_EQ(saves.read("datasave.dat.bad.8"), "copy 9");
  EXPECT_EQ(saves.read("datasave.dat.bad.9"), "the tenth");
  EXPECT_TRUE(logged(saves.file("datasave.dat") + " could not be read; it is kept as " + saves.file("datasave.dat.bad.9")));
  EXPECT_FALSE(logged("ファイル取得に失敗"));
}

// The key-configuration screen binds whatever is held while a row is selected, so it makes two
// actions share a key itself (select "up", press Z; select "attack", press Z). Such a file is the
// player's own and is kept.
TEST_F(SavesTest, KeysSharedBetweenActionsAreKept) {
  for (int a = 0; a < kActionCount; ++a) keyMap[a] = 44;
  saveKeyConfig();
  resetKeyConfig();
  loadKeyConfig();
  for (int a = 0; a < kActionCount; ++a) EXPECT_EQ(keyMap[a], 44);
}
