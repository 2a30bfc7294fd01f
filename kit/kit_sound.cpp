// The kit's sound operations.
#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/kit_internal.h"

using kit::state;

namespace {

const kit::SoundEntry* findSound(int handle) {
  const auto& sounds = state().sounds;
  if (handle <= 0 || size_t(handle) > sounds.size()) return nullptr;
  const kit::SoundEntry& e = sounds[size_t(handle) - 1];
  return e.backendId >= 0 ? &e : nullptr;
}

// The volume the backend plays a sound with: the game's, scaled by the player's loudness.
int heard(const kit::SoundEntry& e) {
  const auto& s = state();
  return e.volume * (e.stream ? s.musicPercent : s.effectsPercent) / 100;
}

}  // namespace

size_t kitSoundBytes() {
  auto& s = state();
  return s.initialised ? s.platform.audio->memoryBytes() : 0;
}

const std::string& kitAudioProblem() { return state().audioProblem; }

int SetCreateSoundDataType(int type) {
  state().streamNextSound = type == DX_SOUNDDATATYPE_FILE;
  return 0;
}

// Every sound may overlap itself three times; the backend enforces that for effects, and music
// plays one piece at a time anyway, so the count is accepted as it is.
int LoadSoundMem(const char* path, int) {
  auto& s = state();
  if (!s.initialised) return -1;
  const bool stream = s.streamNextSound;
  const std::string file = kitResolvePath(path);
  std::string error;
  const int id = s.platform.audio->load(file, stream, error);
  if (id < 0) {
    // A missing file is counted by whoever loads it; one that is there but unusable gets a line.
    if (!error.empty())
      std::fprintf(stderr, "velmora: sound %s: %s\n", kitPrintable(file).c_str(), kitPrintable(error).c_str());
    return -1;
  }
  s.sounds.push_back({id, stream});
  if (heard(s.sounds.back()) != s.sounds.back().volume) s.platform.audio->setVolume(id, heard(s.sounds.back()));
  return int(s.sounds.size());
}

int PlaySoundMem(int handle, int playType, int fromStart) {
  const kit::SoundEntry* e = findSound(handle);
  if (!e) return -1;
  auto& s = state();
  s.platform.audio->play(e->backendId, playType == DX_PLAYTYPE_LOOP, fromStart != 0);
  s.soundsStarted.push_back(handle);
  return 0;
}

int StopSoundMem(int handle) {
  const kit::SoundEntry* e = findSound(handle);
  if (!e) return -1;
  state().platform.audio->stop(e->backendId);
  return 0;
}

int ChangeVolumeSoundMem(int volume, int handle) {
  const kit::SoundEntry* found = findSound(handle);
  if (!found) return -1;
  kit::SoundEntry& e = state().sounds[size_t(handle) - 1];
  e.volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  state().platform.audio->setVolume(e.backendId, heard(e));
  return 0;
}

int SetPlayerVolume(int musicPercent, int effectsPercent) {
  auto& s = state();
  s.musicPercent = std::clamp(musicPercent, 0, 100);
  s.effectsPercent = std::clamp(effectsPercent, 0, 100);
  if (!s.initialised) return 0;
  for (const kit::SoundEntry& e : s.sounds)
    if (e.backendId >= 0) s.platform.audio->setVolume(e.backendId, heard(e));
  return 0;
}

int CheckSoundMem(int handle) {
  const kit::SoundEntry* e = findSound(handle);
  if (!e) return -1;
  return state().platform.audio->isPlaying(e->backendId) ? 1 : 0;
}
