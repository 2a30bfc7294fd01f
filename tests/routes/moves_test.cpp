// The route finder's moves: the keys each frame of a move presses, which decide whether a dash
// starts, a jump is pressed anew or cut, an attack lands.
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "hand.h"
#include "jumps.h"
#include "moves.h"
#include "route_file.h"

namespace {

// Keys as letters: L R U D Z(attack) X(jump); '.' for none; frames separated by spaces.
std::string spell(Keys k) {
  std::string s;
  if (k & kKeyLeft) s += 'L';
  if (k & kKeyRight) s += 'R';
  if (k & kKeyUp) s += 'U';
  if (k & kKeyDown) s += 'D';
  if (k & kKeyAttack) s += 'Z';
  if (k & kKeyJump) s += 'X';
  return s.empty() ? "." : s;
}

// Frames written the same way, "R . R R".
std::vector<Keys> parseFrames(const std::string& text) {
  std::vector<Keys> keys;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    Keys k = 0;
    for (; i < text.size() && text[i] != ' '; ++i) {
      switch (text[i]) {
        case 'L': k |= kKeyLeft; break;
        case 'R': k |= kKeyRight; break;
        case 'U': k |= kKeyUp; break;
        case 'D': k |= kKeyDown; break;
        case 'Z': k |= kKeyAttack; break;
        case 'X': k |= kKeyJump; break;
        default: break;
      }
    }
    keys.push_back(k);
  }
  return keys;
}

std::string spellAll(const std::vector<Keys>& keys) {
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) out += (i ? " " : "") + spell(keys[i]);
  return out;
}

// The hand as a move starts: it has held `previous` for the last `heldFor` frames, and every
// other key has been up for long.
Hand handHolding(const HandProfile& profile, Keys previous, int heldFor) {
  Hand hand(profile);
  for (int i = 0; i < 20; ++i) hand.observe(0);
  for (int i = 0; i < heldFor; ++i) hand.observe(previous);
  return hand;
}

// What the hand presses of `frames` frames of a move.
std::string framesOf(int move, Hand hand, bool dashingRight, bool grounded, bool rising, int frames = 6) {
  MoveStart s = moveStartFor(hand);
  s.dashingRight = dashingRight;
  s.grounded = grounded;
  s.rising = rising;
  std::vector<Keys> out;
  for (int i = 0; i < frames; ++i) out.push_back(hand.press(moveKeys(move, i, s)));
  return spellAll(out);
}

}  // namespace

TEST(RouteMoves, KeysOfEachFrameForTheMachineHand) {
  struct Case {
    int move;
    Keys previous;
    bool dashingRight, grounded, rising;
    const char* frames;
  } cases[] = {
      // The dash is a double tap, and a key still down goes up first.
      {kDashRight, 0, false, true, false, "R . R R R R"},
      {kDashRight, kKeyRight, false, true, false, ". R . R R R"},
      {kDashRight, kKeyRight, true, true, false, "R R R R R R"},
      // A held jump is kept while she rises and pressed anew once she stands.
      {kJumpRight, kKeyRight | kKeyJump, false, false, true, "RX RX RX RX RX RX"},
      {kJumpRight, kKeyRight | kKeyJump, false, true, false, "R RX RX RX RX RX"},
      {kJumpRight, 0, false, true, false, "RX RX RX RX RX RX"},
      // A hop holds the key three frames.
      {kHopRight, 0, false, true, false, "RX RX RX R R R"},
      {kDashHopRight, 0, false, true, false, "RX X RX R R R"},
      {kAttack, kKeyAttack, false, true, false, ". Z . . . ."},
      {kWait, kKeyRight | kKeyJump, false, true, false, ". . . . . ."},
      {kCrouch, 0, false, true, false, "D D D D D D"},
  };
  for (const Case& c : cases) {
    const Hand hand = handHolding(machineHand(), c.previous, 1);
    EXPECT_EQ(framesOf(c.move, hand, c.dashingRight, c.grounded, c.rising), c.frames)
        << moveName(c.move) << " after " << spell(c.previous);
  }
}

TEST(RouteMoves, APersonsHandHoldsEveryKeyFourFramesAndLetsItUpFourBeforePressingAgain) {
  struct Case {
    int move;
    Keys previous;
    int heldFor;
    bool dashingRight, grounded, rising;
    const char* frames;
  } cases[] = {
      // The double tap takes four frames down, four up, then held.
      {kDashRight, 0, 0, false, true, false, "R R R R . . . . R R R R"},
      // A key down for one frame stays down three more before it goes up for four.
      {kDashRight, kKeyRight, 1, false, true, false, "R R R . . . . R R R R . . . . R"},
      // A cut jump holds the key four frames.
      {kHopRight, 0, 0, false, true, false, "RX RX RX RX R R"},
      // A jump key held from before is let go for four frames before it is pressed anew.
      {kJumpRight, kKeyJump, 6, false, true, false, "R R R R RX RX"},
      {kJumpRight, kKeyJump | kKeyRight, 6, false, false, true, "RX RX RX RX RX RX"},
      // A tap of attack lasts four frames.
      {kAttack, 0, 0, false, true, false, "Z Z Z Z . ."},
      // A direction held for a frame cannot be let go at once.
      {kWait, kKeyRight, 1, false, true, false, "R R R . . ."},
  };
  for (const Case& c : cases) {
    const Hand hand = handHolding(humanHand(), c.previous, c.heldFor);
    const int frames = int(parseFrames(c.frames).size());
    EXPECT_EQ(framesOf(c.move, hand, c.dashingRight, c.grounded, c.rising, frames), c.frames)
        << moveName(c.move) << " after " << spell(c.previous) << " held " << c.heldFor;
  }
}

TEST(RouteMoves, InTheAirAJumpIsPressedOnlyWhereItDoesSomething) {
  MoveStart air;
  air.grounded = false;
  EXPECT_EQ(moveWithoutIdlePresses(kJumpRight, air, false), kRunRight);
  EXPECT_EQ(moveWithoutIdlePresses(kHopLeft, air, false), kRunLeft);
  EXPECT_EQ(moveWithoutIdlePresses(kJumpUp, air, false), kWait);
  // Holding on while she rises from her own jump keeps the jump full.
  air.previous = kKeyJump;
  air.rising = true;
  EXPECT_EQ(moveWithoutIdlePresses(kJumpRight, air, false), kJumpRight);
  // The bunny jumps again in the air, the maid glides.
  air.previous = 0;
  EXPECT_EQ(moveWithoutIdlePresses(kJumpRight, air, true), kJumpRight);
  MoveStart ground;
  EXPECT_EQ(moveWithoutIdlePresses(kHopRight, ground, false), kHopRight);
}

TEST(RouteMoves, AJumpHeldIntoTheNextMoveIsHeldToTheTopOfItsArc) {
  // The next move wants right only; she rises two more frames. The jump was tried held that far,
  // so it is held that far, then stays up even where the move would press it again.
  MoveStart air;
  air.grounded = false;
  air.previous = kKeyRight | kKeyJump;
  air.rising = true;
  const std::vector<Keys> wanted = parseFrames("R R R RX R");
  const bool rising[] = {true, true, false, false, false};
  struct Case {
    const char* why;
    bool airJumps;
    MoveStart start;
    const char* keys;
  };
  MoveStart falling = air;
  falling.rising = false;
  MoveStart letGo = air;
  letGo.previous = kKeyRight;
  const Case cases[] = {
      {"carried", false, air, "RX RX R R R"},
      {"already falling", false, falling, "R R R RX R"},
      {"let go before the move", false, letGo, "R R R RX R"},
      {"a costume that jumps again", true, air, "R R R RX R"},
  };
  for (const Case& c : cases) {
    JumpCarry carry(c.start, c.airJumps);
    std::vector<Keys> got;
    for (size_t i = 0; i < wanted.size(); ++i) got.push_back(carry.keys(wanted[i], rising[i]));
    EXPECT_EQ(got, parseFrames(c.keys)) << c.why;
  }
}

TEST(RouteHand, NoMoreThanEightPressesInAnySecond) {
  // Asked to tap attack and jump in turn as fast as it can, a person's hand presses 8 keys in
  // the first second and the ninth only once the first has left the window.
  Hand hand(humanHand());
  std::vector<Keys> keys;
  for (int f = 0; f < 120; ++f) keys.push_back(hand.press(f % 8 < 4 ? kKeyAttack : kKeyJump));
  std::vector<int> presses;
  for (size_t f = 0; f < keys.size(); ++f)
    for (Keys k : {kKeyAttack, kKeyJump})
      if ((keys[f] & k) && (f == 0 || !(keys[f - 1] & k))) presses.push_back(int(f));
  ASSERT_GE(presses.size(), 9u);
  for (size_t i = 8; i < presses.size(); ++i) EXPECT_GE(presses[i] - presses[i - 8], 60) << "press " << i;
  EXPECT_TRUE(profileFaults(keys, humanHand()).empty());
}

TEST(RouteHand, ProfileFaultsNameWhatAPersonCouldNotPress) {
  struct Case {
    const char* frames;
    const char* fault;  // the first fault, "" when none
  } cases[] = {
      {"X X X X . . . . X X X X", ""},
      {"X X X . . . . . R R R R", "frame 0: X held 3 frames"},
      {"X X X X . . X X X X", "frame 6: X pressed again 2 frames after it went up"},
      // Faults come in the order of their frames, whatever the key.
      {"R R R R R R X . . . L", "frame 6: X held 1 frame"},
      // A key still down when the route ends is not judged.
      {". . . . R", ""},
      {"R . R . R . R . R . R . R . R . R . R", "frame 0: R"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = profileFaults(parseFrames(c.frames), humanHand());
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << c.frames << ": " << (faults.empty() ? "" : faults.front());
    } else {
      ASSERT_FALSE(faults.empty()) << c.frames;
      EXPECT_EQ(faults.front().rfind(c.fault, 0), 0u) << c.frames << ": " << faults.front();
    }
  }
  // Nine presses in a second, each held and let go long enough.
  std::vector<Keys> burst;
  for (int i = 0; i < 9; ++i)
    for (int f = 0; f < 6; ++f) burst.push_back(f < 3 ? Keys(kKeyAttack) : Keys(0));
  HandProfile slow = humanHand();
  slow.minHold = slow.minGap = 3;
  const std::vector<std::string> faults = profileFaults(burst, slow);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults.front(), "frame 0: 9 presses within 49 frames");
}

TEST(RouteJumps, APressMovesWithItsReleaseAndNothingElse) {
  const std::vector<Keys> keys = parseFrames("R RX RX RX RX R R X X X X R");
  const std::vector<JumpPress> presses = jumpPresses(keys);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].down, 1);
  EXPECT_EQ(presses[0].up, 5);
  EXPECT_EQ(presses[1].down, 7);
  EXPECT_EQ(presses[1].up, 11);
  EXPECT_EQ(spellAll(shiftedJump(keys, presses[0], -1)), "RX RX RX RX R R R X X X X R");
  EXPECT_EQ(spellAll(shiftedJump(keys, presses[0], 2)), "R R R RX RX RX RX X X X X R");
  // Moved past the end, the route grows (and a press moved onto another joins it); moved before
  // the start, it is cut at the first pass.
  EXPECT_EQ(spellAll(shiftedJump(keys, presses[1], 2)), "R RX RX RX RX R R . . X X RX X");
  EXPECT_EQ(spellAll(shiftedJump(keys, presses[0], -3)), "RX RX R R R R R X X X X R");
}

TEST(RouteJumps, TheWindowGrowsOutwardsUntilTheFirstMiss) {
  ShiftReport report;
  report.presses = {{10, 14}, {40, 44}};
  report.where = {{1.f, 2.f}, {3.f, 4.f}};
  // Press 0: -1 and -2 work, -3 fails, +1 works, +2 fails, +3 works (a gap ends the window).
  report.trials = {{0, -3, false}, {0, -2, true}, {0, -1, true}, {0, 1, true}, {0, 2, false}, {0, 3, true},
                   {1, -3, true},  {1, -2, true}, {1, -1, true}, {1, 1, true}, {1, 2, true},  {1, 3, true}};
  const std::vector<JumpWindow> w = jumpWindows(report);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].early, 2);
  EXPECT_EQ(w[0].late, 1);
  EXPECT_EQ(w[0].frames(), 4);
  EXPECT_EQ(w[1].frames(), 7);
  const JumpWindow narrowest = narrowestWindow(w);
  EXPECT_EQ(narrowest.pass, 10);
  EXPECT_EQ(describeWindow(narrowest, 3), "4 frames (2 early, 1 late) at pass 10, x 1 y 2");
  EXPECT_EQ(describeWindow(w[1], 3), "at least 7 frames (3 early, 3 late) at pass 40, x 3 y 4");
  EXPECT_EQ(describeWindow(JumpWindow{}, 3), "no jump");
}

TEST(RouteMoves, InTheAirOnlyMovesThatCanStillDoSomethingAreTried) {
  MoveStart air;
  air.grounded = false;
  EXPECT_FALSE(moveWorthTrying(kDashRight, air));
  EXPECT_FALSE(moveWorthTrying(kHopRight, air));
  EXPECT_FALSE(moveWorthTrying(kCrouch, air));
  EXPECT_TRUE(moveWorthTrying(kJumpRight, air));  // holding on keeps her rising
  air.dashingRight = true;
  EXPECT_TRUE(moveWorthTrying(kDashRight, air));  // a dash carries on in the air
}

TEST(RouteFile, PlaysBackTheKeysItWasWrittenFrom) {
  const std::vector<Keys> keys = {0, kKeyRight, kKeyRight | kKeyJump, kKeyRight | kKeyJump, kKeyRight,
                                  0, kKeyAttack, kKeyLeft | kKeyDown, 0, kKeyQuit};
  RouteFacts facts;
  facts.mapRow = 5;
  facts.difficulty = 3;
  const std::string text = routeScript(keys, facts);
  EXPECT_EQ(routeDifficulty(text), 3);
  EXPECT_NE(text.find("--set currentMap=5 --input tests/fixtures/routes/stage1-2.txt"), std::string::npos);
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(text, error)) << error;
  EXPECT_EQ(script.seed(), 1u);
  size_t cursor = 0;
  plat::InputState played;
  for (size_t f = 0; f < keys.size(); ++f) {
    script.applyUpTo(int(f), cursor, played);
    const plat::InputState expected = inputOfKeys(keys[f]);
    for (int k = 0; k < 256; ++k) ASSERT_EQ(bool(played.keys[k]), bool(expected.keys[k])) << "frame " << f << " key " << k;
  }
  EXPECT_EQ(routeDifficulty("seed 1\n0 +RIGHT\n"), 2);  // no word on it: the plain command's
  // The hand and the slack the header promises, which the check holds the keys to.
  EXPECT_EQ(routeHand(text), "human");
  EXPECT_EQ(routeSlack(text), 2);
  EXPECT_EQ(routeHand("seed 1\n"), "machine");
  EXPECT_EQ(routeSlack("seed 1\n"), 0);
}
