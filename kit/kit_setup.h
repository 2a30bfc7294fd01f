// How the program prepares the kit before DxLib_Init, and what the loop, the trace and the
// tests read back from it. Game objects never need this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/backend.h"
#include "kit/platform/regular_file.h"

struct KitSetup {
  bool headless = false;      // no window, no sound device, virtual clock
  bool render = true;         // false skips rasterising (draw calls still run)
  std::string dataDir;        // folder that "./csv/", "./gazo/" and "./oto/" resolve against
  plat::DisplayOptions display;
  uint32_t seed = 1;          // seed of GetRand
  // First reading of the headless virtual clock. The millisecond counter is an int that wraps
  // (a live one after 24.8 days); tests start it just before the wrap.
  int clockStartMs = 0;
  // A window and sound, but the headless run's virtual clock: a test that drives the real window
  // and its devices frame by frame need not wait 16 ms a frame.
  bool virtualClock = false;
  std::string screenshotDir;  // where the screenshot key (F12) saves the frame; empty: nowhere
  // With render off: the draw code still runs, making no pixels, and each picture drawn that its
  // scene had not named (PrepareGraphs) is counted as a drawn run would decode it (kitLateDecodes).
  bool checkPictureNames = false;
};

// The player's data folder for the files of application `app`, from the SDL backend or, headless,
// by the same rule without SDL (plat::xdgUserDataDir). Callable before DxLib_Init.
bool kitUserDataDir(bool headless, const std::string& app, std::string& dir, std::string& error);
// True where the player never sees the game's folders (a browser's page): a line that only names
// them belongs on the console, not on the screen.
bool kitFoldersOutOfSight();

// Call before DxLib_Init.
void kitConfigure(const KitSetup& setup);
// Runs the program's frames once the kit is configured: `frame` once a frame until it returns
// false, then `finish`, whose result is the exit code. On a desktop the loop runs here and this
// returns that code; in a browser the page drives the frames and this returns at once, so
// whatever `frame` and `finish` use must outlive the call (plat::runFrames).
int kitRunFrames(const std::function<bool()>& frame, const std::function<int()>& finish);
// The program ends with `status` without running its frames (a bad option, --help): the status
// for main to return. A browser's page is told.
int kitEndProgram(int status);
// A device the kit reads in place of the live keyboard, joypad and mouse (the shell plays its
// input scripts through one). `read` is called once a loop pass, passes in increasing order,
// with the input of the previous pass to change.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void read(int pass, plat::InputState& input) = 0;
};
// nullptr goes back to the live devices. The device is owned by the caller and must outlive
// its use.
void kitUseInputDevice(InputDevice* device);

// Told the input of every loop pass once the pass has read it (the shell's recorder).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void heard(int pass, const plat::InputState& input) = 0;
};
void kitListenToInput(InputListener* listener);
// A picture or a box as a drawing operation lays it on the screen, told to a DrawListener: the
// rectangle it may change (x0 <= x < x1, y0 <= y < y1: the whole cell, scaled and turned, or the
// box, cut to the draw area; empty when nothing of it is inside), how opaque it is laid (the
// blend's 0..255), the picture's handle (0 for a box) and the draw area in force (SetDrawArea).
struct DrawnArea {
  int handle = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int alpha = 255;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};
// For tests that follow what the screen shows without making its pixels: while a listener is
// set, the draw code runs in every pass (kitDrawsThisPass) and every picture and box drawn is
// told to it. nullptr stops.
class DrawListener {
 public:
  virtual ~DrawListener() = default;
  virtual void drawn(const DrawnArea& area) = 0;
};
void kitListenToDraws(DrawListener* listener);
// Saves the picture of loop pass `pass` to `file` as PNG when that pass flips the screen.
void kitCaptureFrame(int pass, const std::string& file);
// The player's screenshot (what F12 asks for): when this pass flips the screen, its frame as the
// game drew it, without the log, goes to a new PNG file in the setup's screenshotDir, and the
// log says where.
void kitRequestScreenshot();

int kitPass();                                     // the current loop pass, 0 for the first
bool kitDrawsThisPass();                           // false when this pass's draw code need not run
const std::vector<int>& kitSoundsStartedThisPass();   // sound handles started in this pass
const std::vector<std::string>& kitLogThisPass();     // printfDx lines of this pass
const plat::Image& kitScreen();                    // the back buffer
std::string kitResolvePath(const char* gamePath);  // "./gazo/x.png" -> <data dir>/gazo/x.png
// A data file ("./csv/title.csv") read whole, with the care of kit/platform/regular_file.h: it
// never blocks, reads only a regular file and never more than `limit` bytes. Missing when it is
// not there; Unusable with the reason when it is something else or longer.
plat::FileRead kitReadDataFile(const char* gamePath, size_t limit, std::string& bytes, std::string& reason);
// Bytes from outside (a file's contents, a path) made safe for a terminal and the on-screen
// log: UTF-8 text and line feeds stay; control characters, bidirectional overrides and bytes
// that are not UTF-8 become \xNN. printfDx passes everything it prints through this.
std::string kitPrintable(std::string_view bytes);
uint32_t kitSeed();
size_t kitImageBytes();  // decoded picture memory
// How many pictures were drawn that their scene had not named before it began (PrepareGraphs):
// each decoded at the moment it was drawn, or, checking names without pixels, counted. The
// program says so on stderr when it ends, naming the first.
int kitLateDecodes();
// Decoded pictures the scenes no longer name are kept while all decoded pictures fit this many
// bytes (16 MiB unless set), so a scene played again soon needs no decoding.
void kitSetPictureBudget(size_t bytes);
// One line on the log for files that could not be loaded: "pictures: 2 missing or unreadable
// (first: ./gazo/x.png)". Nothing when count is 0.
void kitReportMissingFiles(const char* what, int count, const std::string& first);
size_t kitSoundBytes();  // decoded sound memory
// Why the sound device could not be opened ("" when it was, or when the run asked for none): the
// game plays on silent and says so in its own words.
const std::string& kitAudioProblem();
