#include "state/save_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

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

// Reads up to `size` bytes; the count read, or -1 with errno set.
ssize_t readUpTo(int fd, uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True when `a` and `b` are both regular files (not links) holding the same bytes.
bool sameBytes(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) ||
      sa.st_size != sb.st_size)
    return false;
  std::vector<uint8_t> bytesA, bytesB;
  std::string reason;
  return readRegularFile(a, size_t(sa.st_size), bytesA, reason) == FileRead::Read &&
         readRegularFile(b, size_t(sb.st_size), bytesB, reason) == FileRead::Read && bytesA == bytesB;
}

// Opens `path` for reading when it is a regular file: the descriptor, or -1 with `result` saying
// why not (Missing, or Unusable with the reason).
int openRegularFile(const std::string& path, FileRead& result, std::string& reason) {
  result = FileRead::Unusable;
  if (path.empty()) {
    reason = "no save folder";
    return -1;
  }
  // Non-blocking, so that opening a FIFO returns at once; fstat then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) result = FileRead::Missing;
    else reason = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) reason = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) reason = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
  else {
    result = FileRead::Read;
    return fd;
  }
  ::close(fd);
  return -1;
}

// Reads up to `size` bytes from `fd` into `out` and closes it; the count read, or -1 with the reason.
ssize_t readOpened(int fd, std::vector<uint8_t>& out, size_t size, std::string& reason) {
  out.assign(size, 0);
  const ssize_t got = readUpTo(fd, out.data(), size);
  if (got < 0) reason = std::strerror(errno);
  ::close(fd);
  return got;
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t size, std::vector<uint8_t>& out, std::string& reason) {
  FileRead result;
  const int fd = openRegularFile(path, result, reason);
  if (fd < 0) return result;
  const ssize_t got = readOpened(fd, out, size, reason);
  if (got < 0) return FileRead::Unusable;
  if (size_t(got) < size) {
    reason = "holds " + std::to_string(got) + " bytes where a save holds " + std::to_string(size);
    return FileRead::Unusable;
  }
  return FileRead::Read;
}

FileRead readWholeRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& reason) {
  FileRead result;
  const int fd = openRegularFile(path, result, reason);
  if (fd < 0) return result;
  // One byte past the limit tells a file that is too long from one that fills it exactly.
  const ssize_t got = readOpened(fd, out, limit + 1, reason);
  if (got < 0) return FileRead::Unusable;
  if (size_t(got) > limit) {
    reason = "longer than " + std::to_string(limit) + " bytes";
    return FileRead::Unusable;
  }
  out.resize(size_t(got));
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

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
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
  ::fchmod(fd, 0644);  // as a plainly created file would be, not mkstemp's private mode
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) reason = std::string("cannot write: ") + std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = std::string("cannot write: ") + std::strerror(errno);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = std::string("cannot replace it: ") + std::strerror(errno);
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

std::string moveAside(const std::string& path, std::string& reason) {
  for (int n = 1; n <= 9; ++n) {
    const std::string aside = path + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
    struct stat st {};
    const bool taken = ::lstat(aside.c_str(), &st) == 0;
    if (taken && !sameBytes(path, aside)) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    reason = std::string("cannot rename it: ") + std::strerror(errno);
    return {};
  }
  reason = "nine earlier unreadable copies are kept beside it already";
  return {};
}

std::vector<std::string> removeStaleTemps(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::string> removed;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return removed;
  const std::string base = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    for (const std::string& name : names) {
      const std::string prefix = name + ".tmp.";
      if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
      struct stat st {};
      if (::lstat((base + entry).c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::remove((base + entry).c_str()) == 0)
        removed.push_back(entry);
    }
  }
  ::closedir(d);
  return removed;
}
