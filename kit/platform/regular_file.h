// Reading the files the game is given (pictures, sounds, stage files, the story, the save files,
// settings and input scripts) with the care a player's folder needs. A file is opened without
// blocking, so a FIFO at its name never waits for a writer; only a regular file is read, so a
// folder, a device (a link to /dev/zero) or a FIFO is turned away at once; and no more than a
// limit chosen for its kind is ever read or held in memory, so a huge or endless file cannot
// stall the game or use up its memory. Plain POSIX: both platforms and the game's own readers
// share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class FileRead { Read, Missing, Unusable };

// A regular file open for reading; closed when it goes.
class RegularFile {
 public:
  RegularFile() = default;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // Opens `path` when it is a regular file of at most `limit` bytes. Missing when nothing is
  // there; Unusable, with `reason`, when it is something else, cannot be opened or is longer.
  FileRead open(const std::string& path, uint64_t limit, std::string& reason);
  // Reads up to `size` bytes at the current place; the count read (0 at the end), or -1 with
  // `reason` on a read error.
  long long read(uint8_t* data, size_t size, std::string& reason);
  // Hands the descriptor over to the caller, who closes it; -1 when none is open.
  int release();
  void close();

  int fd() const { return fd_; }
  // The size the file had when it was opened.
  uint64_t size() const { return size_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The whole of `path`, at most `limit` bytes. Missing when nothing is there; Unusable, with
// `reason`, when it is no regular file, cannot be read or holds more than `limit` bytes (a file
// that grows past the limit while it is read counts as longer too). Memory is taken as the file
// fills it, never the whole limit up front.
FileRead readWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& reason);

// Files were written in `folder` and flushed: on a desktop they are on the disk already; in a
// browser, whose files live in memory, the folder is written back to the page's kept storage.
void keepWrittenFiles(const std::string& folder);
// A write-back that failed after the game went on (a browser's storage refusing it): true once
// for each, with the folder and the reason. On a desktop the writing itself fails, never later.
bool takeUnkeptFiles(std::string& folder, std::string& reason);

}  // namespace plat
