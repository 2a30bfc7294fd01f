#include "search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <tuple>

#include "app/options.h"
#include "forks.h"
#include "map_view.h"
#include "moves.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"

namespace {

constexpr int kJobMove = 1;   // play a move from the worker's state
constexpr int kJobTape = 2;   // play the slot's tape (restoring a run from the map's start)
constexpr int kSlots = 1400;
constexpr int kTapeBytes = 32768;  // frames a restored run may hold (the clock allows 30000)
constexpr long long kAfterExitFrames = 600;

// --- the worker side: what every copy of the game knows ---------------------------------------

struct WorkerState {
  GameSession* session = nullptr;
  DistanceField field;
  RunWatch watch{4};
  Keys lastKeys = 0;
  int difficulty = 3;
};
WorkerState gWorker;

MoveStart moveStart() {
  MoveStart s;
  s.previous = gWorker.lastKeys;
  if (player) {
    s.dashingLeft = player->dashLeft == 100;
    s.dashingRight = player->dashRight == 100;
    s.grounded = heroineGrounded();
    s.rising = player->vy < 0;
  }
  return s;
}

double distanceNow() {
  const RunView& v = gWorker.watch.view;
  if (!v.heroine) return DistanceField::kUnreachable;
  return gWorker.field.at(v.x, v.y, v.vy);
}

void playFrame(Keys keys) {
  gWorker.session->holdInput(inputOfKeys(keys));
  gWorker.session->step();
  gWorker.watch.observe(gWorker.session->frames() - 1);
  gWorker.lastKeys = keys;
}

void runJob(const Job& job, Report& r, const uint8_t* tape, int tapeLength) {
  const MoveStart start = moveStart();
  const int frames = job.kind == kJobMove ? job.frames : tapeLength;
  const int hpBefore = gWorker.watch.hpLost;
  double best = DistanceField::kUnreachable;
  RunWatch& w = gWorker.watch;
  for (int i = 0; i < frames; ++i) {
    const Keys keys = job.kind == kJobMove ? moveKeys(job.arg, i, start) : tape[i];
    playFrame(keys);
    ++r.framesPlayed;
    if (job.kind == kJobMove && r.keyCount < kMaxSegmentFrames) r.keys[r.keyCount++] = keys;
    best = std::min(best, distanceNow());
    if (w.diedAt >= 0 || w.exitedAt >= 0) break;
    // A hit on hard is a death; elsewhere the move ends with it so the search sees it at once.
    if (w.hpLost > hpBefore && job.kind == kJobMove) break;
  }
  if (w.exitedAt >= 0) {
    // Through: the keys go up and the next scene starts on its own.
    for (long long i = 0; i < kAfterExitFrames && w.nextSceneAt < 0 && w.diedAt < 0; ++i) {
      gWorker.session->holdInput(inputOfKeys(0));
      if (!gWorker.session->step()) break;
      w.observe(gWorker.session->frames() - 1);
      ++r.framesPlayed;
    }
  }
  const RunView& v = w.view;
  r.frame = gWorker.session->frames() - 1;
  r.x = v.x;
  r.y = v.y;
  r.vy = v.vy;
  r.dashLeft = v.dashLeft;
  r.dashRight = v.dashRight;
  r.riding = v.riding ? 1 : 0;
  r.grounded = player && heroineGrounded() ? 1 : 0;
  r.hp = v.hp;
  r.hpLost = w.hpLost;
  r.kills = v.kills;
  r.playState = v.playState;
  r.died = w.diedAt >= 0 ? 1 : 0;
  r.exited = w.exitedAt >= 0 ? 1 : 0;
  r.exitedAt = w.exitedAt;
  r.diedAt = w.diedAt;
  r.nextSceneAt = w.nextSceneAt;
  r.timeLeft = w.exitedAt >= 0 ? w.timeLeftAtExit : clockLeft();
  r.distance = r.exited ? 0 : distanceNow();
  r.bestDistance = r.exited ? 0 : best;
  r.lastKeys = gWorker.lastKeys;
}

// --- the driver side ---------------------------------------------------------------------------

struct Node {
  int parent = -1;
  int level = 0;         // moves from the map's start
  int slot = -1;         // its worker, -1 once dropped
  uint8_t keyCount = 0;
  uint8_t keys[kMaxSegmentFrames] = {};
  float distance = 0;
  float score = 0;
  Report report;         // its state after its move
};

// Runs that only differ in what the search cannot see count as one.
using StateKey = std::tuple<long long, long long, int, int, int, int, int, int>;
StateKey stateKey(const Report& r) {
  return {std::llround(r.x * 2), std::llround(r.y * 2), int(std::lround(r.vy * 4)),
          (r.dashLeft == 100) | ((r.dashRight == 100) << 1) | (r.riding << 2) | (r.grounded << 3),
          r.lastKeys, r.kills, r.hp, r.playState};
}

class Search {
 public:
  Search(GameSession& session, const SearchOptions& o) : session_(session), o_(o), rng_(o.seed) {}
  SearchResult run();

 private:
  bool setUp();
  bool growLevel();
  void backtrack();
  std::vector<Keys> keysFromStart(int node) const;
  void finish(int node);
  void printProgress(bool force);
  double elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

  GameSession& session_;
  SearchOptions o_;
  std::mt19937 rng_;
  Forks forks_;
  SearchResult result_;
  std::vector<Node> nodes_;
  std::vector<int> beam_;
  std::vector<std::vector<int>> passedOver_;  // per level: runs not kept, best first
  int level_ = 0;
  double best_ = DistanceField::kUnreachable;
  int bestLevel_ = 0;
  int backtracks_ = 0;
  int beamWidth_ = 0;
  std::chrono::steady_clock::time_point started_;
  double lastPrint_ = -1;
};

bool Search::setUp() {
  prepareMap(o_.mapRow, o_.difficulty);
  session_.beginRun(kEntryScene);
  gWorker.session = &session_;
  gWorker.difficulty = o_.difficulty;
  gWorker.watch = RunWatch(o_.mapRow);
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
  if (!forks_.open(kSlots, kTapeBytes) || !forks_.spawnRoot(runJob)) {
    result_.failure = "cannot make copies of the game";
    return false;
  }
  Node root;
  root.slot = 0;
  root.report.lastKeys = 0;
  root.report.grounded = 1;
  const RunView& v = gWorker.watch.view;
  root.report.x = v.x;
  root.report.y = v.y;
  root.report.hp = v.hp;
  root.distance = float(gWorker.field.at(v.x, v.y, v.vy));
  best_ = root.distance;
  nodes_.push_back(root);
  beam_ = {0};
  beamWidth_ = o_.beam;
  return true;
}

std::vector<Keys> Search::keysFromStart(int node) const {
  std::vector<int> chain;
  for (int n = node; n > 0; n = nodes_[size_t(n)].parent) chain.push_back(n);
  std::vector<Keys> keys;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node& n = nodes_[size_t(*it)];
    keys.insert(keys.end(), n.keys, n.keys + n.keyCount);
  }
  return keys;
}

bool Search::growLevel() {
  struct Pending {
    int parent;
    int move;
    int slot;
  };
  std::vector<Pending> pending;
  for (int parentId : beam_) {
    const Node& parent = nodes_[size_t(parentId)];
    MoveStart start;
    start.previous = parent.report.lastKeys;
    start.dashingLeft = parent.report.dashLeft == 100;
    start.dashingRight = parent.report.dashRight == 100;
    start.grounded = parent.report.grounded != 0;
    start.rising = parent.report.vy < 0;
    std::vector<Job> jobs;
    std::vector<int> slots;
    // The seed orders the moves, which decides between runs that score the same.
    int order[kMoveCount];
    for (int m = 0; m < kMoveCount; ++m) order[m] = m;
    std::shuffle(order, order + kMoveCount, rng_);
    for (int m : order) {
      if (!moveWorthTrying(m, start)) continue;
      const int slot = forks_.claimSlot();
      if (slot < 0) break;
      Job job;
      job.kind = kJobMove;
      job.arg = m;
      job.frames = o_.moveFrames;
      jobs.push_back(job);
      slots.push_back(slot);
      pending.push_back({parentId, m, slot});
    }
    // The map's start stays alive: runs are restored from it.
    const bool thenExit = parent.slot != 0;
    forks_.expand(parent.slot, jobs, slots, thenExit);
    if (thenExit) nodes_[size_t(parentId)].slot = -1;
  }
  if (!forks_.waitReports(int(pending.size()), 120)) {
    result_.failure = "the copies of the game stopped answering";
    return false;
  }
  result_.forks += static_cast<long long>(pending.size());
  ++level_;

  std::vector<int> alive;
  int finishedNode = -1;
  for (const Pending& p : pending) {
    const Report& r = forks_.report(p.slot);
    result_.framesSimulated += r.framesPlayed;
    if (!r.ok) {
      forks_.release(p.slot);
      continue;
    }
    Node n;
    n.parent = p.parent;
    n.level = level_;
    n.slot = p.slot;
    n.report = r;
    n.keyCount = uint8_t(r.keyCount);
    std::copy(r.keys, r.keys + r.keyCount, n.keys);
    n.distance = float(r.distance);
    const bool hit = r.hpLost > nodes_[size_t(p.parent)].report.hpLost;
    if (r.bestDistance < best_ && !r.died && !(hit && o_.difficulty != 1)) {
      best_ = r.bestDistance;
      bestLevel_ = level_;
      result_.bestDistance = best_;
      result_.bestFrame = r.frame;
    }
    if (r.exited && !r.died) {
      const int id = int(nodes_.size());
      nodes_.push_back(n);
      const Node* current = finishedNode >= 0 ? &nodes_[size_t(finishedNode)] : nullptr;
      if (!current || r.exitedAt < current->report.exitedAt ||
          (r.exitedAt == current->report.exitedAt && r.hpLost < current->report.hpLost))
        finishedNode = id;
      continue;
    }
    // Hard has one hit point; on normal a hit is allowed only when nothing better is left.
    if (r.died || (hit && o_.difficulty == 3) || r.distance >= DistanceField::kUnreachable) {
      forks_.drop(p.slot);
      continue;
    }
    n.score = float(r.distance + (o_.difficulty == 1 ? 20.0 : 4000.0) * r.hpLost);
    alive.push_back(int(nodes_.size()));
    nodes_.push_back(n);
  }
  if (finishedNode >= 0) {
    for (int id : alive) forks_.drop(nodes_[size_t(id)].slot);
    finish(finishedNode);
    return false;
  }

  // One run per state; then the best, a few per spot.
  std::map<StateKey, int> unique;
  std::vector<int> candidates;
  for (int id : alive) {
    auto [it, added] = unique.emplace(stateKey(nodes_[size_t(id)].report), id);
    if (added) {
      candidates.push_back(id);
    } else {
      forks_.drop(nodes_[size_t(id)].slot);
      nodes_[size_t(id)].slot = -1;
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](int a, int b) { return nodes_[size_t(a)].score < nodes_[size_t(b)].score; });
  std::map<std::pair<long long, long long>, int> perSpot;
  beam_.clear();
  std::vector<int> passed;
  for (int id : candidates) {
    Node& n = nodes_[size_t(id)];
    const auto spot = std::make_pair(std::llround(std::floor(n.report.x / 16)), std::llround(std::floor(n.report.y / 16)));
    if (int(beam_.size()) < beamWidth_ && perSpot[spot] < o_.perSpot) {
      ++perSpot[spot];
      beam_.push_back(id);
    } else {
      passed.push_back(id);
      forks_.drop(n.slot);
      n.slot = -1;
    }
  }
  if (passedOver_.size() <= size_t(level_)) passedOver_.resize(size_t(level_) + 1);
  passedOver_[size_t(level_)] = std::move(passed);
  return true;
}

void Search::backtrack() {
  ++backtracks_;
  for (int id : beam_)
    if (nodes_[size_t(id)].slot > 0) {
      forks_.drop(nodes_[size_t(id)].slot);
      nodes_[size_t(id)].slot = -1;
    }
  beam_.clear();
  // Further back each time the search is stuck, and with a wider beam.
  const int back = std::min(4 << std::min(backtracks_ - 1, 6), bestLevel_);
  beamWidth_ = std::min(o_.beam * 2, kSlots / (kMoveCount + 1));
  int from = std::max(0, bestLevel_ - back);
  for (; from > 0; --from) {
    if (size_t(from) < passedOver_.size() && !passedOver_[size_t(from)].empty()) break;
  }
  if (from <= 0) {
    // Nothing passed over anywhere before: start again from the map's start.
    beam_ = {0};
    level_ = 0;
    bestLevel_ = 0;
    return;
  }
  // Restore the best runs passed over there, each played again from the map's start.
  std::vector<int>& passed = passedOver_[size_t(from)];
  const int take = std::min<int>(int(passed.size()), std::min(beamWidth_, 32));
  std::vector<int> chosen(passed.begin(), passed.begin() + take);
  passed.erase(passed.begin(), passed.begin() + take);
  std::vector<Job> jobs;
  std::vector<int> slots;
  for (int id : chosen) {
    const int slot = forks_.claimSlot();
    if (slot < 0) break;
    const std::vector<Keys> keys = keysFromStart(id);
    std::copy(keys.begin(), keys.end(), forks_.tape(slot));
    forks_.setTapeLength(slot, int(keys.size()));
    Job job;
    job.kind = kJobTape;
    jobs.push_back(job);
    slots.push_back(slot);
  }
  forks_.expand(0, jobs, slots, false);
  if (!forks_.waitReports(int(jobs.size()), 120)) return;
  result_.forks += static_cast<long long>(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Report& r = forks_.report(slots[i]);
    result_.framesSimulated += r.framesPlayed;
    nodes_[size_t(chosen[i])].slot = slots[i];
    beam_.push_back(chosen[i]);
  }
  level_ = from;
  bestLevel_ = from;  // give the new runs time before the next step back
}

void Search::finish(int node) {
  const Node& n = nodes_[size_t(node)];
  const Report& r = n.report;
  std::vector<Keys> keys(size_t(result_.enteredAt + 1), 0);
  const std::vector<Keys> route = keysFromStart(node);
  keys.insert(keys.end(), route.begin(), route.end());
  // Nothing is pressed once she is through; Escape ends the program once the next scene runs.
  keys.resize(size_t(r.nextSceneAt + 1), 0);
  keys.push_back(kKeyQuit);
  result_.keys = std::move(keys);
  result_.found = r.nextSceneAt >= 0;
  if (!result_.found) result_.failure = "the next scene never started";
  result_.exitedAt = r.exitedAt;
  result_.nextSceneAt = r.nextSceneAt;
  result_.hpLost = r.hpLost;
  result_.deaths = 0;
  result_.timeLeft = r.timeLeft;
  if (n.slot > 0) forks_.drop(n.slot);
}

void Search::printProgress(bool force) {
  if (!o_.progress) return;
  const double t = elapsed();
  if (!force && t - lastPrint_ < 1.0) return;
  lastPrint_ = t;
  std::fprintf(stderr, "%-9s frame %6lld  best %6.0f px to go  %8lld frames simulated  %6.1f s\n",
               sceneName(o_.mapRow).c_str(), result_.enteredAt + 1 + (long long)level_ * o_.moveFrames, best_,
               result_.framesSimulated, t);
}

SearchResult Search::run() {
  started_ = std::chrono::steady_clock::now();
  if (!setUp()) {
    result_.seconds = elapsed();
    return result_;
  }
  const long long frameLimit = 500LL * 60;  // the map's clock
  for (;;) {
    if (!growLevel()) break;
    printProgress(false);
    if (elapsed() > o_.budgetSeconds) {
      result_.failure = "no route within the time given";
      break;
    }
    const bool stuck = beam_.empty() || level_ - bestLevel_ > 48 ||
                       (long long)level_ * o_.moveFrames > frameLimit;
    if (stuck) backtrack();
    if (beam_.empty()) {
      result_.failure = "every run died";
      break;
    }
  }
  printProgress(true);
  forks_.close();
  result_.seconds = elapsed();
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
