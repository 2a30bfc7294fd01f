// The file handling under the save files, careful with what a player's folder may hold: only
// regular files are read (a FIFO or a device named like a save never blocks the game), a
// symbolic link is followed so that its target is the file replaced, files are replaced
// atomically and their folder flushed after, a file the game cannot read is moved aside, never
// silently written over, and the temporary file of a save still being written (by this copy of
// the game or another one beside it) is never taken for one left by a save cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/platform/regular_file.h"

using FileRead = plat::FileRead;

// Reads the first `size` bytes of `path` (a longer file is fine: only they are read) into `out`.
// Missing when nothing is there; Unusable, with `reason`, when it is not a regular file, cannot
// be opened or is short.
FileRead readRegularFile(const std::string& path, size_t size, std::vector<uint8_t>& out, std::string& reason);

// The file a save at `path` is written to: when `path` is a symbolic link to a regular file, or
// to nothing yet, the file it names once links are followed (up to 32 of them; relative targets
// against the link's folder), so the link stays a link; otherwise `path` itself. A link to a
// device, a FIFO or a folder is never followed: the link is what gets moved aside.
std::string saveTarget(const std::string& path);

// Writes `bytes` to a temporary file beside `path` ("<path>.tmp.XXXXXX", locked while it is
// written), flushes it to disk, renames it over `path` and flushes the folder, so that the
// rename outlives a power cut too. On failure the old file is untouched, the temporary file
// removed, and `reason` says what failed. When everything but the folder's flush worked, the
// save is in place and `unflushed` says why the folder could not be flushed.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason,
                 std::string& unflushed);

// The copies of unreadable files kept beside a save: "<path>.bad", then ".bad.2" ... ".bad.9".
inline constexpr int kKeptAsideCopies = 9;

// Moves whatever is at `path` to "<path>.bad", or to the first of ".bad.2" ... ".bad.9" that is
// free, or that holds the same bytes (that name is reused). When all nine hold other files, the
// oldest (".bad") goes, the others move down a number and this one becomes ".bad.9": the newest
// nine are kept. Returns the name used, or "" with `reason` when it could not be moved.
std::string moveAside(const std::string& path, std::string& reason);

// A temporary file whose writer has been gone this long, or longer, is one a save cut short left
// behind. Younger ones are left for a later start: one just made may not be locked yet.
inline constexpr int kStaleTempSeconds = 10;

// Removes "<name>.tmp.XXXXXX" files that an interrupted save left in `dir`, for each of `names`:
// those no writer holds locked (every writer of this game locks its temporary file while it
// writes) and older than kStaleTempSeconds. Returns the names removed.
std::vector<std::string> removeStaleTemps(const std::string& dir, const std::vector<std::string>& names);
