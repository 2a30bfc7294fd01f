// Pieces of the browser backend that its own files share.
#pragma once

#include <memory>

#include "kit/platform/backend.h"

namespace plat::web {

std::unique_ptr<Display> makeDisplay();
std::unique_ptr<Audio> makeAudio();
std::unique_ptr<Clock> makeClock();

}  // namespace plat::web
