#include "state/saves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kit/kit.h"
#include "state/input.h"

namespace {

std::string gSaveDir;
bool gNoSaveDir = false;

void putInt(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

int32_t getInt(const std::vector<uint8_t>& in, size_t offset) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(in[offset + size_t(i)]) << (8 * i);
  return int32_t(u);
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

void setSaveDir(const std::string& dir) {
  gSaveDir = dir;
  gNoSaveDir = false;
}

void setNoSaveDir() {
  gSaveDir.clear();
  gNoSaveDir = true;
}

std::string savePath(const char* fileName) {
  if (gNoSaveDir) return {};
  if (gSaveDir.empty()) return fileName;
  return gSaveDir.back() == '/' ? gSaveDir + fileName : gSaveDir + "/" + fileName;
}

bool writeSaveFile(const char* fileName, const std::vector<uint8_t>& bytes) {
  const std::string path = savePath(fileName);
  std::string temp = path + ".tmp.XXXXXX";
  const int fd = path.empty() ? -1 : ::mkstemp(temp.data());
  bool ok = fd >= 0;
  if (ok) {
    ::fchmod(fd, 0644);  // as a plainly created file would be, not mkstemp's private mode
    ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
  }
  if (!ok) printfDx("ファイル取得に失敗");
  return ok;
}

bool readSaveFile(const char* fileName, size_t size, std::vector<uint8_t>& out) {
  const std::string path = savePath(fileName);
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.assign(size, 0);
  const size_t got = std::fread(out.data(), 1, size, f);
  std::fclose(f);
  return got == size;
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

void saveProgress() { writeSaveFile("datasave.dat", encodeProgress(currentProgress())); }

void saveClearFlag() {
  std::vector<uint8_t> bytes;
  putInt(bytes, clearFlag);
  writeSaveFile("filesave.dat", bytes);
}

void saveKeyConfig() { writeSaveFile("configsave.dat", encodeKeyConfig(padMap, keyMap)); }

void loadKeyConfig() {
  std::vector<uint8_t> bytes;
  if (!readSaveFile("configsave.dat", 64, bytes) || !decodeKeyConfig(bytes, padMap, keyMap)) resetKeyConfig();
}

bool readSavedProgress(SavedProgress& out) {
  std::vector<uint8_t> bytes;
  return readSaveFile("datasave.dat", 40, bytes) && decodeProgress(bytes, out);
}

int32_t readClearFlag() {
  std::vector<uint8_t> bytes;
  if (!readSaveFile("filesave.dat", 4, bytes)) return 0;
  const int32_t v = getInt(bytes, 0);
  return v == 1 ? 1 : 0;
}
