// Sound on a web page through WebAudio. Effects are in the page's files like every small data
// file, decoded by the browser when loaded and played with the desktop's rules: three plays of
// one effect at most (the oldest is cut), the volume applying to plays under way. Music is not in
// the page's files: a piece is fetched from the site the first time the game plays it and starts
// when it has arrived, so the title needs none of the 32 MB of music. The game never waits for
// sound: a piece the game has started counts as playing (CheckSoundMem) from that moment,
// fetched yet or not, exactly as the headless run counts it.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "kit/platform/regular_file.h"
#include "kit/platform/web/page_internal.h"

namespace plat::web {
namespace {

EM_JS(int, page_audio_open, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const a = Module.velmoraAudio = {context : new Context(), sounds : [], music : null, musicBytes : 0};
  // Browsers start sound only after the player has done something on the page.
  const wake = () => {
    if (a.context.state !== "running") a.context.resume().catch(() => {});
  };
  for (const type of ["keydown", "mousedown", "pointerdown", "touchstart"])
    window.addEventListener(type, wake, {capture : true});
  a.newSound = (music) => {
    const gain = a.context.createGain();
    gain.connect(a.context.destination);
    a.sounds.push({music : music, gain : gain, buffer : null, voices : [], offset : 0, startedAt : 0, loop : false,
                   wanted : false, fetching : false, source : null});
    return a.sounds.length - 1;
  };
  a.position = (s) => {
    let at = a.context.currentTime - s.startedAt;
    if (s.buffer && s.loop && s.buffer.duration > 0) at %= s.buffer.duration;
    return Math.max(0, at);
  };
  a.startMusic = (s) => {
    const source = a.context.createBufferSource();
    source.buffer = s.buffer;
    source.loop = s.loop;
    source.connect(s.gain);
    const offset = s.buffer.duration > 0 ? s.offset % s.buffer.duration : 0;
    source.start(0, offset);
    s.startedAt = a.context.currentTime - offset;
    s.source = source;
    source.onended = () => {
      if (s.source !== source) return;
      s.source = null;
      s.wanted = false;
    };
  };
  a.fetchMusic = (s) => {
    s.fetching = true;
    fetch(s.url)
        .then((r) => {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.arrayBuffer();
        })
        .then((bytes) => {
          a.musicBytes += bytes.byteLength;
          return a.context.decodeAudioData(bytes);
        })
        .then((buffer) => {
          s.buffer = buffer;
          if (a.music === s && s.wanted) a.startMusic(s);
        })
        .catch((e) => console.warn("velmora: music " + s.url + ": " + e));
  };
  // Effects the program loaded before their files came: fetched and decoded once the first frame
  // is up (or a second after the start, for a run that shows none); until then they are silent.
  a.later = [];
  a.fetchLater = () => {
    const waiting = a.later;
    a.later = null;
    for (const s of waiting || []) {
      fetch(s.url)
          .then((r) => {
            if (!r.ok) throw new Error("HTTP " + r.status);
            return r.arrayBuffer();
          })
          .then((bytes) => a.context.decodeAudioData(bytes))
          .then((buffer) => { s.buffer = buffer; })
          .catch((e) => console.warn("velmora: sound " + s.url + ": " + e));
    }
  };
  Module.velmoraFirstFrameShown = () => { if (a.later) a.fetchLater(); };
  setTimeout(() => { if (a.later) a.fetchLater(); }, 1000);
  a.stopMusic = (s) => {
    if (s.source) {
      s.offset = a.position(s);
      s.source.onended = null;
      s.source.stop();
      s.source = null;
    }
    s.wanted = false;
    if (a.music === s) a.music = null;
  };
  return 1;
});

EM_JS(int, page_audio_effect, (const uint8_t* bytes, int size, const char* path), {
  const a = Module.velmoraAudio;
  const id = a.newSound(false);
  const s = a.sounds[id];
  const name = UTF8ToString(path);
  a.context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer)
      .then((buffer) => { s.buffer = buffer; })
      .catch((e) => console.warn("velmora: sound " + name + ": " + e));
  return id;
});

// An effect the site has but the page has not fetched yet: its sound, fetched later.
EM_JS(int, page_audio_effect_later, (const char* path), {
  const a = Module.velmoraAudio;
  const known = Module.velmoraEffects && Module.velmoraEffects[UTF8ToString(path)];
  if (!known) return -1;
  const id = a.newSound(false);
  a.sounds[id].url = known.url;
  if (a.later) {
    a.later.push(a.sounds[id]);
  } else {  // the others are on their way already
    a.later = [a.sounds[id]];
    a.fetchLater();
  }
  return id;
});

// The size of a piece of music the site has, -1 when it has none (the page asked the site for
// the sizes of its music before the program started).
EM_JS(double, page_music_size, (const char* path), {
  const known = Module.velmoraMusic && Module.velmoraMusic[UTF8ToString(path)];
  return known ? known.size : -1;
});

EM_JS(int, page_audio_music, (const char* path), {
  const a = Module.velmoraAudio;
  const id = a.newSound(true);
  a.sounds[id].url = Module.velmoraMusic[UTF8ToString(path)].url;
  return id;
});

EM_JS(void, page_audio_play, (int id, int loop, int fromStart), {
  const a = Module.velmoraAudio;
  const s = a.sounds[id];
  if (s.music) {
    if (a.music && a.music !== s) a.stopMusic(a.music);
    if (s.source) {
      s.offset = a.position(s);
      s.source.onended = null;
      s.source.stop();
      s.source = null;
    }
    if (fromStart) s.offset = 0;
    s.loop = !!loop;
    s.wanted = true;
    a.music = s;
    if (s.buffer) a.startMusic(s);
    else if (!s.fetching) a.fetchMusic(s);
    return;
  }
  // An effect cannot be resumed part-way: asked to resume while it still plays, it goes on.
  if (!fromStart && s.voices.length > 0) return;
  // Effects asked for before the player woke the sound up would all sound at once on waking.
  if (!s.buffer || a.context.state !== "running") return;
  if (s.voices.length >= 3) {
    const oldest = s.voices.shift();
    oldest.onended = null;
    oldest.stop();
  }
  const voice = a.context.createBufferSource();
  voice.buffer = s.buffer;
  voice.loop = !!loop;
  voice.connect(s.gain);
  voice.onended = () => {
    const at = s.voices.indexOf(voice);
    if (at >= 0) s.voices.splice(at, 1);
  };
  voice.start();
  s.voices.push(voice);
});

EM_JS(void, page_audio_stop, (int id), {
  const a = Module.velmoraAudio;
  const s = a.sounds[id];
  if (s.music) {
    a.stopMusic(s);
    return;
  }
  for (const voice of s.voices) {
    voice.onended = null;
    voice.stop();
  }
  s.voices = [];
});

EM_JS(void, page_audio_volume, (int id, int volume), {
  const a = Module.velmoraAudio;
  a.sounds[id].gain.gain.value = volume / 255;
});

EM_JS(int, page_audio_playing, (int id), {
  const s = Module.velmoraAudio.sounds[id];
  return (s.music ? s.wanted : s.voices.length > 0) ? 1 : 0;
});

EM_JS(double, page_audio_bytes, (), {
  let bytes = 0;
  for (const s of Module.velmoraAudio.sounds)
    if (!s.music && s.buffer) bytes += s.buffer.length * s.buffer.numberOfChannels * 2;
  return bytes;
});

EM_JS(void, page_audio_close, (), {
  const a = Module.velmoraAudio;
  if (!a) return;
  for (let id = 0; id < a.sounds.length; ++id) {
    const s = a.sounds[id];
    if (s.music) a.stopMusic(s);
    else for (const voice of s.voices) voice.stop();
  }
  a.context.close();
  Module.velmoraAudio = null;
});

struct Sound {
  bool music = false;
  bool loop = false;
  bool playing = false;  // music: started by the game and not stopped since
};

class PageAudio final : public Audio {
 public:
  using Audio::load;
  ~PageAudio() override { close(); }

  bool open(std::string& error) override {
    close();
    if (!page_audio_open()) {
      error = "this browser has no WebAudio";
      return false;
    }
    open_ = true;
    return true;
  }

  int load(const std::string& path, bool stream, std::string& error) override {
    error.clear();
    if (!open_) return -1;
    if (stream) {
      const double size = page_music_size(path.c_str());
      if (size < 0) return -1;  // not on the site: counted as missing by whoever loads it
      if (size == 0) {
        error = "it is empty";
        return -1;
      }
      if (size > double(kMaxMusicFileBytes)) {
        error = "it is longer than " + std::to_string(kMaxMusicFileBytes) + " bytes";
        return -1;
      }
      sounds_.push_back({true});
      return checkId(page_audio_music(path.c_str()));
    }
    std::vector<uint8_t> bytes;
    switch (readWholeFile(path, kMaxEffectFileBytes, bytes, error)) {
      case FileRead::Missing:
        error.clear();
        // Not fetched before the start: the page brings it once the first frame is up.
        if (soundComesLater(path)) {
          sounds_.push_back({false});
          return checkId(page_audio_effect_later(path.c_str()));
        }
        return -1;
      case FileRead::Unusable: return -1;
      case FileRead::Read: break;
    }
    if (bytes.empty()) {
      error = "it is empty";
      return -1;
    }
    sounds_.push_back({false});
    return checkId(page_audio_effect(bytes.data(), int(bytes.size()), path.c_str()));
  }

  void play(int id, bool loop, bool fromStart) override {
    Sound* s = find(id);
    if (!s) return;
    if (s->music) {
      if (!fromStart && current_ == id && s->playing) return;  // already going
      if (current_ >= 0 && current_ != id) sounds_[size_t(current_)].playing = false;
      current_ = id;
      s->playing = true;
      s->loop = loop;
    }
    page_audio_play(id, loop, fromStart);
  }

  void stop(int id) override {
    Sound* s = find(id);
    if (!s) return;
    if (s->music) {
      if (current_ != id) return;
      s->playing = false;
      current_ = -1;
    }
    page_audio_stop(id);
  }

  void setVolume(int id, int volume) override {
    if (find(id)) page_audio_volume(id, std::clamp(volume, 0, 255));
  }

  bool isPlaying(int id) override {
    Sound* s = find(id);
    if (!s) return false;
    // Looping music plays from the moment the game starts it until the game stops it, whether
    // its file has arrived or not: the game's logic never depends on the network.
    if (s->music && s->loop) return current_ == id && s->playing;
    if (s->music && !(current_ == id && s->playing)) return false;
    return page_audio_playing(id) != 0;
  }

  size_t memoryBytes() const override { return open_ ? size_t(page_audio_bytes()) : 0; }

  void close() override {
    if (!open_) return;
    page_audio_close();
    sounds_.clear();
    current_ = -1;
    open_ = false;
  }

 private:
  // The page numbers its sounds in the order they are made, as this list does.
  int checkId(int pageId) {
    return pageId == int(sounds_.size()) - 1 ? pageId : -1;
  }
  Sound* find(int id) { return open_ && id >= 0 && size_t(id) < sounds_.size() ? &sounds_[size_t(id)] : nullptr; }

  std::vector<Sound> sounds_;
  int current_ = -1;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeAudio() { return std::make_unique<PageAudio>(); }

}  // namespace plat::web
