#include "kit/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat {

RegularFile::~RegularFile() { close(); }

FileRead RegularFile::open(const std::string& path, uint64_t limit, std::string& reason) {
  close();
  // Non-blocking, so that opening a FIFO returns at once; fstat then turns it away. Reads of a
  // regular file never block, so the flag changes nothing for the files that are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    reason = std::strerror(errno);
    return FileRead::Unusable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) reason = std::strerror(errno);
  else if (S_ISDIR(st.st_mode)) reason = "a folder, not a file";
  else if (!S_ISREG(st.st_mode)) reason = "not a regular file";
  else if (uint64_t(st.st_size) > limit) reason = "longer than " + std::to_string(limit) + " bytes";
  else {
    fd_ = fd;
    size_ = uint64_t(st.st_size);
    return FileRead::Read;
  }
  ::close(fd);
  return FileRead::Unusable;
}

long long RegularFile::read(uint8_t* data, size_t size, std::string& reason) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      return -1;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return static_cast<long long>(done);
}

int RegularFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void RegularFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

FileRead readWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& reason) {
  out.clear();
  RegularFile file;
  const FileRead opened = file.open(path, limit, reason);
  if (opened != FileRead::Read) return opened;
  // The size it was opened at, and one byte more, which tells a file that grew past the limit
  // from one that fills it exactly. A file that grew (a log, a hostile writer) is read on in
  // steps, up to that one byte past the limit.
  size_t want = std::min<uint64_t>(file.size(), limit) + 1;
  size_t got = 0;
  for (;;) {
    out.resize(want);
    const long long n = file.read(out.data() + got, want - got, reason);
    if (n < 0) {
      out.clear();
      return FileRead::Unusable;
    }
    got += size_t(n);
    if (got < want || want > limit) break;
    want = std::min(limit + 1, want + std::max<size_t>(want, 65536));
  }
  if (got > limit) {
    out.clear();
    reason = "longer than " + std::to_string(limit) + " bytes";
    return FileRead::Unusable;
  }
  out.resize(got);
  return FileRead::Read;
}

}  // namespace plat
