/*
 * Plays key scripts through the game and judges whether they beat a map. Each full play goes
 * through playRoute, which forks: the child runs the game frame by frame and sends its outcome
 * back through a pipe, so the parent's game state stays as it was. checkRouteFile builds on that
 * with a chain of tests (a plain run, the route's own difficulty, the hand's key rules, moved
 * jumps, the easy run of the last map) and stops at the first failure with a message.
 * surveyJumpWindows uses the same moved-jump trials, but to measure how much room the jumps have.
 */
#include "check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/input_script.h"
#include "hand.h"
#include "map_view.h"
#include "play.h"
#include "route_file.h"
#include "search.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/scene_table.h"

namespace {

// Changes the session and the game's global state as it goes, which is why playRoute calls it in a
// child process.
PlayOutcome playHere(GameSession& session, int mapRow, const InputScript& script, int difficulty) {
  PlayOutcome o;
  std::string error;
  prepareMap(mapRow, difficulty);
  ScriptedInput device(script);
  session.useDevice(&device);
  session.beginRun(kEntryScene);
  long long lastEvent = 0;
  // The script's length is taken from its latest event, whatever the order of the list; with no
  // events the limit is 1200 frames.
  for (const auto& e : script.events()) lastEvent = std::max<long long>(lastEvent, e.frame);
  const long long limit = lastEvent + 1200;  // a route ends with Escape; this is for broken ones
  RunWatch watch(mapRow);
  DistanceField field;
  MapLayout layout;
  bool haveField = false;
  // Starting at the unreachable value lets the first real distance win, and leaves it standing
  // when no position has a way to the exit.
  o.bestDistance = DistanceField::kUnreachable;
  o.nearestStraight = DistanceField::kUnreachable;
  uint64_t hash = 1469598103934665603ull;
  for (long long frame = 0; frame < limit; ++frame) {
    const bool goesOn = session.step();
    const RunView& v = watch.observe(frame);
    o.lastFrame = frame;
    // The layout is read once, when the watch first reports the map entered, and the distances of
    // the whole run are measured against that state.
    if (watch.enteredAt >= 0 && !haveField) {
      layout = readMapLayout(session, false);
      field = buildField(layout);
      haveField = true;
    }
    // After she leaves or dies nothing here is updated, so endX and endY keep her last position in
    // play and the hash covers only the path up to then.
    if (v.onMap && watch.exitedAt < 0 && watch.diedAt < 0) {
      const double d = field.at(v.x, v.y, v.vy);
      if (d < o.bestDistance) {
        o.bestDistance = d;
        o.bestFrame = frame;
        o.bestX = v.x;
        o.bestY = v.y;
      }
      // Kept beside the distance along the map because describeFailure needs a figure when the
      // field finds no way to the exit.
      const double straight = std::hypot(v.x - layout.exitX, v.y - layout.exitY);
      if (straight < o.nearestStraight) {
        o.nearestStraight = straight;
        o.nearestFrame = frame;
        o.nearestX = v.x;
        o.nearestY = v.y;
      }
      for (double value : {v.x, v.y}) {
        // Positions are hashed in steps of 1/1024 pixel, so 10.5 becomes 10752. Order counts: the
        // same places visited in another order give another hash.
        const auto bits = static_cast<uint64_t>(static_cast<long long>(value * 1024));
        hash = (hash ^ bits) * 1099511628211ull;
      }
      o.endX = v.x;
      o.endY = v.y;
      // Her head on the screen: above its top, or under the status bar (from her second frame on
      // the map: on the first the camera has not yet come to her).
      const HeadOnScreen head = headOnScreen();
      if (frame > watch.enteredAt + 1 && player) {
        // Screen heights grow downwards, so the smallest top is the highest point, and a negative
        // one is beyond the edge.
        if (head.top < o.highestTop) {
          o.highestTop = head.top;
          o.highestFrame = frame;
          o.highestX = v.x;
          o.highestY = v.y;
        }
        if (head.above()) ++o.framesAbove;
        else if (head.underBar()) ++o.framesUnderBar;
      }
    }
    // Leaving the map does not end the loop, because the verdict also needs the frame on which the
    // next scene starts.
    if (watch.diedAt >= 0 || !goesOn) break;
  }
  // The device is a local of this function, so the session must let go of it before the return.
  session.useDevice(nullptr);
  o.played = true;
  o.enteredAt = watch.enteredAt;
  o.exitedAt = watch.exitedAt;
  o.diedAt = watch.diedAt;
  o.nextSceneAt = watch.nextSceneAt;
  o.hpLost = watch.hpLost;
  o.deaths = watch.deaths;
  o.timeLeft = watch.timeLeftAtExit;
  o.pathHash = hash;
  // The samples stop short of the exit itself, so a run that got out is set to zero by hand.
  if (watch.exitedAt >= 0) o.bestDistance = 0;
  // Leaving the map is not enough: she must not have died, and the next scene must have started.
  o.beaten = watch.exitedAt >= 0 && watch.diedAt < 0 && watch.nextSceneAt >= 0;
  return o;
}

}  // namespace

// Returns a default outcome, with played unset, when the script does not parse or the pipe, the
// fork or the child fails. The script is parsed before the fork, so the child inherits it ready to
// play.
PlayOutcome playRoute(GameSession& session, int mapRow, const std::string& scriptText, int difficulty) {
  InputScript script;
  std::string error;
  PlayOutcome o;
  if (!script.parse(scriptText, error)) return o;
  int fds[2];
  if (::pipe(fds) != 0) return o;
  // Text still waiting in the stdio buffers would be duplicated into the child and could be
  // printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const PlayOutcome mine = playHere(session, mapRow, script, difficulty);
    // The outcome crosses the pipe as raw bytes, so PlayOutcome must stay free of strings, vectors
    // and pointers to owned memory. The child then leaves by _exit, which skips the exit handlers
    // and static destructors inherited from the parent.
    const bool sent = ::write(fds[1], &mine, sizeof mine) == ssize_t(sizeof mine);
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  // The parent has closed its own write end, so a child that crashes gives end of file instead of
  // a hang; the short read then resets the outcome.
  if (pid > 0 && ::read(fds[0], &o, sizeof o) != ssize_t(sizeof o)) o = PlayOutcome{};
  ::close(fds[0]);
  // Reaps the child so that no zombie stays behind. Its exit code is not looked at, since the size
  // of the read has already told success from failure.
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return o;
}

std::string describeScreen(const PlayOutcome& o) {
  if (o.framesAbove == 0 && o.framesUnderBar == 0) return "her head stays on the screen and clear of the status bar";
  char buf[256];
  // The sign of highestTop picks the word and the number is printed without it: -12 reads "12 px
  // above the top", 5 reads "5 px below the top".
  std::snprintf(buf, sizeof buf,
                "her head leaves the top of the screen for %lld frames and is under the status bar for %lld (highest "
                "%.0f px %s the top at frame %lld, x %.0f y %.0f)",
                o.framesAbove, o.framesUnderBar, std::fabs(o.highestTop), o.highestTop < 0 ? "above" : "below",
                o.highestFrame, o.highestX, o.highestY);
  return buf;
}

// Meant for outcomes that are not beaten. The tests go from the earliest trouble to the latest,
// and death comes before leaving, so a run with both is told as a death.
std::string describeFailure(int mapRow, const std::string& how, const PlayOutcome& o) {
  char buf[512];
  const std::string name = sceneName(mapRow);
  if (!o.played) return name + ": the route could not be played " + how;
  if (o.enteredAt < 0) return name + ": the map never started " + how;
  std::string what;
  if (o.diedAt >= 0) {
    std::snprintf(buf, sizeof buf, "she died at frame %lld (x %.0f, y %.0f)", o.diedAt, o.endX, o.endY);
    what = buf;
  } else if (o.exitedAt >= 0) {
    what = "she left the map but the next scene never started";
  } else {
    std::snprintf(buf, sizeof buf, "the route ran out at frame %lld with her short of the exit (x %.0f, y %.0f)",
                  o.lastFrame, o.endX, o.endY);
    what = buf;
  }
  // The distance along the map is preferred; the straight line is used only if no sampled position
  // had a way to the exit.
  if (o.bestFrame >= 0 && o.bestDistance < DistanceField::kUnreachable) {
    std::snprintf(buf, sizeof buf, "; progress stopped at frame %lld, %.0f px from the exit along the map (x %.0f, y %.0f)",
                  o.bestFrame, o.bestDistance, o.bestX, o.bestY);
    what += buf;
  } else if (o.nearestFrame >= 0) {
    std::snprintf(buf, sizeof buf,
                  "; progress stopped at frame %lld, %.0f px from the exit in a straight line (x %.0f, y %.0f): "
                  "the map leaves her no way to it",
                  o.nearestFrame, o.nearestStraight, o.nearestX, o.nearestY);
    what += buf;
  }
  return name + ": the route no longer beats the map " + how + ": " + what;
}

// Fills message either way: with the reason on failure, with a summary of the passed tests on
// success.
bool checkRouteFile(GameSession& session, const std::string& path, int mapRow, std::string& message) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    message = path + ": cannot read the route";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string text = ss.str();
  InputScript script;
  std::string error;
  if (!script.parse(text, error)) {
    message = path + ": " + error;
    return false;
  }
  const int found = routeDifficulty(text);
  // This run is required whatever difficulty the route names, and its outcome also serves the
  // summary, the path comparison and the screen test below.
  const PlayOutcome plain = playRoute(session, mapRow, text, 0);
  if (!plain.beaten) {
    message = describeFailure(mapRow, "as the plain command plays it (normal)", plain);
    return false;
  }
  std::ostringstream out;
  out << sceneName(mapRow) << ": beaten in " << plain.exitedAt - plain.enteredAt << " frames on the map, "
      << plain.hpLost << " hit points lost, " << plain.timeLeft << " seconds left";
  out << "; " << describeScreen(plain);
  if (found != 2) {
    const PlayOutcome at = playRoute(session, mapRow, text, found);
    const std::string how = std::string("on ") + difficultyName(found) + " (" + difficultySets(found) + ")";
    if (!at.beaten) {
      message = describeFailure(mapRow, how, at);
      return false;
    }
    out << "; the same on " << difficultyName(found);
    // A different path is only mentioned, not refused, as long as the route still beats the map.
    if (at.pathHash != plain.pathHash || at.exitedAt != plain.exitedAt) out << " (though her path differs)";
  }
  // A person's hand: the header promises it, the keys must keep to it.
  const std::string hand = routeHand(text);
  HandProfile profile;
  if (handByName(hand, profile)) {
    // This looks at the key times alone and plays nothing. Only the first fault is quoted: three
    // faults end in "(and 2 more)".
    const std::vector<std::string> faults = profileFaults(routeKeys(script), profile);
    if (!faults.empty()) {
      message = sceneName(mapRow) + ": the keys are not pressed as a " + hand + " presses them: " + faults.front() +
                (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "");
      return false;
    }
    if (hand != "machine") out << "; pressed as a " << hand << " presses";
    if (mustKeepHerInSight(mapRow, hand) && (plain.framesAbove > 0 || plain.framesUnderBar > 0)) {
      message = sceneName(mapRow) + ": the camera follows her on this map, but " + describeScreen(plain);
      return false;
    }
  }
  // Every jump moved by up to the slack, the rest unchanged, still beats the map.
  if (const int slack = routeSlack(text); slack > 0) {
    ShiftRequest req;
    req.mapRow = mapRow;
    req.keys = routeKeys(script);
    // A slack of 2 tries -2, -1, 1 and 2. Zero is left out because the plain run has already shown
    // the unmoved route to win.
    for (int s = -slack; s <= slack; ++s)
      if (s != 0) req.shifts.push_back(s);
    req.stopAtTrouble = true;
    const ShiftReport report = tryShiftedJumps(session, req);
    if (!report.played) {
      message = sceneName(mapRow) + ": the jumps could not be tried moved";
      return false;
    }
    for (const ShiftTrial& t : report.trials) {
      if (t.beaten) continue;
      char buf[320];
      // A trial's press number indexes both presses and where, so the two lists must stay
      // parallel.
      const JumpPress& p = report.presses[size_t(t.press)];
      std::snprintf(buf, sizeof buf,
                    ": the jump pressed at pass %lld (x %.0f, y %.0f) fails pressed %d frame%s %s: %s at pass %lld "
                    "(x %.0f, y %.0f)",
                    p.down, report.where[size_t(t.press)].first, report.where[size_t(t.press)].second, std::abs(t.shift),
                    std::abs(t.shift) == 1 ? "" : "s", t.shift < 0 ? "earlier" : "later",
                    t.died ? "she died" : "the route ran out short of the exit", t.endPass, t.x, t.y);
      message = sceneName(mapRow) + buf;
      // The jump that was moved may itself succeed and spoil another one, so the message names the
      // blamed jump as well when it differs.
      const int blamed = blamedPress(report, t);
      if (blamed != t.press) {
        std::snprintf(buf, sizeof buf, "; the jump that missed was pressed at pass %lld",
                      report.presses[size_t(blamed)].down);
        message += buf;
        const auto [x, y] = report.where[size_t(blamed)];
        // A position of exactly 0, 0 is left out of the message.
        if (x != 0 || y != 0) {
          std::snprintf(buf, sizeof buf, " (x %.0f, y %.0f)", x, y);
          message += buf;
        }
      }
      return false;
    }
    out << "; all " << report.presses.size() << " jumps beat it pressed up to " << slack << " frames early or late";
  }
  // The chase map's float keeps a lower top speed on easy: the route must escape it there too,
  // whatever the float does differently.
  if (mapRow == kLastMapScene && found != 1) {
    // A route whose own difficulty is easy has been played there above, so it is not run again.
    const PlayOutcome easy = playRoute(session, mapRow, text, 1);
    if (!easy.beaten) {
      message = describeFailure(mapRow, std::string("on easy (") + difficultySets(1) + ")", easy);
      return false;
    }
    out << "; and on easy";
  }
  message = out.str();
  return true;
}

// On failure error is filled and played stays unset, so look at those before using windows. A
// widest of 3 asks for six shifts, -3 to 3 without zero.
WindowSurvey surveyJumpWindows(GameSession& session, const std::string& path, int mapRow, int widest) {
  WindowSurvey survey;
  InputScript script;
  if (!script.load(path, survey.error)) return survey;
  ShiftRequest req;
  req.mapRow = mapRow;
  req.keys = routeKeys(script);
  for (int s = -widest; s <= widest; ++s)
    if (s != 0) req.shifts.push_back(s);
  // Unlike checkRouteFile, this does not set stopAtTrouble: a losing shift is a result here, as it
  // marks where a window ends.
  const ShiftReport report = tryShiftedJumps(session, req);
  if (!report.played) {
    survey.error = "the jumps could not be tried moved";
    return survey;
  }
  survey.played = true;
  survey.windows = jumpWindows(report);
  return survey;
}
