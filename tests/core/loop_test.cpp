#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_pacer.h"
#include "app/game_loop.h"
#include "objects/obj_list.h"
#include "state/camera.h"
#include "state/scene_table.h"
#include "state/settings.h"
#include "test_support.h"
#include "world/background.h"
#include "world/tile_map.h"

namespace {

std::vector<std::string> events;

// An object that writes down what happens to it and can run a step in its update.
class Probe : public C_chara {
 public:
  explicit Probe(std::string n, int order_ = 0, int depth_ = 0, ObjKind kind = ObjKind::Other) : C_chara(kind) {
    name = std::move(n);
    order = order_;
    depth = depth_;
  }
  ~Probe() override { events.push_back("delete " + name); }
  void update() override {
    events.push_back("update " + name);
    if (onUpdate) {
      auto step = std::move(onUpdate);
      step(*this);
    }
  }
  void draw() override { events.push_back("draw " + name); }
  std::function<void(Probe&)> onUpdate;
};

class LoopTest : public SceneKit {
 protected:
  void SetUp() override {
    SceneKit::SetUp();
    events.clear();
  }
  void frame() {
    updateAll();
    drawAll();
    reapObjects();
  }
};

}  // namespace

TEST_F(LoopTest, AppendedDuringUpdateRunsThisFrameFrontAddedWaits) {
  auto* a = new Probe("a");
  a->onUpdate = [](Probe&) {
    objList.addBack(new Probe("back"));
    objList.addFront(new Probe("front"));
  };
  objList.addBack(a);
  updateAll();
  EXPECT_EQ(events, (std::vector<std::string>{"update a", "update back"}));
  events.clear();
  drawAll();  // both newcomers are drawn in the same frame
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(LoopTest, DyingObjectIsHiddenAtOnceAndDestroyedOneFrameLater) {
  auto* a = new Probe("a");
  a->onUpdate = [](Probe& self) { self.state = kDying; };
  objList.addBack(a);
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"update a"}));
  EXPECT_EQ(a->state, kDead);
  EXPECT_EQ(objList.size(), 1u);
  events.clear();
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"delete a"}));
  EXPECT_EQ(objList.size(), 0u);
}

TEST_F(LoopTest, UpdatesByOrderAndDrawsBackToFrontStably) {
  objList.addBack(new Probe("p", 5, 10));
  objList.addBack(new Probe("q", 1, 10));
  objList.addBack(new Probe("r", 5, 30));
  objList.addBack(new Probe("s", 1, 20));
  updateAll();
  EXPECT_EQ(events, (std::vector<std::string>{"update q", "update s", "update p", "update r"}));
  events.clear();
  drawAll();
  // Depth ties (q and p at 10) keep the update order from the sort before.
  EXPECT_EQ(events, (std::vector<std::string>{"draw r", "draw s", "draw q", "draw p"}));
}

TEST_F(LoopTest, ASortThatMovesNothingLeavesTheListAsItWas) {
  // Readers keep copies of the list (the contact candidates) until changes() grows: a sort that
  // moves nothing must not make them rebuild, and one that moves something must.
  objList.addBack(new Probe("a", 1, 10));
  objList.addBack(new Probe("b", 2, 10));
  const uint64_t before = objList.changes();
  objList.sortByOrder();
  objList.sortByDepth();  // a tie all through: stable, nothing moves
  EXPECT_EQ(objList.changes(), before);
  objList.addFront(new Probe("c", 3, 5));
  const uint64_t added = objList.changes();
  objList.sortByOrder();
  EXPECT_GT(objList.changes(), added);
  updateAll();
  EXPECT_EQ(events, (std::vector<std::string>{"update a", "update b", "update c"}));
}

TEST_F(LoopTest, TeardownKeepsPermanentObjectsAndCarriesTheLastFadeOut) {
  objList.addFront(&tileMapObject());
  objList.addFront(&backgroundObject());
  objList.addBack(new Probe("feedout", 0, 0, ObjKind::FadeOut));
  auto* kept = new Probe("feedout", 0, 0, ObjKind::FadeOut);
  objList.addBack(new Probe("enemy"));
  objList.addBack(kept);
  teardownScene();
  EXPECT_EQ(objList.size(), 1u);
  EXPECT_EQ(objList.front(), kept);
  EXPECT_EQ(events, (std::vector<std::string>{"delete feedout", "delete enemy"}));
  // The permanent objects were only unlinked; scene start lists them again.
  startScene();
  EXPECT_EQ(objList.findObject("map"), &tileMapObject());
  EXPECT_EQ(objList.findObject("haikei"), &backgroundObject());
  EXPECT_EQ(objList.findObject("feedout"), kept);
}

TEST_F(LoopTest, SceneChangeRunsTwoFramesWithoutUpdateOrDraw) {
  sceneNo = 4;
  loopState = LoopState::StartScene;
  runScene();  // start frame
  EXPECT_EQ(loopState, LoopState::RunScene);
  EXPECT_DOUBLE_EQ(scrollY, (32 - 12) * 32.0);
  auto* p = new Probe("p");
  objList.addBack(p);
  events.clear();
  runScene();
  EXPECT_EQ(events.front(), "update p");
  loopState = LoopState::TearDown;  // what a fade-out does when the screen is black
  events.clear();
  runScene();  // teardown frame
  EXPECT_EQ(loopState, LoopState::StartScene);
  EXPECT_EQ(events, (std::vector<std::string>{"delete p"}));
  events.clear();
  runScene();  // start frame of the next scene
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(loopState, LoopState::RunScene);
}

TEST_F(LoopTest, AnObjectMayWalkTheListDuringTheUpdatePass) {
  auto* scanner = new Probe("scanner");
  int seen = 0;
  scanner->onUpdate = [&seen](Probe&) { objList.forEach([&seen](C_obj*) { ++seen; }); };
  objList.addBack(scanner);
  objList.addBack(new Probe("after"));
  updateAll();
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"update scanner", "update after"}));
}

TEST_F(LoopTest, FindObjectMatchesExactNamesInListOrder) {
  auto* first = new Probe("kikuo");
  objList.addBack(first);
  objList.addBack(new Probe("kikuo"));
  EXPECT_EQ(objList.findObject("kikuo"), first);
  EXPECT_EQ(objList.findObject("Kikuo"), nullptr);
  EXPECT_EQ(objList.findObject("kikuo "), nullptr);
}

// The millisecond counter wraps, after 24.8 days on a live machine: from INT_MAX to INT_MIN, and
// from -1 to 0. The headless clock starts just before each; every frame must still last exactly
// 16 ms of it (the first waits nothing: lastTick starts at 0).
TEST(FramePacing, SurvivesTheMillisecondCounterWrapping) {
  for (const int start : {INT_MAX - 40, -40}) {
    SCOPED_TRACE(start);
    KitSetup setup;
    setup.headless = true;
    setup.render = false;
    setup.clockStartMs = start;
    kitConfigure(setup);
    ASSERT_EQ(DxLib_Init(), 0);
    lastTick = 0;
    std::vector<uint32_t> slept;
    for (int frame = 0; frame < 8; ++frame) {
      const int before = GetNowCount();
      endPass();
      slept.push_back(uint32_t(GetNowCount()) - uint32_t(before));
    }
    DxLib_End();
    EXPECT_EQ(slept, (std::vector<uint32_t>{0, 16, 16, 16, 16, 16, 16, 16}));
  }
}

// The game-speed assist stretches each frame to 16 ms × 100 / speed; a length that is no whole
// number of milliseconds takes turns, so that a second holds exactly the frames the speed asks for.
TEST(FramePacing, TheGameSpeedStretchesEachFrame) {
  const struct {
    int speed;
    std::vector<int> lengths;
  } cases[] = {
      {100, {16, 16, 16, 16}}, {90, {17, 18, 18, 18, 17}}, {75, {21, 21, 22, 21, 21, 22}},
      {60, {26, 27, 27, 26}}, {50, {32, 32, 32}},
      {20, {32, 32}},  // held to the slowest speed the settings allow
      {400, {16, 16}},
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    std::vector<int> lengths;
    for (size_t i = 0; i < c.lengths.size(); ++i) lengths.push_back(pacer.nextFrameMs(c.speed));
    EXPECT_EQ(lengths, c.lengths) << c.speed;
  }
  for (int speed = kSlowestGameSpeed; speed <= kNormalGameSpeed; speed += 5) {
    FramePacer pacer;
    int total = 0;
    for (int frame = 0; frame < speed; ++frame) total += pacer.nextFrameMs(speed);
    EXPECT_EQ(total, 1600) << speed << " % plays " << speed << " frames in the time of 100";
  }
}

// The frame loop's own wait, on the headless clock (which starts at 0, as lastTick does, so the
// first frame waits its whole length too): a run slowed to half speed sleeps 32 ms a frame, and a
// change on the options screen takes effect with the next frame.
TEST(FramePacing, TheLoopWaitsOutTheLongerFrame) {
  KitSetup setup;
  setup.headless = true;
  setup.render = false;
  kitConfigure(setup);
  ASSERT_EQ(DxLib_Init(), 0);
  resetFramePacing();
  std::vector<uint32_t> slept;
  for (int frame = 0; frame < 8; ++frame) {
    settings.gameSpeed = frame < 4 ? 50 : 100;
    const int before = GetNowCount();
    endPass();
    slept.push_back(uint32_t(GetNowCount()) - uint32_t(before));
  }
  settings = Settings{};
  DxLib_End();
  EXPECT_EQ(slept, (std::vector<uint32_t>{32, 32, 32, 32, 16, 16, 16, 16}));
}
