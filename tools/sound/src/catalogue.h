// The game's sound tables: effect names in index order ("./oto/se/" + name + ".wav", or ".mp3"
// for the last two) and the music files in index order ("./oto/" + file).
#pragma once

#include <string>
#include <vector>

#include "state/assets.h"

namespace snd {

// The names come from the game's own asset tables, so the generator makes exactly the files the
// game loads.
inline std::vector<std::string> effectNamesFromGame() {
  std::vector<std::string> names;
  for (const char* file : kSeFiles) {
    const std::string f = file;
    names.push_back(f.substr(0, f.rfind('.')));
  }
  return names;
}
inline const std::vector<std::string> kEffectNames = effectNamesFromGame();

inline bool effectIsMp3(int index) {
  const std::string f = kSeFiles[index];
  return f.size() > 4 && f.compare(f.size() - 4, 4, ".mp3") == 0;
}

inline std::vector<std::string> musicFilesFromGame() {
  std::vector<std::string> files;
  for (const char* path : kBgmFiles) files.push_back(std::string(path).substr(std::string("./oto/").size()));
  return files;
}
inline const std::vector<std::string> kMusicFiles = musicFilesFromGame();

// Bounds every generated file keeps (the data tests check the same numbers).
constexpr double kEffectMinSeconds = 0.03;
constexpr double kEffectMaxSeconds = 4.0;
constexpr double kMusicMinSeconds = 30.0;
constexpr double kMusicMaxSeconds = 90.0;

}  // namespace snd
