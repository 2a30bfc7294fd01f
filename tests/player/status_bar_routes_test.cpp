// Over every kept route, drawn without pixels: no panel of the status bar is laid opaque over the
// heroine or over an active pursuer, hazard or item. The panels' drawings are told by the kit as
// they are made (what they cover and how opaque), the bodies read from the game after each pass.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "play.h"
#include "shared_game.h"
#include "player/status_bar.h"
#include "screens/title.h"
#include "search.h"
#include "state/camera.h"
#include "state/scene_table.h"

namespace {

// The drawings of one pass that were cut to a panel's box: the panels' own.
class PanelDrawings : public DrawListener {
 public:
  struct Drawing {
    Panel panel;
    DrawnArea area;
  };
  void drawn(const DrawnArea& a) override {
    for (int p = 0; p < kPanelCount; ++p) {
      const PanelBox b = panelBox(Panel(p));
      if (a.clipX0 == b.x0 && a.clipY0 == b.y0 && a.clipX1 == b.x1 && a.clipY1 == b.y1)
        drawings.push_back({Panel(p), a});
    }
  }
  std::vector<Drawing> drawings;
};

struct Body {
  std::string what;
  double x0, y0, x1, y1;  // on the screen
};

// Her body and those of the active pursuers, hazards and items, on the screen.
std::vector<Body> bodiesThatMatter() {
  std::vector<Body> bodies;
  objList.forEach([&](C_obj* o) {
    const bool active = o->is(ObjKind::Heroine) ? o->live()
                        : o->is(ObjKind::Enemy) ? o->state == kActive
                        : o->is(ObjKind::Item)  ? o->live()
                                                : false;
    if (!active) return;
    bodies.push_back({o->name, o->x - o->hw - scrollX, o->y - o->hh - scrollY, o->x + o->hw - scrollX,
                      o->y + o->hh - scrollY});
  });
  return bodies;
}

// A script played from the pass a run begins on: one game serves every route in turn.
class ScriptFromHere : public InputDevice {
 public:
  explicit ScriptFromHere(const InputScript& script) : script_(script), first_(kitPass() + 1) {}
  void read(int pass, plat::InputState& input) override {
    if (!begun_) input = plat::InputState{};  // nothing held over from the route before
    begun_ = true;
    script_.applyUpTo(pass - first_, cursor_, input);
  }

 private:
  const InputScript& script_;
  int first_;
  size_t cursor_ = 0;
  bool begun_ = false;
};

bool overlaps(const DrawnArea& a, const Body& b) { return a.x0 < b.x1 && a.x1 > b.x0 && a.y0 < b.y1 && a.y1 > b.y0; }

class StatusBarOverRoutes : public ::testing::TestWithParam<const char*> {};

TEST_P(StatusBarOverRoutes, NoPanelIsDrawnOpaqueOverHerOrADanger) {
  const std::string name = GetParam();
  std::ifstream in(std::string(VELMORA_FIXTURES) + "/routes/" + name + ".txt");
  ASSERT_TRUE(in) << name;
  std::stringstream text;
  text << in.rdbuf();
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(text.str(), error)) << error;
  long long lastEvent = 0;
  for (const auto& e : script.events()) lastEvent = std::max<long long>(lastEvent, e.frame);

  ASSERT_TRUE(SharedGame::get().opened) << SharedGame::get().error;
  GameSession* session = &SharedGame::get().session;
  forgetSaves();
  PanelDrawings panels;
  kitListenToDraws(&panels);
  const int row = mapRowByName(name);
  resetGameState();  // a fresh run's progress, as the plain command starts with
  prepareMap(row, 0);
  ScriptFromHere device(script);
  session->useDevice(&device);
  session->beginRun(kEntryScene);

  long long mapFrames = 0, seeThrough = 0, failures = 0;
  for (long long frame = 0; frame < lastEvent + 1200; ++frame) {
    panels.drawings.clear();
    const bool goesOn = session->step();
    if (sceneNo == row && !panels.drawings.empty()) ++mapFrames;
    const std::vector<Body> bodies = bodiesThatMatter();
    for (const auto& d : panels.drawings) {
      for (const Body& b : bodies) {
        if (!overlaps(d.area, b)) continue;
        ++seeThrough;
        if (d.area.alpha > 128 && failures++ < 5)
          ADD_FAILURE() << name << " frame " << frame << ": panel " << int(d.panel) << " drawn at alpha " << d.area.alpha
                        << " over " << b.what << " at (" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
      }
    }
    if (!goesOn) break;
  }
  kitListenToDraws(nullptr);
  session->useDevice(nullptr);
  EXPECT_EQ(failures, 0);
  // The watch saw the panels drawn through the map, so a pass of no failures means something.
  EXPECT_GT(mapFrames, 1000) << name;
  RecordProperty("overlapping_drawings", std::to_string(seeThrough));
}

INSTANTIATE_TEST_SUITE_P(EveryKeptRoute, StatusBarOverRoutes,
                         ::testing::Values("stage1-1", "stage1-2", "stage1-3", "stage2-1", "stage2-2", "stage2-3",
                                           "stage3-1", "stage3-2", "stage3-3", "stage4-1", "stage4-2", "stage4-3",
                                           "stage5-1", "stage5-2", "stage5-3"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
