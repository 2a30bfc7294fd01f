// The SDL platform as a whole, its clock and the desktop program's frame loop.
#include <SDL.h>

#include "kit/platform/regular_file.h"
#include "kit/platform/sdl/sdl_internal.h"

namespace plat {
namespace sdl {
namespace {

class SdlClock final : public Clock {
 public:
  int nowMs() override { return int(SDL_GetTicks64() - start_); }
  void sleepMs(int ms) override {
    if (ms > 0) SDL_Delay(Uint32(ms));
  }

 private:
  Uint64 start_ = SDL_GetTicks64();
};

}  // namespace

std::unique_ptr<Clock> makeClock() { return std::make_unique<SdlClock>(); }

}  // namespace sdl

Platform makeSdlPlatform() {
  Platform p;
  p.display = sdl::makeDisplay();
  p.audio = sdl::makeAudio();
  p.clock = sdl::makeClock();
  return p;
}

Platform makeWindowPlatform() { return makeSdlPlatform(); }

bool windowUserDataDir(const std::string& app, std::string& dir, std::string& error) {
  return sdlUserDataDir(app, dir, error);
}

bool foldersOutOfSight() { return false; }

bool soundComesLater(const std::string&) { return false; }

// On a desktop the program owns its loop; each frame sleeps out its own length, so nothing here
// needs the clock.
int runFrames(const std::function<bool()>& frame, const std::function<int()>& finish, bool) {
  while (frame()) {
  }
  return finish();
}

int endProgram(int status) { return status; }

// The flush before it put them on the disk.
void keepWrittenFiles(const std::string&) {}

bool takeUnkeptFiles(std::string&, std::string&) { return false; }

}  // namespace plat
