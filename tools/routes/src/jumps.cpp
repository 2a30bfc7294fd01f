#include "jumps.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "forks.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "search.h"

namespace {

// One line of the tries' pipe: small enough to be written whole, never mixed with another's.
struct Record {
  int press;
  int shift;        // kWhere: the press's position, not a try
  int beaten;
  int died;
  long long endPass;
  long long hitPass;
  long long lostPass;
  float x, y;
};
constexpr int kWhere = 1 << 30;

// Where she stands on each pass of the route as it is, from `first` on.
struct Spot {
  float x = 0, y = 0;
  int standing = 0;
};
struct Path {
  long long first = 0;
  std::vector<Spot> at;
};
// Pixels off the route's own path that count as another way: sideways, or in height where both
// stand (in the air a jump moved a frame or two is that much higher or lower on its arc).
constexpr float kLostBy = 24;

bool standingNow() { return player && (heroineGrounded() || player->ridingOn); }

bool strayed(const Spot& mine, const Spot& route) {
  return std::fabs(mine.x - route.x) > kLostBy ||
         (mine.standing && route.standing && std::fabs(mine.y - route.y) > kLostBy);
}

// Plays `keys` from the game's next pass (`from`) until the run is decided: through the way out
// and into the next scene, a death, or well past the route's end. Notes where she first strays
// from `path`.
Record playOut(GameSession& session, int mapRow, const std::vector<Keys>& keys, long long from, const Path& path) {
  RunWatch watch(mapRow);
  const long long limit = (long long)keys.size() + 600;
  Record r{};
  r.hitPass = -1;
  r.lostPass = -1;
  long long pass = from;
  for (; pass < limit; ++pass) {
    const Keys k = pass < (long long)keys.size() ? Keys(keys[size_t(pass)] & ~kKeyQuit) : Keys(0);
    session.holdInput(inputOfKeys(k));
    if (!session.step()) break;
    const RunView& v = watch.observe(pass);
    if (v.heroine) r.x = float(v.x), r.y = float(v.y);
    if (watch.hpLost > 0 && r.hitPass < 0) r.hitPass = pass;
    const long long i = pass - path.first;
    if (r.lostPass < 0 && v.onMap && i >= 0 && i < (long long)path.at.size() &&
        strayed(Spot{r.x, r.y, standingNow() ? 1 : 0}, path.at[size_t(i)]))
      r.lostPass = pass;
    if (watch.diedAt >= 0 || watch.nextSceneAt >= 0) break;
  }
  r.beaten = watch.exitedAt >= 0 && watch.diedAt < 0 && watch.nextSceneAt >= 0 ? 1 : 0;
  r.died = watch.diedAt >= 0 ? 1 : 0;
  r.endPass = watch.diedAt >= 0 ? watch.diedAt : pass;
  return r;
}

void sendRecord(int fd, const Record& r) {
  if (::write(fd, &r, sizeof r) != ssize_t(sizeof r)) ::_exit(1);
}

}  // namespace

std::vector<JumpPress> jumpPresses(const std::vector<Keys>& keys) {
  std::vector<JumpPress> out;
  long long downAt = -1;
  for (long long pass = 0; pass <= (long long)keys.size(); ++pass) {
    const bool down = pass < (long long)keys.size() && (keys[size_t(pass)] & kKeyJump);
    if (down && downAt < 0) downAt = pass;
    if (!down && downAt >= 0) {
      out.push_back({downAt, pass});
      downAt = -1;
    }
  }
  return out;
}

std::vector<Keys> shiftedJump(const std::vector<Keys>& keys, const JumpPress& press, int shift) {
  std::vector<Keys> out = keys;
  for (long long pass = press.down; pass < press.up; ++pass) out[size_t(pass)] &= Keys(~kKeyJump);
  const long long from = std::max(0LL, press.down + shift), to = press.up + shift;
  if (to > (long long)out.size()) out.resize(size_t(to), 0);
  for (long long pass = from; pass < to; ++pass) out[size_t(pass)] |= kKeyJump;
  return out;
}

ShiftReport tryShiftedJumps(GameSession& session, const ShiftRequest& req) {
  ShiftReport report;
  report.presses = jumpPresses(req.keys);
  report.where.assign(report.presses.size(), {0.f, 0.f});
  // Each try leaves the route at the first pass its keys differ.
  std::multimap<long long, std::pair<int, int>> starts;
  for (size_t i = 0; i < report.presses.size(); ++i)
    for (int shift : req.shifts)
      if (shift != 0) starts.emplace(report.presses[i].down + std::min(shift, 0), std::make_pair(int(i), shift));
  // Her path as the route plays, for the tries to measure against: played once in a copy.
  Path path;
  path.first = req.playedPasses;
  int fds[2];
  if (::pipe(fds) != 0) return report;
  std::fflush(nullptr);
  const pid_t recorder = ::fork();
  if (recorder == 0) {
    ::close(fds[0]);
    if (req.playedPasses == 0) {
      prepareMap(req.mapRow, req.difficulty);
      session.beginRun(kEntryScene);
    }
    for (long long pass = req.playedPasses; pass < (long long)req.keys.size(); ++pass) {
      session.holdInput(inputOfKeys(Keys(req.keys[size_t(pass)] & ~kKeyQuit)));
      session.step();
      const RunView v = viewRun(req.mapRow);
      const Spot at{float(v.x), float(v.y), standingNow() ? 1 : 0};
      if (::write(fds[1], &at, sizeof at) != ssize_t(sizeof at)) ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  Spot at;
  while (recorder > 0 && ::read(fds[0], &at, sizeof at) == ssize_t(sizeof at)) path.at.push_back(at);
  ::close(fds[0]);
  if (recorder > 0) ::waitpid(recorder, nullptr, 0);

  if (::pipe(fds) != 0) return report;
  std::fflush(nullptr);
  const pid_t trunk = ::fork();
  if (trunk == 0) {
    // The trunk plays the route as it is and hands every try a copy at its first own pass. The
    // tries report to the trunk, which passes everything on once they are all in.
    ::close(fds[0]);
    int fromTries[2];
    if (::pipe(fromTries) != 0) ::_exit(1);
    Forks::foldLargeMemory();  // every try is a copy of this process: make copies cheap
    if (req.playedPasses == 0) {
      prepareMap(req.mapRow, req.difficulty);
      session.beginRun(kEntryScene);
    }
    std::vector<Record> records;
    long long troubleFrom = -1;  // the earliest press a failed try is blamed on
    int running = 0;
    auto collect = [&] {
      Record r;
      if (::read(fromTries[0], &r, sizeof r) != ssize_t(sizeof r)) ::_exit(1);
      while (::waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      --running;
      records.push_back(r);
      if (!r.beaten) {
        ShiftTrial t{r.press, r.shift, false, r.died != 0, r.endPass, r.hitPass, r.lostPass, r.x, r.y};
        const long long blamed = report.presses[size_t(blamedPress(report, t))].down;
        if (troubleFrom < 0 || blamed < troubleFrom) troubleFrom = blamed;
      }
    };
    size_t nextWhere = 0;
    auto started = starts.begin();
    const long long last = starts.empty() ? req.playedPasses : starts.rbegin()->first;
    for (long long pass = req.playedPasses; pass <= last; ++pass) {
      // Past the earliest press already blamed, a failed try can only be blamed later still.
      if (req.stopAtTrouble && troubleFrom >= 0 && pass > troubleFrom) break;
      for (; started != starts.end() && started->first <= pass; ++started) {
        if (started->first < pass) continue;  // before the game's first pass here: cannot be tried
        if (running >= std::max(1, req.parallel)) collect();
        const auto [press, shift] = started->second;
        const pid_t child = ::fork();
        if (child == 0) {
          ::close(fromTries[0]);
          Record r =
              playOut(session, req.mapRow, shiftedJump(req.keys, report.presses[size_t(press)], shift), pass, path);
          r.press = press;
          r.shift = shift;
          sendRecord(fromTries[1], r);
          ::_exit(0);
        }
        if (child > 0) ++running;
      }
      session.holdInput(inputOfKeys(pass < (long long)req.keys.size() ? Keys(req.keys[size_t(pass)] & ~kKeyQuit) : 0));
      session.step();
      for (; nextWhere < report.presses.size() && report.presses[nextWhere].down <= pass; ++nextWhere) {
        const RunView v = viewRun(req.mapRow);
        records.push_back(Record{int(nextWhere), kWhere, 0, 0, pass, -1, -1, float(v.x), float(v.y)});
      }
    }
    while (running > 0) collect();
    for (const Record& r : records) sendRecord(fds[1], r);
    ::_exit(0);
  }
  ::close(fds[1]);
  if (trunk < 0) {
    ::close(fds[0]);
    return report;
  }
  Record r;
  while (::read(fds[0], &r, sizeof r) == ssize_t(sizeof r)) {
    if (r.press < 0 || size_t(r.press) >= report.presses.size()) continue;
    if (r.shift == kWhere) {
      report.where[size_t(r.press)] = {r.x, r.y};
      continue;
    }
    report.trials.push_back({r.press, r.shift, r.beaten != 0, r.died != 0, r.endPass, r.hitPass, r.lostPass, r.x, r.y});
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(trunk, &status, 0);
  report.played = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Children finish in any order; the report does not depend on it.
  std::sort(report.trials.begin(), report.trials.end(), [](const ShiftTrial& a, const ShiftTrial& b) {
    return a.press != b.press ? a.press < b.press : a.shift < b.shift;
  });
  return report;
}

std::vector<JumpWindow> jumpWindows(const ShiftReport& report) {
  std::vector<JumpWindow> windows(report.presses.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    windows[i].press = int(i);
    windows[i].pass = report.presses[i].down;
    windows[i].x = report.where[i].first;
    windows[i].y = report.where[i].second;
  }
  // Shifts beaten, per press; the window grows outwards while every shift on the way is beaten.
  std::map<std::pair<int, int>, bool> beaten;
  for (const ShiftTrial& t : report.trials) beaten[{t.press, t.shift}] = t.beaten;
  for (JumpWindow& w : windows) {
    auto ok = [&](int shift) {
      const auto it = beaten.find({w.press, shift});
      return it != beaten.end() && it->second;
    };
    while (ok(-(w.early + 1))) ++w.early;
    while (ok(w.late + 1)) ++w.late;
  }
  return windows;
}

JumpWindow narrowestWindow(const std::vector<JumpWindow>& windows) {
  JumpWindow narrowest;
  for (const JumpWindow& w : windows)
    if (narrowest.press < 0 || w.frames() < narrowest.frames()) narrowest = w;
  return narrowest;
}

std::string describeWindow(const JumpWindow& w, int widest) {
  if (w.press < 0) return "no jump";
  char buf[160];
  const bool capped = w.early >= widest && w.late >= widest;
  std::snprintf(buf, sizeof buf, "%s%d frames (%d early, %d late) at pass %lld, x %.0f y %.0f", capped ? "at least " : "",
                w.frames(), w.early, w.late, w.pass, w.x, w.y);
  return buf;
}

int blamedPress(const ShiftReport& report, const ShiftTrial& trial) {
  long long trouble = trial.endPass;
  if (trial.hitPass >= 0) trouble = std::min(trouble, trial.hitPass);
  if (trial.lostPass >= 0) trouble = std::min(trouble, trial.lostPass);
  int blamed = trial.press;
  for (size_t i = 0; i < report.presses.size(); ++i)
    if (report.presses[i].down <= trouble && int(i) > blamed) blamed = int(i);
  return blamed;
}
