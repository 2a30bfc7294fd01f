// The game's language: chosen by --lang or the environment, and followed by the pictures with
// lettering, whose English twins take their place in the asset tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "kit_support.h"
#include "state/assets.h"
#include "state/language.h"
#include "state/picture_twins.h"
#include "state/settings.h"

TEST(Language, TheEnvironmentDecidesByItsFirstSetValue) {
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    Language expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::English},           // nothing set
      {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, "ja", Language::Japanese},
      {nullptr, nullptr, "C.UTF-8", Language::English},
      {nullptr, nullptr, "en_GB.UTF-8", Language::English},
      {nullptr, nullptr, "", Language::English},
      {nullptr, nullptr, "jp_JP", Language::English},           // not a language code
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},  // LC_MESSAGES before LANG
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},   // LC_ALL before both
      {"", "", "ja_JP.eucJP", Language::Japanese},              // empty ones count as unset
      {"ja_JP.UTF-8", "C", "C", Language::Japanese},
  };
  for (const Case& c : cases)
    EXPECT_EQ(languageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(Language, TheCommandLineTakesJaOrEn) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::optional<Language> language;
  };
  const Case cases[] = {
      {{"velmora"}, true, std::nullopt},
      {{"velmora", "--lang", "en"}, true, Language::English},
      {{"velmora", "--lang", "ja"}, true, Language::Japanese},
      {{"velmora", "--lang", "ja", "--lang", "en"}, true, Language::English},  // the last one counts
      {{"velmora", "--lang", "fr"}, false, std::nullopt},
      {{"velmora", "--lang", "EN"}, false, std::nullopt},
      {{"velmora", "--lang"}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_EQ(parseOptions(int(c.args.size()), c.args.data(), o, error), c.ok) << c.args.size();
    if (c.ok) EXPECT_EQ(o.language, c.language);
    else EXPECT_NE(error.find("--lang"), std::string::npos) << error;
  }
}

// The run's language: --lang first, then the options screen's choice in the settings file, then
// the environment.
TEST(Language, TheCommandLineBeatsTheSettingsFileWhichBeatsTheEnvironment) {
  struct Case {
    std::optional<Language> commandLine, chosen;
    const char* lang;
    Language expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", Language::Japanese},
      {std::nullopt, std::nullopt, "C", Language::English},
      {std::nullopt, Language::English, "ja_JP.UTF-8", Language::English},
      {std::nullopt, Language::Japanese, "C", Language::Japanese},
      {Language::English, Language::Japanese, "ja_JP.UTF-8", Language::English},
      {Language::Japanese, Language::English, "C", Language::Japanese},
  };
  const char* keep[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
  const std::string kept[3] = {keep[0] ? keep[0] : "", keep[1] ? keep[1] : "", keep[2] ? keep[2] : ""};
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    Settings s;
    s.language = c.chosen;
    EXPECT_EQ(languageOfRun(c.commandLine, s), c.expected) << c.lang;
  }
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (int i = 0; i < 3; ++i) {
    if (keep[i]) setenv(names[i], kept[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}

namespace {

// The game's generated pictures, loaded into the tables.
class GeneratedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetup setup;
    setup.headless = true;
    setup.dataDir = dataDir;
    kitConfigure(setup);
    ASSERT_EQ(DxLib_Init(), 0);
    loadPictures();
  }
  void TearDown() override {
    setGameLanguage(Language::Japanese);
    DxLib_End();
  }
  std::string dataDir = VELMORA_DATA_DIR;
};

std::vector<int> twinCells() {
  std::vector<int> handles;
  for (const PictureTwin& t : kPictureTwins)
    for (int i = 0; i < t.count; ++i) handles.push_back(t.table[t.first + i]);
  return handles;
}

class MissingTwins : public GeneratedPictures {
 protected:
  void SetUp() override {
    dataDir = empty.path();
    GeneratedPictures::SetUp();
  }
  TempDir empty;
};

}  // namespace

TEST_F(GeneratedPictures, EveryPictureWithLetteringTakesItsTwinInEnglishAndBackInJapanese) {
  const std::vector<int> japanese = twinCells();
  setGameLanguage(Language::English);
  const std::vector<int> english = twinCells();
  ASSERT_EQ(english.size(), japanese.size());
  for (size_t i = 0; i < english.size(); ++i) {
    EXPECT_NE(english[i], japanese[i]) << "picture " << i << " of the twin table";
    int jw = 0, jh = 0, ew = 0, eh = 0;
    ASSERT_EQ(GetGraphSize(japanese[i], &jw, &jh), 0);
    ASSERT_EQ(GetGraphSize(english[i], &ew, &eh), 0) << "picture " << i << " has no English twin";
    EXPECT_EQ(ew, jw);
    EXPECT_EQ(eh, jh);
  }
  // A second change loads nothing again and gives the same handles.
  setGameLanguage(Language::Japanese);
  EXPECT_EQ(twinCells(), japanese);
  setGameLanguage(Language::English);
  EXPECT_EQ(twinCells(), english);
  // Pictures without lettering stay as they are.
  setGameLanguage(Language::Japanese);
  const int gauge = selectGraph[7];
  setGameLanguage(Language::English);
  EXPECT_EQ(selectGraph[7], gauge);
}

// The options screen changes the language inside the title's scene: the twins of the pictures the
// scene had named are named in their turn (decoded then, not when first drawn); others are not.
TEST_F(GeneratedPictures, AChangeInsideASceneNamesTheTwinsOfWhatTheSceneNamed) {
  PrepareGraphs(&selectGraph[0], 1);
  ASSERT_TRUE(GraphNamedForScene(selectGraph[0]));
  setGameLanguage(Language::English);
  EXPECT_TRUE(GraphNamedForScene(selectGraph[0])) << "the English menu the title shows now";
  EXPECT_FALSE(GraphNamedForScene(selectGraph[1]));
  setGameLanguage(Language::Japanese);
  EXPECT_TRUE(GraphNamedForScene(selectGraph[0]));
}

TEST_F(MissingTwins, PicturesWithoutTheirEnglishFileStayJapaneseAndTheLogSaysSo) {
  const std::vector<int> japanese = twinCells();
  ProcessMessage();
  setGameLanguage(Language::English);
  EXPECT_EQ(twinCells(), japanese);
  bool named = false;
  for (const std::string& line : kitLogThisPass()) named = named || line.find("gazo/en/") != std::string::npos;
  EXPECT_TRUE(named);
}

// The program takes its language from --lang, else from the environment. A data folder with the
// Japanese story and no English one shows which: an English story scene says on the log that
// its file is missing, a Japanese one does not.
TEST(Language, TheProgramSpeaksAsItsCommandLineOrElseItsEnvironmentSays) {
  TempDir dir;
  std::string screen;
  for (int r = 0; r < 12; ++r) screen += (r == 0 ? "daihon1:0" : "0") + std::string(",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
  dir.write("data/csv/move1.csv", screen);
  dir.write("data/story/story.txt", "move1.01 - あ\n");
  struct Case {
    const char* environment;
    const char* args;
    bool english;
  } cases[] = {
      {"LANG=ja_JP.UTF-8", "", false},
      {"LANG=C.UTF-8", "", true},
      {"", "", true},
      {"LC_ALL=C LANG=ja_JP.UTF-8", "", true},
      {"LC_MESSAGES=ja_JP.UTF-8 LANG=en_US.UTF-8", "", false},
      {"LANG=ja_JP.UTF-8", "--lang en", true},
      {"LANG=en_US.UTF-8", "--lang ja", false},
  };
  for (const Case& c : cases) {
    const std::string cmd = std::string("env -u LC_ALL -u LC_MESSAGES -u LANG ") + c.environment + " " + VELMORA_BINARY +
                            " --headless --no-render --data " + dir.file("data") + " --save-dir " + dir.path() +
                            " --scene 1 --frames 3 " + c.args + " --trace " + dir.file("trace.jsonl") + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const bool saysEnglish = dir.read("trace.jsonl").find("story.en.txt") != std::string::npos;
    EXPECT_EQ(saysEnglish, c.english) << c.environment << " " << c.args;
  }
}
