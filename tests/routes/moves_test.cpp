// The route finder's moves: the keys each frame of a move presses, which decide whether a dash
// starts, a jump is pressed anew or cut, an attack lands.
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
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

std::string framesOf(int move, const MoveStart& start, int frames = 6) {
  std::string out;
  for (int i = 0; i < frames; ++i) {
    if (i) out += ' ';
    out += spell(moveKeys(move, i, start));
  }
  return out;
}

}  // namespace

TEST(RouteMoves, KeysOfEachFrame) {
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
    MoveStart s;
    s.previous = c.previous;
    s.dashingRight = c.dashingRight;
    s.grounded = c.grounded;
    s.rising = c.rising;
    EXPECT_EQ(framesOf(c.move, s), c.frames) << moveName(c.move) << " after " << spell(c.previous);
  }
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
}
