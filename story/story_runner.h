// The pieces that run a story scene (story/story_piece.h). C_portrait is one of the three
// portrait slots (kinds 1-3: left, middle, right), showing the character and expression its slot
// holds and fading it in and out. C_director (kinds 4-9) runs the script of "move1" ... "move6"
// (story/story_scripts.h): it opens dialogue boxes one after another, fades portraits in and
// out, flashes the screen, lays backdrops (story/props.h), plays sounds and changes the music,
// and fades out to the next scene at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/json_line.h"
#include "story/english_lines.h"
#include "story/story_piece.h"

class C_serihu;

constexpr int kKindFirstPortrait = 1;
constexpr int kKindLastPortrait = 3;
constexpr int kKindFirstDirector = 4;
constexpr int kKindLastDirector = 9;

// Story scene number (1..6) of a director kind.
inline int directorScene(int kind) { return kind - kKindFirstDirector + 1; }

class C_portrait : public C_mkodogu {
 public:
  C_portrait(double x, double y, int kind);

 private:
  void step() override;
};

class C_director : public C_mkodogu {
 public:
  // Reads its scene's lines from the story file.
  C_director(double x, double y, int kind);

  int stepFrame = 0;  // frames of the current script step
  int leaving = 0;    // 1 once it has started its fade-out
  C_serihu* currentBox = nullptr;
  // Its lines, Shift-JIS, in the order of its say steps.
  std::vector<std::string> lines;
  // In English, the same lines in English where the English file has them.
  std::vector<std::optional<EnglishLine>> englishLines;

 private:
  void step() override;
  void runScript();
};

// The factory's creators for the story words: "kyara1".."kyara3" (the portrait slots) and
// "daihon1".."daihon6" (the directors).
template <int Slot>
void createPortrait(double x, double y);
template <int Scene>
void createDirector(double x, double y);

// Adds the "story" field (script step, portrait slots) to a trace line in story scenes.
void traceStory(JsonLine& line);
