// The three save files: "datasave.dat" (the progress record, 40 bytes), "filesave.dat"
// (clearFlag, 4 bytes) and "configsave.dat" (the key configuration, 64 bytes). Numbers are
// little-endian int32. Files are replaced atomically: written beside the old one, flushed and
// renamed over it, so a crash never leaves a torn file. Only regular files are read; a symbolic
// link is followed and its target replaced; a file at a save's name that the game cannot read is
// named in the log when read and moved aside ("datasave.dat.bad") before a save replaces it.
// Progress the reader would refuse is never written, so a run started past the title on the
// entry screen (start-up map 0) leaves the player's game alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/progress.h"

// Folder the save files live in; empty means the working folder.
void setSaveDir(const std::string& dir);
// No folder at all (none could be named): nothing is read, and every write fails as a write to an
// unusable folder does. setSaveDir ends it.
void setNoSaveDir();
std::string savePath(const char* fileName);
// Start-up: removes the temporary files of saves cut short (a kill, a power cut), with a log line;
// the settings file's too (state/settings.h).
void tidySaveFolder();

void saveProgress();
void saveClearFlag();
void saveKeyConfig();
// Start-up: the key configuration from "configsave.dat", or the defaults when the file is
// missing, short or holds bindings the game cannot use (a log line names the file and why).
// Two actions on one key are kept: the key-configuration screen makes such bindings itself.
void loadKeyConfig();
// The title screen's reader. False when there is no usable saved game (missing, short, or with
// values outside what the game can use).
bool readSavedProgress(SavedProgress& out);
// clearFlag as saved, 0 when missing or unusable. Read at start-up as well as by the title, so
// that a run which never shows the title writes the player's flag back, not 0.
int32_t readClearFlag();

// The byte layouts, exposed for tests and tools.
std::vector<uint8_t> encodeProgress(const SavedProgress& p);
bool decodeProgress(const std::vector<uint8_t>& bytes, SavedProgress& out);
std::vector<uint8_t> encodeKeyConfig(const int32_t* pads, const int32_t* keys);
bool decodeKeyConfig(const std::vector<uint8_t>& bytes, int32_t* pads, int32_t* keys);

// Atomic replace of a save file; on failure the old file stays and the log says
// "ファイル取得に失敗", then the file's path and the reason.
bool writeSaveFile(const char* fileName, const std::vector<uint8_t>& bytes);
// Saves the platform could not keep after the game went on (a browser's storage refusing the
// write-back): said on the log as a save that could not be written is. Called once a pass.
void reportUnkeptSaves();
// Reads exactly `size` bytes from the start of a save file; false if it cannot.
bool readSaveFile(const char* fileName, size_t size, std::vector<uint8_t>& out);
