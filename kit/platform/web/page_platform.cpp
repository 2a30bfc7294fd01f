// The browser platform as a whole: its clock, the frames driven by the page's animation
// callbacks, the end of the program, and the folders the game's files live in.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "kit/platform/regular_file.h"
#include "kit/platform/web/page_internal.h"

namespace plat {
namespace web {
namespace {

// The page never waits: a frame that asks to sleep sets the time its successor is due, and the
// clock reads as if the sleep were over. The game's own pacing (app/frame_pacer.h) thus decides
// when the next frame runs, as it does on a desktop, and the page's callback runs it once that
// time has come.
class PageClock final : public Clock {
 public:
  ~PageClock() override {
    if (current == this) current = nullptr;
  }
  int nowMs() override { return int(uint32_t(int64_t(std::max(realMs(), wakeMs_)))); }
  void sleepMs(int ms) override {
    if (ms > 0) wakeMs_ = std::max(realMs(), wakeMs_) + ms;
  }
  double realMs() const { return emscripten_get_now() - startMs_; }
  bool due() const { return realMs() >= wakeMs_; }

  static inline PageClock* current = nullptr;

 private:
  double startMs_ = emscripten_get_now();
  double wakeMs_ = 0;
};

// At most this many frames in one callback: a page that fell behind (a slow machine, a hidden
// tab) goes on from where it is rather than racing to catch up. The game's pacing already lets
// a late frame start at once without waiting.
constexpr int kFramesPerCallback = 4;
// A headless run in a page runs its frames back to back, yielding to the page this often.
constexpr double kHeadlessSliceMs = 20;

std::function<bool()> gFrame;
std::function<int()> gFinish;
bool gFast = false;

void endRun() {
  emscripten_cancel_main_loop();
  const int status = gFinish ? gFinish() : 0;
  gFrame = nullptr;
  gFinish = nullptr;
  endProgram(status);
}

EM_JS(void, page_note_frame, (double ms), {
  const f = Module.velmoraFigures;
  if (!f) return;
  f.frames = (f.frames || 0) + 1;
  f.frameMsTotal = (f.frameMsTotal || 0) + ms;
  f.frameMsLongest = Math.max(f.frameMsLongest || 0, ms);
});

// One frame, its time noted for the page's figures (docs/web.md).
bool runFrame() {
  const double start = emscripten_get_now();
  const bool goOn = gFrame();
  page_note_frame(emscripten_get_now() - start);
  return goOn;
}

void tick() {
  if (!gFrame) return;
  if (gFast) {
    const double start = emscripten_get_now();
    do {
      if (!runFrame()) return endRun();
    } while (emscripten_get_now() - start < kHeadlessSliceMs);
    return;
  }
  PageClock* clock = PageClock::current;
  for (int n = 0; n < kFramesPerCallback && (!clock || clock->due()); ++n) {
    if (!runFrame()) return endRun();
    if (!clock) break;
  }
}

}  // namespace

std::unique_ptr<Clock> makeClock() {
  auto clock = std::make_unique<PageClock>();
  PageClock::current = clock.get();
  return clock;
}

}  // namespace web

EM_JS(void, page_program_ended, (int status), {
  if (Module.onProgramEnd) Module.onProgramEnd(status);
});

// The write-back itself is the page's (page_start.js): only what this page changed, over what
// the browser holds now.
EM_JS(void, page_keep_files, (const char* folder), {
  if (Module.velmoraKeepFiles) Module.velmoraKeepFiles(UTF8ToString(folder));
});

// The oldest write-back that failed, as "folder\nreason" into `out` (cut to `size` bytes): 1, or
// 0 when none failed.
EM_JS(int, page_take_unkept, (char* out, int size), {
  const failed = Module.velmoraUnkept;
  if (!failed || !failed.length) return 0;
  stringToUTF8(failed.shift(), out, size);
  return 1;
});

Platform makeWindowPlatform() {
  Platform p;
  p.display = web::makeDisplay();
  p.audio = web::makeAudio();
  p.clock = web::makeClock();
  return p;
}

// The page mounts the browser's kept storage (IndexedDB) at the desktop's own place for the
// player's files, $HOME/.local/share/velmora, and reads it in before the program starts.
bool windowUserDataDir(const std::string& app, std::string& dir, std::string& error) {
  return xdgUserDataDir(app, dir, error);
}

EM_JS(int, page_shows_log, (), { return Module.velmoraShowLog ? 1 : 0; });

EM_JS(int, page_knows_sound, (const char* path), {
  const name = UTF8ToString(path);
  return (Module.velmoraMusic && Module.velmoraMusic[name]) || (Module.velmoraEffects && Module.velmoraEffects[name]) ? 1 : 0;
});

// The page asked the site for each piece of music (a HEAD request) before the program started,
// and has the list of the effects it fetches once the first frame is up.
bool soundComesLater(const std::string& path) { return page_knows_sound(path.c_str()) != 0; }

// The save folder is the browser's storage: its path means nothing to a player. `?log` shows it.
bool foldersOutOfSight() { return page_shows_log() == 0; }

int runFrames(const std::function<bool()>& frame, const std::function<int()>& finish, bool asFastAsItCan) {
  web::gFrame = frame;
  web::gFinish = finish;
  web::gFast = asFastAsItCan;
  // 0 frames a second: the browser's animation callbacks (requestAnimationFrame). Not simulating
  // an endless loop: main returns and the page calls on.
  emscripten_set_main_loop(web::tick, 0, 0);
  return 0;
}

int endProgram(int status) {
  std::printf("velmora: exit %d\n", status);
  std::fflush(stdout);
  page_program_ended(status);
  return status;
}

void keepWrittenFiles(const std::string& folder) { page_keep_files(folder.c_str()); }

bool takeUnkeptFiles(std::string& folder, std::string& reason) {
  char text[1024];
  if (!page_take_unkept(text, int(sizeof text))) return false;
  const std::string both = text;
  const size_t cut = both.find('\n');
  folder = both.substr(0, cut);
  reason = cut == std::string::npos ? "" : both.substr(cut + 1);
  return true;
}

// The program's place in the page's file system; its data is installed beside it, as under a
// prefix on a desktop (<prefix>/bin/velmora reads <prefix>/share/velmora).
std::string executableDir() { return "/velmora/bin/"; }

}  // namespace plat
