// The SDL platform as a whole, and its clock.
#include <SDL.h>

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

}  // namespace plat
