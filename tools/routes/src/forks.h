// Paused copies of the game, one per search node, made with fork(). A copy is exact by
// construction (every global, every object and its pointers, the random generator, the kit's
// state) and cheap: the pages are shared until written, so a copy costs a fraction of a
// millisecond, far less than playing the frames that led to its node again.
//
// Each copy is a worker process that owns one slot of a shared memory block and waits there for
// orders. Expanding a worker forks one child per job; each child plays its job on its own copy,
// writes a report into its slot and waits for orders in turn: it is the new node. The driver
// (the search) collects the reports, keeps the workers it wants and drops the others. Slots are
// handed out by the driver, so results do not depend on which process finishes first.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

// What a child does to its copy. The meaning of the fields is the runner's.
struct Job {
  int kind = 0;
  int arg = 0;
  int frames = 0;
};

// What a child tells the driver once its job is done.
constexpr int kMaxSegmentFrames = 64;
struct Report {
  int ok = 0;
  long long frame = 0;           // loop passes since the run began
  long long framesPlayed = 0;    // passes this job played
  double x = 0, y = 0, vy = 0;
  int dashLeft = 0, dashRight = 0, riding = 0, grounded = 0;
  int hp = 0, hpLost = 0, kills = 0, timeLeft = -1, playState = 0;
  int died = 0, exited = 0;
  long long exitedAt = -1, diedAt = -1, nextSceneAt = -1;
  double distance = 0;           // to the exit, after the job
  double bestDistance = 0;       // the least during the job
  uint8_t lastKeys = 0;
  int keyCount = 0;
  uint8_t keys[kMaxSegmentFrames] = {};  // the keys of every pass the job played
};

class Forks {
 public:
  // Plays a job on the calling process's copy of the game. `tape` is the slot's key tape.
  using Runner = void (*)(const Job& job, Report& report, const uint8_t* tape, int tapeLength);

  Forks() = default;
  Forks(const Forks&) = delete;
  Forks& operator=(const Forks&) = delete;
  ~Forks();

  // Maps the shared block; `tapeBytes` of key tape per slot.
  bool open(int slots, int tapeBytes);
  // Forks the first worker from the calling process, in slot 0. The caller keeps going as the
  // driver and must not step the game any more.
  bool spawnRoot(Runner runner);

  // A free slot, or -1 when all are taken.
  int claimSlot();
  uint8_t* tape(int slot);
  void setTapeLength(int slot, int length);

  // Orders worker `parent` to fork a child per job into the given slots (claimed by the
  // caller). With `thenExit` the parent quits once its children are on their way.
  void expand(int parent, const std::vector<Job>& jobs, const std::vector<int>& childSlots, bool thenExit);
  // Waits until `count` reports have come in; false if the workers stopped answering.
  bool waitReports(int count, double timeoutSeconds);
  const Report& report(int slot) const;

  // The worker in `slot` exits; the slot is free again.
  void drop(int slot);
  // Marks a slot free whose worker already exited (expanded with thenExit).
  void release(int slot);
  // Every worker exits; waits for the root.
  void close();

  int slotsInUse() const;

 private:
  struct Shared;
  [[noreturn]] void serve(int slot);

  Shared* shared_ = nullptr;
  size_t sharedBytes_ = 0;
  uint8_t* tapes_ = nullptr;
  int slots_ = 0;
  int tapeBytes_ = 0;
  std::vector<uint8_t> used_;
  Runner runner_ = nullptr;
  pid_t root_ = -1;
};
