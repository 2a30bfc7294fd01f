// The settings file: plain "name = value" lines in the save folder, read at start-up and written
// atomically by the options screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "state/saves.h"
#include "state/settings.h"
#include "test_support.h"

namespace {

class SettingsTest : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    setSaveDir(saves.path());
  }
  void TearDown() override {
    useSettingsWithoutFile(Settings{});
    setSaveDir("");
    HeadlessKit::TearDown();
  }
  bool logged(const std::string& part) const {
    const auto& log = kitLogThisPass();
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(saves.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir saves;
};

}  // namespace

TEST_F(SettingsTest, AMissingFileGivesTheGameAsItIsWithoutAWord) {
  settings = Settings{55, true};
  loadSettings();
  EXPECT_EQ(settings, Settings{});
  EXPECT_EQ(settings.gameSpeed, 100);
  EXPECT_FALSE(settings.forgivingJumps);
  EXPECT_TRUE(kitLogThisPass().empty());
  EXPECT_TRUE(files().empty()) << "reading makes no file";
}

TEST_F(SettingsTest, SavedSettingsReadBackAndTheFreshFileExplainsItself) {
  loadSettings();
  settings.gameSpeed = 70;
  settings.forgivingJumps = true;
  ASSERT_TRUE(saveSettings());
  const std::string text = saves.read("settings.txt");
  EXPECT_NE(text.find("\ngame_speed = 70\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nforgiving_jumps = on\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("# ", 0), 0u) << "the file starts with what it is";

  settings = Settings{};
  loadSettings();
  EXPECT_EQ(settings, (Settings{70, true}));
  EXPECT_TRUE(kitLogThisPass().empty()) << "the game reads its own file without complaint";
  EXPECT_EQ(files(), std::vector<std::string>{"settings.txt"}) << "no temporary file is left";
}

// The player's own lines (comments, a setting a later version knows, a typo) are never lost; the
// values the screen changed are written where they stood.
TEST_F(SettingsTest, SavingKeepsThePlayersLinesAndReplacesValuesInPlace) {
  const std::string mine =
      "# my settings\r\n"
      "GAME_SPEED = 80   # slow for the castle\r\n"
      "volume = 7\n"
      "fullscreen\n";
  saves.write("settings.txt", mine);
  loadSettings();
  EXPECT_EQ(settings, (Settings{80, false}));
  settings.gameSpeed = 60;
  ASSERT_TRUE(saveSettings());
  EXPECT_EQ(saves.read("settings.txt"),
            "# my settings\r\n"
            "game_speed = 60  # slow for the castle\r\n"
            "volume = 7\n"
            "fullscreen\n"
            "forgiving_jumps = off\n"
            "music_volume = 100\n"
            "effects_volume = 100\n"
            "window_scale = 2\n"
            "fullscreen = off\n"
            "language = auto\n");
}

// The end of a run keeps the window and the volumes as the player left them, and only writes when
// something changed; the window's start-up reads the file without a word (the log gets the
// file's problems once, from loadSettings).
TEST_F(SettingsTest, TheEndOfARunWritesOnlyAChange) {
  loadSettings();
  ASSERT_TRUE(saveSettingsIfChanged());
  EXPECT_TRUE(files().empty()) << "nothing changed: no file";
  settings.windowScale = 3;
  settings.fullscreen = true;
  ASSERT_TRUE(saveSettingsIfChanged());
  const std::string written = saves.read("settings.txt");
  EXPECT_NE(written.find("\nwindow_scale = 3\n"), std::string::npos) << written;
  saves.write("settings.txt", written + "music_volume = loud\n");
  ProcessMessage();
  const Settings quiet = settingsInFile();
  EXPECT_EQ(quiet.windowScale, 3);
  EXPECT_TRUE(quiet.fullscreen);
  EXPECT_TRUE(kitLogThisPass().empty());
  loadSettings();
  EXPECT_TRUE(logged("music_volume = 'loud'"));
  const std::string before = saves.read("settings.txt");
  ASSERT_TRUE(saveSettingsIfChanged());
  EXPECT_EQ(saves.read("settings.txt"), before) << "a bad line alone is no change to write";
}

// Two copies of the game at once (or a hand editing the file meanwhile): each writes only what
// it changed, over the file as the other left it.
TEST_F(SettingsTest, ASaveWritesOnlyThisRunsChangesOverWhatAnotherCopyWroteMeanwhile) {
  saves.write("settings.txt", "music_volume = 100\neffects_volume = 100\n# mine\nwindow_scale = 2\n");
  loadSettings();
  settings.musicVolume = 70;  // as --music-volume 70 does
  // Meanwhile another copy turns the effects down and a hand adds a line.
  saves.write("settings.txt", "music_volume = 100\neffects_volume = 30\n# mine\nwindow_scale = 2\nfullscreen = on\n");
  ASSERT_TRUE(saveSettingsIfChanged());
  const Settings kept = settingsInFile();
  EXPECT_EQ(kept.musicVolume, 70) << "this run's change";
  EXPECT_EQ(kept.effectsVolume, 30) << "the other copy's change stays";
  EXPECT_TRUE(kept.fullscreen) << "the hand's line stays";
  EXPECT_NE(saves.read("settings.txt").find("# mine"), std::string::npos);
  // A later change of this run's writes that change alone again.
  saves.write("settings.txt", saves.read("settings.txt") + "window_scale = 4\n");
  settings.forgivingJumps = true;
  ASSERT_TRUE(saveSettingsIfChanged());
  const Settings later = settingsInFile();
  EXPECT_TRUE(later.forgivingJumps);
  EXPECT_EQ(later.windowScale, 4);
  EXPECT_EQ(later.effectsVolume, 30);
  EXPECT_EQ(later.musicVolume, 70);
}

// Files from other editors: a byte-order mark before the first line and lone CR line breaks
// are read as what they are, and the file is written back with them, never as a file whose
// settings the next start would miss.
TEST_F(SettingsTest, AByteOrderMarkAndLoneCarriageReturnsAreReadAndKept) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBFmusic_volume = 40\neffects_volume = 60\n"},
      {"lone CR breaks", "music_volume = 40\reffects_volume = 60\r"},
      {"CR LF breaks", "music_volume = 40\r\neffects_volume = 60\r\n"},
  };
  for (const auto& c : cases) {
    saves.write("settings.txt", c.file);
    loadSettings();
    EXPECT_EQ(settings.musicVolume, 40) << c.what;
    EXPECT_EQ(settings.effectsVolume, 60) << c.what;
    settings.windowScale = 3;
    ASSERT_TRUE(saveSettingsIfChanged()) << c.what;
    const std::string written = saves.read("settings.txt");
    const Settings back = settingsInFile();
    EXPECT_EQ(back.musicVolume, 40) << c.what << ": " << written;
    EXPECT_EQ(back.effectsVolume, 60) << c.what;
    EXPECT_EQ(back.windowScale, 3) << c.what;
    EXPECT_EQ(written.find("music_volume", written.find("music_volume") + 1), std::string::npos)
        << c.what << ": the setting written twice";
    EXPECT_EQ(written.compare(0, 3, "\xEF\xBB\xBF") == 0, c.file.compare(0, 3, "\xEF\xBB\xBF") == 0) << c.what;
    const bool lfFile = c.file.find('\n') != std::string::npos;
    EXPECT_EQ(written.find('\n') != std::string::npos, lfFile) << c.what << ": the file's own breaks";
  }
}

// A file near the size the game reads would grow past it with the settings it lacks: it is kept
// aside whole, and a fresh file the next start reads holds the settings.
TEST_F(SettingsTest, AFileThatWouldGrowPastWhatIsReadIsKeptAsideAndAFreshOneWritten) {
  const std::string note = "# the player's notes, kept whatever they are\n";
  std::string big = "music_volume = 40\n";
  while (big.size() + note.size() < 64 * 1024 - 20) big += note;
  saves.write("settings.txt", big);
  loadSettings();
  ASSERT_EQ(settings.musicVolume, 40);
  settings.effectsVolume = 20;
  ASSERT_TRUE(saveSettingsIfChanged());
  const std::string written = saves.read("settings.txt");
  EXPECT_LE(written.size(), 64u * 1024);
  EXPECT_EQ(saves.read("settings.txt.bad"), big) << "the player's file, whole";
  EXPECT_TRUE(logged("kept as"));
  loadSettings();
  EXPECT_EQ(settings.musicVolume, 40);
  EXPECT_EQ(settings.effectsVolume, 20);
}

// Each line the game cannot use is named with the file and the value; that setting takes its
// default and the other lines still count.
TEST_F(SettingsTest, BadValuesFallBackOneByOneAndAreNamed) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"game_speed = 45", "line 2: game_speed = '45' is not a whole percent from 50 to 100; 100 is used"},
      {"game_speed = 101", "line 2: game_speed = '101' is not"},
      {"game_speed = fast", "line 2: game_speed = 'fast' is not"},
      {"game_speed = 7.5", "line 2: game_speed = '7.5' is not"},
      {"game_speed =", "line 2: game_speed = '' is not"},
      {"game_speed = 99999999999999999999", "line 2: game_speed = '99999999999999999999' is not"},
      {"forgiving_jumps = maybe", "line 2: forgiving_jumps = 'maybe' is not on or off; off is used"},
      {"music_volume = 101", "line 2: music_volume = '101' is not a whole percent from 0 to 100; 100 is used"},
      {"effects_volume = -1", "line 2: effects_volume = '-1' is not a whole percent from 0 to 100; 100 is used"},
      {"window_scale = 9", "line 2: window_scale = '9' is not a whole number from 1 to 8; 2 is used"},
      {"window_scale = 2%", "line 2: window_scale = '2%' is not"},
      {"fullscreen = big", "line 2: fullscreen = 'big' is not on or off; off is used"},
      {"language = fr", "line 2: language = 'fr' is not ja, en or auto; auto is used"},
      {"speed = 70", "line 2: no setting is called 'speed' (the line is kept)"},
      {"game_speed 70", "line 2: expected 'name = value', found 'game_speed 70' (the line is kept)"},
      {"= 70", "line 2: expected 'name = value'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ProcessMessage();  // a fresh pass: this case's log lines only
    const bool speedLine = std::string(c.line).find("game_speed") != std::string::npos;
    // The other setting is good and stays; the bad one falls back even after a good earlier line.
    saves.write("settings.txt", std::string(speedLine ? "forgiving_jumps = on" : "game_speed = 60") + "\n" +
                                    c.line + "\n");
    loadSettings();
    EXPECT_TRUE(logged(saves.file("settings.txt") + " line 2: "));
    EXPECT_TRUE(logged(c.says)) << (kitLogThisPass().empty() ? "" : kitLogThisPass().back());
    if (speedLine) EXPECT_EQ(settings, (Settings{100, true}));
    else EXPECT_EQ(settings, (Settings{60, false}));
  }
}

TEST_F(SettingsTest, ValuesAreReadGenerously) {
  Settings english;
  english.language = Language::English;
  Settings japanese = english;
  japanese.language = Language::Japanese;
  const struct {
    const char* text;
    Settings want;
  } cases[] = {
      {"game_speed=75%\nforgiving_jumps=YES", {75, true}},
      {"  Game_Speed =  50  \n forgiving_jumps = 1 # on", {50, true}},
      {"forgiving_jumps = on\nforgiving_jumps = false", {100, false}},
      {"game_speed = 90\n\n# forgiving_jumps = on\n", {90, false}},
      {"music_volume = 0\neffects_volume = 35%\nwindow_scale = 3\nfullscreen = on", {100, false, 0, 35, 3, true, {}}},
      {"language = EN", english},
      {"language = ja # the game's own", japanese},
      {"language = en\nlanguage = Auto", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(parseSettings(c.text, problems), c.want) << c.text;
    EXPECT_TRUE(problems.empty()) << c.text << ": " << problems.front();
  }
}

// A file of garbage does not flood the screen.
TEST_F(SettingsTest, AFileOfGarbageIsNamedInAFewLines) {
  std::string junk;
  for (int i = 0; i < 40; ++i) junk += "\x01\xff junk line\n";
  saves.write("settings.txt", junk);
  loadSettings();
  EXPECT_EQ(settings, Settings{});
  const auto& log = kitLogThisPass();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [&](const std::string& l) { return l.find(saves.file("settings.txt")) != std::string::npos; }),
            6);
  EXPECT_TRUE(logged(saves.file("settings.txt") + ": 35 more lines the game cannot use"));
  EXPECT_TRUE(logged("\\x01\\xff junk line")) << "the bytes are shown escaped";
}

// What stands at the name and is no readable file is named, played around with the defaults, and
// kept aside before the options screen writes the new file.
TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideBeforeTheNewOneIsWritten) {
  fs::create_directories(saves.file("settings.txt"));
  loadSettings();
  EXPECT_EQ(settings, Settings{});
  EXPECT_TRUE(logged(saves.file("settings.txt") + ": a folder, not a file; the default settings are used"));
  settings.forgivingJumps = true;
  ASSERT_TRUE(saveSettings());
  EXPECT_TRUE(fs::is_directory(saves.file("settings.txt.bad")));
  EXPECT_TRUE(logged("it is kept as " + saves.file("settings.txt.bad")));
  loadSettings();
  EXPECT_TRUE(settings.forgivingJumps);

  saves.write("big/settings.txt", std::string(70000, '#'));
  setSaveDir(saves.file("big"));
  loadSettings();
  EXPECT_TRUE(logged("longer than 65536 bytes"));
  ASSERT_TRUE(saveSettings());
  EXPECT_EQ(saves.read("big/settings.txt.bad").size(), 70000u) << "the long file is kept whole";
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  saves.write("settings.txt", "game_speed = 80\n");
  loadSettings();
  settings.gameSpeed = 50;
  ASSERT_EQ(::chmod(saves.path().c_str(), 0500), 0);
  const bool saved = saveSettings();
  ::chmod(saves.path().c_str(), 0700);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(saved);
    EXPECT_EQ(saves.read("settings.txt"), "game_speed = 80\n");
    EXPECT_TRUE(logged(saves.file("settings.txt") + ": cannot make a file beside it: Permission denied"));
  }
  setSaveDir(saves.file("no/such/folder"));
  EXPECT_FALSE(saveSettings());
  EXPECT_TRUE(logged("ファイル取得に失敗"));
  EXPECT_TRUE(logged(saves.file("no/such/folder/settings.txt") + ": cannot make a file beside it"));
}

TEST_F(SettingsTest, StartUpRemovesTheTemporaryFileOfASaveCutShort) {
  saves.write("settings.txt.tmp.Ab12Cd", "game_spe");
  saves.backdate("settings.txt.tmp.Ab12Cd", 60);  // no writer has held it for a minute
  tidySaveFolder();
  EXPECT_FALSE(fs::exists(saves.file("settings.txt.tmp.Ab12Cd")));
}

// A run that plays a script neither reads nor writes the player's file.
TEST_F(SettingsTest, WithoutTheFileNothingIsReadOrWritten) {
  saves.write("settings.txt", "game_speed = 50\n");
  useSettingsWithoutFile(Settings{80, true});
  EXPECT_EQ(settings, (Settings{80, true}));
  settings.gameSpeed = 90;
  EXPECT_TRUE(saveSettings());
  EXPECT_EQ(saves.read("settings.txt"), "game_speed = 50\n");
  EXPECT_FALSE(settingsFileInUse());
}
