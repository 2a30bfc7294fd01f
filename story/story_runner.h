// C_mkodogu: every piece of a story scene is one class told apart by its kind. Kinds 1-3 are
// the left, middle and right portrait slots, kinds 4-9 the directors of "move1" ... "move6",
// which run their scene's script (story/story_scripts.h): they open dialogue boxes one after
// another, fade portraits in and out, flash the screen, lay backdrops, play sounds and change
// the music, and fade out to the next scene at the end. Kinds 50 and up are the backdrops and
// the pieces of the ending (story/props.h).
#pragma once

#include <string>
#include <vector>

#include "objects/object.h"
#include "state/json_line.h"

class C_serihu;

class C_mkodogu : public C_chara {
 public:
  C_mkodogu(double x, double y, int kind);
  void update() override;

  int kind;
  int stepFrame = 0;  // frames of the current script step; the confetti spawner's count
  int leaving = 0;    // 1 once the director has started its fade-out
  C_serihu* currentBox = nullptr;
  double fallSpeed = 0, drift = 0;  // falling confetti only

  // A director's lines, Shift-JIS, in the order of its say steps.
  std::vector<std::string> lines;

 private:
  void updatePortrait();
  void updateDirector();
  void runScript();
};

constexpr int kKindFirstDirector = 4;
constexpr int kKindLastDirector = 9;

// Story scene number (1..6) of a director kind.
inline int directorScene(int kind) { return kind - kKindFirstDirector + 1; }

// The factory's creators for the story words.
template <int Kind>
void createStoryPiece(double x, double y);
void createEndingLineUp(double x, double y);  // "etubaki"

// Adds the "story" field (script step, portrait slots) to a trace line in story scenes.
void traceStory(JsonLine& line);
