// Where the game screen sits in the window, and the way back for the mouse.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/platform/sdl/sdl_internal.h"

namespace plat::sdl {

ScreenLayout computeScreenLayout(int outW, int outH, bool fullscreen) {
  ScreenLayout l;
  if (outW <= 0 || outH <= 0) return l;

  if (!fullscreen) {
    const int n = std::min(outW / kScreenW, outH / kScreenH);
    if (n >= 1) {
      l.w = kScreenW * n;
      l.h = kScreenH * n;
      l.x = (outW - l.w) / 2;
      l.y = (outH - l.h) / 2;
      return l;
    }
    // A window dragged smaller than the game: shrink to fit rather than crop.
  }

  // Largest rectangle of the game's aspect; compare in integers to stay exact.
  if (int64_t(outW) * kScreenH <= int64_t(outH) * kScreenW) {
    l.w = outW;
    l.h = int(int64_t(outW) * kScreenH / kScreenW);
  } else {
    l.h = outH;
    l.w = int(int64_t(outH) * kScreenW / kScreenH);
  }
  l.x = (outW - l.w) / 2;
  l.y = (outH - l.h) / 2;

  const int whole = l.w / kScreenW;
  if (whole >= 1 && l.w == whole * kScreenW && l.h == whole * kScreenH) return l;  // crisp as is
  l.linear = true;
  const double fit = double(l.w) / kScreenW;
  if (fit > 1.0) l.prescale = int(std::ceil(fit));
  return l;
}

void windowToScreen(int winX, int winY, int winW, int winH, int outW, int outH,
                    const ScreenLayout& layout, int& screenX, int& screenY) {
  // Window points to output pixels (they differ on high-DPI screens), then through the letterbox.
  const double ox = winW > 0 ? double(winX) * outW / winW : winX;
  const double oy = winH > 0 ? double(winY) * outH / winH : winY;
  const double sx = layout.w > 0 ? (ox - layout.x) * kScreenW / layout.w : 0;
  const double sy = layout.h > 0 ? (oy - layout.y) * kScreenH / layout.h : 0;
  screenX = std::clamp(int(std::floor(sx)), 0, kScreenW - 1);
  screenY = std::clamp(int(std::floor(sy)), 0, kScreenH - 1);
}

void PointerTracker::update(int sdlX, int sdlY, int winX, int winY, int& x, int& y) {
  if (!started_) {
    started_ = true;
  } else if (winX != lastWinX_ || winY != lastWinY_) {
    // The window moved under the pointer: what SDL says now is what it said before.
    if (!stale_) {
      stale_ = true;
      staleX_ = lastSdlX_;
      staleY_ = lastSdlY_;
    }
  }
  if (stale_ && (sdlX != staleX_ || sdlY != staleY_)) stale_ = false;  // it moved: SDL is right again
  if (!stale_) {
    deskX_ = winX + sdlX;
    deskY_ = winY + sdlY;
  }
  x = deskX_ - winX;
  y = deskY_ - winY;
  lastSdlX_ = sdlX;
  lastSdlY_ = sdlY;
  lastWinX_ = winX;
  lastWinY_ = winY;
}

bool windowPlaceKnown(const char* videoDriver) {
  for (const char* name : {"x11", "windows", "cocoa"})
    if (videoDriver && std::strcmp(videoDriver, name) == 0) return true;
  return false;
}

bool windowsTakeFocus(const char* videoDriver) {
  for (const char* name : {"dummy", "offscreen"})
    if (videoDriver && std::strcmp(videoDriver, name) == 0) return false;
  return true;
}

int nearestScale(int w, int h) {
  const double fit = std::min(double(w) / kScreenW, double(h) / kScreenH);
  return std::clamp(int(std::lround(fit)), 1, 8);
}

}  // namespace plat::sdl
