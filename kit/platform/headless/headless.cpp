// The headless platform: no window, no audio device, and a virtual clock that only moves when
// the game sleeps, so that a run is the same on every machine and as fast as the CPU allows.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/platform/backend.h"
#include "kit/platform/regular_file.h"

namespace plat {
namespace {

class HeadlessDisplay final : public Display {
 public:
  bool open(const DisplayOptions&, std::string&) override { return true; }
  bool pumpEvents(InputState& input) override {
    input = InputState{};
    return false;
  }
  void present(const Image&) override {}
  void close() override {}
};

// Keeps the bookkeeping of sound playback (what is loaded, playing, at which volume) without
// producing any sound. Music "plays" until it is stopped; an effect is over as soon as it starts,
// since nothing measures its length here. Also stands in for a machine without a sound device.
class HeadlessAudio final : public Audio {
 public:
  using Audio::load;
  bool open(std::string&) override { return true; }
  int load(const std::string& path, bool stream, std::string& error) override {
    error.clear();
    RegularFile file;
    switch (file.open(path, stream ? kMaxMusicFileBytes : kMaxEffectFileBytes, error)) {
      case FileRead::Missing:
        error.clear();
        // A sound the platform fetches later is there, as the window's audio counts it.
        return soundComesLater(path) ? add() : -1;
      case FileRead::Unusable: return -1;
      case FileRead::Read: break;
    }
    if (file.size() == 0) {
      error = "it is empty";  // an empty file is no sound
      return -1;
    }
    return add();
  }
  void play(int id, bool loop, bool) override {
    if (Sound* s = find(id)) s->playing = loop;
  }
  void stop(int id) override {
    if (Sound* s = find(id)) s->playing = false;
  }
  void setVolume(int id, int volume) override {
    if (Sound* s = find(id)) s->volume = volume;
  }
  bool isPlaying(int id) override {
    const Sound* s = find(id);
    return s && s->playing;
  }
  size_t memoryBytes() const override { return 0; }
  void close() override { sounds_.clear(); }

 private:
  struct Sound {
    bool playing = false;
    int volume = 255;
  };
  Sound* find(int id) { return id >= 0 && size_t(id) < sounds_.size() ? &sounds_[size_t(id)] : nullptr; }
  int add() {
    sounds_.push_back({});
    return int(sounds_.size()) - 1;
  }
  std::vector<Sound> sounds_;
};

// Counts in unsigned arithmetic, so it wraps as a live millisecond counter does.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int startMs) : now_(uint32_t(startMs)) {}
  int nowMs() override { return int(now_); }
  void sleepMs(int ms) override {
    if (ms > 0) now_ += uint32_t(ms);
  }

 private:
  uint32_t now_;
};

}  // namespace

std::unique_ptr<Audio> makeSilentAudio() { return std::make_unique<HeadlessAudio>(); }

std::unique_ptr<Clock> makeVirtualClock(int clockStartMs) { return std::make_unique<VirtualClock>(clockStartMs); }

Platform makeHeadlessPlatform(int clockStartMs) {
  Platform p;
  p.display = std::make_unique<HeadlessDisplay>();
  p.audio = makeSilentAudio();
  p.clock = std::make_unique<VirtualClock>(clockStartMs);
  return p;
}

}  // namespace plat
