// The six story scripts, step for step: who speaks each line, how the portraits change, the
// flashes, backdrops, sounds and music. The words of the lines are in the story file
// (story/story_lines.h); a say step is matched to its line by order: the n-th say step of
// "move3" speaks line "move3.0n".
#pragma once

#include <vector>

// Portrait slots.
constexpr int kSlotL = 0, kSlotM = 1, kSlotR = 2;

// What a timed step (or the start of a say step) does on one of its frames.
enum class StoryAct {
  Portrait,  // slot a shows character b, expression c, and is hidden
  Expr,      // slot a's expression becomes b (no fade)
  Show,      // slot a's state becomes b: 0 hidden, 1 fade in, 3 fade out
  PortraitIn,  // slot a shows character b, expression c, and fades in
  Flash,     // a flash (C_feedio) with hold a
  Backdrop,  // a backdrop of kind a
  Sound,     // sound effect a at volume b
  Music,     // music a (the old one stops)
};

struct StoryAction {
  int frame;  // 1.. within a timed step; 0 for the start of a say step
  StoryAct act;
  int a = 0, b = 0, c = 0;
};

enum class StepKind { Pause, Say, End };

struct StoryStep {
  StepKind kind;
  int length = 0;                  // frames of a timed step
  const char* speaker = "";        // UTF-8, "" for narration
  int framesPerChar = 8;
  std::vector<StoryAction> actions;
};

struct StoryScript {
  const char* scene;  // "move1" ... "move6"
  int bgm;            // the scene's music (for the docs; the stage loader starts it)
  std::vector<StoryStep> steps;
};

// Script of story scene n (1..6).
const StoryScript& storyScript(int n);
// The say steps of a script, in order (their speakers), for tests and the story file check.
int sayStepCount(const StoryScript& s);
