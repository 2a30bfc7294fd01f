// The file handling under the save files, careful with what a player's folder may hold: only
// regular files are read (a FIFO or a device named like a save never blocks the game), a
// symbolic link is followed so that its target is the file replaced, files are replaced
// atomically, and a file the game cannot read is moved aside, never silently written over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileRead { Read, Missing, Unusable };

// Reads the first `size` bytes of `path` (a longer file is fine) into `out`. Missing when nothing
// is there; Unusable, with `reason`, when it is not a regular file, cannot be opened or is short.
FileRead readRegularFile(const std::string& path, size_t size, std::vector<uint8_t>& out, std::string& reason);
// Reads the whole of `path` into `out`, for the text files beside the saves. Missing when nothing
// is there; Unusable, with `reason`, when it is not a regular file, cannot be read or holds more
// than `limit` bytes.
FileRead readWholeRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& reason);

// The file a save at `path` is written to: when `path` is a symbolic link to a regular file, or
// to nothing yet, the file it names once links are followed (up to 32 of them; relative targets
// against the link's folder), so the link stays a link; otherwise `path` itself. A link to a
// device, a FIFO or a folder is never followed: the link is what gets moved aside.
std::string saveTarget(const std::string& path);

// Writes `bytes` to a temporary file beside `path` ("<path>.tmp.XXXXXX"), flushes it to disk and
// renames it over `path`. On failure the old file is untouched, the temporary file removed, and
// `reason` says what failed.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

// Moves whatever is at `path` to "<path>.bad", or to "<path>.bad.2" ... ".bad.9" when an earlier
// different file holds that name (a name holding the same bytes is reused). Returns the name
// used, or "" with `reason` when it could not be moved.
std::string moveAside(const std::string& path, std::string& reason);

// Removes "<name>.tmp.XXXXXX" files that an interrupted save left in `dir`, for each of `names`.
// Returns the names removed.
std::vector<std::string> removeStaleTemps(const std::string& dir, const std::vector<std::string>& names);
