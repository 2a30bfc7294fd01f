// Sound effects and music through SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/platform/regular_file.h"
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

// A music file as the mixer reads it, whose next seek to a place from the start can be moved
// forward. This mixer seeks streamed WAV music only to whole seconds (a resume at 12.34 s would
// start again at 12 s), so a resume seeks to the whole second and the file adds the rest.
struct MusicFile {
  SDL_RWops* inner = nullptr;
  std::atomic<Sint64> nudge{0};

  static MusicFile* of(SDL_RWops* rw) { return static_cast<MusicFile*>(rw->hidden.unknown.data1); }
  static Sint64 SDLCALL size(SDL_RWops* rw) { return SDL_RWsize(of(rw)->inner); }
  static Sint64 SDLCALL seek(SDL_RWops* rw, Sint64 offset, int whence) {
    if (whence == RW_SEEK_SET) offset += of(rw)->nudge.exchange(0);
    return SDL_RWseek(of(rw)->inner, offset, whence);
  }
  static size_t SDLCALL read(SDL_RWops* rw, void* data, size_t size, size_t count) {
    return SDL_RWread(of(rw)->inner, data, size, count);
  }
  static size_t SDLCALL write(SDL_RWops*, const void*, size_t, size_t) { return 0; }
  static int SDLCALL close(SDL_RWops* rw) {
    MusicFile* f = of(rw);
    const int result = SDL_RWclose(f->inner);
    delete f;
    SDL_FreeRW(rw);
    return result;
  }

  // Wraps `inner`, which it owns from then on; the mixer owns the result and closes it with the
  // music.
  static SDL_RWops* wrap(SDL_RWops* inner, MusicFile*& file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
      SDL_RWclose(inner);
      return nullptr;
    }
    file = new MusicFile;
    file->inner = inner;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = file;
    rw->size = size;
    rw->seek = seek;
    rw->read = read;
    rw->write = write;
    rw->close = close;
    return rw;
  }
};

// The layout of a PCM WAV file's samples: bytes a second and bytes a frame; zeros when the file
// is no PCM WAV (its seeks are then left as they are).
struct PcmLayout {
  uint32_t bytesPerSecond = 0;
  uint16_t frameBytes = 0;
};

// Reads the layout from the start of `rw` and puts it back at its start.
PcmLayout pcmLayoutOf(SDL_RWops* rw) {
  PcmLayout layout;
  uint8_t head[12];
  if (SDL_RWread(rw, head, 1, 12) == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
    // Walk the chunks to "fmt ": format tag 1 is plain PCM.
    uint8_t chunk[8];
    for (int guard = 0; guard < 64 && SDL_RWread(rw, chunk, 1, 8) == 8; ++guard) {
      const uint32_t length = uint32_t(chunk[4]) | uint32_t(chunk[5]) << 8 | uint32_t(chunk[6]) << 16 | uint32_t(chunk[7]) << 24;
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        uint8_t fmt[16];
        if (length >= 16 && SDL_RWread(rw, fmt, 1, 16) == 16 && (fmt[0] | fmt[1] << 8) == 1) {
          layout.bytesPerSecond = uint32_t(fmt[8]) | uint32_t(fmt[9]) << 8 | uint32_t(fmt[10]) << 16 | uint32_t(fmt[11]) << 24;
          layout.frameBytes = uint16_t(fmt[12] | fmt[13] << 8);
        }
        break;
      }
      if (SDL_RWseek(rw, Sint64(length) + (length & 1), RW_SEEK_CUR) < 0) break;
    }
  }
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  return layout;
}

// Opens a music file for streaming, through the careful open of regular_file.h: nullptr with the
// reason (empty when there is no such file) otherwise.
SDL_RWops* openMusicFile(const std::string& path, std::string& error) {
  RegularFile file;
  switch (file.open(path, kMaxMusicFileBytes, error)) {
    case FileRead::Missing: error.clear(); return nullptr;
    case FileRead::Unusable: return nullptr;
    case FileRead::Read: break;
  }
  std::FILE* stream = ::fdopen(file.fd(), "rb");
  if (!stream) {
    error = std::strerror(errno);
    return nullptr;
  }
  file.release();  // the stream has it now
  SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
  if (!rw) {
    std::fclose(stream);
    error = SDL_GetError();
  }
  return rw;
}

struct Sound {
  Mix_Chunk* chunk = nullptr;  // effects: decoded in memory
  Mix_Music* music = nullptr;  // music: streamed from the file
  MusicFile* file = nullptr;   // music: the file the mixer reads it from
  PcmLayout pcm;               // music: the WAV sample layout, if it is one
  int volume = 255;
  std::vector<int> channels;  // effect plays, oldest first
  double resumeAt = -1;       // music: seconds where it was stopped, -1 if never
};

class SdlAudio final : public Audio {
 public:
  using Audio::load;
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

  int load(const std::string& path, bool stream, std::string& error) override {
    error.clear();
    if (!open_) return -1;
    Sound s;
    if (stream) {
      SDL_RWops* inner = openMusicFile(path, error);
      if (!inner) return -1;
      s.pcm = pcmLayoutOf(inner);
      SDL_RWops* rw = MusicFile::wrap(inner, s.file);  // closes `inner` itself when it fails
      if (!rw) {
        error = SDL_GetError();
        return -1;
      }
      s.music = Mix_LoadMUS_RW(rw, 1);  // closes the file itself, also when it fails
      if (!s.music) {
        error = Mix_GetError();
        return -1;
      }
    } else {
      std::vector<uint8_t> bytes;
      switch (readWholeFile(path, kMaxEffectFileBytes, bytes, error)) {
        case FileRead::Missing: error.clear(); return -1;
        case FileRead::Unusable: return -1;
        case FileRead::Read: break;
      }
      // Decoded whole here, so the file's bytes can go afterwards.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
      s.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!s.chunk) {
        error = Mix_GetError();
        return -1;
      }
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
    if (resumeAt > 0) seekMusic(s, resumeAt);
    currentMusic_ = id;
  }

  // Puts the playing piece at `seconds`. WAV music goes to the whole second, which every
  // version of the mixer reaches exactly, and its file moves that seek on by the rest.
  static void seekMusic(Sound& s, double seconds) {
    if (s.pcm.bytesPerSecond == 0 || s.pcm.frameBytes == 0 || !s.file) {
      Mix_SetMusicPosition(seconds);
      return;
    }
    const double whole = std::floor(seconds);
    Sint64 rest = Sint64((seconds - whole) * s.pcm.bytesPerSecond);
    rest -= rest % s.pcm.frameBytes;
    s.file->nudge = rest;
    if (Mix_SetMusicPosition(whole) != 0) s.file->nudge = 0;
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
