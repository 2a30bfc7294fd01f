/*
 * Runs a tree of forked worker processes that talk to the driver through one shared mapping
 * holding a header, a box per slot and a key tape per slot. The driver calls open, then spawnRoot,
 * then repeatedly claims slots, fills their tapes, calls expand and waits for the reports. An
 * order is written into a box and announced on its wake semaphore; each finished job is announced
 * on the common done semaphore. Two records tell whether a slot is taken: used_, private to the
 * driver, and alive, shared with the workers.
 */
#include "forks.h"

#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <new>

namespace {

constexpr int kMaxJobs = 160;
enum Command { kNone = 0, kExpand = 1, kExit = 2 };

// sem_timedwait takes an absolute CLOCK_REALTIME time and rejects nanoseconds of a full second or
// more, hence the carry: 0.7 s past the second plus 1.5 gives 2.2, not 1 s and 1.2e9 ns.
timespec deadlineIn(double seconds) {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  const double whole = std::floor(seconds);
  t.tv_sec += time_t(whole);
  t.tv_nsec += long((seconds - whole) * 1e9);
  if (t.tv_nsec >= 1000000000L) {
    t.tv_sec += 1;
    t.tv_nsec -= 1000000000L;
  }
  return t;
}

}  // namespace

struct Forks::Shared {
  struct Box {
    sem_t wake;
    std::atomic<int> alive;  // a worker process owns this slot
    int command;
    int thenExit;
    int count;
    Job jobs[kMaxJobs];
    int childSlot[kMaxJobs];
    int tapeLength;
    Report report;
  };
  sem_t done;
  // Workers probe this process id to notice that the driver has gone.
  pid_t driver;
  Box* boxes() { return reinterpret_cast<Box*>(reinterpret_cast<char*>(this) + sizeof(Shared)); }
};

Forks::~Forks() { close(); }

bool Forks::open(int slots, int tapeBytes) {
  slots_ = slots;
  tapeBytes_ = tapeBytes;
  const size_t boxes = sizeof(Shared::Box) * size_t(slots);
  sharedBytes_ = sizeof(Shared) + boxes + size_t(slots) * size_t(tapeBytes);
  // MAP_SHARED keeps the block common to all processes across fork; a private mapping would hide
  // each worker's report in its own copy. The semaphores are made process-shared for the same
  // reason.
  void* p = ::mmap(nullptr, sharedBytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  shared_ = new (p) Shared;
  shared_->driver = ::getpid();
  sem_init(&shared_->done, 1, 0);
  for (int s = 0; s < slots; ++s) {
    auto* box = new (&shared_->boxes()[s]) Shared::Box;
    sem_init(&box->wake, 1, 0);
    box->alive = 0;
    box->command = kNone;
  }
  tapes_ = reinterpret_cast<uint8_t*>(shared_->boxes() + slots);
  used_.assign(size_t(slots), 0);
  return true;
}

bool Forks::spawnRoot(Runner runner) {
  runner_ = runner;
  used_[0] = 1;
  shared_->boxes()[0].alive = 1;
  // runner_ and the mapping must be in place before this fork, because every later worker inherits
  // them from the root.
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Finished children of the workers are reaped by the system; nobody waits for them.
    ::signal(SIGCHLD, SIG_IGN);
    serve(0);
  }
  root_ = pid;
  return true;
}

void Forks::serve(int slot) {
  Shared::Box* boxes = shared_->boxes();
  for (;;) {
    Shared::Box& box = boxes[slot];
    // Wait for an order; give up when the driver is gone.
    for (;;) {
      // Waking once a second lets an idle worker check on the driver: signal 0 sends nothing and
      // only tests whether the process exists. Other interruptions just wait again.
      const timespec until = deadlineIn(1.0);
      if (sem_timedwait(&box.wake, &until) == 0) break;
      if (errno == ETIMEDOUT && ::kill(shared_->driver, 0) != 0 && errno == ESRCH) {
        box.alive = 0;
        ::_exit(0);
      }
    }
    if (box.command == kExit) {
      box.alive = 0;
      ::_exit(0);
    }
    if (box.command != kExpand) continue;
    const int count = box.count;
    const bool thenExit = box.thenExit != 0;
    // Taken into private memory, so a forked child keeps its own job even when the driver writes a
    // new order into this box.
    Job jobs[kMaxJobs];
    int children[kMaxJobs];
    for (int i = 0; i < count; ++i) jobs[i] = box.jobs[i], children[i] = box.childSlot[i];
    int becomes = -1;
    // In a child becomes is set, which ends the loop there, so only the parent forks the remaining
    // jobs.
    for (int i = 0; i < count && becomes < 0; ++i) {
      Shared::Box& child = boxes[children[i]];
      child.alive = 1;
      const pid_t pid = ::fork();
      if (pid == 0) {
        becomes = i;
      } else if (pid < 0) {
        // A failed fork still posts, with ok left at 0, so the driver's count of awaited reports
        // comes out right.
        child.report = Report{};
        child.alive = 0;
        sem_post(&shared_->done);
      }
    }
    if (becomes >= 0) {
      // This process is now the child: play the job on this copy, report, and serve its slot.
      slot = children[becomes];
      Shared::Box& mine = boxes[slot];
      mine.report = Report{};
      runner_(jobs[becomes], mine.report, tapes_ + size_t(slot) * size_t(tapeBytes_), mine.tapeLength);
      mine.report.ok = 1;
      if (!jobs[becomes].stay) {
        // Cleared before the post, so once the driver has counted this report the slot no longer
        // looks occupied by a process.
        mine.alive = 0;
        sem_post(&shared_->done);
        ::_exit(0);
      }
      // The report is complete before this post. The new worker then loops back to wait on its own
      // slot's semaphore.
      sem_post(&shared_->done);
      continue;
    }
    if (thenExit) {
      box.alive = 0;
      ::_exit(0);
    }
  }
}

int Forks::claimSlot() {
  Shared::Box* boxes = shared_->boxes();
  // Slot 0 belongs to the root and is never handed out. A dropped worker may still be running
  // after used_ is cleared, so alive must be 0 too.
  for (int s = 1; s < slots_; ++s) {
    if (used_[size_t(s)] || boxes[s].alive.load() != 0) continue;
    used_[size_t(s)] = 1;
    boxes[s].tapeLength = 0;
    return s;
  }
  return -1;
}

uint8_t* Forks::tape(int slot) { return tapes_ + size_t(slot) * size_t(tapeBytes_); }

void Forks::setTapeLength(int slot, int length) { shared_->boxes()[slot].tapeLength = length; }

// Jobs past kMaxJobs are left out, and childSlots needs an entry for every job sent. The box is
// filled before the post, since the worker reads it as soon as it wakes.
void Forks::expand(int parent, const std::vector<Job>& jobs, const std::vector<int>& childSlots, bool thenExit) {
  Shared::Box& box = shared_->boxes()[parent];
  box.command = kExpand;
  box.thenExit = thenExit ? 1 : 0;
  box.count = int(jobs.size() < size_t(kMaxJobs) ? jobs.size() : size_t(kMaxJobs));
  for (int i = 0; i < box.count; ++i) box.jobs[i] = jobs[size_t(i)], box.childSlot[i] = childSlots[size_t(i)];
  if (thenExit) used_[size_t(parent)] = 0;
  sem_post(&box.wake);
}

// The timeout starts afresh for each report: three reports at 2 seconds may take nearly 6. A
// signal resumes the wait with the same deadline.
bool Forks::waitReports(int count, double timeoutSeconds) {
  for (int i = 0; i < count; ++i) {
    const timespec until = deadlineIn(timeoutSeconds);
    while (sem_timedwait(&shared_->done, &until) != 0)
      if (errno != EINTR) return false;
  }
  return true;
}

// The reference points into the shared block, so copy what must outlive the slot's reuse or close.
const Report& Forks::report(int slot) const { return shared_->boxes()[slot].report; }

// Does not wait for the exit; alive falls to 0 when the worker gets the order.
void Forks::drop(int slot) {
  Shared::Box& box = shared_->boxes()[slot];
  box.command = kExit;
  used_[size_t(slot)] = 0;
  sem_post(&box.wake);
}

void Forks::release(int slot) { used_[size_t(slot)] = 0; }

void Forks::close() {
  // Makes a second call harmless, such as the destructor's after an explicit close.
  if (!shared_) return;
  for (int s = 0; s < slots_; ++s)
    if (used_[size_t(s)]) drop(s);
  if (root_ > 0) {
    // The root is the driver's only direct child, so it alone can be waited for; the others are
    // watched through alive, for about two seconds at most.
    int status = 0;
    ::waitpid(root_, &status, 0);
    root_ = -1;
  }
  // Let the last workers leave before the block goes away under them.
  for (int tries = 0; tries < 2000; ++tries) {
    bool any = false;
    for (int s = 0; s < slots_ && !any; ++s) any = shared_->boxes()[s].alive.load() != 0;
    if (!any) break;
    ::usleep(1000);
  }
  ::munmap(shared_, sharedBytes_);
  shared_ = nullptr;
}

size_t Forks::foldLargeMemory() {
  size_t folded = 0;
#ifdef MADV_HUGEPAGE
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return 0;
  constexpr unsigned long kHuge = 2ul << 20;
  char line[512];
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long from = 0, to = 0, offset = 0, inode = 1;
    char perms[8] = {}, device[16] = {};
    if (std::sscanf(line, "%lx-%lx %7s %lx %15s %lu", &from, &to, perms, &offset, device, &inode) < 6) continue;
    // Private anonymous read-write memory only: the heap and large allocations.
    if (inode != 0 || perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p' || to - from < 2 * kHuge) continue;
    // Only whole aligned huge pages can be folded, so the start rounds up and the end down:
    // 0x300000 to 0x900000 leaves 0x400000 to 0x800000, two pages.
    const unsigned long start = (from + kHuge - 1) & ~(kHuge - 1), end = to & ~(kHuge - 1);
    if (end <= start) continue;
    void* p = reinterpret_cast<void*>(start);
    if (::madvise(p, end - start, MADV_HUGEPAGE) != 0) continue;
#ifndef MADV_COLLAPSE
    constexpr int MADV_COLLAPSE = 25;
#endif
    // The first madvise makes the range eligible, this one folds it at once. A refusal is not an
    // error; the range is just not counted.
    if (::madvise(p, end - start, MADV_COLLAPSE) == 0) folded += end - start;
  }
  std::fclose(maps);
#endif
  return folded;
}

int Forks::slotsInUse() const {
  int n = 0;
  for (uint8_t u : used_) n += u;
  return n;
}
