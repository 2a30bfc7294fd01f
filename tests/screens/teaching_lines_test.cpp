// The lines that teach and explain (the difficulty and options help lines, the maps' names, the
// prompts' words and caps), in both languages: every character is in the game's font and every
// line fits where it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/prompts.h"
#include "screens/entry_screen.h"
#include "screens/settings_screen.h"
#include "screens/title.h"
#include "state/input_names.h"
#include "state/language.h"
#include "state/scene_rows.h"
#include "text/kana_font.h"
#include "text/prompt_line.h"
#include "text/sjis.h"

namespace {

// A line's width on the plate under the menus (screens/plated_line.cpp) at letter size 11.
double platedWidth(const std::string& utf8) { return kanaCentringWidth(toSjis(utf8)) * 11 * 1.6 + 20; }

class TeachingLines : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    buildGlyphMap();
    resetKeyConfig();
    gameLanguage = GetParam();
  }
  void TearDown() override { gameLanguage = Language::Japanese; }
};

TEST_P(TeachingLines, TheHelpLinesUnderTheMenusAreInTheFontAndFitTheScreen) {
  std::vector<std::string> lines;
  for (int entry = 0; entry < 3; ++entry) lines.push_back(difficultyHelp(entry));
  for (int row = C_settings::kRowSpeed; row <= C_settings::kRowBack; ++row) lines.push_back(settingsRowHelp(row));
  for (const std::string& line : lines) {
    EXPECT_EQ(missingGlyphs(line), "") << line;
    EXPECT_LE(platedWidth(line), 512) << line;
  }
  // Each difficulty says something of its own.
  EXPECT_NE(std::string(difficultyHelp(0)), difficultyHelp(1));
  EXPECT_NE(std::string(difficultyHelp(1)), difficultyHelp(2));
}

TEST_P(TeachingLines, EveryMapHasANameInTheFont) {
  for (int map = mapScene(1, 1); map <= kChaseScene; ++map) {
    const std::string name = mapName(map);
    EXPECT_FALSE(name.empty()) << map;
    EXPECT_EQ(missingGlyphs(name), "") << name;
    EXPECT_LE(kanaCentringWidth(toSjis(name)) * 12 * 1.6, 432) << name << ": wider than the view";
  }
  EXPECT_EQ(mapName(kSceneEntry), "");
  EXPECT_EQ(mapName(kChaseScene + 1), "");
}

TEST_P(TeachingLines, EveryPromptIsInTheFontAndFitsTheScreenOnEveryDevice) {
  for (InputSource source : {InputSource::Keyboard, InputSource::Pad, InputSource::Touch}) {
    noteInputSources(source == InputSource::Keyboard, source == InputSource::Pad, source == InputSource::Touch);
    ASSERT_EQ(sourceUsedLast(), source);
    for (Teach move : {Teach::Move, Teach::Jump, Teach::Attack, Teach::Dash, Teach::Costume}) {
      const PromptLine line = promptLine(move);
      ASSERT_FALSE(line.empty());
      for (const PromptPart& part : line) {
        EXPECT_FALSE(part.text.empty());
        EXPECT_EQ(missingGlyphs(part.text), "") << part.text;
        if (part.kind != PromptPart::Word) {
          EXPECT_EQ(part.kind, source == InputSource::Keyboard ? PromptPart::Key : PromptPart::Button) << part.text;
        }
      }
      EXPECT_LE(promptLineWidth(line, 12), 480) << int(move);
    }
  }
  forgetInputSource();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TeachingLines, ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) { return std::string(languageCode(info.param)); });

}  // namespace
