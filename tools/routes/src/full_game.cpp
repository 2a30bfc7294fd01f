#include "full_game.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "play.h"
#include "route_file.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"

namespace {

constexpr long long kFrameLimit = 200000;

// The keys each pass of a route holds (Escape left out: the whole game goes on).
bool loadRouteKeys(const std::string& path, std::vector<Keys>& keys, std::string& error) {
  InputScript script;
  if (!script.load(path, error)) return false;
  keys = routeKeys(script);
  return true;
}

// The two lengths a route is lined up by, measured by playing the first map's route once: the
// passes from the entry screen's first pass to the teardown that starts the map, and from a
// map's way out to the teardown that starts the next map. Neither depends on what she does.
struct Timing {
  long long mapStart = -1;  // the teardown pass into the map, counted from the entry screen's start
  long long exitToNext = -1;
};

bool measureTiming(GameSession& session, const std::vector<Keys>& firstRoute, Timing& t, std::string& error) {
  initProgress();
  applyDifficulty(3);
  setVariable("currentMap", kFirstMapScene, error);
  session.beginRun(kEntryScene);
  long long exitAt = -1;
  for (long long pass = 0; pass < 20000; ++pass) {
    session.holdInput(inputOfKeys(pass < (long long)firstRoute.size() ? firstRoute[size_t(pass)] : 0));
    session.step();
    if (t.mapStart < 0 && sceneNo == kFirstMapScene && loopState == LoopState::StartScene) t.mapStart = pass;
    if (exitAt < 0 && sceneNo == kFirstMapScene && playState == PlayState::MapTransition) exitAt = pass;
    if (exitAt >= 0 && sceneNo == kFirstMapScene + 1 && loopState == LoopState::StartScene) {
      t.exitToNext = pass - exitAt;
      break;
    }
  }
  forgetSaves();  // the entry screen saved the game: the whole game starts with none
  if (t.mapStart < 0 || t.exitToNext < 0) {
    error = "the first map's route does not reach the second map";
    return false;
  }
  return true;
}

// Presses: the keys of pass `pass` of a press schedule that taps `key` every `every` passes.
Keys tapEvery(long long since, long long pass, Keys key, int every) {
  const long long t = pass - since;
  return t >= 4 && t % every == 0 ? key : 0;
}

// What the scene walk records: the rows run, each once per visit.
void noteScene(std::string& scenes, int& last, int scene) {
  if (scene == last) return;
  if (!scenes.empty()) scenes += ' ';
  scenes += std::to_string(scene);
  last = scene;
}

}  // namespace

const std::string& expectedFullGameScenes() {
  static const std::string scenes = [] {
    std::string s = "0 1 3";
    auto add = [&s](int scene) {
      s += ' ';
      s += std::to_string(scene);
    };
    int story = 19;
    for (int stage = 0; stage < 5; ++stage) {
      for (int m = 0; m < 3; ++m) add(4 + stage * 3 + m);
      add(story++);
      if (stage < 4) add(kEntryScene);
    }
    for (int scene : {kSceneEnding, kSceneCong, kSceneTitle}) add(scene);
    return s;
  }();
  return scenes;
}

FullGameReport buildFullGame(GameSession& session, const std::string& routesDir, std::string& script) {
  FullGameReport r;
  std::map<int, std::vector<Keys>> routes;
  for (int row = kFirstMapScene; row <= kLastMapScene; ++row) {
    std::string error;
    if (!loadRouteKeys(routesDir + "/" + sceneName(row) + ".txt", routes[row], error)) {
      r.failure = error;
      return r;
    }
  }
  Timing timing;
  if (!measureTiming(session, routes[kFirstMapScene], timing, r.failure)) return r;

  initProgress();
  session.beginRun(kSceneTitle);
  std::vector<Keys> keys;
  int lastNoted = -1;
  bool exitSeen = false;     // the way out of the map now running has opened
  long long sceneSince = 0;  // the pass the current scene was set up
  int route = -1;            // the map whose route is playing, lined up by `offset`
  long long offset = 0;      // whole-game pass minus route pass
  bool titleDone = false;
  bool leftTitle = false;  // the title stays on screen while it fades out after the menus
  Keys next = 0;
  for (long long pass = 0; pass < kFrameLimit; ++pass) {
    session.holdInput(inputOfKeys(next));
    keys.push_back(next);
    session.step();
    if (loopState == LoopState::StartScene) {
      sceneSince = pass;
      exitSeen = false;
      // An entry screen starts its map's route: the route's pass 0 set up the same screen.
      if (sceneNo == kEntryScene) route = currentMap, offset = pass + 1;
    }
    if (loopState == LoopState::RunScene) noteScene(r.scenes, lastNoted, sceneNo);
    // A map's way out to the next map of the stage lines the next route up with the teardown
    // to come. Her keys are already the next route's while the screen fades: she is frozen.
    // Only while the map runs: the way-out state lasts into the pass that tears the map down
    // and sets up the next one, and each visit of a map (after a death too) has its own.
    if (isMapScene(sceneNo) && loopState == LoopState::RunScene && playState == PlayState::MapTransition && !exitSeen) {
      exitSeen = true;
      const bool door = (sceneNo - kFirstMapScene) % 3 == 2;
      if (door) {
        route = -1;
      } else {
        route = sceneNo + 1;
        offset = pass + timing.exitToNext - timing.mapStart;
      }
    }
    leftTitle = leftTitle || sceneNo != kSceneTitle;
    if (leftTitle && sceneNo == kSceneTitle && loopState == LoopState::RunScene) {
      r.frames = pass + 1;
      break;
    }
    if (sceneNo == 25) {
      r.failure = "a game over at pass " + std::to_string(pass) + " (scenes " + r.scenes + ")";
      return r;
    }
    // The keys of the coming pass.
    const long long coming = pass + 1;
    next = 0;
    if (sceneNo == kSceneTitle && !titleDone) {
      // The first press, new game, then down twice to hard and confirm.
      const long long t = coming - sceneSince;
      if (t == 5 || t == 10 || t == 25) next = kKeyAttack;
      if (t == 15 || t == 20) next = kKeyDown;
      if (t == 26) titleDone = true;
    } else if (isStoryScene(sceneNo) || sceneNo == kSceneEnding || sceneNo == kSceneCong) {
      next = tapEvery(sceneSince, coming, kKeyAttack, 8);
    } else if (route >= 0) {
      const std::vector<Keys>& k = routes[route];
      const long long at = coming - offset;
      if (at >= 0 && at < (long long)k.size()) next = k[size_t(at)];
    }
  }
  r.clearFlag = clearFlag;
  if (r.frames == 0) {
    r.failure = "the title did not come back within " + std::to_string(kFrameLimit) + " passes (scenes " + r.scenes + ")";
    return r;
  }
  if (r.scenes != expectedFullGameScenes()) {
    r.failure = "the scenes went " + r.scenes + "; a whole game goes " + expectedFullGameScenes();
    return r;
  }
  keys.push_back(kKeyQuit);  // Escape ends the run on the title
  std::ostringstream out;
  out << "# The whole game from power-on, made by velmora_routes --full-game from the map routes; regenerate it,\n"
      << "# never edit it by hand (docs/routes.md). In an empty save folder,\n"
      << "#   velmora --headless --no-render --seed 1 --input tests/fixtures/routes/full_game.txt\n"
      << "# starts a new game on hard, reads every story scene, plays the fifteen maps by their routes, the\n"
      << "# ending, the staff roll and the congratulations, and is back on the title with the clear flag at\n"
      << "# pass " << r.frames << " (" << r.frames / 3600 << " min " << (r.frames % 3600) / 60 << " s of play).\n"
      << "seed 1\n";
  Keys before = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    out << describeInputChange(int(i), inputOfKeys(before), inputOfKeys(keys[i]));
    before = keys[i];
  }
  script = out.str();
  r.ok = r.clearFlag == 1;
  if (!r.ok) r.failure = "the game ended without the clear flag";
  return r;
}

FullGameReport checkFullGame(GameSession& session, const std::string& scriptText) {
  FullGameReport r;
  InputScript script;
  std::string error;
  if (!script.parse(scriptText, error)) {
    r.failure = error;
    return r;
  }
  forgetSaves();
  initProgress();
  ScriptedInput device(script);
  session.useDevice(&device);
  session.beginRun(kSceneTitle);
  int lastNoted = -1;
  bool left = false, ended = false;
  for (long long pass = 0; pass < kFrameLimit; ++pass) {
    if (!session.step()) {
      ended = true;
      break;
    }
    if (loopState == LoopState::RunScene) noteScene(r.scenes, lastNoted, sceneNo);
    left = left || sceneNo != kSceneTitle;
    // Counted as the script was made: the passes until the title runs again.
    if (left && r.frames == 0 && sceneNo == kSceneTitle && loopState == LoopState::RunScene) r.frames = pass + 1;
    if (sceneNo == 25) break;
  }
  session.useDevice(nullptr);
  r.clearFlag = clearFlag;
  if (r.scenes != expectedFullGameScenes())
    r.failure = "the scenes went " + r.scenes + "; a whole game goes " + expectedFullGameScenes();
  else if (r.clearFlag != 1)
    r.failure = "back on the title without the clear flag";
  else if (!ended)
    r.failure = "the script did not end the run";
  r.ok = r.failure.empty() && left;
  return r;
}
