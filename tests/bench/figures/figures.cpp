// Whole-program figures, side by side: the cost of starting the game to its first frame against
// the bare process (the program printing its version, which loads it and its libraries), and the
// whole game replayed and drawn (tests/fixtures/routes/full_game.txt): its peak memory, its time,
// and whether any picture was decoded while a scene drew rather than before it began.
//   build/tests/velmora_figures [RUNS]     (RUNS start-ups of each, 5 unless given; medians)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
  double cpuSeconds = 0;  // user and system
  double peakMiB = 0;
  int status = -1;
  std::string err;
};

// Runs the game with `args`, its output thrown away and its standard error kept.
Run runGame(const std::vector<std::string>& args, const std::string& errFile) {
  Run r;
  std::fflush(nullptr);  // nothing buffered here may be written again by the child
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    static std::string binary = VELMORA_BINARY;
    argv.push_back(binary.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  r.peakMiB = double(usage.ru_maxrss) / 1024;
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string dir = (fs::temp_directory_path() / ("velmora-figures-" + std::to_string(getpid()))).string();
  fs::create_directories(dir + "/saves");
  const std::string err = dir + "/stderr.txt";

  // Start-up, side by side: the bare process and the game to its first frame, in turns.
  std::vector<double> bare, start, bareMiB, startMiB;
  for (int i = 0; i < runs; ++i) {
    const Run v = runGame({"--version"}, err);
    const Run s = runGame({"--headless", "--frames", "1", "--save-dir", dir + "/saves"}, err);
    if (s.status != 0) std::fprintf(stderr, "the first frame's run ended with %d: %s\n", s.status, s.err.c_str());
    bare.push_back(v.cpuSeconds), start.push_back(s.cpuSeconds);
    bareMiB.push_back(v.peakMiB), startMiB.push_back(s.peakMiB);
  }
  std::printf("start-up, median of %d runs (CPU, user and system)\n", runs);
  std::printf("  %-38s %8.1f ms  %6.1f MiB peak\n", "velmora --version (the bare process)", median(bare) * 1000,
              median(bareMiB));
  std::printf("  %-38s %8.1f ms  %6.1f MiB peak\n", "velmora --headless --frames 1", median(start) * 1000,
              median(startMiB));
  std::printf("  %-38s %8.1f x\n", "the first frame against the bare process",
              median(bare) > 0 ? median(start) / median(bare) : 0.0);

  // The whole game, drawn.
  fs::remove_all(dir + "/saves");
  fs::create_directories(dir + "/saves");
  const Run game = runGame({"--headless", "--seed", "1", "--save-dir", dir + "/saves", "--input",
                            std::string(VELMORA_FIXTURES) + "/routes/full_game.txt"},
                           err);
  const bool late = game.err.find("had not named") != std::string::npos;
  std::printf("the whole game replayed and drawn (exit %d)\n", game.status);
  std::printf("  %-38s %8.1f MiB\n", "peak resident memory", game.peakMiB);
  std::printf("  %-38s %8.1f s\n", "CPU", game.cpuSeconds);
  std::printf("  %-38s %8s\n", "pictures drawn before their scene named them", late ? "some" : "none");
  if (late) std::printf("%s", game.err.c_str());
  fs::remove_all(dir);
  return game.status == 0 && !late ? 0 : 1;
}
