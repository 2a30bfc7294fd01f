// The game window: presents the finished software frame and gathers the player's input.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "kit/platform/sdl/sdl_internal.h"
#include "kit/platform/sdl/sdl_pad.h"

namespace plat::sdl {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO;
constexpr Uint32 kPadSubsystems = SDL_INIT_GAMECONTROLLER;  // brings the joystick one with it

class SdlDisplay final : public Display {
 public:
  ~SdlDisplay() override { close(); }

  bool open(const DisplayOptions& options, std::string& error) override {
    close();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    videoUp_ = true;
    // The pads are read whatever window has the focus; the game itself keeps their input from
    // play while its window has none.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A game without pads is still playable.
    padsUp_ = SDL_InitSubSystem(kPadSubsystems) == 0;
    // Drivers without a desktop never give a window the focus: their windows count as focused.
    alwaysFocused_ = !windowsTakeFocus(SDL_GetCurrentVideoDriver());

    const int scale = std::max(1, fitScale(std::max(1, options.scale)));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kScreenW * scale, kScreenH * scale, flags);
    if (!window_) {
      error = std::string("cannot create the window: ") + SDL_GetError();
      close();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, kScreenW / 2, kScreenH / 2);
    windowedScale_ = scale;
    setIcon(options.iconPath);
    if (!createRenderer(error)) {
      close();
      return false;
    }
    // Keys are read as a state table; an IME composing text would only get in the way.
    SDL_StopTextInput();
    if (padsUp_) pad_.openAny();
    focused_ = true;
    everFocused_ = false;
    quit_ = false;
    std::fill(std::begin(kept_), std::end(kept_), uint8_t(0));
    screenshotAsked_ = false;
    pointer_ = PointerTracker();
    return true;
  }

  bool pumpEvents(InputState& input) override {
    input = InputState{};
    if (!window_) return true;

    // Presses seen this frame count even when the key or button is already up again, so a
    // tap shorter than a frame still reaches the game.
    uint8_t tapped[256] = {};
    int tappedButtons = 0;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_KEYDOWN: {
          if (e.key.repeat) break;
          const int dik = dikFromSdlScancode(e.key.keysym.scancode);
          const WindowKey command = windowKeyOf(e.key.keysym.scancode, e.key.keysym.mod);
          if (command == WindowKey::None) {
            if (dik >= 0 && dik < 256) tapped[dik] = 1;
            break;
          }
          // The window's own keys stay hidden from the game until they are let go.
          if (dik >= 0 && dik < 256) kept_[dik] = 1;
          if (command == WindowKey::ToggleFullscreen) toggleFullscreen();
          if (command == WindowKey::Screenshot) screenshotAsked_ = true;
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) tappedButtons |= 1;
          if (e.button.button == SDL_BUTTON_RIGHT) tappedButtons |= 2;
          if (e.button.button == SDL_BUTTON_MIDDLE) tappedButtons |= 4;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
          // Sizes in fullscreen are the desktop's: the window keeps the scale it had.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen())
            windowedScale_ = nearestScale(e.window.data1, e.window.data2);
          break;
        case SDL_RENDER_TARGETS_RESET:
          // The sharp-bilinear target lost its pixels; it is filled again on every draw.
          redraw();
          break;
        case SDL_RENDER_DEVICE_RESET:
          recoverDevice();
          break;
        default:
          pad_.handleEvent(e);
          break;
      }
    }

    const bool focused = alwaysFocused_ || (focused_ && SDL_GetKeyboardFocus() == window_);
    // Only a focus lost counts as away: a window may wait a few frames for its first focus.
    everFocused_ = everFocused_ || focused;
    input.away = (everFocused_ && !focused) || pad_.takeUnplugged() ? 1 : 0;
    if (focused) {
      int count = 0;
      const Uint8* state = SDL_GetKeyboardState(&count);
      uint8_t down[256] = {};
      for (int sc = 0; sc < count; ++sc) {
        if (!state[sc]) continue;
        const int dik = dikFromSdlScancode(sc);
        if (dik >= 0 && dik < 256) down[dik] = 1;
      }
      gameKeys(down, tapped, kept_, input.keys);
      input.pad = pad_.read();
    }

    int mx = 0, my = 0;
    const Uint32 buttons = SDL_GetMouseState(&mx, &my);
    if (windowPlaceKnown(SDL_GetCurrentVideoDriver())) {
      int wx = 0, wy = 0;
      SDL_GetWindowPosition(window_, &wx, &wy);
      pointer_.update(mx, my, wx, wy, mx, my);
    }
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    outputSize(outW, outH);
    windowToScreen(mx, my, winW, winH, outW, outH, computeScreenLayout(outW, outH, fullscreen()),
                   input.mouseX, input.mouseY);
    if (focused) {
      if (buttons & SDL_BUTTON_LMASK) input.mouseButtons |= 1;
      if (buttons & SDL_BUTTON_RMASK) input.mouseButtons |= 2;
      if (buttons & SDL_BUTTON_MMASK) input.mouseButtons |= 4;
      input.mouseButtons |= tappedButtons;
    }
    return quit_;
  }

  void present(const Image& frame) override {
    if (!renderer_) return;
    if (frame.w == kScreenW && frame.h == kScreenH && frame.px.size() == kFramePixels) {
      std::memcpy(last_.data(), frame.px.data(), kFramePixels * sizeof(uint32_t));
      if (frameTex_) SDL_UpdateTexture(frameTex_, nullptr, last_.data(), kScreenW * 4);
    }
    redraw();
  }

  PadLabels padLabels() const override { return pad_.labels(); }

  bool windowShape(int& scale, bool& isFullscreen) const override {
    if (!window_) return false;
    scale = windowedScale_;
    isFullscreen = fullscreen();
    return true;
  }

  bool screenshotAsked() override {
    const bool asked = screenshotAsked_;
    screenshotAsked_ = false;
    return asked;
  }

  void close() override {
    pad_.close();
    destroyTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (padsUp_) SDL_QuitSubSystem(kPadSubsystems);
    padsUp_ = false;
    if (videoUp_) SDL_QuitSubSystem(kSubsystems);
    videoUp_ = false;
  }

 private:
  static constexpr size_t kFramePixels = size_t(kScreenW) * kScreenH;

  // The largest scale up to the wanted one whose window fits on the desktop.
  static int fitScale(int wanted) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
    int s = wanted;
    while (s > 1 && (kScreenW * s > usable.w || kScreenH * s > usable.h)) --s;
    return s;
  }

  void setIcon(const std::string& path) {
    Image icon;
    std::string ignored;
    if (path.empty() || !decodePng(path, icon, ignored)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.px.data(), icon.w, icon.h, 32, icon.w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  bool fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }

  void outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
  }

  void toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  bool createRenderer(std::string& error) {
    // No vsync: the game paces its own frames.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot create a renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info;
    maxTexture_ = 0;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    if (!createFrameTexture()) {
      error = std::string("cannot create the screen texture: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  bool createFrameTexture() {
    // The alpha byte of a finished frame means nothing: an X-less format shows it opaque.
    frameTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenW, kScreenH);
    if (!frameTex_) return false;
    SDL_SetTextureBlendMode(frameTex_, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(frameTex_, nullptr, last_.data(), kScreenW * 4);
    return true;
  }

  void destroyTextures() {
    if (targetTex_) SDL_DestroyTexture(targetTex_);
    if (frameTex_) SDL_DestroyTexture(frameTex_);
    targetTex_ = nullptr;
    frameTex_ = nullptr;
    targetScale_ = 0;
  }

  // After a lost device every texture is gone; if even a fresh texture fails, so is the renderer.
  void recoverDevice() {
    destroyTextures();
    if (!createFrameTexture()) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      std::string ignored;
      if (!createRenderer(ignored)) {
        destroyTextures();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;  // present() stays a no-op; the game keeps running blind
        return;
      }
    }
    redraw();
  }

  // The intermediate texture for sharp bilinear at scale n, or null when it cannot be had.
  SDL_Texture* target(int n) {
    if (maxTexture_ > 0) n = std::min(n, maxTexture_ / kScreenW);
    if (n < 2 || !SDL_RenderTargetSupported(renderer_)) return nullptr;
    if (targetTex_ && targetScale_ == n) return targetTex_;
    if (targetTex_) SDL_DestroyTexture(targetTex_);
    targetTex_ = nullptr;
    targetScale_ = 0;
    targetTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   kScreenW * n, kScreenH * n);
    if (!targetTex_) return nullptr;
    SDL_SetTextureBlendMode(targetTex_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(targetTex_, SDL_ScaleModeLinear);
    targetScale_ = n;
    return targetTex_;
  }

  void redraw() {
    if (!renderer_ || !frameTex_) return;
    int outW = 0, outH = 0;
    outputSize(outW, outH);
    const ScreenLayout l = computeScreenLayout(outW, outH, fullscreen());
    const SDL_Rect dst{l.x, l.y, l.w, l.h};

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    bool drawn = false;
    if (l.prescale > 0) {
      // Whole-pixel blow-up first, so the smoothing only touches the edges between pixels.
      if (SDL_Texture* t = target(l.prescale); t && SDL_SetRenderTarget(renderer_, t) == 0) {
        SDL_SetTextureScaleMode(frameTex_, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, frameTex_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        drawn = true;
      }
    }
    if (!drawn) {
      SDL_SetTextureScaleMode(frameTex_, l.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      SDL_RenderCopy(renderer_, frameTex_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTex_ = nullptr;
  SDL_Texture* targetTex_ = nullptr;
  int targetScale_ = 0;
  int maxTexture_ = 0;
  std::vector<uint32_t> last_ = std::vector<uint32_t>(kFramePixels, 0xff000000u);
  Pad pad_;
  bool videoUp_ = false;
  bool padsUp_ = false;
  bool focused_ = true;       // by the window's focus events
  bool everFocused_ = false;  // the window has had the focus once since it opened
  bool alwaysFocused_ = false;
  bool quit_ = false;
  uint8_t kept_[256] = {};       // game key codes of the window's own keys still held down
  bool screenshotAsked_ = false;
  PointerTracker pointer_;
  int windowedScale_ = 1;  // the scale nearest the window's size when it was last windowed
};

}  // namespace

std::unique_ptr<Display> makeDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace plat::sdl
