#include "state/save_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// Files kept aside that are longer than this are never compared byte for byte: they count as
// different, so both are kept, and a save never waits on reading gigabytes. A save file is a few
// dozen bytes; the settings file at most 64 KiB.
constexpr uint64_t kLongestCompared = 1 << 20;
constexpr size_t kCompareChunk = 64 * 1024;

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True when `a` and `b` are both regular files (not links) holding the same bytes: compared by
// size first, then a chunk at a time, never more than kLongestCompared bytes.
bool sameBytes(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) ||
      sa.st_size != sb.st_size || uint64_t(sa.st_size) > kLongestCompared)
    return false;
  plat::RegularFile fa, fb;
  std::string reason;
  if (fa.open(a, kLongestCompared, reason) != FileRead::Read || fb.open(b, kLongestCompared, reason) != FileRead::Read ||
      fa.size() != fb.size())
    return false;
  std::vector<uint8_t> chunkA(kCompareChunk), chunkB(kCompareChunk);
  for (;;) {
    const long long na = fa.read(chunkA.data(), chunkA.size(), reason);
    const long long nb = fb.read(chunkB.data(), chunkB.size(), reason);
    if (na < 0 || na != nb || std::memcmp(chunkA.data(), chunkB.data(), size_t(na)) != 0) return false;
    if (na == 0) return true;
  }
}

// Flushes the folder that holds `path`, so that a rename in it is on the disk.
bool flushFolder(const std::string& path, std::string& reason) {
  const std::string folder = folderOf(path);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (!ok) reason = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  if (ok) plat::keepWrittenFiles(folder.empty() ? "." : folder);
  return ok;
}

// The name of copy `n` (1..kKeptAsideCopies) kept aside for `path`.
std::string asideName(const std::string& path, int n) { return path + ".bad" + (n == 1 ? "" : "." + std::to_string(n)); }

// Removes what is at `name`: a file, a link, or a folder when it is empty.
bool removeEntry(const std::string& name, std::string& reason) {
  if (::unlink(name.c_str()) == 0 || errno == ENOENT) return true;
  if ((errno == EISDIR || errno == EPERM) && ::rmdir(name.c_str()) == 0) return true;
  reason = std::strerror(errno);
  return false;
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t size, std::vector<uint8_t>& out, std::string& reason) {
  plat::RegularFile file;
  const FileRead opened = file.open(path, std::numeric_limits<uint64_t>::max(), reason);
  if (opened != FileRead::Read) return opened;
  out.assign(size, 0);
  const long long got = file.read(out.data(), size, reason);
  if (got < 0) return FileRead::Unusable;
  if (size_t(got) < size) {
    reason = "holds " + std::to_string(got) + " bytes where a save holds " + std::to_string(size);
    return FileRead::Unusable;
  }
  return FileRead::Read;
}

std::string saveTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 32; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(size_t(st.st_size > 0 ? st.st_size : 4096), '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0) return path;
    target.resize(size_t(n));
    current = target[0] == '/' ? target : folderOf(current) + target;
  }
  struct stat st {};
  if (::lstat(current.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path;
  return current;
}

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason,
                 std::string& unflushed) {
  unflushed.clear();
  if (path.empty()) {
    reason = "no save folder";
    return false;
  }
  std::string temp = path + ".tmp.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = std::string("cannot make a file beside it: ") + std::strerror(errno);
    return false;
  }
  // The lock says "being written" to another copy of the game tidying the folder as it starts
  // (removeStaleTemps). It is held until the file has its real name, and goes with the process,
  // so a save cut short leaves its temporary file unlocked.
  ::flock(fd, LOCK_EX);
  ::fchmod(fd, 0644);  // as a plainly created file would be, not mkstemp's private mode
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) reason = std::string("cannot write: ") + std::strerror(errno);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = std::string("cannot replace it: ") + std::strerror(errno);
  }
  if (!ok) std::remove(temp.c_str());
  ::close(fd);  // the bytes were flushed before the rename: a failing close loses nothing
  if (ok && !flushFolder(path, unflushed)) unflushed = "cannot flush its folder to disk: " + unflushed;
  return ok;
}

std::string moveAside(const std::string& path, std::string& reason) {
  for (int n = 1; n <= kKeptAsideCopies; ++n) {
    const std::string aside = asideName(path, n);
    struct stat st {};
    const bool taken = ::lstat(aside.c_str(), &st) == 0;
    if (taken && !sameBytes(path, aside)) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    reason = std::string("cannot rename it: ") + std::strerror(errno);
    return {};
  }
  // Every name holds another file: the oldest goes, the rest move down a number, and the newest
  // takes the last name.
  if (!removeEntry(asideName(path, 1), reason)) {
    reason = "cannot make room beside it: " + asideName(path, 1) + ": " + reason;
    return {};
  }
  for (int n = 2; n <= kKeptAsideCopies; ++n) {
    if (std::rename(asideName(path, n).c_str(), asideName(path, n - 1).c_str()) != 0 && errno != ENOENT) {
      reason = "cannot make room beside it: " + asideName(path, n) + ": " + std::strerror(errno);
      return {};
    }
  }
  const std::string last = asideName(path, kKeptAsideCopies);
  if (std::rename(path.c_str(), last.c_str()) == 0) return last;
  reason = std::string("cannot rename it: ") + std::strerror(errno);
  return {};
}

std::vector<std::string> removeStaleTemps(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::string> removed;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return removed;
  const std::string base = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    for (const std::string& name : names) {
      const std::string prefix = name + ".tmp.";
      if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string full = base + entry;
      const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) continue;
      struct stat held {}, named {};
      // A writer still at work holds the lock; one that has just made its file may not have
      // taken it yet, which the age tells apart. The name must still be the file locked.
      const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         now - held.st_mtime >= kStaleTempSeconds && ::lstat(full.c_str(), &named) == 0 &&
                         named.st_ino == held.st_ino && named.st_dev == held.st_dev;
      if (stale && ::unlink(full.c_str()) == 0) removed.push_back(entry);
      ::close(fd);
    }
  }
  ::closedir(d);
  return removed;
}
