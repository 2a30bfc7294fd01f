#include "state/saves.h"

#include <cstdio>
#include <functional>
#include <set>

#include "kit/kit.h"
#include "state/language.h"
#include "state/input.h"
#include "state/save_file_io.h"
#include "state/settings.h"

namespace {

std::string gSaveDir;
bool gNoSaveDir = false;
std::set<std::string> gReported;  // problems already in the log this run

constexpr const char* kProgressFile = "datasave.dat";
constexpr const char* kClearFlagFile = "filesave.dat";
constexpr const char* kKeyConfigFile = "configsave.dat";

void putInt(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

int32_t getInt(const std::vector<uint8_t>& in, size_t offset) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(in[offset + size_t(i)]) << (8 * i);
  return int32_t(u);
}

bool clearFlagValid(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4) return false;
  const int32_t v = getInt(bytes, 0);
  return v == 0 || v == 1;
}

// The three files: their size and whether bytes read from one hold what the game can use.
struct SaveKind {
  const char* name;
  size_t size;
  bool (*valid)(const std::vector<uint8_t>&);
};
const SaveKind kKinds[] = {
    {kProgressFile, 40, [](const std::vector<uint8_t>& b) { SavedProgress p; return decodeProgress(b, p); }},
    {kClearFlagFile, 4, clearFlagValid},
    {kKeyConfigFile, 64,
     [](const std::vector<uint8_t>& b) {
       int32_t pads[kActionCount], keys[kActionCount];
       return decodeKeyConfig(b, pads, keys);
     }},
};

const SaveKind* kindOf(const char* fileName) {
  for (const SaveKind& k : kKinds)
    if (std::string(k.name) == fileName) return &k;
  return nullptr;
}

// One line in the log (and on stderr) for each problem, however often the file is read.
void reportOnce(const std::string& line) {
  if (gReported.insert(line).second) printfDx("%s\n", line.c_str());
}

// Reads a save file and hands its bytes to `take`, which keeps them if the game can use them.
// Missing files are no news; a file that is there but cannot be used is named in the log with
// the reason and what the game does instead.
bool readKnown(const SaveKind& kind, const std::function<bool(const std::vector<uint8_t>&)>& take,
               const char* instead) {
  const std::string path = savePath(kind.name);
  if (path.empty()) return false;
  std::string reason;
  std::vector<uint8_t> bytes;
  switch (readRegularFile(path, kind.size, bytes, reason)) {
    case FileRead::Missing: return false;
    case FileRead::Unusable: break;
    case FileRead::Read:
      if (take(bytes)) return true;
      reason = "values outside what the game can use";
      break;
  }
  reportOnce(path + ": " + reason + "; " + instead + " (the file stays; it is moved aside to " + kind.name +
             ".bad before the game saves over it)");
  return false;
}

// Before a save file is replaced: what stands at its name and cannot be read is moved aside.
bool keepUnreadableAside(const SaveKind& kind, const std::string& target, std::string& reason) {
  std::vector<uint8_t> bytes;
  std::string why;
  const FileRead read = readRegularFile(target, kind.size, bytes, why);
  if (read == FileRead::Missing || (read == FileRead::Read && kind.valid(bytes))) return true;
  const std::string aside = moveAside(target, reason);
  if (aside.empty()) {
    reason = "it holds a file the game cannot read, which could not be kept aside: " + reason;
    return false;
  }
  printfDx("%s could not be read; it is kept as %s\n", target.c_str(), aside.c_str());
  return true;
}

}  // namespace

void setSaveDir(const std::string& dir) {
  gSaveDir = dir;
  gNoSaveDir = false;
  gReported.clear();
}

void setNoSaveDir() {
  gSaveDir.clear();
  gNoSaveDir = true;
  gReported.clear();
}

std::string savePath(const char* fileName) {
  if (gNoSaveDir) return {};
  if (gSaveDir.empty()) return fileName;
  return gSaveDir.back() == '/' ? gSaveDir + fileName : gSaveDir + "/" + fileName;
}

void tidySaveFolder() {
  if (gNoSaveDir) return;
  for (const std::string& name :
       removeStaleTemps(gSaveDir, {kProgressFile, kClearFlagFile, kKeyConfigFile, kSettingsFile}))
    printfDx("removed %s, left by a save that was cut short\n", name.c_str());
}

bool writeSaveFile(const char* fileName, const std::vector<uint8_t>& bytes) {
  const std::string path = savePath(fileName);
  // Through a symbolic link to the file it names, so the link stays a link.
  const std::string target = path.empty() ? path : saveTarget(path);
  std::string reason = path.empty() ? "no save folder" : "";
  const SaveKind* kind = kindOf(fileName);
  std::string unflushed;
  bool ok = !path.empty() && (!kind || keepUnreadableAside(*kind, target, reason)) &&
            replaceFile(target, bytes, reason, unflushed);
  if (!ok) {
    // One line: the words, then what could not be saved and why.
    printfDx("%s%s: %s\n", inLanguage("ファイル取得に失敗", "Could not save "), path.empty() ? fileName : path.c_str(),
             reason.c_str());
  } else if (!unflushed.empty()) {
    // Saved, but a power cut before the system writes the folder out might undo it.
    reportOnce(path + ": saved, but " + unflushed);
  }
  return ok;
}

void reportUnkeptSaves() {
  std::string folder, reason;
  while (plat::takeUnkeptFiles(folder, reason))
    printfDx("%s%s: %s\n", inLanguage("ファイル取得に失敗", "Could not save "), folder.c_str(), reason.c_str());
}

bool readSaveFile(const char* fileName, size_t size, std::vector<uint8_t>& out) {
  std::string reason;
  return readRegularFile(savePath(fileName), size, out, reason) == FileRead::Read;
}

std::vector<uint8_t> encodeProgress(const SavedProgress& p) {
  std::vector<uint8_t> out;
  for (int32_t v : {p.heroHp, p.heroHpMax, p.itemStock[0], p.itemStock[1], p.itemStock[2], p.currentMap, p.lives,
                    p.checkpoint, p.difficulty, p.costume})
    putInt(out, v);
  return out;
}

bool decodeProgress(const std::vector<uint8_t>& bytes, SavedProgress& out) {
  if (bytes.size() < 40) return false;
  SavedProgress p;
  p.heroHp = getInt(bytes, 0);
  p.heroHpMax = getInt(bytes, 4);
  for (int i = 0; i < 3; ++i) p.itemStock[i] = getInt(bytes, 8 + 4 * size_t(i));
  p.currentMap = getInt(bytes, 20);
  p.lives = getInt(bytes, 24);
  p.checkpoint = getInt(bytes, 28);
  p.difficulty = getInt(bytes, 32);
  p.costume = getInt(bytes, 36);
  if (!progressUsable(p)) return false;
  out = p;
  return true;
}

std::vector<uint8_t> encodeKeyConfig(const int32_t* pads, const int32_t* keys) {
  std::vector<uint8_t> out;
  for (int a = 0; a < kActionCount; ++a) putInt(out, pads[a]);
  for (int a = 0; a < kActionCount; ++a) putInt(out, keys[a]);
  return out;
}

bool decodeKeyConfig(const std::vector<uint8_t>& bytes, int32_t* pads, int32_t* keys) {
  if (bytes.size() < 64) return false;
  int32_t p[kActionCount], k[kActionCount];
  for (int a = 0; a < kActionCount; ++a) {
    p[a] = getInt(bytes, 4 * size_t(a));
    k[a] = getInt(bytes, 32 + 4 * size_t(a));
  }
  if (!keyConfigUsable(p, k)) return false;
  for (int a = 0; a < kActionCount; ++a) {
    pads[a] = p[a];
    keys[a] = k[a];
  }
  return true;
}

void saveProgress() {
  const SavedProgress p = currentProgress();
  if (!progressUsable(p)) {
    // A save the title would refuse helps no one and would cost the player the last good one
    // (a run started on the entry screen with --scene 3 has the start-up map 0).
    printfDx("%s not written: the progress holds values a save cannot (map %d, hit points %d/%d, lives %d)\n",
             kProgressFile, p.currentMap, p.heroHp, p.heroHpMax, p.lives);
    return;
  }
  writeSaveFile(kProgressFile, encodeProgress(p));
}

void saveClearFlag() {
  std::vector<uint8_t> bytes;
  putInt(bytes, clearFlag == 1 ? 1 : 0);
  writeSaveFile(kClearFlagFile, bytes);
}

void saveKeyConfig() { writeSaveFile(kKeyConfigFile, encodeKeyConfig(padMap, keyMap)); }

void loadKeyConfig() {
  const auto take = [](const std::vector<uint8_t>& bytes) { return decodeKeyConfig(bytes, padMap, keyMap); };
  if (!readKnown(*kindOf(kKeyConfigFile), take, "the default keys are used")) resetKeyConfig();
}

bool readSavedProgress(SavedProgress& out) {
  const auto take = [&](const std::vector<uint8_t>& bytes) { return decodeProgress(bytes, out); };
  return readKnown(*kindOf(kProgressFile), take, "it counts as no saved game");
}

int32_t readClearFlag() {
  int32_t flag = 0;
  const auto take = [&](const std::vector<uint8_t>& bytes) {
    if (!clearFlagValid(bytes)) return false;
    flag = getInt(bytes, 0);
    return true;
  };
  readKnown(*kindOf(kClearFlagFile), take, "the story replay stays locked");
  return flag;
}
