// Fuzz target for the save files: any bytes, as the file the first byte picks (the progress
// record, the clear flag or the key configuration), read by the game's own readers. What the
// readers accept must decode back to the same bytes and be something the game can play: a
// progress record is continued as the title continues it (entry screen, then its map, with a
// player at the pad), a key configuration drives the key-configuration screen and the title.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_game.h"
#include "state/saves.h"

namespace {

constexpr const char* kFiles[] = {"datasave.dat", "filesave.dat", "configsave.dat"};

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string saves = fuzz::tempFolder();
  fuzz::startGame(VELMORA_DATA_DIR);
  setSaveDir(saves);
  fuzz::resetGame();
  for (const char* name : kFiles) std::remove(savePath(name).c_str());
  if (size == 0) return 0;
  const int which = data[0] % 3;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  writeFile(savePath(kFiles[which]), bytes.data(), bytes.size());

  switch (which) {
    case 0: {
      SavedProgress p;
      if (!readSavedProgress(p)) return 0;
      if (encodeProgress(p) != std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40)) std::abort();
      applyProgress(p);
      fuzz::playScene(kSceneEntry, 700, fuzz::masher);
      break;
    }
    case 1: {
      const int32_t flag = readClearFlag();
      if (flag != 0 && flag != 1) std::abort();
      break;
    }
    default: {
      loadKeyConfig();
      if (!keyConfigUsable(padMap, keyMap)) std::abort();
      int32_t pads[kActionCount], keys[kActionCount];
      if (decodeKeyConfig(bytes, pads, keys) &&
          (encodeKeyConfig(pads, keys) != std::vector<uint8_t>(bytes.begin(), bytes.begin() + 64) ||
           std::memcmp(pads, padMap, sizeof pads) != 0 || std::memcmp(keys, keyMap, sizeof keys) != 0))
        std::abort();
      // Every key down in turn, so each configured binding is pressed on both screens.
      auto everyKey = [](int frame, plat::InputState& in) {
        in.keys[(frame * 7) % 256] = 1;
        in.pad = 1u << (frame % 16);
      };
      fuzz::playScene(kSceneKeyConfig, 300, everyKey);
      fuzz::playScene(0, 200, everyKey);
      break;
    }
  }
  return 0;
}
