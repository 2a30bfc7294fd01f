#include "jumps.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "forks.h"
#include "search.h"

namespace {

// One line of the tries' pipe: small enough to be written whole, never mixed with another's.
struct Record {
  int press;
  int shift;        // kWhere: the press's position, not a try
  int beaten;
  int died;
  long long endPass;
  float x, y;
};
constexpr int kWhere = 1 << 30;

// Plays `keys` from the game's next pass (`from`) until the run is decided: through the way out
// and into the next scene, a death, or well past the route's end.
Record playOut(GameSession& session, int mapRow, const std::vector<Keys>& keys, long long from) {
  RunWatch watch(mapRow);
  const long long limit = (long long)keys.size() + 600;
  Record r{};
  long long pass = from;
  for (; pass < limit; ++pass) {
    const Keys k = pass < (long long)keys.size() ? Keys(keys[size_t(pass)] & ~kKeyQuit) : Keys(0);
    session.holdInput(inputOfKeys(k));
    if (!session.step()) break;
    const RunView& v = watch.observe(pass);
    if (v.heroine) r.x = float(v.x), r.y = float(v.y);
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
  int fds[2];
  if (::pipe(fds) != 0) return report;
  std::fflush(nullptr);
  const pid_t trunk = ::fork();
  if (trunk == 0) {
    // The trunk plays the route as it is and hands every try a copy at its first own pass.
    ::close(fds[0]);
    Forks::foldLargeMemory();  // every try is a copy of this process: make copies cheap
    if (req.playedPasses == 0) {
      prepareMap(req.mapRow, req.difficulty);
      session.beginRun(kEntryScene);
    }
    size_t nextWhere = 0;
    int running = 0;
    auto started = starts.begin();
    const long long last = starts.empty() ? req.playedPasses : starts.rbegin()->first;
    for (long long pass = req.playedPasses; pass <= last; ++pass) {
      for (; started != starts.end() && started->first <= pass; ++started) {
        if (started->first < pass) continue;  // before the game's first pass here: cannot be tried
        if (running >= std::max(1, req.parallel)) {
          ::wait(nullptr);
          --running;
        }
        const auto [press, shift] = started->second;
        const pid_t child = ::fork();
        if (child == 0) {
          Record r = playOut(session, req.mapRow, shiftedJump(req.keys, report.presses[size_t(press)], shift), pass);
          r.press = press;
          r.shift = shift;
          sendRecord(fds[1], r);
          ::_exit(0);
        }
        if (child > 0) ++running;
      }
      session.holdInput(inputOfKeys(pass < (long long)req.keys.size() ? Keys(req.keys[size_t(pass)] & ~kKeyQuit) : 0));
      session.step();
      for (; nextWhere < report.presses.size() && report.presses[nextWhere].down <= pass; ++nextWhere) {
        const RunView v = viewRun(req.mapRow);
        sendRecord(fds[1], Record{int(nextWhere), kWhere, 0, 0, pass, float(v.x), float(v.y)});
      }
    }
    while (running-- > 0) ::wait(nullptr);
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
    report.trials.push_back({r.press, r.shift, r.beaten != 0, r.died != 0, r.endPass, r.x, r.y});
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
