// Sound effects and music through SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "kit/platform/sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 64;
constexpr int kMaxChannels = 256;
// A burst of the same effect (a crowd of enemies all hit at once) is capped so it stays a sound
// and not a roar; the oldest play makes room for the newest.
constexpr size_t kVoicesPerSound = 3;

int mixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

struct Sound {
  Mix_Chunk* chunk = nullptr;  // effects: decoded in memory
  Mix_Music* music = nullptr;  // music: streamed from the file
  int volume = 255;
  std::vector<int> channels;  // effect plays, oldest first
  double resumeAt = -1;       // music: seconds where it was stopped, -1 if never
};

class SdlAudio final : public Audio {
 public:
  ~SdlAudio() override { close(); }

  bool open(std::string& error) override {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    Mix_Init(MIX_INIT_MP3);  // newer mixers decode MP3 without it; missing support shows at load
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
      error = std::string("no audio device: ") + Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    channelCount_ = Mix_AllocateChannels(kChannels);
    owner_.assign(size_t(std::max(channelCount_, 0)), -1);
    open_ = true;
    return true;
  }

  int load(const std::string& path, bool stream) override {
    if (!open_) return -1;
    Sound s;
    if (stream) {
      s.music = Mix_LoadMUS(path.c_str());
      if (!s.music) return -1;
    } else {
      s.chunk = Mix_LoadWAV(path.c_str());
      if (!s.chunk) return -1;
    }
    sounds_.push_back(s);
    return int(sounds_.size()) - 1;
  }

  void play(int id, bool loop, bool fromStart) override {
    Sound* s = find(id);
    if (!s) return;
    if (s->music) {
      playMusic(id, *s, loop, fromStart);
      return;
    }
    prune(id, *s);
    // An effect cannot be resumed part-way: asked to resume while it still plays, it goes on.
    if (!fromStart && !s->channels.empty()) return;
    if (s->channels.size() >= kVoicesPerSound) {
      Mix_HaltChannel(s->channels.front());
      s->channels.erase(s->channels.begin());
    }
    int ch = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
    if (ch < 0 && channelCount_ < kMaxChannels) {
      // Every channel busy: give the mixer more rather than drop the sound.
      channelCount_ = Mix_AllocateChannels(std::min(channelCount_ + 32, kMaxChannels));
      owner_.resize(size_t(std::max(channelCount_, 0)), -1);
      ch = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
    }
    if (ch < 0 || size_t(ch) >= owner_.size()) return;
    owner_[size_t(ch)] = id;
    s->channels.push_back(ch);
  }

  void stop(int id) override {
    Sound* s = find(id);
    if (!s) return;
    if (s->music) {
      if (currentMusic_ == id) haltMusic();
      return;
    }
    prune(id, *s);
    for (int ch : s->channels) Mix_HaltChannel(ch);
    s->channels.clear();
  }

  void setVolume(int id, int volume) override {
    Sound* s = find(id);
    if (!s) return;
    s->volume = std::clamp(volume, 0, 255);
    if (s->music) {
      if (currentMusic_ == id) Mix_VolumeMusic(mixerVolume(s->volume));
      return;
    }
    // The chunk's own volume scales every play of it, running or yet to start, from the
    // very next mixed buffer.
    Mix_VolumeChunk(s->chunk, mixerVolume(s->volume));
  }

  bool isPlaying(int id) override {
    Sound* s = find(id);
    if (!s) return false;
    if (s->music) return currentMusic_ == id && Mix_PlayingMusic() != 0;
    prune(id, *s);
    return !s->channels.empty();
  }

  size_t memoryBytes() const override {
    size_t bytes = 0;
    for (const Sound& s : sounds_)
      if (s.chunk) bytes += s.chunk->alen;
    return bytes;
  }

  void close() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Sound& s : sounds_) {
      if (s.chunk) Mix_FreeChunk(s.chunk);
      if (s.music) Mix_FreeMusic(s.music);
    }
    sounds_.clear();
    owner_.clear();
    currentMusic_ = -1;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

 private:
  Sound* find(int id) {
    if (!open_ || id < 0 || size_t(id) >= sounds_.size()) return nullptr;
    return &sounds_[size_t(id)];
  }

  // Forgets plays that have ended, or whose channel another sound has taken since.
  void prune(int id, Sound& s) {
    std::erase_if(s.channels, [&](int ch) {
      return size_t(ch) >= owner_.size() || owner_[size_t(ch)] != id || !Mix_Playing(ch) ||
             Mix_GetChunk(ch) != s.chunk;
    });
  }

  // Music: one piece at a time; a stopped piece remembers where it was.
  void playMusic(int id, Sound& s, bool loop, bool fromStart) {
    if (!fromStart && currentMusic_ == id && Mix_PlayingMusic()) return;  // already going
    haltMusic();
    const double resumeAt = fromStart ? -1 : s.resumeAt;
    s.resumeAt = -1;
    Mix_VolumeMusic(mixerVolume(s.volume));
    if (Mix_PlayMusic(s.music, loop ? -1 : 0) != 0) return;
    if (resumeAt > 0) Mix_SetMusicPosition(resumeAt);
    currentMusic_ = id;
  }

  void haltMusic() {
    if (currentMusic_ >= 0 && Mix_PlayingMusic()) {
      Sound& cur = sounds_[size_t(currentMusic_)];
      const double pos = Mix_GetMusicPosition(cur.music);
      cur.resumeAt = pos > 0 ? pos : 0;
    }
    Mix_HaltMusic();
    currentMusic_ = -1;
  }

  std::vector<Sound> sounds_;
  std::vector<int> owner_;  // sound id last started on each mixer channel
  int channelCount_ = 0;
  int currentMusic_ = -1;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace plat::sdl
