// The game on a web page: the finished frame put on the page's canvas, whose size the page sets
// in whole multiples of the game screen (CSS, pixelated); the keyboard, the pads of the Gamepad
// API and the mouse over the canvas.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "kit/platform/web/page_internal.h"
#include "kit/platform/web/web_input.h"

namespace plat::web {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_JS(void, page_open_canvas, (const char* title), {
  const canvas = Module.canvas || document.getElementById("canvas");
  canvas.width = 512;
  canvas.height = 384;
  Module.velmoraScreen = {
    context : canvas.getContext("2d", {alpha : false}),
    image : new ImageData(512, 384),
  };
  document.title = UTF8ToString(title);
});

EM_JS(void, page_put_frame, (const uint8_t* rgba), {
  const screen = Module.velmoraScreen;
  if (!screen) return;
  screen.image.data.set(HEAPU8.subarray(rgba, rgba + 512 * 384 * 4));
  screen.context.putImageData(screen.image, 0, 0);
  const figures = Module.velmoraFigures;
  if (figures && !figures.firstFrameMs) figures.firstFrameMs = performance.now();
  // What waited for the first frame (the sound effects) comes now.
  const shown = Module.velmoraFirstFrameShown;
  if (shown) {
    Module.velmoraFirstFrameShown = null;
    shown();
  }
});

// Called inside the key's own event handler, where the browser allows it. The whole page goes
// fullscreen, so that the touch controls come along.
EM_JS(void, page_toggle_fullscreen, (), {
  const shown = document.documentElement;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (shown.requestFullscreen) shown.requestFullscreen().catch(() => {});
});

EM_JS(int, page_has_focus, (), { return document.hasFocus() ? 1 : 0; });

// The page's touch controls held (index.html), a bit each.
EM_JS(int, page_touch_controls, (), { return Module.velmoraTouch | 0; });

// How many times the page has been touched anywhere (index.html counts them).
EM_JS(int, page_touches, (), { return Module.velmoraTouches | 0; });

// The oldest tap on the game not yet read, in game pixels: 1 and its place, or 0 without one.
// One a pass, so two quick taps are two choices.
EM_JS(int, page_take_tap, (int* x, int* y), {
  const taps = Module.velmoraTaps;
  if (!taps || !taps.length) return 0;
  const tap = taps.shift();
  HEAP32[x >> 2] = tap[0];
  HEAP32[y >> 2] = tap[1];
  return 1;
});

class PageDisplay final : public Display {
 public:
  bool open(const DisplayOptions& options, std::string& error) override {
    (void)error;
    page_open_canvas(options.title.c_str());
    auto* self = this;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onKey);
    emscripten_set_mousedown_callback(kCanvas, self, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onMouse);
    emscripten_set_mousemove_callback(kCanvas, self, true, onMouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onFocus);
    emscripten_set_gamepaddisconnected_callback(self, true, onPadGone);
    // A page shown in a tab that does not have the focus yet counts as focused until it loses it.
    focused_ = true;
    return true;
  }

  bool pumpEvents(InputState& input) override {
    input = InputState{};
    input.away = (!focused_ || padGone_) ? 1 : 0;
    padGone_ = false;
    if (focused_) {
      gameKeys(down_, tapped_, kept_, input.keys);
      input.pad = readPads();
      input.mouseButtons = buttons_ | tappedButtons_;
      input.touch = uint8_t(page_touch_controls());
      const int touches = page_touches();
      input.touchedPage = touches != touches_ ? 1 : 0;
      touches_ = touches;
    }
    int x = 0, y = 0;
    if (page_take_tap(&x, &y) && focused_) {
      input.tapped = 1;
      mouseX_ = std::clamp(x, 0, kScreenW - 1);
      mouseY_ = std::clamp(y, 0, kScreenH - 1);
    }
    input.mouseX = mouseX_;
    input.mouseY = mouseY_;
    std::fill(std::begin(tapped_), std::end(tapped_), uint8_t(0));
    tappedButtons_ = 0;
    return false;  // a page is closed by the browser; the game never hears of it
  }

  void present(const Image& frame) override {
    if (frame.w != kScreenW || frame.h != kScreenH || frame.px.size() != size_t(kScreenW) * kScreenH) return;
    rgba_.resize(frame.px.size() * 4);
    uint8_t* out = rgba_.data();
    for (uint32_t p : frame.px) {
      *out++ = uint8_t(p >> 16);
      *out++ = uint8_t(p >> 8);
      *out++ = uint8_t(p);
      *out++ = 255;  // a finished frame is opaque
    }
    page_put_frame(rgba_.data());
  }

  PadLabels padLabels() const override { return padLabels_; }

  void close() override {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_gamepaddisconnected_callback(nullptr, true, nullptr);
  }

 private:
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<PageDisplay*>(data);
    const std::string_view code(e->code);
    const int dik = dikFromDomCode(code);
    const bool known = dik >= 0 && dik < 256;
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
      if (known) self->down_[dik] = 0;
      return EM_FALSE;
    }
    const PageKey command = pageKeyOf(code, e->altKey);
    if (command != PageKey::None) {
      // The page's own keys stay hidden from the game until they are let go.
      if (known) self->down_[dik] = self->kept_[dik] = 1;
      if (command == PageKey::ToggleFullscreen && !e->repeat) page_toggle_fullscreen();
      return command == PageKey::ToggleFullscreen;  // F12 stays the browser's
    }
    if (!known) return EM_FALSE;
    if (!e->repeat) self->tapped_[dik] = 1;
    self->down_[dik] = 1;
    // The browser keeps its shortcuts (reload, close the tab, its function keys); every other
    // key of the game's is the game's alone, so arrows and space never scroll the page.
    const bool shortcut = e->ctrlKey || e->metaKey || (dik >= 59 && dik <= 68);
    return shortcut ? EM_FALSE : EM_TRUE;
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<PageDisplay*>(data);
    const int bit = e->button == 0 ? 1 : e->button == 2 ? 2 : e->button == 1 ? 4 : 0;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      self->buttons_ |= bit;
      self->tappedButtons_ |= bit;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      self->buttons_ &= ~bit;
      return EM_FALSE;
    }
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    canvasToScreen(double(e->targetX), double(e->targetY), w, h, self->mouseX_, self->mouseY_);
    return EM_FALSE;
  }

  static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto* self = static_cast<PageDisplay*>(data);
    self->focused_ = type == EMSCRIPTEN_EVENT_FOCUS || page_has_focus();
    if (!self->focused_) {
      // Keys let go while the page had no focus send no release to it.
      std::fill(std::begin(self->down_), std::end(self->down_), uint8_t(0));
      self->buttons_ = 0;
    }
    return EM_FALSE;
  }

  static EM_BOOL onPadGone(int, const EmscriptenGamepadEvent*, void* data) {
    static_cast<PageDisplay*>(data)->padGone_ = true;
    return EM_FALSE;
  }

  uint32_t readPads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return 0;
    uint32_t bits = 0;
    const int count = emscripten_get_num_gamepads();
    PadLabels first = PadLabels::None, last = PadLabels::None;
    for (int i = 0; i < count; ++i) {
      EmscriptenGamepadEvent pad;
      if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
      bool pressed[64];
      for (int b = 0; b < 64; ++b) pressed[b] = pad.digitalButton[b] != 0;
      PadReading reading;
      reading.standard = std::string_view(pad.mapping) == "standard";
      reading.axes = std::span<const double>(pad.axis, size_t(std::clamp(pad.numAxes, 0, 64)));
      reading.values = std::span<const double>(pad.analogButton, size_t(std::clamp(pad.numButtons, 0, 64)));
      reading.pressed = std::span<const bool>(pressed, size_t(std::clamp(pad.numButtons, 0, 64)));
      const uint32_t own = padBits(reading);
      const PadLabels labels = padLabelsOf(reading.standard);
      if (first == PadLabels::None) first = labels;
      if (own != 0) lastUsed_ = i;
      if (i == lastUsed_) last = labels;
      bits |= own;
    }
    // The labels of the pad last used, else of the first one there.
    padLabels_ = last != PadLabels::None ? last : first;
    return bits;
  }

  uint8_t down_[256] = {};
  uint8_t tapped_[256] = {};
  uint8_t kept_[256] = {};
  int buttons_ = 0, tappedButtons_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  int touches_ = 0;
  bool focused_ = true;
  bool padGone_ = false;
  PadLabels padLabels_ = PadLabels::None;
  int lastUsed_ = -1;
  std::vector<uint8_t> rgba_;
};

}  // namespace

std::unique_ptr<Display> makeDisplay() { return std::make_unique<PageDisplay>(); }

}  // namespace plat::web
