// The platform seam. Everything the game needs from the machine (a window, sound, input, time,
// picture decoding and text) passes through the small interfaces below. Three implementations
// exist: the SDL2 one in kit/platform/sdl/, the browser one in kit/platform/web/ and the
// headless one in kit/platform/headless/. The SDL folder is the only code in the game that may
// include SDL headers, the web folder the only code that knows the browser.
//
// Drawing itself does not go through the backend: the kit rasterises every frame into a
// 512 x 384 software framebuffer (kit/platform/raster.h), so a headless run produces exactly
// the pixels a windowed run shows. The display only presents the finished frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/platform/image.h"

namespace plat {

// Logical screen size of the game.
constexpr int kScreenW = 512;
constexpr int kScreenH = 384;

// Input as the game sees it, refreshed once per frame.
struct InputState {
  uint8_t keys[256] = {};  // non-zero while down, indexed by DirectInput-style scan code
  uint32_t pad = 0;        // joypad bits of every pad: 0 down, 1 left, 2 right, 3 up, 4.. buttons 1..
  int mouseX = 0;          // in game-screen pixels (0..511), already mapped from the window
  int mouseY = 0;          // in game-screen pixels (0..383)
  int mouseButtons = 0;    // bit 0 left, bit 1 right, bit 2 middle
  // A touch on the screen itself went down this pass (a tap), at mouseX, mouseY: a touch screen
  // reports it here rather than as a mouse button.
  uint8_t tapped = 0;
  // The page's touch controls held, a bit each in the order the page lists them: left, right,
  // up, down, attack, jump, pause, item. Only the browser's page has any.
  uint8_t touch = 0;
  // The page was touched anywhere this pass (its touch controls show): what the game's words
  // name from now on. It changes nothing but them, and input scripts leave it out.
  uint8_t touchedPage = 0;
  // Non-zero while the player is away from the game: the window has lost the focus, or a pad was
  // unplugged (for the one pass that saw it go). A map in play pauses for it.
  uint8_t away = 0;
};

// How the pad in use names its buttons, for the screens that show them: no pad, a raw joystick
// (numbers), a game controller (A, B, X, Y, as SDL's mapping labels them), or a PlayStation
// controller (cross, circle, square, triangle).
enum class PadLabels { None, Numbers, Letters, Shapes };

struct DisplayOptions {
  std::string title = "Velmora";
  int scale = 2;            // initial integer window scale
  bool fullscreen = false;  // start in (desktop) fullscreen
  std::string iconPath;     // a PNG for the window icon; empty or unreadable leaves the default
};

// The window and its event queue.
class Display {
 public:
  virtual ~Display() = default;
  // Opens the window. On failure returns false and says why in `error`.
  virtual bool open(const DisplayOptions& options, std::string& error) = 0;
  // Handles pending window events (resize, fullscreen toggles, controller hot-plug, ...) and
  // fills `input` with the live state of keyboard, joypads and mouse, and whether the player is
  // away (the window without the focus, a pad just unplugged).
  // Returns true when the player asked to close the window.
  virtual bool pumpEvents(InputState& input) = 0;
  // Shows a finished kScreenW x kScreenH frame, scaled to the window with its aspect kept.
  virtual void present(const Image& frame) = 0;
  // True once for every press of the screenshot key (F12) since the last call. The key itself,
  // like the fullscreen toggles, never reaches `input`.
  virtual bool screenshotAsked() { return false; }
  // How the pad in use names its buttons.
  virtual PadLabels padLabels() const { return PadLabels::None; }
  // The window as the player has it: the whole scale nearest its size when it was last windowed,
  // and whether it is fullscreen now. False without a window.
  virtual bool windowShape(int& scale, bool& fullscreen) const {
    (void)scale;
    (void)fullscreen;
    return false;
  }
  virtual void close() = 0;
};

// The longest sound files loaded. An effect is decoded whole into memory, music streamed from its
// file; the game's own are at most a few hundred KiB and 8 MiB.
inline constexpr size_t kMaxEffectFileBytes = 16 << 20;
inline constexpr size_t kMaxMusicFileBytes = 64 << 20;

// Sound playback. Ids are the backend's own; the kit maps its handles onto them.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual bool open(std::string& error) = 0;
  // Loads a WAV or MP3 file. `stream` asks for playback from the file (music) instead of a
  // decoded copy in memory (effects). Returns -1 when the file cannot be loaded, with the reason
  // in `error`, which is empty when there is no such file (whoever loads it counts those). Only a
  // regular file is read (never blocking on a FIFO), up to kMaxEffectFileBytes or
  // kMaxMusicFileBytes.
  virtual int load(const std::string& path, bool stream, std::string& error) = 0;
  int load(const std::string& path, bool stream) {
    std::string error;
    return load(path, stream, error);
  }
  // Starts a sound. Effects may overlap themselves three times (the oldest play is cut when a
  // further one starts); `fromStart` false resumes a stopped sound where it stopped.
  virtual void play(int id, bool loop, bool fromStart) = 0;
  virtual void stop(int id) = 0;
  // 0..255; applies to plays started afterwards and to the sound's plays in progress.
  virtual void setVolume(int id, int volume) = 0;
  virtual bool isPlaying(int id) = 0;
  // Bytes of decoded sample data held in memory (streamed music counts only its buffers).
  virtual size_t memoryBytes() const = 0;
  virtual void close() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some start; the count wraps from INT_MAX to INT_MIN, so readers compare
  // two readings by their difference modulo 2^32, never by their order.
  virtual int nowMs() = 0;
  virtual void sleepMs(int ms) = 0;
};

struct Platform {
  std::unique_ptr<Display> display;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Clock> clock;
};

Platform makeSdlPlatform();
// The platform of a run that is not headless: SDL2 on a desktop, the page in a browser.
Platform makeWindowPlatform();
// Its player's data folder (sdlUserDataDir on a desktop, the browser's kept storage in a page).
bool windowUserDataDir(const std::string& app, std::string& dir, std::string& error);
// Whether a sound missing from the disk comes from elsewhere later (a page's music, fetched from
// its site when first played, and its effects, fetched once the first frame is up): a headless
// run then counts it as there, as the window's audio does, so both keep the same books.
bool soundComesLater(const std::string& path);
// Whether the player never sees the folders the game keeps its files in (a page, whose folder
// is the browser's storage): lines that only name them are for the console, not the screen.
bool foldersOutOfSight();

// Runs the program's frames: `frame` once a frame until it returns false, then `finish`, whose
// result is the program's exit code. On a desktop the loop runs here, each frame sleeping out
// its own length, and this returns that code. In a browser the page's animation callbacks call
// `frame` whenever the frame before has run its length (`asFastAsItCan`: a headless run's
// virtual clock, frames back to back), never waiting in between; this returns at once and the
// exit code goes to endProgram when the run ends.
int runFrames(const std::function<bool()>& frame, const std::function<int()>& finish, bool asFastAsItCan);
// The program ends with `status` before or after its frames: the status to return from main.
// In a browser the page is told (and its console says "velmora: exit N").
int endProgram(int status);
// Its virtual clock reads `clockStartMs` first and moves only when the game sleeps.
Platform makeHeadlessPlatform(int clockStartMs = 0);
// The headless run's clock: it reads `clockStartMs` first and moves only when the game sleeps.
std::unique_ptr<Clock> makeVirtualClock(int clockStartMs);
// Sound bookkeeping without output: the headless audio, also used when no sound device opens.
std::unique_ptr<Audio> makeSilentAudio();

// Picture files (SDL_image behind it; used by both platforms). On failure `error` is the reason
// alone: the caller names the file. A picture is refused before it is decoded when its file is
// no regular file or longer than kMaxPictureFileBytes, or its header gives it more than
// kMaxPictureSide pixels a side or kMaxPicturePixels in all: a small file can hold a huge
// picture. The game's largest is 3072 x 2688 pixels in a file of a few MiB.
inline constexpr size_t kMaxPictureFileBytes = 32 << 20;
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 1 << 24;  // 64 MiB decoded
bool decodePng(const std::string& path, Image& out, std::string& error);
// The same from a PNG file's bytes.
bool decodePng(const std::vector<uint8_t>& bytes, Image& out, std::string& error);
// The width and height a PNG file's header gives, without decoding it: false with the reason
// when the bytes are no PNG picture or its size is beyond the bounds above.
bool pngSize(std::span<const uint8_t> bytes, int& w, int& h, std::string& error);
bool encodePng(const std::string& path, const Image& image, std::string& error);

// The default font for the kit's DrawString: a CJK-capable TrueType font found on the machine.
// Renders UTF-8 text as white pixels whose alpha is the glyph coverage.
bool openDefaultFont(int pixelSize, std::string& fontPath, std::string& error);
bool renderText(const std::string& utf8, Image& out);
void closeDefaultFont();

// Folder that holds the running executable, with a trailing '/'; empty if unknown.
std::string executableDir();

// The player's own folder for the files of application `app` (its save files, screenshots),
// with a trailing '/', created if missing: $XDG_DATA_HOME/app/, or ~/.local/share/app/ when
// XDG_DATA_HOME is unset or not an absolute path. False with a reason in `error` when the folder
// cannot be named, created or written; `dir` then names the folder that was tried, or is empty
// when none could be named.
// The SDL backend asks SDL for it; the headless one follows the same rule itself, so headless
// runs and the tests never touch SDL for it.
bool sdlUserDataDir(const std::string& app, std::string& dir, std::string& error);
bool xdgUserDataDir(const std::string& app, std::string& dir, std::string& error);
// The folder of that rule without creating anything: from the values of XDG_DATA_HOME and HOME
// (nullptr when unset). Empty when neither gives an absolute path.
std::string xdgDataFolder(const char* xdgDataHome, const char* home, const std::string& app);

}  // namespace plat
