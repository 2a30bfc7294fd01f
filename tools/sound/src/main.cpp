// velmora_soundgen: synthesises every sound effect and piece of music of the game from the
// text sources in tools/sound/data and writes them into the data folder ("oto/", "oto/se/").
//
//   velmora_soundgen --src DIR --out DIR --lame PATH [--stamp FILE] [--jobs N] [--only NAME]...
//
// The output depends on the sources alone: noise is seeded, nothing reads the clock.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio_io.h"
#include "catalogue.h"
#include "dsp.h"
#include "effects.h"
#include "song.h"

namespace fs = std::filesystem;
using namespace snd;

namespace {

// One output file. The worker that runs the job is the only thread that fills in result or error,
// and main reads them after joining.
struct Job {
  std::string label;
  std::function<std::string()> run;  // returns a report line; throws on failure
  std::string result, error;
};

// "name.mp3" gives "name"; without a dot rfind returns npos and the whole string is kept.
std::string stemOf(const std::string& file) { return file.substr(0, file.rfind('.')); }

// Describes the finished buffer, after normalising. The length divides by channels as well as the
// rate, so 2646000 stereo samples are 30 s.
std::string levelsText(const std::vector<float>& x, int channels) {
  char buf[160];
  Levels lv = measure(x, channels);
  double secs = static_cast<double>(x.size()) / channels / kRate;
  std::snprintf(buf, sizeof buf, "%7.3f s  peak %6.1f dB  rms %6.1f dB  loudest 50 ms %6.1f dB", secs, lv.peakDb,
                lv.rmsDb, lv.shortRmsDb);
  return buf;
}

int usage() {
  std::fprintf(stderr, "usage: velmora_soundgen --src DIR --out DIR --lame PATH [--stamp FILE] [--jobs N] [--only NAME]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string src, out, lame, stamp;
  int jobsWanted = 2;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the following argument by moving i on. At the end of the line it returns an empty
    // string, which the check after the loop rejects for the three required options.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--src") src = next();
    else if (a == "--out") out = next();
    else if (a == "--lame") lame = next();
    else if (a == "--stamp") stamp = next();
    else if (a == "--jobs") jobsWanted = std::clamp(std::atoi(next().c_str()), 1, 16);
    else if (a == "--only") only.insert(next());
    else return usage();
  }
  if (src.empty() || out.empty() || lame.empty()) return usage();
  const auto t0 = std::chrono::steady_clock::now();

  // Read every source first, so a typo stops the build before any file is touched.
  std::vector<Effect> effects;
  std::vector<Song> songs;
  try {
    std::vector<Instrument> shared = parseInstruments(src + "/instruments.txt");
    effects = parseEffects(src + "/effects.txt");
    // The text file and the game's table are compared both ways. A name the game does not know is
    // an error even with --only, since it is probably a misspelling.
    for (const Effect& e : effects)
      if (std::find_if(kEffectNames.begin(), kEffectNames.end(), [&](const std::string& n) { return e.name == n; }) ==
          kEffectNames.end())
        throw SourceError(src + "/effects.txt:" + std::to_string(e.line) + ": '" + e.name + "' is not a game effect");
    // A full run needs a definition for every game effect. With --only the selected names are
    // checked later, when their jobs are made.
    for (const std::string& name : kEffectNames)
      if (only.empty() && std::none_of(effects.begin(), effects.end(), [&](const Effect& e) { return e.name == name; }))
        throw SourceError(src + "/effects.txt: no definition for effect '" + name + "'");
    for (const std::string& file : kMusicFiles) {
      std::string stem = stemOf(file);
      if (!only.empty() && !only.count(stem)) {
        // An empty placeholder keeps songs[m] in step with kMusicFiles[m], which the job loop
        // relies on.
        songs.emplace_back();
        continue;
      }
      songs.push_back(parseSong(src + "/songs/" + stem + ".song", stem, shared));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_soundgen: %s\n", e.what());
    return 1;
  }

  std::error_code ec;
  // Creating "se" also creates the output folder above it. An existing folder is not an error.
  fs::create_directories(out + "/se", ec);
  if (ec) {
    std::fprintf(stderr, "velmora_soundgen: cannot create %s/se: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  std::vector<Job> jobs;
  // Music first: it takes longest, so the two workers stay busy to the end.
  for (size_t m = 0; m < kMusicFiles.size(); ++m) {
    const std::string file = kMusicFiles[m];
    if (!only.empty() && !only.count(stemOf(file))) continue;
    // The pointer stays valid because songs no longer grows; the same holds for the effect
    // pointers below.
    const Song* song = &songs[m];
    // The closure copies what it needs, such as the song pointer, file and index m, since the loop
    // variables are gone when a worker runs it. lame is taken by reference, which works because
    // main joins the threads before it returns.
    jobs.push_back({"oto/" + file, [=, &lame]() -> std::string {
                      double secs = song->seconds();
                      // A song knows its length from its description, so a wrong one is refused
                      // before the costly rendering.
                      if (secs < kMusicMinSeconds || secs > kMusicMaxSeconds)
                        throw SourceError(song->name + ": the loop lasts " + std::to_string(secs) + " s, not 30..90 s");
                      std::vector<float> x = renderSong(*song);
                      normaliseMusic(x);
                      const std::string path = out + "/" + file;
                      if (file.ends_with(".wav")) {
                        writeWav(path, x, 2);
                      } else {
                        // The index in the name keeps parallel jobs from writing to the same
                        // intermediate WAV.
                        const std::string tmp = out + "/.music" + std::to_string(m) + ".wav";
                        writeWav(tmp, x, 2);
                        std::string err = encodeMp3(lame, tmp, path, true);
                        // The intermediate file is removed before the error is looked at, so a
                        // failed encode does not leave it behind.
                        fs::remove(tmp);
                        if (!err.empty()) throw SourceError(err);
                      }
                      return levelsText(x, 2);
                    },
                    {}, {}});
  }
  for (size_t k = 0; k < kEffectNames.size(); ++k) {
    const std::string name = kEffectNames[k];
    if (!only.empty() && !only.count(name)) continue;
    auto found = std::find_if(effects.begin(), effects.end(), [&](const Effect& e) { return e.name == name; });
    // This can happen only in a run with --only, as a full run has already passed the completeness
    // check.
    if (found == effects.end()) {
      std::fprintf(stderr, "velmora_soundgen: no definition for effect '%s'\n", name.c_str());
      return 1;
    }
    const Effect* fx = &*found;
    const bool mp3 = effectIsMp3(static_cast<int>(k));
    jobs.push_back({"oto/se/" + name + (mp3 ? ".mp3" : ".wav"), [=, &lame]() -> std::string {
                      std::vector<float> x = renderEffect(*fx);
                      // Unlike music, an effect's length is known only after rendering, because it
                      // depends on where the latest layer ends.
                      double secs = static_cast<double>(x.size()) / kRate;
                      if (secs < kEffectMinSeconds || secs > kEffectMaxSeconds)
                        throw SourceError(name + ": lasts " + std::to_string(secs) + " s, effects keep within 0.03..4 s");
                      // levelDb shifts this effect against the common target, within the peak
                      // ceiling.
                      normaliseEffect(x, fx->levelDb);
                      const std::string path = out + "/se/" + name + (mp3 ? ".mp3" : ".wav");
                      if (!mp3) {
                        writeWav(path, x, 1);
                      } else {
                        const std::string tmp = out + "/se/.effect" + std::to_string(k) + ".wav";
                        writeWav(tmp, x, 1);
                        std::string err = encodeMp3(lame, tmp, path, false);
                        fs::remove(tmp);
                        if (!err.empty()) throw SourceError(err);
                      }
                      return levelsText(x, 1);
                    },
                    {}, {}});
  }

  std::atomic<size_t> nextJob{0};
  auto worker = [&]() {
    // The atomic increment hands each index to exactly one worker. Nothing else needs a lock: jobs
    // is not resized while threads run, and each worker writes to its own entry.
    for (size_t j; (j = nextJob++) < jobs.size();) {
      try {
        jobs[j].result = jobs[j].run();
      } catch (const std::exception& e) {
        jobs[j].error = e.what();
      }
    }
  };
  std::vector<std::thread> threads;
  // More threads than jobs does no harm; the extra ones find no index left and end.
  for (int t = 0; t < jobsWanted; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  bool failed = false;
  // Errors are printed after the join and in job order, so messages do not mix and their order
  // does not depend on timing.
  for (const Job& j : jobs) {
    if (!j.error.empty()) {
      std::fprintf(stderr, "velmora_soundgen: %s: %s\n", j.label.c_str(), j.error.c_str());
      failed = true;
    }
  }
  if (failed) return 1;
  // The level report is printed only when this variable is set and not empty.
  if (const char* verbose = std::getenv("VELMORA_SOUND_VERBOSE"); verbose && *verbose)
    for (const Job& j : jobs) std::printf("%-28s %s\n", j.label.c_str(), j.result.c_str());
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("velmora_soundgen: %zu files in %.1f s\n", jobs.size(), secs);
  // The stamp stands for a complete set, so it is written only when no job failed and --only did
  // not narrow the run.
  if (!stamp.empty() && only.empty()) {
    std::ofstream f(stamp, std::ios::trunc);
    f << "sound set complete\n";
  }
  return 0;
}
