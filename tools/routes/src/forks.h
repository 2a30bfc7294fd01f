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

// What a child does to its copy. The meaning of the fields is the runner's, except `stay`: a
// child that stays after its report is a new worker (a snapshot); others exit.
struct Job {
  int kind = 0;
  int stay = 0;
  uint32_t seed = 0;
  int moves = 0;
  int moveFrames = 0;
};

// The heroine at a point of a child's run.
struct Checkpoint {
  int offset = 0;           // frames played since the job's own moves began
  float x = 0, y = 0, vy = 0;
  float distance = 0;       // to the exit along the map
  uint8_t grounded = 0, dashing = 0, riding = 0, lastKeys = 0;
  int hpLost = 0, kills = 0;
};

// What a child tells the driver once its job is done.
constexpr int kMaxCheckpoints = 48;
constexpr int kMaxJobFrames = 512;
struct Report {
  int ok = 0;
  long long frame = 0;           // the last loop pass played
  long long framesPlayed = 0;    // passes this job played, the replay included
  int died = 0, exited = 0, hit = 0;
  long long exitedAt = -1, nextSceneAt = -1;
  int hpLost = 0, timeLeft = -1;
  Checkpoint start;              // after the replay of the slot's tape
  int checkpointCount = 0;
  Checkpoint checkpoints[kMaxCheckpoints];  // after each of the job's moves
  int keyCount = 0;
  uint8_t keys[kMaxJobFrames] = {};          // the keys of the job's own moves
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

  // Orders worker `parent` to fork a child per job (at most 160) into the given slots (claimed
  // by the caller). With `thenExit` the parent quits once its children are on their way.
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

  // Folds the calling process's large memory (the game's decoded pictures) into huge pages, so
  // every later copy maps it with a few hundred page-table entries instead of tens of thousands:
  // on a virtual machine that makes a copy several times cheaper. Returns the bytes folded.
  static size_t foldLargeMemory();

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
