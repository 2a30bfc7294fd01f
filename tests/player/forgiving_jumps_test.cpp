// The forgiving-jumps assist, proved by scripted headless runs over small stages. A script's
// "assist jumps on" line turns it on, as it does in the recording of a player who chose it; the
// frames of each case are read from a plain run of the same stage, not written in by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero_run.h"
#include "state/sound_names.h"

namespace {

using hero::Frame;
using hero::Play;

std::string at(int frame, const char* event) { return std::to_string(frame) + " " + event + "\n"; }

// The stage file of a fixture with a stage word in one cell (the fixture legend has no lifts).
std::string withWord(const std::string& csv, int row, int col, const std::string& word) {
  std::vector<std::string> rows;
  for (size_t start = 0; start < csv.size();) {
    const size_t end = csv.find('\n', start);
    rows.push_back(csv.substr(start, end - start));
    start = end + 1;
  }
  std::string& r = rows[size_t(row)];
  size_t from = 0;
  for (int c = 0; c < col; ++c) from = r.find(',', from) + 1;
  r.replace(from, r.find(',', from) - from, word);
  std::string out;
  for (const std::string& line : rows) out += line + "\n";
  return out;
}

// A scripted run over a fixture stage (with the falling lift of lift.map put in place).
std::vector<Frame> play(const std::string& map, bool assist, const std::string& keys, int frames,
                        const std::string& sets = "", const std::string& settingsFile = "") {
  Play run;
  if (!settingsFile.empty()) run.file("settings.txt", settingsFile);  // in the run's save folder
  int scene = 4;
  std::string csv = hero::stageCsv(hero::fixture(map), scene);
  if (map == "lift.map") csv = withWord(csv, 20, 8, "lifto:-1");
  run.file("data/csv/stage1-1.csv", csv);
  return run.go(scene, std::string(assist ? "assist jumps on\n" : "") + keys, frames, sets);
}

// A trace line without its log, which names the run's own temporary folder.
std::string withoutLog(const std::string& line) {
  const size_t from = line.find("\"log\":["), to = line.find("],\"objects\"");
  return from == std::string::npos || to == std::string::npos ? line : line.substr(0, from) + line.substr(to + 2);
}

bool jumped(const Frame& f) { return f.played(se::kJump) && f.hero("vy") == -12; }

// The last frame she stands before the ground goes from under her feet, after frame `from`.
int lastStood(const std::vector<Frame>& t, int from) {
  for (size_t f = size_t(from) + 1; f < t.size(); ++f)
    if (t[f].hero("vy") > 0) return int(f) - 1;
  return -1;
}

// The first frame she stands again after being in the air at frame `from`.
int landed(const std::vector<Frame>& t, int from) {
  for (size_t f = size_t(from) + 1; f < t.size(); ++f)
    if (t[f].hero("vy") == 0) return int(f);
  return -1;
}

}  // namespace

// Walking off a ledge: a jump pressed 1 to 5 frames later still jumps, as from the ground; the
// sixth frame is too late, and without the assist she just falls.
TEST(ForgivingJumps, AJumpJustAfterWalkingOffALedgeStillJumps) {
  const struct {
    const char* map;
    const char* why;
  } stages[] = {{"ledge.map", "walking"}, {"run_ledge.map", "during a forced run, where she may jump"}};
  for (const auto& s : stages) {
    SCOPED_TRACE(s.why);
    const auto plain = play(s.map, false, at(0, "+RIGHT"), 90);
    const int stood = lastStood(plain, 2);
    ASSERT_GT(stood, 2);
    for (int late = 1; late <= 6; ++late) {
      SCOPED_TRACE(late);
      const int press = stood + late;
      const std::string keys = at(0, "+RIGHT") + at(press, "+X") + at(press + 40, "-X");
      const auto on = play(s.map, true, keys, press + 3);
      EXPECT_EQ(jumped(on[press]), late <= 5);
      if (late <= 5) EXPECT_EQ(on[press + 1].hero("vy"), -11.5) << "the ground jump's arc";
      else EXPECT_GT(on[press].hero("vy"), 0);
      const auto off = play(s.map, false, keys, press + 1);
      EXPECT_FALSE(off[press].played(se::kJump));
      EXPECT_GT(off[press].hero("vy"), 0);
    }
  }
}

// Pressed 1 to 5 frames before she lands (and still held), the jump comes as she lands; 6 frames
// is too early. A press let go before she lands is a jump already cut: none comes.
TEST(ForgivingJumps, AJumpJustBeforeLandingJumpsAsSheLands) {
  const auto plain = play("ledge.map", false, at(0, "+RIGHT"), 90);
  const int ground = landed(plain, lastStood(plain, 2) + 1);
  ASSERT_GT(ground, 10);
  for (int early = 1; early <= 6; ++early) {
    SCOPED_TRACE(early);
    const std::string keys = at(0, "+RIGHT") + at(ground - early, "+X") + at(ground + 30, "-X");
    const auto on = play("ledge.map", true, keys, ground + 2);
    EXPECT_EQ(jumped(on[ground]), early <= 5);
    EXPECT_EQ(on[ground].hero("y"), plain[ground].hero("y")) << "from where she lands";
    const auto off = play("ledge.map", false, keys, ground + 1);
    EXPECT_FALSE(off[ground].played(se::kJump));
    EXPECT_EQ(off[ground].hero("vy"), 0);
  }
  const auto letGo =
      play("ledge.map", true, at(0, "+RIGHT") + at(ground - 3, "+X") + at(ground - 1, "-X"), ground + 2);
  EXPECT_FALSE(letGo[ground].played(se::kJump));
  EXPECT_EQ(letGo[ground].hero("vy"), 0);
}

// Lifts are ground: she lands on a falling lift with the early jump, and jumps late off its end.
TEST(ForgivingJumps, LiftsCountAsGround) {
  const auto fall = play("lift.map", false, "", 60);
  const int onLift = landed(fall, 2);
  ASSERT_GT(onLift, 2);
  const auto early = play("lift.map", true, at(onLift - 3, "+X") + at(onLift + 20, "-X"), onLift + 2);
  EXPECT_TRUE(jumped(early[onLift]));

  const int walk = onLift + 2;
  const auto plain = play("lift.map", false, at(walk, "+RIGHT"), walk + 40);
  const int stood = lastStood(plain, walk);
  ASSERT_GT(stood, walk);
  const auto late = play("lift.map", true, at(walk, "+RIGHT") + at(stood + 3, "+X") + at(stood + 30, "-X"), stood + 5);
  EXPECT_TRUE(jumped(late[stood + 3]));
}

// The bunny's double jump is hers still: a press in the air that can double jump does so at once,
// even just before she lands, and a late jump off a ledge leaves it for later.
TEST(ForgivingJumps, TheBunnysDoubleJumpIsUnchanged) {
  const std::string bunny = "--set costume=1";
  const auto single = play("flat.map", false, at(20, "+X") + at(30, "-X"), 60, bunny);
  const int down = landed(single, 21);
  ASSERT_GT(down, 25);
  const std::string twice = at(20, "+X") + at(30, "-X") + at(down - 3, "+X") + at(down + 10, "-X");
  const auto off = play("flat.map", false, twice, down + 30, bunny);
  const auto on = play("flat.map", true, twice, down + 30, bunny);
  EXPECT_TRUE(jumped(off[down - 3])) << "the double jump";
  for (size_t f = 0; f < on.size(); ++f) EXPECT_EQ(withoutLog(on[f].line), withoutLog(off[f].line)) << f;

  const auto plain = play("ledge.map", false, at(0, "+RIGHT"), 90, bunny);
  const int stood = lastStood(plain, 2);
  // Held past the top of the jump, so that letting go cuts nothing; pressed again on the way down.
  const std::string keys = at(0, "+RIGHT") + at(stood + 2, "+X") + at(stood + 28, "-X") + at(stood + 32, "+X");
  const auto late = play("ledge.map", true, keys, stood + 34, bunny);
  EXPECT_TRUE(jumped(late[stood + 2])) << "the late jump";
  EXPECT_GT(late[stood + 31].hero("vy"), 0);
  EXPECT_TRUE(jumped(late[stood + 32])) << "and the double jump after it";
  const auto without = play("ledge.map", false, keys, stood + 34, bunny);
  EXPECT_TRUE(jumped(without[stood + 2])) << "without the assist that press is the double jump";
  EXPECT_FALSE(without[stood + 32].played(se::kJump));
}

// The assist belongs to the script: a player's settings file that turns it on does not reach a
// scripted run.
TEST(ForgivingJumps, APlayersSettingsFileDoesNotReachAScriptedRun) {
  const auto plain = play("ledge.map", false, at(0, "+RIGHT"), 90);
  const int press = lastStood(plain, 2) + 2;
  const std::string keys = at(0, "+RIGHT") + at(press, "+X") + at(press + 20, "-X");
  const auto withFile = play("ledge.map", false, keys, press + 2, "", "forgiving_jumps = on\n");
  EXPECT_FALSE(withFile[press].played(se::kJump));
  EXPECT_TRUE(jumped(play("ledge.map", true, keys, press + 2)[press])) << "while the script's own word does";
}
