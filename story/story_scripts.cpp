/*
 * Builds the six scenes as tables of steps from small helpers, each of which makes one action or
 * one step, so a scene reads from top to bottom. storyScript hands out the finished tables and
 * sayStepCount counts the spoken steps in one. No words are stored here, so adding, removing or
 * moving a say step shifts the line of every later say step in that scene.
 */
#include "story/story_scripts.h"

namespace {

// Portrait rows of the portrait table.
constexpr int TUKASA = 0, ANZU = 1, SAKURA = 2, TUBAKI = 3, HIIRAGI = 4, NADESIKO = 5, KAEDE = 6, REN = 7,
              SUMIRE = 8;
constexpr int L = kSlotL, M = kSlotM, R = kSlotR;

// Leaves the slot hidden, so the face needs a later in() to be seen: move1 puts SAKURA in L on its
// first frame and shows her only after the narration.
StoryAction put(int f, int slot, int chr, int expr) { return {f, StoryAct::Portrait, slot, chr, expr}; }
StoryAction putIn(int f, int slot, int chr, int expr) { return {f, StoryAct::PortraitIn, slot, chr, expr}; }
// Character rows start at 0, so -1 cannot be mistaken for TUKASA.
StoryAction none(int f, int slot) { return {f, StoryAct::Portrait, slot, -1, -1}; }
StoryAction in(int f, int slot) { return {f, StoryAct::Show, slot, 1}; }
StoryAction out(int f, int slot) { return {f, StoryAct::Show, slot, 3}; }
// Cuts the portrait at once, where out() fades it.
StoryAction hide(int f, int slot) { return {f, StoryAct::Show, slot, 0}; }
// The expression travels in b here, but in c for put() and putIn().
StoryAction expr(int f, int slot, int e) { return {f, StoryAct::Expr, slot, e}; }
StoryAction flash(int f, int hold) { return {f, StoryAct::Flash, hold}; }
StoryAction backdrop(int f, int kind) { return {f, StoryAct::Backdrop, kind}; }
StoryAction sound(int f, int index, int volume) { return {f, StoryAct::Sound, index, volume}; }
StoryAction music(int f, int index) { return {f, StoryAct::Music, index}; }

// Action frames count from 1 and should not pass n; the speaker and the 8 only fill their fields.
StoryStep pause(int n, std::vector<StoryAction> acts = {}) { return {StepKind::Pause, n, "", 8, std::move(acts)}; }
// The step keeps just the pointer, so who must outlive the script, as a string literal does.
// Actions given here use frame 0.
StoryStep say(const char* who, std::vector<StoryAction> acts = {}, int framesPerChar = 8) {
  return {StepKind::Say, 0, who, framesPerChar, std::move(acts)};
}
// A say step that first switches a slot's expression.
StoryStep sayAs(int slot, int e, const char* who) { return say(who, {expr(0, slot, e)}); }
StoryStep end() { return {StepKind::End, 0, "", 8, {}}; }

// The common swap: the two side slots fade out, and on frame 60 new faces fade in.
StoryStep swapSides(int leftChr, int leftExpr, int rightChr, int rightExpr) {
  // The old faces get 59 frames to fade before frame 60 replaces them. M is not touched, so
  // whatever it shows stays.
  return pause(120, {out(1, L), out(1, R), putIn(60, L, leftChr, leftExpr), putIn(60, R, rightChr, rightExpr)});
}

// Narration takes a line too: the two say("") steps are the 1st and 12th of 26.
StoryScript move1() {
  return {"move1", 12, {
      pause(120, {put(1, L, SAKURA, 7), none(1, M), put(1, R, ANZU, 6)}),
      say(""),
      pause(120, {in(60, L), in(60, R)}),
      say("桜"), say("杏"),
      swapSides(SUMIRE, 6, TUBAKI, 2),
      say("菫"), say("椿"),
      swapSides(TUKASA, 3, REN, 6),
      say("つかさ"), say("蓮"),
      swapSides(SAKURA, 5, KAEDE, 3),
      say("桜"), say("楓"),
      swapSides(ANZU, 6, HIIRAGI, 3),
      say("杏"), say("柊"),
      pause(60, {out(1, L), out(1, R), put(60, L, TUBAKI, 2), put(60, M, SAKURA, 7), put(60, R, ANZU, 1)}),
      say(""),
      pause(60, {in(1, L), in(1, M), in(1, R)}),
      say("桜"), sayAs(L, 5, "椿"), say("杏"), say("椿"),
      pause(120, {out(1, M), out(1, R), putIn(60, R, SUMIRE, 6)}),
      say("菫"), sayAs(L, 7, "椿"),
      pause(260, {flash(1, 5), put(60, L, TUKASA, 4), put(60, M, REN, 1), put(60, R, KAEDE, 3), backdrop(60, 50),
                  in(160, M)}),
      say("蓮"),
      pause(120, {out(1, M), in(60, L), putIn(60, M, TUBAKI, 5), in(60, R)}),
      say("つかさ"), say("椿"), sayAs(R, 5, "楓"), sayAs(M, 2, "椿"),
      pause(60, {out(1, L), out(1, R)}),
      say("椿"), sayAs(M, 5, "椿"), sayAs(M, 3, "椿"),
      end(),
  }};
}

// TUBAKI changes from expression 1 to 2 out of sight: M fades from frame 1, is refilled hidden on
// frame 60, and returns after the seven lines of the side slots.
StoryScript move2() {
  return {"move2", 5, {
      pause(120, {put(1, L, SAKURA, 1), put(1, M, TUBAKI, 1), put(1, R, ANZU, 0), in(60, M)}),
      say("椿"), say("椿"),
      pause(120, {out(1, M), in(60, L), put(60, M, TUBAKI, 2), in(60, R)}),
      say("杏"), say("桜"), sayAs(R, 2, "杏"), sayAs(L, 6, "桜"), say("杏"), sayAs(L, 0, "桜"), sayAs(R, 5, "杏"),
      pause(120, {out(1, L), out(1, R), in(60, M)}),
      say("椿"),
      end(),
  }};
}

// REN sits hidden in R from the first step until in(180, R), 120 frames after backdrop 52 replaces
// the scene and M is cut on the same frame.
StoryScript move3() {
  return {"move3", 6, {
      pause(60, {put(1, L, SUMIRE, 9), put(1, M, TUBAKI, 7), put(1, R, REN, 8)}),
      say("会員", {}, 4),
      pause(60, {in(1, M)}),
      say("椿"),
      pause(240, {flash(1, 60), expr(60, M, 5), backdrop(60, 51), sound(60, 93, 200)}),
      say("椿"), say("菫"), say("椿"),
      pause(280, {flash(1, 60), hide(60, M), backdrop(60, 52), in(180, R)}),
      say("蓮"), say("椿"),
      pause(60, {in(1, L)}),
      say("菫"), say("蓮"), say("椿"),
      say("蓮", {expr(0, R, 7), music(0, 7)}),
      sayAs(L, 6, "菫"), say("蓮"), sayAs(R, 4, "蓮"), say("椿"),
      end(),
  }};
}

// An expression lasts until the next action on its slot, so a plain say keeps the last one, and
// the second sayAs(L, 1, ...) changes nothing.
StoryScript move4() {
  return {"move4", 8, {
      pause(120, {put(1, L, TUBAKI, 7), none(1, M), put(1, R, TUKASA, 7), in(60, L)}),
      say("椿"),
      pause(60, {in(1, R)}),
      say("つかさ"), sayAs(L, 1, "椿"), sayAs(R, 3, "つかさ"), sayAs(L, 1, "椿"), sayAs(R, 6, "つかさ"),
      sayAs(L, 9, "椿"), sayAs(R, 4, "つかさ"), sayAs(L, 5, "椿"), say("つかさ"), sayAs(L, 2, "椿"), sayAs(L, 5, "椿"),
      end(),
  }};
}

// Characters change slots here, and each sayAs must name the speaker's current one: KAEDE is in M
// up to the second flash, then in L after the 200-frame pause. The joint speaker "楓・柊" is one say
// step and so takes one line.
StoryScript move5() {
  return {"move5", 9, {
      pause(120, {none(1, L), put(1, M, TUBAKI, 7), none(1, R), in(60, M)}),
      say("椿"),
      pause(100, {expr(1, M, 3), sound(1, 94, 255)}),
      say("楓・柊"), say("椿"),
      pause(280, {flash(1, 60), put(60, L, TUBAKI, 3), put(60, M, KAEDE, 7), put(60, R, HIIRAGI, 12), backdrop(60, 53),
                  in(180, L), in(180, M), in(180, R)}),
      say("楓"), say("柊"), sayAs(L, 4, "椿"), say("楓"), sayAs(L, 5, "椿"), sayAs(R, 0, "柊"), sayAs(M, 8, "楓"),
      say("椿"),
      pause(180, {flash(1, 60), expr(60, L, 2), expr(60, M, 3), expr(60, R, 11)}),
      say("椿"), say("楓"),
      pause(200, {out(1, L), out(1, M), out(1, R), putIn(60, L, KAEDE, 3), none(60, M), putIn(60, R, HIIRAGI, 10)}),
      say("柊"), sayAs(L, 6, "楓"), sayAs(R, 12, "柊"), sayAs(L, 11, "楓"), say("柊"),
      end(),
  }};
}

// Two sayAs in a row for one speaker are two separate lines, with the face changing between them.
StoryScript move6() {
  return {"move6", 10, {
      pause(120, {put(1, L, NADESIKO, 2), none(1, M), put(1, R, TUBAKI, 1), in(60, R)}),
      say("椿"),
      pause(60, {in(1, L)}),
      say("撫子"), sayAs(R, 2, "椿"), sayAs(L, 0, "撫子"), sayAs(R, 5, "椿"), say("撫子"), sayAs(L, 1, "撫子"),
      sayAs(R, 2, "椿"), sayAs(R, 7, "椿"), sayAs(L, 2, "撫子"), sayAs(R, 1, "椿"), say("撫子"), sayAs(L, 1, "撫子"),
      sayAs(R, 5, "椿"), sayAs(L, 0, "撫子"), say("椿"), say("撫子"), sayAs(R, 2, "椿"), sayAs(L, 2, "撫子"),
      end(),
  }};
}

}  // namespace

const StoryScript& storyScript(int n) {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const StoryScript scripts[6] = {move1(), move2(), move3(), move4(), move5(), move6()};
  // Any number outside 1..6 falls back to move1, so 0 and 7 both give scene 1 and the index stays
  // within 0..5.
  if (n < 1 || n > 6) n = 1;
  return scripts[n - 1];
}

// Counts narration but not pauses or the end step: move2 gives 2 + 7 + 1 = 10.
int sayStepCount(const StoryScript& s) {
  int n = 0;
  for (const StoryStep& step : s.steps)
    if (step.kind == StepKind::Say) ++n;
  return n;
}
