#include "search.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

#include "app/options.h"
#include "forks.h"
#include "jumps.h"
#include "map_view.h"
#include "moves.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "route_file.h"
#include "state/progress.h"

namespace {

constexpr int kJobExplore = 1;  // replay the slot's tape, then play random moves
constexpr int kJobSnapshot = 2; // replay the slot's tape and stay: a new place to start from
constexpr int kSlots = 1200;
constexpr int kTapeBytes = 32768;       // frames a replay may hold (the clock allows 30000)
constexpr long long kAfterExitFrames = 600;
constexpr size_t kSnapshotAfter = 360;  // frames of replay beyond which a place gets its own copy
constexpr int kTimeBucket = 240;        // frames: places reached in other 4-second spans differ
constexpr float kHitWeight = 100;       // pixels of progress a lost hit point is worth (not on hard)
constexpr double kGraceSeconds = 30;    // time to look for a route without hits once one with hits is found

// Draws from a seeded generator without the standard library's distributions, whose results
// differ from one library to another: the same seed finds the same route everywhere.
double unitDraw(std::mt19937& rng) { return double(rng()) / 4294967296.0; }
size_t indexDraw(std::mt19937& rng, size_t n) { return size_t((uint64_t(rng()) * n) >> 32); }
size_t weightedDraw(std::mt19937& rng, const double* weights, size_t n) {
  double total = 0;
  for (size_t i = 0; i < n; ++i) total += weights[i];
  double x = unitDraw(rng) * total;
  for (size_t i = 0; i < n; ++i) {
    x -= weights[i];
    if (x < 0) return i;
  }
  return n - 1;
}

// --- the worker side: what every copy of the game knows ---------------------------------------

struct WorkerState {
  GameSession* session = nullptr;
  DistanceField field;
  RunWatch watch{4};
  Hand hand;
  Keys lastKeys = 0;
  bool door = false;
  int slack = 0;  // jump presses are tried this many passes early and late as they are made
  float alike = 8;  // pixels the three tries may end apart
  int settle = 0;   // passes she must have stood before a jump from the ground is pressed
  int standingFor = 0;  // passes she has stood (or ridden) up to now
  // Where the camera follows her up and down, a person's route keeps her head on the screen and
  // clear of the status bar (the check refuses one that does not): a stretch ends where it leaves.
  bool keepOnScreen = false;
  // On the chase map a person's route keeps the float kFloatLeadFrames of its travel behind her:
  // a stretch ends where it comes closer, as it ends where she is caught.
  bool keepAhead = false;
};
WorkerState gWorker;

MoveStart moveStart() {
  MoveStart s = moveStartFor(gWorker.hand);
  if (player) {
    s.dashingLeft = player->dashLeft == 100;
    s.dashingRight = player->dashRight == 100;
    s.grounded = heroineGrounded();
    s.rising = player->vy < 0;
  }
  return s;
}

bool outOfSight() {
  // On her first pass on the map the camera has not yet come to her.
  if (!gWorker.keepOnScreen || gWorker.session->frames() - 1 <= gWorker.watch.enteredAt + 1) return false;
  const HeadOnScreen head = headOnScreen();
  return head.above() || head.underBar();
}

bool floatTooNear() { return gWorker.keepAhead && floatLeadFrames() < kFloatLeadFrames; }

void playFrame(Keys keys) {
  gWorker.session->holdInput(inputOfKeys(keys));
  gWorker.session->step();
  gWorker.watch.observe(gWorker.session->frames() - 1);
  gWorker.hand.observe(keys);
  gWorker.lastKeys = keys;
  // Counted only when asked for: the floor probe copies her on every frame it asks.
  if (gWorker.settle > 0) {
    const bool standing = player && (player->ridingOn || heroineGrounded());
    gWorker.standingFor = standing ? gWorker.standingFor + 1 : 0;
  }
}

Checkpoint checkpointNow(int offset) {
  Checkpoint c;
  const RunView& v = gWorker.watch.view;
  c.offset = offset;
  c.x = float(v.x);
  c.y = float(v.y);
  c.vy = float(v.vy);
  c.distance = v.heroine ? float(std::min(gWorker.field.at(v.x, v.y, v.vy), DistanceField::kUnreachable))
                         : float(DistanceField::kUnreachable);
  c.grounded = player && heroineGrounded() ? 1 : 0;
  c.dashing = uint8_t((v.dashLeft == 100 ? 1 : 0) | (v.dashRight == 100 ? 2 : 0));
  c.riding = v.riding ? 1 : 0;
  c.lastKeys = gWorker.lastKeys;
  c.hpLost = gWorker.watch.hpLost;
  c.kills = v.kills;
  return c;
}

// How likely each move is in a random stretch: mostly forward, sometimes back, waiting or
// fighting, so that waits for a gap or a lift and detours come up too.
constexpr double kMoveWeights[kMoveCount] = {
    3,    // run right
    4,    // dash right
    3,    // jump right
    4,    // dash jump right
    2,    // hop right
    2,    // dash hop right
    2.5,  // wait
    1,    // jump up
    1,    // run left
    1,    // jump left
    0.5,  // dash left
    0.5,  // hop left
    1,    // attack
    1,    // attack right
    0.5,  // crouch
    0,    // press up: only where the way out is a door
};

int pickMove(std::mt19937& rng, int previous) {
  if (previous >= 0 && unitDraw(rng) < 0.5) return previous;  // keep going: runs and dashes need it
  double weights[kMoveCount];
  for (int m = 0; m < kMoveCount; ++m) weights[m] = kMoveWeights[m];
  if (gWorker.door) weights[kPressUp] = 1.5;
  return int(weightedDraw(rng, weights, kMoveCount));
}

// --- a jump's slack, tried as it is made ---------------------------------------------------------
//
// A jump a person makes a couple of frames early or late must still work. Each jump press is
// tried three ways from two passes before it (as planned, and that many passes earlier and
// later) in copies of the worker, each played a second on; the stretch goes on past the jump only
// if all three end alike (threeOutcomesAlike). The check at the end (jumpsHaveSlack) plays whole
// routes; this one keeps the search from building on jumps that only work on one frame.

// The first pass of `keys` on which jump goes down (it was up the pass before), or -1.
int firstJumpPress(const std::vector<Keys>& keys, Keys before) {
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool was = i == 0 ? (before & kKeyJump) != 0 : (keys[i - 1] & kKeyJump) != 0;
    if ((keys[i] & kKeyJump) && !was) return int(i);
  }
  return -1;
}

// `keys` with the jump press at `at` moved `shift` passes. A press still held when the keys end
// has its release later still, unknown here: only its start moves, and it stays held.
std::vector<Keys> moveJumpPress(const std::vector<Keys>& keys, int at, int shift) {
  size_t end = size_t(at);
  while (end < keys.size() && (keys[end] & kKeyJump)) ++end;
  if (end < keys.size()) return shiftedJump(keys, JumpPress{at, (long long)end}, shift);
  std::vector<Keys> out = keys;
  for (size_t i = size_t(at); i < out.size(); ++i) out[i] &= Keys(~kKeyJump);
  for (size_t i = size_t(std::max(0, at + shift)); i < out.size(); ++i) out[i] |= kKeyJump;
  return out;
}

struct Outcome {
  int alive = 0, hurt = 0, standing = 0, riding = 0;
  float x = 0, y = 0;
};
constexpr int kOutcomeFrames = 60;  // from two passes before the press: the jump and its landing

// Plays `keys`, then holds the direction of their last pass (and jump while she still rises, if
// it was held), kOutcomeFrames passes in all; where she is then.
Outcome playOutcome(const std::vector<Keys>& keys) {
  RunWatch& w = gWorker.watch;
  const int hpBefore = w.hpLost;
  Outcome out;
  const Keys last = keys.empty() ? Keys(0) : keys.back();
  bool jumpHeld = (last & kKeyJump) != 0;
  for (size_t i = 0; i < size_t(std::max<int>(kOutcomeFrames, int(keys.size()))); ++i) {
    Keys k = i < keys.size() ? keys[i] : Keys(last & (kKeyLeft | kKeyRight | kKeyDown));
    if (i >= keys.size()) {
      jumpHeld = jumpHeld && player && player->vy < 0;
      if (jumpHeld) k |= kKeyJump;
    }
    playFrame(k);
    if (w.diedAt >= 0 || w.hpLost > hpBefore || !player) break;
  }
  out.alive = w.diedAt < 0 && player ? 1 : 0;
  out.hurt = w.hpLost > hpBefore ? 1 : 0;
  if (player) {
    out.standing = heroineGrounded() || player->ridingOn ? 1 : 0;
    out.riding = player->ridingOn ? 1 : 0;
    out.x = float(player->x);
    out.y = float(player->y);
  }
  return out;
}

// Starts three copies playing the rest of the move with the press moved -slack, 0 and +slack
// passes from here; where each stands a second later comes back through `fd`.
void tryJumpThreeWays(const std::vector<Keys>& rest, int pressAt, int slack, int fd) {
  for (int shift : {-slack, 0, slack}) {
    const pid_t child = ::fork();
    if (child != 0) continue;
    const Outcome o = playOutcome(moveJumpPress(rest, pressAt, shift));
    const bool sent = ::write(fd, &o, sizeof o) == ssize_t(sizeof o);
    ::_exit(sent ? 0 : 1);
  }
}

// The three end alike: alive and unhurt, standing (or riding) the same way at the same place.
// Walking, a jump moved a frame or two lands her where she would have been anyway; a jump that
// bumps a wall, misses a ledge or a stomp a frame later sends her elsewhere, and every later
// jump of the route would then be timed for a place she is not at.
bool threeOutcomesAlike(int fd) {
  Outcome o[3];
  for (Outcome& one : o)
    if (::read(fd, &one, sizeof one) != ssize_t(sizeof one)) return false;
  for (const Outcome& one : o) {
    if (!one.alive || one.hurt || one.standing != o[1].standing || one.riding != o[1].riding) return false;
    if (std::fabs(one.x - o[1].x) > gWorker.alike) return false;
    if (std::fabs(one.y - o[1].y) > (one.standing ? gWorker.alike : 32)) return false;
  }
  return true;
}

// Whether a jump press by the heroine now can do anything: on the ground or a lift, or in the
// costumes that jump again or glide in the air.
bool jumpMatters() {
  if (!player) return false;
  return heroineGrounded() || player->ridingOn || costume == 1 || costume == 4;
}

void runJob(const Job& job, Report& r, const uint8_t* tape, int tapeLength) {
  RunWatch& w = gWorker.watch;
  for (int i = 0; i < tapeLength && w.diedAt < 0 && w.exitedAt < 0; ++i) {
    playFrame(tape[i]);
    ++r.framesPlayed;
  }
  r.start = checkpointNow(0);
  const int hpBefore = w.hpLost;
  if (job.kind == kJobExplore && w.diedAt < 0 && w.exitedAt < 0) {
    std::mt19937 rng(job.seed);
    int move = -1;
    for (int m = 0; m < job.moves && m < kMaxCheckpoints; ++m) {
      move = pickMove(rng, move);
      const MoveStart start = moveStart();
      const bool airJumps = costume == 1 || costume == 4;
      const int played = moveWithoutIdlePresses(move, start, airJumps);
      // The move's keys as this hand will press them.
      std::vector<Keys> planned;
      Hand ahead = gWorker.hand;
      for (int i = 0; i < job.moveFrames; ++i) planned.push_back(ahead.press(moveKeys(played, i, start)));
      int press = gWorker.slack > 0 ? firstJumpPress(planned, start.previous) : -1;
      // The press is tried from `slack` passes before it: one made at once waits that long.
      if (press >= 0 && press < gWorker.slack) {
        planned = moveJumpPress(planned, press, gWorker.slack - press);
        press = gWorker.slack;
      }
      int outcomes[2] = {-1, -1};
      bool tried = false;
      bool offLimits = false;  // out of sight, or the float too near
      bool untried = false;
      JumpCarry carry(start, airJumps);
      for (size_t i = 0; i < planned.size() && r.keyCount < kMaxJobFrames; ++i) {
        if (press >= 0 && int(i) == press - gWorker.slack && jumpMatters() && ::pipe(outcomes) == 0) {
          const std::vector<Keys> rest(planned.begin() + long(i), planned.end());
          tryJumpThreeWays(rest, gWorker.slack, gWorker.slack, outcomes[1]);
          ::close(outcomes[1]);
          tried = true;
        }
        // She landed within the slack before the press: moved early it would be lost in the
        // air, and it was not tried. A person waits to land; the stretch ends here. With
        // --settle she must also have stood a while: an earlier jump moved a couple of frames
        // lands her a little later, and a press timed to her landing would then be lost.
        const bool unsettled = gWorker.standingFor > 0 && gWorker.standingFor < gWorker.settle;
        if (press >= 0 && int(i) == press && ((!tried && gWorker.slack > 0 && jumpMatters()) || unsettled)) {
          untried = true;
          break;
        }
        const Keys keys = carry.keys(planned[i], player && player->vy < 0);
        playFrame(keys);
        ++r.framesPlayed;
        r.keys[r.keyCount++] = keys;
        if (w.diedAt >= 0 || w.exitedAt >= 0 || w.hpLost > hpBefore) break;
        if (outOfSight() || floatTooNear()) {
          offLimits = true;
          break;
        }
      }
      if (tried) {
        const bool alike = threeOutcomesAlike(outcomes[0]);
        ::close(outcomes[0]);
        if (!alike) break;  // a jump a person would miss: the stretch ends before it
      }
      if (offLimits || untried) break;  // a move off limits or with an untried jump adds nothing
      r.checkpoints[r.checkpointCount++] = checkpointNow(r.keyCount);
      if (w.diedAt >= 0 || w.exitedAt >= 0) break;
      // A hit ends the stretch: on hard it is a death, elsewhere the search weighs it.
      if (w.hpLost > hpBefore) {
        r.hit = 1;
        break;
      }
    }
  }
  if (w.exitedAt >= 0 && w.diedAt < 0) {
    // Through: the keys go up and the next scene starts on its own.
    for (long long i = 0; i < kAfterExitFrames && w.nextSceneAt < 0 && w.diedAt < 0; ++i) {
      gWorker.session->holdInput(inputOfKeys(0));
      if (!gWorker.session->step()) break;
      w.observe(gWorker.session->frames() - 1);
      ++r.framesPlayed;
    }
  }
  r.frame = gWorker.session->frames() - 1;
  r.died = w.diedAt >= 0 ? 1 : 0;
  r.exited = w.exitedAt >= 0 && w.diedAt < 0 ? 1 : 0;
  r.exitedAt = w.exitedAt;
  r.nextSceneAt = w.nextSceneAt;
  r.hpLost = w.hpLost;
  r.timeLeft = w.exitedAt >= 0 ? w.timeLeftAtExit : clockLeft();
}

// --- the driver side ---------------------------------------------------------------------------

// A paused copy of the game, and the keys that took it there from the map's start.
struct Snapshot {
  int slot = -1;
  std::vector<Keys> history;
  int refs = 0;
};

// A place the heroine has reached: where she stands, whether she dashes or stands, and the
// four-second span. The best way there found so far is kept.
using PlaceKey = std::tuple<int, int, int, int, int>;

struct Place {
  int snapshot = 0;
  std::vector<Keys> tape;   // keys from the snapshot's state to here
  long long frame = 0;
  Checkpoint state;
  int chosen = 0;           // times explored from
  int fruitless = 0;        // explorations that found nothing new
};

class Search {
 public:
  Search(GameSession& session, const SearchOptions& o) : session_(session), o_(o), rng_(o.seed) {}
  SearchResult run();

 private:
  bool setUp();
  bool explore();
  std::vector<PlaceKey> choosePlaces(int count);
  bool better(const Place& a, const Place& b) const {
    if (a.state.hpLost != b.state.hpLost) return a.state.hpLost < b.state.hpLost;
    return a.frame < b.frame;
  }
  PlaceKey keyOf(const Checkpoint& c, long long frame) const {
    return {int(std::floor(c.x / 32)), int(std::floor(c.y / 32)), c.dashing, c.grounded | (c.riding << 1),
            int(frame / kTimeBucket)};
  }
  void addRef(int snapshot) { ++snapshots_[size_t(snapshot)].refs; }
  void dropRef(int snapshot);
  void finish(const Place& from, const Report& r);  // a way out: the route
  // Whether every jump of `keys` still beats the map moved by up to the slack; if not, the pass
  // of the first jump that does not.
  bool jumpsHaveSlack(const std::vector<Keys>& keys, long long& fragilePass);
  // Forgets every place reached through the keys of `route` up to `pass`.
  void forgetWaysThrough(const std::vector<Keys>& route, long long pass);
  std::vector<Keys> historyOf(const Place& p) const;
  bool hitless() const { return o_.hitless || o_.difficulty == 3; }
  void printProgress(bool force);
  double elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

  GameSession& session_;
  SearchOptions o_;
  std::mt19937 rng_;
  Forks forks_;
  SearchResult result_;
  std::vector<Snapshot> snapshots_;
  std::map<PlaceKey, Place> places_;
  double best_ = DistanceField::kUnreachable;
  long long bestFrame_ = 0;
  long long jobs_ = 0;
  long long mismatches_ = 0;
  bool done_ = false;
  double graceUntil_ = -1;
  std::vector<Keys> fragileRoute_;  // a route found with a fragile jump at fragilePass_
  long long fragilePass_ = -1;
  std::chrono::steady_clock::time_point started_;
  double lastPrint_ = -1;
};

bool Search::setUp() {
  prepareMap(o_.mapRow, o_.difficulty);
  session_.beginRun(kEntryScene);
  gWorker.session = &session_;
  gWorker.watch = RunWatch(o_.mapRow);
  gWorker.hand = Hand(o_.hand);
  gWorker.slack = o_.slack;
  gWorker.alike = float(o_.alikePixels);
  gWorker.settle = o_.settle;
  gWorker.keepOnScreen = mustKeepHerInSight(o_.mapRow, o_.hand.name);
  // The entry screen and the fade: no keys until she stands on the map.
  for (int i = 0; i < 3000 && gWorker.watch.enteredAt < 0; ++i) playFrame(0);
  result_.framesSimulated += session_.frames();
  if (gWorker.watch.enteredAt < 0) {
    result_.failure = "the map never started";
    return false;
  }
  result_.enteredAt = gWorker.watch.enteredAt;
  const MapLayout layout = readMapLayout(session_, true);
  if (layout.goals.empty()) {
    result_.failure = "the map has no exit";
    return false;
  }
  gWorker.field = buildField(layout);
  gWorker.door = layout.door;
  gWorker.keepAhead = mustKeepAheadOfTheFloat(o_.hand.name);
  const RunView& at = gWorker.watch.view;
  if (gWorker.field.at(at.x, at.y, at.vy) >= DistanceField::kUnreachable) {
    result_.failure = "the map leaves no way from her start to the exit";
    return false;
  }
  Forks::foldLargeMemory();
  if (!forks_.open(kSlots, kTapeBytes) || !forks_.spawnRoot(runJob)) {
    result_.failure = "cannot make copies of the game";
    return false;
  }
  Snapshot root;
  root.slot = 0;
  snapshots_.push_back(root);
  Place start;
  start.snapshot = 0;
  start.frame = result_.enteredAt;
  start.state = checkpointNow(0);
  best_ = start.state.distance;
  bestFrame_ = start.frame;
  addRef(0);
  places_.emplace(keyOf(start.state, start.frame), start);
  return true;
}

void Search::dropRef(int snapshot) {
  Snapshot& s = snapshots_[size_t(snapshot)];
  if (--s.refs > 0 || snapshot == 0 || s.slot < 0) return;
  forks_.drop(s.slot);
  s.slot = -1;
  s.history.clear();
  s.history.shrink_to_fit();
}

std::vector<PlaceKey> Search::choosePlaces(int count) {
  // The places nearest the exit, each less likely the more often it was tried in vain; now
  // and then any place at all, so that a detour or an early wait gets its turn.
  std::vector<std::pair<float, PlaceKey>> ranked;
  ranked.reserve(places_.size());
  for (const auto& [key, p] : places_)
    if (p.state.distance < DistanceField::kUnreachable)
      ranked.emplace_back(p.state.distance + kHitWeight * float(p.state.hpLost), key);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PlaceKey> chosen;
  if (ranked.empty()) return chosen;
  const size_t front = std::min<size_t>(ranked.size(), 40);
  for (int i = 0; i < count; ++i) {
    if (unitDraw(rng_) < 0.15) {
      chosen.push_back(ranked[indexDraw(rng_, ranked.size())].second);
      continue;
    }
    std::vector<double> weights(front);
    for (size_t k = 0; k < front; ++k) {
      const Place& p = places_.at(ranked[k].second);
      weights[k] = 1.0 / (1.0 + 0.15 * double(k)) / (1.0 + 0.5 * p.chosen + 2.0 * p.fruitless);
    }
    const PlaceKey key = ranked[weightedDraw(rng_, weights.data(), front)].second;
    ++places_.at(key).chosen;  // counted at once so the rest of the batch spreads out
    chosen.push_back(key);
  }
  return chosen;
}

bool Search::explore() {
  const int batch = std::max(4, o_.batch);
  const std::vector<PlaceKey> keys = choosePlaces(batch);
  if (keys.empty()) {
    result_.failure = "every run died";
    return false;
  }
  // What a job starts from, as it was when the job was sent: the place may be replaced by a
  // better way there while the job runs.
  struct Pending {
    PlaceKey key;
    Place origin;
    int slot;
    int kind;
    Job job;
  };
  std::vector<Pending> pending;
  std::map<int, std::vector<size_t>> bySnapshot;
  for (const PlaceKey& key : keys) {
    const Place& p = places_.at(key);
    auto add = [&](int kind) {
      const int slot = forks_.claimSlot();
      if (slot < 0) return;
      std::copy(p.tape.begin(), p.tape.end(), forks_.tape(slot));
      forks_.setTapeLength(slot, int(p.tape.size()));
      Job job;
      job.kind = kind;
      job.stay = kind == kJobSnapshot ? 1 : 0;
      job.seed = uint32_t(o_.seed * 2654435761u + uint32_t(jobs_++) * 40503u + 1u);
      job.moves = 24;
      job.moveFrames = o_.moveFrames;
      bySnapshot[p.snapshot].push_back(pending.size());
      addRef(p.snapshot);
      pending.push_back({key, p, slot, kind, job});
    };
    // A place far down a replay gets a copy of its own, for the next time it is chosen.
    const bool ownCopy = p.tape.size() > kSnapshotAfter &&
                         std::none_of(pending.begin(), pending.end(),
                                      [&](const Pending& q) { return q.kind == kJobSnapshot && q.key == key; });
    if (ownCopy) add(kJobSnapshot);
    add(kJobExplore);
  }
  for (const auto& [snapshot, items] : bySnapshot) {
    std::vector<Job> jobs;
    std::vector<int> slots;
    for (size_t i : items) {
      jobs.push_back(pending[i].job);
      slots.push_back(pending[i].slot);
    }
    forks_.expand(snapshots_[size_t(snapshot)].slot, jobs, slots, false);
  }
  if (!forks_.waitReports(int(pending.size()), 120)) {
    result_.failure = "the copies of the game stopped answering";
    return false;
  }
  result_.forks += static_cast<long long>(pending.size());

  for (const Pending& q : pending) {
    const Report& r = forks_.report(q.slot);
    const Place& origin = q.origin;
    result_.framesSimulated += r.framesPlayed;
    if (!r.ok) {
      forks_.release(q.slot);
      dropRef(origin.snapshot);
      continue;
    }
    // The copy played the place's keys and must stand where the place says.
    if (r.start.x != origin.state.x || r.start.y != origin.state.y) ++mismatches_;
    if (q.kind == kJobSnapshot) {
      auto it = places_.find(q.key);
      if (it == places_.end() || it->second.snapshot != origin.snapshot || it->second.tape != origin.tape) {
        forks_.drop(q.slot);  // the place found a better way meanwhile
      } else {
        Snapshot s;
        s.slot = q.slot;
        s.history = snapshots_[size_t(origin.snapshot)].history;
        s.history.insert(s.history.end(), origin.tape.begin(), origin.tape.end());
        snapshots_.push_back(std::move(s));
        const int id = int(snapshots_.size()) - 1;
        it->second.snapshot = id;
        it->second.tape.clear();
        addRef(id);
        dropRef(origin.snapshot);
      }
      dropRef(origin.snapshot);
      continue;
    }
    forks_.release(q.slot);
    bool foundSomething = false;
    for (int i = 0; i < r.checkpointCount; ++i) {
      const Checkpoint& c = r.checkpoints[i];
      const bool last = i == r.checkpointCount - 1;
      if (last && (r.died || r.exited || (r.hit && hitless()))) break;
      if (c.distance >= DistanceField::kUnreachable) continue;
      Place p;
      p.snapshot = origin.snapshot;
      p.tape = origin.tape;
      p.tape.insert(p.tape.end(), r.keys, r.keys + c.offset);
      p.frame = origin.frame + c.offset;
      p.state = c;
      const PlaceKey key = keyOf(c, p.frame);
      auto it = places_.find(key);
      if (it != places_.end() && !better(p, it->second)) continue;
      addRef(p.snapshot);
      if (it != places_.end()) {
        p.chosen = it->second.chosen;
        const int old = it->second.snapshot;
        it->second = std::move(p);
        dropRef(old);
      } else {
        it = places_.emplace(key, std::move(p)).first;
      }
      foundSomething = true;
      if (c.distance < best_) {
        best_ = c.distance;
        bestFrame_ = it->second.frame;
      }
    }
    if (!foundSomething)
      if (auto it = places_.find(q.key); it != places_.end()) ++it->second.fruitless;
    if (r.exited && (!hitless() || r.hpLost == 0)) {
      // Fewer hit points lost first, then the earlier way out.
      if (!result_.found || r.hpLost < result_.hpLost || (r.hpLost == result_.hpLost && r.exitedAt < result_.exitedAt))
        finish(origin, r);
    }
    dropRef(origin.snapshot);
  }
  // Every way through a jump that allowed no slack goes, once the whole batch is in: no report
  // may bring one back.
  if (fragilePass_ >= 0) {
    forgetWaysThrough(fragileRoute_, fragilePass_);
    fragilePass_ = -1;
    fragileRoute_.clear();
  }
  ++result_.rounds;
  return !done_;
}

std::vector<Keys> Search::historyOf(const Place& p) const {
  std::vector<Keys> keys = snapshots_[size_t(p.snapshot)].history;
  keys.insert(keys.end(), p.tape.begin(), p.tape.end());
  return keys;
}

bool Search::jumpsHaveSlack(const std::vector<Keys>& keys, long long& fragilePass) {
  if (o_.slack <= 0) return true;
  ShiftRequest req;
  req.mapRow = o_.mapRow;
  req.difficulty = o_.difficulty;
  req.keys = keys;
  for (int s = -o_.slack; s <= o_.slack; ++s)
    if (s != 0) req.shifts.push_back(s);
  req.playedPasses = result_.enteredAt + 1;  // this process stands where the map began
  req.stopAtTrouble = true;
  const ShiftReport report = tryShiftedJumps(session_, req);
  if (!report.played) return false;
  // The earliest press a failed try is blamed on: every way through it is dropped.
  fragilePass = -1;
  for (const ShiftTrial& t : report.trials) {
    if (t.beaten) continue;
    const long long pass = report.presses[size_t(blamedPress(report, t))].down;
    if (fragilePass < 0 || pass < fragilePass) fragilePass = pass;
  }
  return fragilePass < 0;
}

void Search::forgetWaysThrough(const std::vector<Keys>& route, long long pass) {
  // Histories start on the map's first pass after the entry screen.
  const long long first = result_.enteredAt + 1;
  const size_t through = size_t(pass - first + 1);
  for (auto it = places_.begin(); it != places_.end();) {
    const Place& p = it->second;
    bool gone = false;
    if (p.frame >= pass) {
      const std::vector<Keys> h = historyOf(p);
      gone = h.size() >= through && std::equal(h.begin(), h.begin() + long(through), route.begin() + first);
    }
    if (gone) {
      const int snapshot = p.snapshot;
      it = places_.erase(it);
      dropRef(snapshot);
    } else {
      ++it;
    }
  }
  best_ = DistanceField::kUnreachable;
  for (const auto& [key, p] : places_)
    if (p.state.distance < best_) best_ = p.state.distance, bestFrame_ = p.frame;
}

void Search::finish(const Place& from, const Report& r) {
  std::vector<Keys> keys(size_t(result_.enteredAt + 1), 0);
  const Snapshot& s = snapshots_[size_t(from.snapshot)];
  keys.insert(keys.end(), s.history.begin(), s.history.end());
  keys.insert(keys.end(), from.tape.begin(), from.tape.end());
  // The job's keys up to the pass the way out opened.
  const long long count = std::min<long long>(r.keyCount, r.exitedAt - from.frame);
  keys.insert(keys.end(), r.keys, r.keys + std::max<long long>(count, 0));
  // Nothing is pressed once she is through (the hand lets each key go as soon as it may);
  // Escape ends the program once the next scene runs.
  Hand hand(o_.hand);
  for (Keys k : keys) hand.observe(k);
  while (keys.size() < size_t(r.nextSceneAt + 1)) keys.push_back(hand.press(0));
  keys.push_back(kKeyQuit);
  if (r.nextSceneAt < 0) return;
  // Through the fragile jump already found in this batch: it fails the same way.
  if (fragilePass_ >= 0 && keys.size() > size_t(fragilePass_) &&
      std::equal(keys.begin(), keys.begin() + fragilePass_ + 1, fragileRoute_.begin()))
    return;
  long long fragile = -1;
  if (!jumpsHaveSlack(keys, fragile)) {
    // A person would miss this jump: go on from before it.
    ++result_.fragileRoutes;
    if (!o_.fragileDir.empty()) {
      // Kept for a look: velmora_routes --check on a copy named after the map says which jump.
      RouteFacts f;
      f.mapRow = o_.mapRow;
      f.difficulty = o_.difficulty;
      f.hand = o_.hand.name;
      f.slack = o_.slack;
      std::ofstream out(o_.fragileDir + "/" + sceneName(o_.mapRow) + "-dropped-" +
                        std::to_string(result_.fragileRoutes) + ".txt");
      out << routeScript(keys, f);
    }
    if (o_.progress)
      std::fprintf(stderr, "%-9s a route with a jump at pass %lld that allows no slack: searching on\n",
                   sceneName(o_.mapRow).c_str(), fragile);
    if (fragile >= 0 && fragilePass_ < 0) {
      fragilePass_ = fragile;
      fragileRoute_ = std::move(keys);
    }
    return;
  }
  result_.keys = std::move(keys);
  result_.found = true;
  result_.failure = "";
  result_.exitedAt = r.exitedAt;
  result_.nextSceneAt = r.nextSceneAt;
  result_.hpLost = r.hpLost;
  result_.deaths = 0;
  result_.timeLeft = r.timeLeft;
  best_ = 0;
  bestFrame_ = r.exitedAt;
  // A route without a hit ends the search; one with hits is kept while a better one is sought.
  if (r.hpLost == 0) done_ = true;
  else if (graceUntil_ < 0) graceUntil_ = elapsed() + kGraceSeconds;
}

void Search::printProgress(bool force) {
  if (!o_.progress) return;
  const double t = elapsed();
  if (!force && t - lastPrint_ < 1.0) return;
  lastPrint_ = t;
  // Where the nearest place stands, to see what holds the search up.
  float x = 0, y = 0, nearest = DistanceField::kUnreachable;
  for (const auto& [key, p] : places_)
    if (p.state.distance < nearest) nearest = p.state.distance, x = p.state.x, y = p.state.y;
  std::fprintf(stderr, "%-9s best %6.0f px to go (frame %5lld, x %5.0f y %5.0f)  %6zu places  %9lld frames simulated  %6.1f s%s\n",
               sceneName(o_.mapRow).c_str(), best_, bestFrame_, x, y, places_.size(), result_.framesSimulated, t,
               mismatches_ ? "  (replays differ!)" : "");
}

SearchResult Search::run() {
  started_ = std::chrono::steady_clock::now();
  if (!setUp()) {
    result_.seconds = elapsed();
    return result_;
  }
  while (explore()) {
    printProgress(false);
    if (result_.found && elapsed() > graceUntil_) break;
    if (elapsed() > o_.budgetSeconds) {
      if (!result_.found) result_.failure = "no route within the time given";
      break;
    }
  }
  printProgress(true);
  result_.bestDistance = best_;
  result_.bestFrame = bestFrame_;
  forks_.close();
  result_.seconds = elapsed();
  if (mismatches_ && result_.failure.empty() && !result_.found) result_.failure = "replays did not repeat";
  return result_;
}

}  // namespace

void prepareMap(int mapRow, int level) {
  std::string error;
  setVariable("currentMap", mapRow, error);
  if (level != 0) applyDifficulty(level);
}

SearchResult searchRoute(GameSession& session, const SearchOptions& options) {
  Search search(session, options);
  return search.run();
}
