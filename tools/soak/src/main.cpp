// velmora_soak: every scene, a seeded random hand, a given number of frames a scene.
//
//   velmora_soak [--frames N] [--seed S] [--scene ROW]... [--no-render] [--data DIR]
//                [--pad-only [--leave-within N]]
//
// Each scene row from 0 to 26 (or each --scene) starts a fresh run of the real loop, as
// `velmora --scene ROW` does (a map scene with itself as the map to play), and plays N loop
// passes (default 3000) wherever the game goes from there: story scenes page on, maps are run,
// lost and left, the title starts new games (and when the hand ends the game there, it starts
// again). The hand holds and releases each action on its key
// or its joypad bit, leaning to the right, taps pause now and then, presses other keys, and moves
// and clicks the mouse; Escape is never pressed. Every pass checks that the scene row
// is one of the table's and that the object list stays under kObjectCeiling; a failure prints
// the scene, the frame and the seed and exits 1. Crashes and sanitizer reports end the process
// on their own. The last line sums up: "soak: ... 0 problems".
//
// With --pad-only the hand is a player holding only a pad: it presses the sixteen joypad bits
// and nothing else (no key, no mouse), and the soak proves that no screen traps such a player:
// every scene that is no map must be left, and every pause of a map ended, within
// --leave-within passes (default 7200, two minutes: the ending's staff roll alone runs nearly a
// minute and a half before a press can leave it) of the scene's start or the pause's. The summary
// says how often the hand entered and left the key configuration.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_rows.h"
#include "state/scene_table.h"

namespace {

// Far above any scene's own (the stage loader holds a map to 2000 objects); a count past it means
// something makes objects without end.
constexpr size_t kObjectCeiling = 20000;

// splitmix64: the hand's own numbers, apart from the game's generator.
struct Dice {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int below(int n) { return int(next() % uint64_t(n)); }
  bool oneIn(int n) { return below(n) == 0; }
};

// A player with no plan, leaning to the right as one fleeing through a map does: each action's
// button goes down and up with a chance each frame, so presses last from one frame to several
// seconds; the mouse wanders and clicks.
class RandomHand : public InputDevice {
 public:
  RandomHand(uint64_t seed, bool padOnly) : dice_{seed}, padOnly_(padOnly) {}
  void read(int pass, plat::InputState& in) override {
    if (padOnly_) {
      readPad(pass, in);
      return;
    }
    for (int a = 0; a < kActionCount; ++a) {
      if (a == ACT_PAUSE) continue;
      // One in `press` frames a released button goes down, one in `release` a held one comes up.
      const int press = a == ACT_LEFT ? 40 : 6, release = a == ACT_RIGHT ? 40 : 6;
      const uint32_t bit = 1u << kDefaultPad[a];
      const bool held = in.keys[kDefaultKey[a]] || (in.pad & bit);
      if (!dice_.oneIn(held ? release : press)) continue;
      in.keys[kDefaultKey[a]] = 0;
      in.pad &= ~bit;
      // On the action's key or its joypad bit, as a player may use either.
      if (!held && dice_.oneIn(2)) in.keys[kDefaultKey[a]] = 1;
      else if (!held) in.pad |= bit;
    }
    // Pause: a tap now and then, and another a few seconds into the pause, so that the game runs
    // most of the time (the stage clock runs out, lives are lost, game over comes).
    in.keys[kDefaultKey[ACT_PAUSE]] = 0;
    in.pad &= ~(1u << kDefaultPad[ACT_PAUSE]);
    bool tap = false;
    if (playState == PlayState::Paused) {
      tap = ++pausedFor_ > pauseLength_;
    } else {
      pausedFor_ = 0;
      tap = dice_.oneIn(1500);
      if (tap) pauseLength_ = 30 + dice_.below(300);
    }
    if (tap && dice_.oneIn(2)) in.keys[kDefaultKey[ACT_PAUSE]] = 1;
    else if (tap) in.pad |= 1u << kDefaultPad[ACT_PAUSE];
    if (dice_.oneIn(40)) {
      const int key = 2 + dice_.below(254);  // any key but Escape (scan code 1) and none (0)
      in.keys[key] ^= 1;
    }
    if (dice_.oneIn(60)) in.pad ^= 1u << dice_.below(16);
    if (dice_.oneIn(10)) {
      in.mouseX = dice_.below(plat::kScreenW);
      in.mouseY = dice_.below(plat::kScreenH);
    }
    if (dice_.oneIn(30)) in.mouseButtons ^= 1 << dice_.below(3);
    in.keys[kEscapeKey] = 0;
  }

 private:
  // The pad alone: the d-pad (leaning right), the four face buttons and the rest now and then,
  // by their places, whatever the key configuration has bound to them; Start as the pause taps.
  void readPad(int, plat::InputState& in) {
    for (int b = 0; b < 16; ++b) {
      if (b == kPadStart) continue;
      const bool face = b == kPadSouth || b == kPadEast || b == kPadWest || b == kPadNorth;
      const int press = b == kPadRight ? 6 : b == kPadLeft ? 40 : b <= kPadUp || face ? 10 : 120;
      const int release = b == kPadRight ? 40 : 6;
      const uint32_t bit = 1u << b;
      const bool held = (in.pad & bit) != 0;
      if (dice_.oneIn(held ? release : press)) in.pad ^= bit;
    }
    in.pad &= ~(1u << kPadStart);
    bool tap = false;
    if (playState == PlayState::Paused) {
      tap = ++pausedFor_ > pauseLength_;
    } else {
      pausedFor_ = 0;
      tap = dice_.oneIn(600);
      if (tap) pauseLength_ = 30 + dice_.below(300);
    }
    if (tap) in.pad |= 1u << kPadStart;
  }

  Dice dice_;
  bool padOnly_;
  int pausedFor_ = 0, pauseLength_ = 0;
};

int usage() {
  std::fprintf(stderr,
               "usage: velmora_soak [--frames N] [--seed S] [--scene ROW]... [--no-render] [--data DIR]\n"
               "                    [--pad-only [--leave-within N]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = 3000;
  uint64_t seed = 1;
  bool render = true;
  std::string dataDir = VELMORA_SOAK_DATA_DIR;
  std::vector<int> scenes;
  bool padOnly = false;
  long long leaveWithin = 7200;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto number = [&](long long lo, long long hi, long long& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      out = std::strtoll(argv[++i], &end, 10);
      return *end == 0 && out >= lo && out <= hi;
    };
    long long n = 0;
    if (a == "--frames" && number(1, 1LL << 40, n)) frames = n;
    else if (a == "--seed" && number(0, 0xffffffffLL, n)) seed = uint64_t(n);
    else if (a == "--scene" && number(0, kSceneCount - 1, n)) scenes.push_back(int(n));
    else if (a == "--no-render") render = false;
    else if (a == "--pad-only") padOnly = true;
    else if (a == "--leave-within" && number(1, 1LL << 40, n)) leaveWithin = n;
    else if (a == "--data" && i + 1 < argc) dataDir = argv[++i];
    else return usage();
  }
  if (scenes.empty())
    for (int s = 0; s < kSceneCount; ++s) scenes.push_back(s);

  std::string saves = (std::filesystem::temp_directory_path() / "velmora-soak-XXXXXX").string();
  if (!::mkdtemp(saves.data())) {
    std::fprintf(stderr, "velmora_soak: cannot make a folder for the save files\n");
    return 2;
  }

  KitSetup setup;
  setup.headless = true;
  setup.render = render;
  setup.dataDir = dataDir;
  setup.seed = uint32_t(seed);
  GameSession session;
  if (!session.startKit(setup)) {
    std::fprintf(stderr, "velmora_soak: the game kit does not start\n");
    return 2;
  }
  session.loadGame(saves);

  const auto began = std::chrono::steady_clock::now();
  long long total = 0;
  int problems = 0;
  int keyConfigEntered = 0, keyConfigLeft = 0, gameEnds = 0;
  for (const int start : scenes) {
    RandomHand hand(seed * 1000003u + uint64_t(start), padOnly);
    // Each start from the start-up progress; a map is its own map to restart after a lost life.
    initProgress();
    if (start >= kFirstMapScene && start <= kLastMapScene) currentMap = start;
    session.beginRun(start);
    session.useDevice(&hand);
    size_t mostObjects = 0;
    int changes = 0, last = start;
    long long played = 0;
    // How long the pad-only hand has been held: on this screen, or in this pause of a map.
    long long onScene = 0, paused = 0, longestHeld = 0;
    for (; played < frames; ++played) {
      if (!session.step()) {
        if (!endChosen) break;
        // The hand chose the title's おわる: a player starts the game again.
        ++gameEnds;
        session.beginRun(kSceneTitle);
        onScene = paused = 0;
        continue;
      }
      mostObjects = std::max(mostObjects, objList.size());
      if (sceneNo != last) {
        keyConfigEntered += sceneNo == kSceneKeyConfig;
        keyConfigLeft += last == kSceneKeyConfig;
        ++changes, last = sceneNo, onScene = 0;
      }
      ++onScene;
      paused = playState == PlayState::Paused ? paused + 1 : 0;
      if (sceneNo < 0 || sceneNo >= kSceneCount || objList.size() > kObjectCeiling) {
        std::fprintf(stderr, "velmora_soak: from scene %d, seed %llu, frame %lld: scene row %d with %zu objects\n",
                     start, (unsigned long long)seed, played, sceneNo, objList.size());
        ++problems;
        break;
      }
      if (!padOnly) continue;
      const long long held = isMapScene(sceneNo) ? paused : onScene;
      longestHeld = std::max(longestHeld, held);
      if (held > leaveWithin) {
        std::fprintf(stderr, "velmora_soak: from scene %d, seed %llu, frame %lld: a pad alone has not left %s%s in %lld frames\n",
                     start, (unsigned long long)seed, played, isMapScene(sceneNo) ? "the pause of " : "",
                     currentScene().name.c_str(), held);
        ++problems;
        break;
      }
    }
    total += played;
    std::printf("scene %2d (%s): %lld frames, %d scene changes, at most %zu objects, ended on %s", start,
                sceneTable[start].name.c_str(), played, changes, mostObjects, currentScene().name.c_str());
    if (padOnly) std::printf(", held at most %lld frames on a screen or a pause", longestHeld);
    std::printf("\n");
    std::fflush(stdout);
    if (problems) break;
  }
  session.useDevice(nullptr);
  session.close();
  std::error_code ec;
  std::filesystem::remove_all(saves, ec);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (padOnly)
    std::printf("the key configuration: entered %d times, left %d times; the game ended from the title %d times\n",
                keyConfigEntered, keyConfigLeft, gameEnds);
  std::printf("soak: %zu scenes, %lld frames in %.1f s (seed %llu%s%s), %d problems\n", scenes.size(), total, seconds,
              (unsigned long long)seed, render ? "" : ", not drawn", padOnly ? ", a pad alone" : "", problems);
  return problems ? 1 : 0;
}
