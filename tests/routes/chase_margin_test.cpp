// The float chase as a person runs it: the kept route of stage5-3 keeps the great float at least
// 30 frames of its own travel behind her, from the pass it starts rolling until the door opens.
// The route check only asks that she escapes; a map whose float ends a few pixels behind her at
// the door is beaten by the finder and by nobody else. This reads the route's trace and names
// the pass where the float came closer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "player/hero_run.h"

namespace fs = std::filesystem;
using hero::Frame;

namespace {

constexpr double kFramesOfTravel = 30;  // how far behind her the float stays, in its own frames

// One pass of the chase: where her hit box ends behind and the float's begins in front, and how
// fast the float rolls.
struct ChasePass {
  int pass = 0;
  double herBack = 0, floatFront = 0, speed = 0, herX = 0;
  double gap() const { return herBack - floatFront; }
  double framesBehind() const { return gap() / speed; }
};

// The float's entry in the pass's "enemies" list (its "objects" entry has no speed).
std::string floatEntry(const std::string& line) {
  const size_t list = line.find("\"enemies\":[");
  if (list == std::string::npos) return "";
  const size_t at = line.find("{\"name\":\"omatu\"", list);
  return at == std::string::npos ? "" : line.substr(at, line.find('}', at) - at);
}

// Her hit boxes, "[[l,t,r,b],...]": the leftmost edge, relative to her x.
double leftmostBoxEdge(const std::string& boxes) {
  double left = 1e9;
  for (size_t at = boxes.find("[", 1); at != std::string::npos; at = boxes.find("[", at + 1))
    left = std::min(left, std::strtod(boxes.c_str() + at + 1, nullptr));
  return left;
}

struct Chase {
  std::vector<ChasePass> passes;  // from the float's first rolling pass, before the way out opens
  bool started = false, wayOut = false, died = false;
};

Chase readChase(const std::vector<Frame>& trace) {
  constexpr int kChaseScene = 18;
  Chase chase;
  for (const Frame& f : trace) {
    if (f.top("sceneNo") != kChaseScene || !f.hasHero()) continue;
    if (f.top("playState") == 2) chase.died = true;
    if (f.top("playState") == 4 && f.count("gamenSeni") > 0) chase.wayOut = true;
    if (chase.died || chase.wayOut) break;
    const std::string omatu = floatEntry(f.line);
    if (omatu.empty() || Frame::numberAfter(omatu, "started") != 1) continue;
    chase.started = true;
    ChasePass p;
    p.pass = int(f.top("frame"));
    p.herX = f.hero("x");
    p.herBack = p.herX + leftmostBoxEdge(f.heroBox());
    p.floatFront = Frame::numberAfter(omatu, "x") + 4.8;  // its hit box reaches 4.8 pixels ahead
    p.speed = Frame::numberAfter(omatu, "speed");
    chase.passes.push_back(p);
  }
  return chase;
}

// Plays a kept route as the route check plays it, over the built data; the trace of every pass.
std::vector<Frame> traceOfRoute(const std::string& route, int mapRow) {
  TempDir dir;
  const std::string cmd = std::string(VELMORA_BINARY) + " --headless --no-render --seed 1 --data " +
                          VELMORA_DATA_DIR + " --save-dir " + dir.path() + " --scene 3 --set currentMap=" +
                          std::to_string(mapRow) + " --input " + route + " --trace " + dir.file("trace.jsonl") +
                          " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<Frame> out;
  std::istringstream in(dir.read("trace.jsonl"));
  for (std::string l; std::getline(in, l);) out.push_back({l});
  return out;
}

}  // namespace

TEST(FloatChase, KeptRouteKeepsTheFloat30FramesOfItsTravelBehindHer) {
  if (!fs::exists(std::string(VELMORA_DATA_DIR) + "/csv/stage5-3.csv")) GTEST_SKIP() << "the stage files are not built";
  const Chase chase = readChase(traceOfRoute(std::string(VELMORA_FIXTURES) + "/routes/stage5-3.txt", 18));
  ASSERT_TRUE(chase.started) << "the float never started rolling";
  ASSERT_FALSE(chase.died) << "she died on the way";
  ASSERT_TRUE(chase.wayOut) << "the route never opened the door";
  for (const ChasePass& p : chase.passes) {
    if (p.gap() < kFramesOfTravel * p.speed) {
      FAIL() << std::fixed << std::setprecision(1) << "at pass " << p.pass << " (her x " << p.herX
             << ") the float came within " << p.gap() << " pixels of her, " << p.framesBehind()
             << " frames of its travel at " << p.speed << " pixels a frame; a person needs " << kFramesOfTravel;
    }
  }
}
