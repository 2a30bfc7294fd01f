// The kit's window, frame and input operations.
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace kit {

State& state() {
  static State s;
  return s;
}

}  // namespace kit

using kit::state;

void kitConfigure(const KitSetup& setup) { state().setup = setup; }

bool kitUserDataDir(bool headless, const std::string& app, std::string& dir, std::string& error) {
  return headless ? plat::xdgUserDataDir(app, dir, error) : plat::windowUserDataDir(app, dir, error);
}

bool kitFoldersOutOfSight() { return plat::foldersOutOfSight(); }

int kitRunFrames(const std::function<bool()>& frame, const std::function<int()>& finish) {
  const KitSetup& setup = state().setup;
  return plat::runFrames(frame, finish, setup.headless || setup.virtualClock);
}

int kitEndProgram(int status) { return plat::endProgram(status); }

void kitUseInputDevice(InputDevice* device) { state().device = device; }

void kitListenToInput(InputListener* listener) { state().listener = listener; }

void kitListenToDraws(DrawListener* listener) { state().drawListener = listener; }

void kitCaptureFrame(int pass, const std::string& file) { state().captures[pass].push_back(file); }

void kitRequestScreenshot() { state().screenshotAsked = true; }

int kitPass() { return state().pass; }

bool kitDrawsThisPass() { return state().rasterise || state().setup.checkPictureNames || state().drawListener; }
const std::vector<int>& kitSoundsStartedThisPass() { return state().soundsStarted; }
const std::vector<std::string>& kitLogThisPass() { return state().logThisPass; }
const plat::Image& kitScreen() { return state().screen; }
uint32_t kitSeed() { return state().setup.seed; }

std::string kitResolvePath(const char* gamePath) {
  std::string p = gamePath ? gamePath : "";
  if (p.rfind("./", 0) == 0) p.erase(0, 2);
  if (!p.empty() && p[0] == '/') return p;
  std::string dir = state().setup.dataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + p;
}

int ChangeWindowMode(int windowed) {
  state().windowed = windowed != 0;
  return 0;
}

// The kit always draws a 512 x 384 screen in 32-bit colour; the requested depth and refresh rate
// are accepted as they are.
int SetGraphMode(int width, int height, int, int) {
  return width == plat::kScreenW && height == plat::kScreenH ? 0 : -1;
}

// The window icon comes from the data folder ("./gazo/icon.png") rather than a resource id.
int SetWindowIconID(int) {
  state().iconPath = "./gazo/icon.png";
  return 0;
}

int SetMainWindowText(const char* text) {
  state().title = text ? text : "";
  return 0;
}

int DxLib_Init() {
  auto& s = state();
  if (s.initialised) return 0;
  s.platform = s.setup.headless ? plat::makeHeadlessPlatform(s.setup.clockStartMs) : plat::makeWindowPlatform();
  if (s.setup.virtualClock) s.platform.clock = plat::makeVirtualClock(s.setup.clockStartMs);
  plat::DisplayOptions display = s.setup.display;
  display.title = s.title;
  if (!s.iconPath.empty()) display.iconPath = kitResolvePath(s.iconPath.c_str());
  if (!s.windowed) display.fullscreen = true;
  std::string error;
  if (!s.platform.display->open(display, error)) {
    std::fprintf(stderr, "velmora: cannot open the window: %s\n", error.c_str());
    s.platform = {};
    return -1;
  }
  s.audioProblem.clear();
  if (!s.platform.audio->open(error)) {
    // The game runs on without sound.
    s.platform.audio = plat::makeSilentAudio();
    s.audioProblem = error;
  }
  std::string fontPath;
  s.fontReady = plat::openDefaultFont(16, fontPath, error);
  if (!s.fontReady) printfDx("font: %s\n", error.c_str());
  s.rng.seed(s.setup.seed);
  s.area = plat::Area{};
  s.pass = -1;
  // Until the first pass says otherwise: code that draws before it (a tool, a fuzz target that
  // runs the scene steps itself) does no pixel work when drawing is off.
  s.rasterise = s.setup.render;
  s.initialised = true;
  return 0;
}

int DxLib_End() {
  auto& s = state();
  if (!s.initialised) return 0;
  s.platform.audio->close();
  s.platform.display->close();
  plat::closeDefaultFont();
  s.platform = {};
  // For whoever maintains the scenes' picture lists: a picture drawn before anything named it
  // costs its frame a decode.
  if (s.lateDecodes > 0)
    std::fprintf(stderr, "velmora: %d pictures drawn that their scene had not named before it began (first: %s)\n",
                 s.lateDecodes, kitPrintable(s.firstLateDecode).c_str());
  kit::forgetPictures();
  s.sounds.clear();
  s.musicPercent = s.effectsPercent = 100;
  s.textCache.clear();
  // The log belongs to the run that ended: a kit started again begins with none.
  s.log.clear();
  s.logThisPass.clear();
  s.initialised = false;
  return 0;
}

// The back screen is the only one; choosing it again opens the whole of it to drawing.
int SetDrawScreen(int screen) {
  if (screen != DX_SCREEN_BACK) return -1;
  state().area = plat::Area{};
  return 0;
}

// Starts a loop pass: window events, then this pass's input from the live devices or the given one.
int ProcessMessage() {
  auto& s = state();
  if (!s.initialised) return -1;
  ++s.pass;
  s.soundsStarted.clear();
  if (s.pass > 0) s.logThisPass.clear();  // the first pass also reports what start-up printed
  s.rasterise = s.setup.render || s.captures.count(s.pass) > 0;
  plat::InputState live;
  const bool quit = s.platform.display->pumpEvents(live);
  if (s.platform.display->screenshotAsked()) s.screenshotAsked = true;
  if (s.device) {
    s.device->read(s.pass, s.input);
  } else {
    s.input = live;
  }
  if (s.listener) s.listener->heard(s.pass, s.input);
  return quit ? -1 : 0;
}

int ClearDrawScreen() {
  auto& s = state();
  if (!s.initialised) return -1;
  if (s.rasterise) std::fill(s.screen.px.begin(), s.screen.px.end(), 0xff000000u);
  return 0;
}

int ScreenFlip() {
  auto& s = state();
  if (!s.initialised) return -1;
  // The player's screenshot shows the game without the log over it.
  plat::Image shot;
  if (s.screenshotAsked && s.rasterise) shot = s.screen;
  if (s.rasterise) kit::drawLogOverlay();
  if (!shot.empty()) kit::saveScreenshot(shot);
  s.screenshotAsked = false;
  if (auto it = s.captures.find(s.pass); it != s.captures.end()) {
    for (const std::string& file : it->second) {
      std::string error;
      if (!plat::encodePng(file, s.screen, error)) std::fprintf(stderr, "velmora: screenshot %s: %s\n", file.c_str(), error.c_str());
    }
  }
  if (s.setup.render) s.platform.display->present(s.screen);
  kit::trimTextCache();
  return 0;
}

int GetNowCount() {
  auto& s = state();
  return s.initialised ? s.platform.clock->nowMs() : 0;
}

void WaitTimer(int milliseconds) {
  auto& s = state();
  if (s.initialised && milliseconds > 0) s.platform.clock->sleepMs(milliseconds);
}

int GetHitKeyStateAll(char* keys) {
  const auto& in = state().input;
  for (int k = 0; k < 256; ++k) keys[k] = in.keys[k] ? 1 : 0;
  return 0;
}

int GetJoypadInputState(int pad) { return pad == DX_INPUT_PAD1 ? int(state().input.pad) : 0; }

int GetInputAwayFlag() { return state().input.away ? TRUE : FALSE; }

int GetJoypadLabels() {
  auto& s = state();
  if (!s.initialised) return PAD_LABELS_NONE;
  switch (s.platform.display->padLabels()) {
    case plat::PadLabels::Numbers: return PAD_LABELS_NUMBERS;
    case plat::PadLabels::Letters: return PAD_LABELS_LETTERS;
    case plat::PadLabels::Shapes: return PAD_LABELS_SHAPES;
    case plat::PadLabels::None: break;
  }
  return PAD_LABELS_NONE;
}

int GetWindowShape(int* scale, int* fullscreen) {
  auto& s = state();
  int n = 0;
  bool full = false;
  if (!s.initialised || !s.platform.display->windowShape(n, full)) return -1;
  if (scale) *scale = n;
  if (fullscreen) *fullscreen = full ? TRUE : FALSE;
  return 0;
}

int GetMousePoint(int* x, int* y) {
  if (x) *x = state().input.mouseX;
  if (y) *y = state().input.mouseY;
  return 0;
}

int GetMouseInput() { return state().input.mouseButtons; }

int GetTouchTapped() { return state().input.tapped ? TRUE : FALSE; }

int GetTouchControls() { return state().input.touch; }

int GetTouchSeen() { return state().input.touchedPage ? TRUE : FALSE; }
