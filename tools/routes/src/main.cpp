// velmora_routes: finds input scripts that beat each map from its entry screen, and checks the
// kept ones. See docs/routes.md.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "kit/kit_setup.h"
#include "forks.h"
#include "full_game.h"
#include "play.h"
#include "route_file.h"
#include "search.h"
#include "state/language.h"

namespace fs = std::filesystem;

namespace {

// Goes to stdout for --help and to stderr after a bad command line. The defaults and limits quoted
// here are only text: the real ones sit in SearchOptions, Args and parseArgs, so a change there
// has to be repeated here by hand.
const char* const kUsage =
    "velmora_routes [options]\n"
    "  (no --map)            search every map that has a source in tools/levels/maps/\n"
    "  --map NAME            search one map: scene name (stage1-2) or row (5); repeatable\n"
    "  --difficulty 1|2|3    the difficulty to search at (default 2, normal)\n"
    "  --hand human|machine  how the keys may be pressed (default human: every key held 4 frames\n"
    "                        or more, up 4 or more between presses, at most 8 presses a second)\n"
    "  --slack N             every jump must still beat the map pressed up to N frames earlier or\n"
    "                        later (default 2; 0: not asked)\n"
    "  --alike PX            a stretch goes on past a jump only if, pressed as planned and moved by\n"
    "                        the slack, she stands within PX pixels of one place a second on\n"
    "                        (default 8; smaller keeps long maps from drifting)\n"
    "  --settle N            a jump from the ground only after she has stood N passes (default 0)\n"
    "  --allow-hits          keep routes that take hits (never on hard)\n"
    "  --keep-dropped DIR    write every route dropped for a fragile jump into DIR\n"
    "  --move-frames N       frames a move of the search lasts (default 12; 8 for the machine hand)\n"
    "  --seed N              the search's own seed (default 1); the game always plays seed 1\n"
    "  --batch N             explorations run side by side (default 24)\n"
    "  --budget SECONDS      give up on a map after this long (default 110)\n"
    "  --out DIR             where routes are written (default tests/fixtures/routes/)\n"
    "  --data DIR            the game's data (default the build's)\n"
    "  --quiet               no progress lines\n"
    "  --check ROUTE...      play kept routes (files, or map names in the routes folder) plainly\n"
    "                        and at the difficulty they were found at, and check the hand and the\n"
    "                        jump slack their headers promise; exit 1 if one fails\n"
    "  --windows ROUTE...    print how many frames early and late each jump of a route may be\n"
    "                        pressed (up to 6) and still beat the map, and the narrowest\n"
    "  --measure [NAME]      print what a frame, a copy of the game and a replay cost\n"
    "  --full-game [FILE]    make full_game.txt (the whole game from power-on) from the kept routes,\n"
    "                        or FILE\n"
    "  --check-full-game [FILE]  play the whole-game script (default: the kept one) from power-on\n"
    "  --lang ja|en          the language the game is played in (default ja); it changes only what\n"
    "                        the game shows, so every route and the whole game play the same\n";

// Handed to both surveyJumpWindows and describeWindow, so the text is worded for the same limit
// the survey measured to. The "up to 6" in the usage text repeats this number.
constexpr int kWidestWindow = 6;  // passes each way a jump's window is measured to

// Sets the one default stated here, normal difficulty; the other options keep the values
// SearchOptions gives itself.
SearchOptions defaultSearch() {
  SearchOptions o;
  o.difficulty = 2;
  return o;
}

// What the command line asks for. The mode flags do not exclude each other here: main picks one,
// and with none set it runs the searches.
struct Args {
  // Scene rows, in the order given. Empty means every map with a source for a search, and row 4
  // for --measure.
  std::vector<int> maps;
  // Shared by --check and --windows. Entries stay as typed, and are turned into paths only when
  // they are played.
  std::vector<std::string> checks;
  // Tells a --move-frames given by the user from the default, so that the machine hand's shorter
  // move never overrides an explicit choice.
  bool moveFramesSet = false;
  bool check = false;
  bool windows = false;
  bool measure = false;
  bool fullGame = false;
  bool checkFullGame = false;
  // Written by --full-game but read by --check-full-game. Empty stands for full_game.txt in
  // outDir.
  std::string fullGameFile;
  SearchOptions search = defaultSearch();
  // Also read from: --check and --windows look up map names here, and --full-game builds from the
  // routes in it.
  std::string outDir = std::string(VELMORA_ROUTES_SOURCE_DIR) + "/tests/fixtures/routes";
  std::string dataDir = VELMORA_ROUTES_DATA_DIR;
  Language language = Language::Japanese;
};

// Fills `a` from left to right, so a repeated option overwrites its earlier value, while --map and
// the route lists add up. On false, `error` holds the message and `a` may be half filled. Rules
// that join two options wait until after the loop, so the order of options does not matter to
// them.
bool parseArgs(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string s = argv[i];
    // Takes the next argument whatever it looks like and moves the loop's own index past it. A
    // leading dash is no obstacle: in "--out --quiet" the folder is called "--quiet".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = s + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Both limits are included. For --difficulty, "3" passes, "4" is out of range and "2x" fails
    // because strtol stops at the x.
    auto number = [&](long lo, long hi, long& out) {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      out = std::strtol(v.c_str(), &end, 10);
      // strtol gives 0 for an empty string and leaves *end at zero, so emptiness needs its own
      // test; otherwise an empty value would pass wherever 0 is allowed.
      if (v.empty() || *end || out < lo || out > hi) {
        error = s + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
      }
      return true;
    };
    std::string v;
    long n = 0;
    if (s == "--map") {
      if (!value(v)) return false;
      const int row = mapRowByName(v);
      if (row < 0) {
        error = "no play map is called '" + v + "'";
        return false;
      }
      a.maps.push_back(row);
    } else if (s == "--difficulty") {
      if (!number(1, 3, n)) return false;
      a.search.difficulty = int(n);
    } else if (s == "--hand") {
      if (!value(v)) return false;
      if (!handByName(v, a.search.hand)) {
        error = "--hand is human or machine";
        return false;
      }
    } else if (s == "--move-frames") {
      if (!number(4, 60, n)) return false;
      a.search.moveFrames = int(n);
      a.moveFramesSet = true;
    } else if (s == "--slack") {
      if (!number(0, 30, n)) return false;
      a.search.slack = int(n);
    } else if (s == "--alike") {
      if (!number(0, 64, n)) return false;
      a.search.alikePixels = int(n);
    } else if (s == "--settle") {
      if (!number(0, 60, n)) return false;
      a.search.settle = int(n);
    } else if (s == "--keep-dropped") {
      if (!value(a.search.fragileDir)) return false;
    } else if (s == "--allow-hits") {
      a.search.hitless = false;
    } else if (s == "--seed") {
      // The upper limit is the largest signed 32-bit number, so the cast to uint32_t loses
      // nothing.
      if (!number(0, 2147483647L, n)) return false;
      a.search.seed = uint32_t(n);
    } else if (s == "--batch") {
      if (!number(1, 64, n)) return false;
      a.search.batch = int(n);
    } else if (s == "--budget") {
      if (!number(1, 100000, n)) return false;
      a.search.budgetSeconds = double(n);
    } else if (s == "--out") {
      if (!value(a.outDir)) return false;
    } else if (s == "--data") {
      if (!value(a.dataDir)) return false;
    } else if (s == "--lang") {
      if (!value(v)) return false;
      if (!parseLanguage(v, a.language)) {
        error = "--lang needs ja or en, not '" + v + "'";
        return false;
      }
    } else if (s == "--quiet") {
      a.search.progress = false;
    } else if (s == "--check") {
      // The list runs up to the next argument that begins with a dash, so other options may follow
      // it. A route file whose own name begins with a dash has to be written as ./-name.
      a.check = true;
      while (i + 1 < argc && argv[i + 1][0] != '-') a.checks.push_back(argv[++i]);
    } else if (s == "--windows") {
      a.windows = true;
      while (i + 1 < argc && argv[i + 1][0] != '-') a.checks.push_back(argv[++i]);
    } else if (s == "--measure") {
      a.measure = true;
      // The name is optional: the next argument is taken only if it does not begin with a dash, so
      // "--measure --quiet" measures the default map.
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        const int row = mapRowByName(argv[++i]);
        if (row < 0) {
          error = std::string("no play map is called '") + argv[i] + "'";
          return false;
        }
        a.maps.push_back(row);
      }
    } else if (s == "--full-game") {
      a.fullGame = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') a.fullGameFile = argv[++i];
    } else if (s == "--check-full-game") {
      a.checkFullGame = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') a.fullGameFile = argv[++i];
    } else if (s == "--help" || s == "-h") {
      std::fputs(kUsage, stdout);
      // Leaves the process from inside the parser. Nothing needs closing, because main opens the
      // game only after parsing has succeeded.
      std::exit(0);
    } else {
      error = "unknown option '" + s + "'";
      return false;
    }
  }
  // The machine's moves are shorter: its double tap takes two frames.
  if (std::string(a.search.hand.name) == "machine" && !a.moveFramesSet) a.search.moveFrames = 8;
  // Without this an empty list would run no check at all and still end with exit code 0.
  if ((a.check || a.windows) && a.checks.empty()) {
    error = std::string(a.check ? "--check" : "--windows") + " needs route files or map names";
    return false;
  }
  return true;
}

// Every play map with a source and a stage file, in scene order.
std::vector<int> mapsWithSources(const std::string& dataDir) {
  std::vector<int> rows;
  // A map lacking either file is passed over without a message. The list can therefore come back
  // empty, which runSearches reports as an error.
  for (int row = 4; row <= 18; ++row) {
    const std::string name = sceneName(row);
    if (fs::exists(fs::path(VELMORA_ROUTES_SOURCE_DIR) / "tools/levels/maps" / (name + ".txt")) &&
        fs::exists(fs::path(dataDir) / "csv" / (name + ".csv")))
      rows.push_back(row);
  }
  return rows;
}

// --- a search in a copy of the process, so the pristine game stays for the next map -----------

struct ResultHeader {
  // Sent through the pipe as raw bytes. That works because both ends are the same program after a
  // fork, with the same layout, and because the struct holds no pointers: a std::string or vector
  // in here would carry addresses that mean nothing in the other process.
  int found;
  long long enteredAt, exitedAt, nextSceneAt;
  int hpLost, deaths, timeLeft;
  long long framesSimulated, forks;
  double seconds, bestDistance;
  long long bestFrame;
  int fragileRoutes;
  // A longer message is cut to 255 characters and the closing zero.
  char failure[256];
  // How many key bytes follow the header. The transfer sends keys.size() bytes, so it relies on
  // each element being one byte wide.
  long long keyCount;
};

// A pipe may accept fewer bytes than offered, so the loop goes on from where the last write
// stopped. A size of zero succeeds at once, which covers a result without keys.
bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// The counterpart of writeAll. A read of 0 bytes means that every writing end is closed, so a
// child that died early shows up here as false instead of as an endless wait.
bool readAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// The child searches and sends back a ResultHeader followed by the keys; the parent's session is
// not advanced by the search. A field of SearchResult reaches the caller only if it is in the
// header, filled in by the child and copied out by the parent. Failures of the pipe, the fork or
// the child come back as a result with found false and a message.
SearchResult searchInCopy(GameSession& session, const SearchOptions& options) {
  SearchResult result;
  int fds[2];
  if (::pipe(fds) != 0) {
    result.failure = "cannot make a pipe";
    return result;
  }
  // Output still in the buffers would be copied into the child by the fork and printed a second
  // time when the child flushes.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const SearchResult r = searchRoute(session, options);
    ResultHeader h{};
    h.found = r.found ? 1 : 0;
    h.enteredAt = r.enteredAt;
    h.exitedAt = r.exitedAt;
    h.nextSceneAt = r.nextSceneAt;
    h.hpLost = r.hpLost;
    h.deaths = r.deaths;
    h.timeLeft = r.timeLeft;
    h.framesSimulated = r.framesSimulated;
    h.forks = r.forks;
    h.seconds = r.seconds;
    h.bestDistance = r.bestDistance;
    h.bestFrame = r.bestFrame;
    h.fragileRoutes = r.fragileRoutes;
    std::snprintf(h.failure, sizeof h.failure, "%s", r.failure.c_str());
    h.keyCount = (long long)r.keys.size();
    // The header goes first, because the parent needs keyCount from it before it can make room for
    // the keys.
    const bool ok = writeAll(fds[1], &h, sizeof h) && writeAll(fds[1], r.keys.data(), r.keys.size());
    // _exit does not flush stdio, so progress or messages of the search would be lost without
    // this. _exit is used so that the child does not run the exit handlers and static destructors
    // that belong to the parent.
    std::fflush(nullptr);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  ResultHeader h{};
  // The parent has closed its own writing end by now; were it still open, the read could never see
  // the end of the pipe after a child died. A failed fork takes the same branch.
  if (pid < 0 || !readAll(fds[0], &h, sizeof h)) {
    result.failure = "the search stopped without an answer";
  } else {
    result.found = h.found != 0;
    result.enteredAt = h.enteredAt;
    result.exitedAt = h.exitedAt;
    result.nextSceneAt = h.nextSceneAt;
    result.hpLost = h.hpLost;
    result.deaths = h.deaths;
    result.timeLeft = h.timeLeft;
    result.framesSimulated = h.framesSimulated;
    result.forks = h.forks;
    result.seconds = h.seconds;
    result.bestDistance = h.bestDistance;
    result.bestFrame = h.bestFrame;
    result.fragileRoutes = h.fragileRoutes;
    result.failure = h.failure;
    result.keys.resize(size_t(h.keyCount));
    // The header may already have said found. It is taken back here so that a script missing its
    // end is never written out as a route.
    if (!readAll(fds[0], result.keys.data(), result.keys.size())) {
      result.found = false;
      result.failure = "the search's answer was cut short";
    }
  }
  ::close(fds[0]);
  // Waiting comes after reading on purpose. A pipe holds a limited amount, so a child with a long
  // key list would block in write while the parent blocked here. The wait also keeps finished
  // children from piling up as zombies over many maps.
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return result;
}

// One line of the closing table. `note` holds the reason when found is false; `window` stays empty
// if the jump survey could not play the route.
struct Row {
  std::string map;
  bool found = false;
  long long frames = 0;
  int hpLost = 0, deaths = 0, timeLeft = -1;
  double seconds = 0;
  long long simulated = 0;
  int fragile = 0;
  std::string window;
  std::string note;
};

void printTable(const std::vector<Row>& rows, int difficulty) {
  std::printf("\nRoutes on %s:\n", difficultyName(difficulty));
  std::printf("| map | frames to the exit | hit points lost | seconds left | narrowest jump window | routes dropped for a "
              "fragile jump | search time | frames simulated |\n");
  std::printf("|---|---:|---:|---:|---|---:|---:|---:|\n");
  // Both kinds of line fill eight cells. A map without a route puts its reason in the second and
  // leaves the next three blank, so the last three figures still stand under their headings.
  for (const Row& r : rows) {
    if (r.found)
      std::printf("| %s | %lld | %d | %d | %s | %d | %.1f s | %lld |\n", r.map.c_str(), r.frames, r.hpLost, r.timeLeft,
                  r.window.c_str(), r.fragile, r.seconds, r.simulated);
    else
      std::printf("| %s | no route: %s | | | | %d | %.1f s | %lld |\n", r.map.c_str(), r.note.c_str(), r.fragile,
                  r.seconds, r.simulated);
  }
}

// Takes each map through search, writing, the jump survey and the check. A map that fails gets its
// line in the table and the next one goes on, but a single failure makes the exit code 1.
int runSearches(GameSession& session, Args& a) {
  if (a.maps.empty()) a.maps = mapsWithSources(a.dataDir);
  if (a.maps.empty()) {
    std::fprintf(stderr, "velmora_routes: no map has a source and a stage file\n");
    return 1;
  }
  // With an error code the call does not throw, and a folder that already exists is no error.
  std::error_code ec;
  fs::create_directories(a.outDir, ec);
  std::vector<Row> rows;
  bool allFound = true;
  for (int map : a.maps) {
    // A copy for each map, so that setting mapRow leaves the shared options as the user gave them.
    SearchOptions options = a.search;
    options.mapRow = map;
    const SearchResult r = searchInCopy(session, options);
    Row row;
    row.map = sceneName(map);
    row.seconds = r.seconds;
    row.simulated = r.framesSimulated;
    row.fragile = r.fragileRoutes;
    if (!r.found) {
      // How near it came, when it came anywhere: a search that never started has nothing to say.
      row.note = r.failure;
      if (r.rounds > 0) {
        char buf[80];
        std::snprintf(buf, sizeof buf, " (nearest %.0f px from the exit, frame %lld)", r.bestDistance, r.bestFrame);
        row.note += buf;
      }
      std::fprintf(stderr, "%s: %s\n", row.map.c_str(), row.note.c_str());
      allFound = false;
      rows.push_back(row);
      continue;
    }
    RouteFacts facts;
    facts.mapRow = map;
    facts.difficulty = options.difficulty;
    facts.searchSeed = options.seed;
    facts.enteredAt = r.enteredAt;
    facts.exitedAt = r.exitedAt;
    facts.nextSceneAt = r.nextSceneAt;
    facts.hpLost = r.hpLost;
    facts.timeLeft = r.timeLeft;
    facts.hand = options.hand.name;
    facts.slack = options.slack;
    const std::string path = (fs::path(a.outDir) / (row.map + ".txt")).string();
    {
      // The inner block closes the stream, and so flushes the file, before the survey is given its
      // path.
      std::ofstream out(path, std::ios::binary);
      out << routeScript(r.keys, facts);
    }
    // How much timing its jumps allow, written into its header.
    const WindowSurvey survey = surveyJumpWindows(session, path, map, kWidestWindow);
    // The window can only be known once the route has been played from its file, so the same keys
    // are written a second time with the finished header. If the survey could not play it, the
    // first version stays.
    if (survey.played) {
      row.window = describeWindow(narrowestWindow(survey.windows), kWidestWindow);
      facts.narrowest = row.window;
      std::ofstream out(path, std::ios::binary);
      out << routeScript(r.keys, facts);
    }
    // The file as written, played as the game plays it.
    std::string message;
    if (!checkRouteFile(session, path, map, message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      // found stays false, so the table lists this map under "no route" with this note. The file
      // itself is left in place.
      row.note = "found, but the written file fails its check";
      allFound = false;
      rows.push_back(row);
      continue;
    }
    std::fprintf(stderr, "%s: wrote %s (%.1f s, %lld frames simulated, %lld copies)\n", row.map.c_str(), path.c_str(),
                 r.seconds, r.framesSimulated, r.forks);
    row.found = true;
    // Counted from entering the map, not from the start of the script: entered at frame 300 and
    // out at 2100 gives 1800.
    row.frames = r.exitedAt - r.enteredAt;
    row.hpLost = r.hpLost;
    row.deaths = r.deaths;
    row.timeLeft = r.timeLeft;
    rows.push_back(row);
  }
  printTable(rows, a.search.difficulty);
  return allFound ? 0 : 1;
}

// Plays every route named, even after a failure, so that one run reports them all.
int runChecks(GameSession& session, const Args& a) {
  bool ok = true;
  for (const std::string& arg : a.checks) {
    // A file that exists under the given name wins over a map name. Otherwise "5" is taken as a
    // row and becomes that scene's .txt file in outDir.
    std::string path = arg;
    if (mapRowByName(arg) >= 0 && !fs::exists(arg))
      path = (fs::path(a.outDir) / (sceneName(mapRowByName(arg)) + ".txt")).string();
    // The map is read from the file's name without folder and extension, so a/b/stage1-2.txt is
    // played on stage1-2. A kept route under any other name is refused.
    const int map = mapRowByName(fs::path(path).stem().string());
    if (map < 0) {
      std::printf("%s: the file name does not name a play map\n", path.c_str());
      ok = false;
      continue;
    }
    std::string message;
    const bool beaten = checkRouteFile(session, path, map, message);
    std::printf("%s %s\n", beaten ? "ok  " : "FAIL", message.c_str());
    ok = ok && beaten;
  }
  return ok ? 0 : 1;
}

// Finds its files by the same rules as runChecks. It fails only for a route it cannot place or
// play; a narrow window is printed but does not change the exit code.
int runWindows(GameSession& session, const Args& a) {
  bool ok = true;
  for (const std::string& arg : a.checks) {
    std::string path = arg;
    if (mapRowByName(arg) >= 0 && !fs::exists(arg))
      path = (fs::path(a.outDir) / (sceneName(mapRowByName(arg)) + ".txt")).string();
    const int map = mapRowByName(fs::path(path).stem().string());
    if (map < 0) {
      std::printf("%s: the file name does not name a play map\n", path.c_str());
      ok = false;
      continue;
    }
    const WindowSurvey survey = surveyJumpWindows(session, path, map, kWidestWindow);
    if (!survey.played) {
      std::printf("%s: %s\n", path.c_str(), survey.error.c_str());
      ok = false;
      continue;
    }
    int tight = 0;
    for (const JumpWindow& w : survey.windows) {
      if (w.frames() < 5) ++tight;
      std::printf("  %-9s jump at pass %6lld  x %5.0f y %5.0f  %2d early %2d late\n", sceneName(map).c_str(), w.pass,
                  w.x, w.y, w.early, w.late);
    }
    std::printf("%s: %zu jumps, %d with less than 2 frames either way; narrowest %s\n", sceneName(map).c_str(),
                survey.windows.size(), tight, describeWindow(narrowestWindow(survey.windows), kWidestWindow).c_str());
  }
  return ok ? 0 : 1;
}

// --- figures: what the ways of restoring a search node cost -----------------------------------

int runMeasure(GameSession& session, const Args& a) {
  const int map = a.maps.empty() ? 4 : a.maps.front();
  std::fflush(nullptr);
  // The figures need the game to run for thousands of frames, so a child does it and the session
  // of the parent stays where it was.
  const pid_t pid = ::fork();
  if (pid == 0) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    prepareMap(map, 3);
    session.beginRun(kEntryScene);
    RunWatch watch(map);
    session.holdInput(inputOfKeys(0));
    // Stands idle until the watch sees the map entered, so that the timed frames are frames of
    // play. The limit of 3000 keeps a map that never gets there from looping forever.
    for (long long f = 0; f < 3000 && watch.enteredAt < 0; ++f) {
      session.step();
      watch.observe(f);
    }
    // Frames: run and jump to the right for a while (she may well fall; frames are frames).
    const int frames = 3000;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
      // In each 48 frames the jump key is down for 20 and up for 28, so every round begins with a
      // new press.
      session.holdInput(inputOfKeys(i % 48 < 20 ? kKeyRight | kKeyJump : kKeyRight));
      session.step();
    }
    const double perFrame = seconds(t0) / frames;
    // Copies: fork, play one move of 8 frames, exit; the parent waits.
    auto copyCost = [&] {
      const int copies = 100;
      const auto from = Clock::now();
      for (int i = 0; i < copies; ++i) {
        // The steps happen in the grandchild's copy, so each of the 100 rounds, and the second
        // call of copyCost, starts from the same state of the game.
        const pid_t child = ::fork();
        if (child == 0) {
          for (int k = 0; k < 8; ++k) session.step();
          ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
      }
      // Takes out the 8 frames played, to leave the copying alone. If 100 rounds take 0.5 s, one
      // takes 5000 us; at 100 us a frame, 800 us come off and 4200 us remain.
      return seconds(from) / copies - 8 * perFrame;
    };
    // Has to be measured before foldLargeMemory, which changes the memory of this process for
    // everything after it.
    const double plainCopy = copyCost();
    const size_t folded = Forks::foldLargeMemory();
    const double foldedCopy = copyCost();
    std::printf("%s on hard, this machine:\n", sceneName(map).c_str());
    std::printf("  a frame (no pixels)                          %9.1f us\n", perFrame * 1e6);
    std::printf("  a copy of the game (fork, exit, wait)        %9.1f us\n", plainCopy * 1e6);
    std::printf("  the same with %4zu MB folded into huge pages %9.1f us\n", folded >> 20, foldedCopy * 1e6);
    // Worked out from the cost of one frame, not played: at 100 us a frame, 500 frames print as
    // 50000 us.
    for (int len : {100, 500, 2000})
      std::printf("  replaying %4d frames                         %9.1f us\n", len, len * perFrame * 1e6);
    std::fflush(nullptr);
    ::_exit(0);
  }
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return 0;
}

// The script is built in memory first and the file opened only when the build has succeeded, so a
// failed build leaves an earlier full_game.txt untouched.
int makeFullGame(GameSession& session, const Args& a) {
  std::string script;
  const auto start = std::chrono::steady_clock::now();
  const FullGameReport r = buildFullGame(session, a.outDir, script);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!r.ok) {
    std::fprintf(stderr, "velmora_routes: the whole game does not play through: %s\n", r.failure.c_str());
    return 1;
  }
  const std::string path = a.fullGameFile.empty() ? a.outDir + "/full_game.txt" : a.fullGameFile;
  std::ofstream out(path, std::ios::binary);
  out << script;
  if (!out) {
    std::fprintf(stderr, "velmora_routes: cannot write %s\n", path.c_str());
    return 1;
  }
  // Reckons 60 passes to a second and 3600 to a minute: 20000 passes are 5 min, and the 2000 left
  // over are 33 s.
  std::printf("%s: the whole game in %lld passes (%lld min %lld s of play), made in %.1f s\n", path.c_str(), r.frames,
              r.frames / 3600, (r.frames % 3600) / 60, seconds);
  return 0;
}

// Fails if the file cannot be opened, if the script does not play through, or if it does but
// pictures were decoded late.
int runFullGameCheck(GameSession& session, const Args& a) {
  const std::string path = a.fullGameFile.empty() ? a.outDir + "/full_game.txt" : a.fullGameFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "FAIL %s: cannot read it\n", path.c_str());
    return 1;
  }
  std::stringstream text;
  // An empty file puts `text` into a failed state, but str() still returns an empty string, so it
  // is checkFullGame that judges it.
  text << in.rdbuf();
  const FullGameReport r = checkFullGame(session, text.str());
  if (!r.ok) {
    std::printf("FAIL %s: %s\n", path.c_str(), r.failure.c_str());
    return 1;
  }
  // Every picture the whole game draws was named before its scene began, so a drawn game decodes
  // nothing while it plays (the line on stderr at the end names the first that was not).
  if (kitLateDecodes() > 0) {
    std::printf("FAIL %s: %d pictures drawn that their scene had not named before it began\n", path.c_str(),
                kitLateDecodes());
    return 1;
  }
  std::printf("ok   %s: the whole game on hard, back on the title with the clear flag at pass %lld\n", path.c_str(),
              r.frames);
  return 0;
}

}  // namespace

// Exit codes: 2 for a command line that cannot be read, 1 for a game that does not open or a task
// that fails, 0 otherwise. One session is opened and serves the whole run.
int main(int argc, char** argv) {
  Args a;
  std::string error;
  if (!parseArgs(argc, argv, a, error)) {
    std::fprintf(stderr, "velmora_routes: %s\n\n%s", error.c_str(), kUsage);
    return 2;
  }
  GameSession session;
  if (!openGame(session, a.dataDir, 1, error, a.checkFullGame)) {
    std::fprintf(stderr, "velmora_routes: %s\n", error.c_str());
    return 1;
  }
  // Set once, before any mode starts to play, so every copy forked later inherits it.
  setGameLanguage(a.language);
  int code = 0;
  // The order settles which mode runs when several are given: --full-game comes before
  // --check-full-game, and --check before --windows. The others are dropped without a message.
  if (a.fullGame) code = makeFullGame(session, a);
  else if (a.checkFullGame) code = runFullGameCheck(session, a);
  else if (a.check) code = runChecks(session, a);
  else if (a.windows) code = runWindows(session, a);
  else if (a.measure) code = runMeasure(session, a);
  else code = runSearches(session, a);
  // The modes return their code instead of exiting, so the game is closed whether they succeeded
  // or not.
  closeGame(session);
  return code;
}
