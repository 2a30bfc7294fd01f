// The kit's sound operations.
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

}  // namespace

size_t kitSoundBytes() {
  auto& s = state();
  return s.initialised ? s.platform.audio->memoryBytes() : 0;
}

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
  const kit::SoundEntry* e = findSound(handle);
  if (!e) return -1;
  state().platform.audio->setVolume(e->backendId, volume < 0 ? 0 : volume > 255 ? 255 : volume);
  return 0;
}

int CheckSoundMem(int handle) {
  const kit::SoundEntry* e = findSound(handle);
  if (!e) return -1;
  return state().platform.audio->isPlaying(e->backendId) ? 1 : 0;
}
