#include "app/game_main.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/folders.h"
#include "app/game_session.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/trace.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "state/saves.h"
#include "state/language.h"
#include "state/settings.h"

bool GameRun::start(const Options& options, int& status) {
  options_ = options;
  status = 0;
  script_ = std::make_unique<InputScript>();
  if (!options.inputFile.empty()) {
    std::string error;
    if (!script_->load(options.inputFile, error)) {
      std::fprintf(stderr, "velmora: %s\n", error.c_str());
      status = 2;
      return false;
    }
  }

  const GameFolders folders = chooseFolders(options, machineFolderFacts(options.headless));
  if (folders.saveIsTheRunsOwn) ownSaveFolder_ = folders.save;
  if (!options.dataDir.empty() && !folders.dataProblem.empty()) {
    std::fprintf(stderr, "velmora: %s\n", kitPrintable(folders.dataProblem).c_str());
    status = 2;
    return false;
  }
  KitSetup setup;
  setup.headless = options.headless;
  setup.render = options.render;
  setup.dataDir = folders.data;
  setup.screenshotDir = folders.save;
  // The window opens as the player left it last time (the settings file), unless the command line
  // says otherwise. A script's run keeps to the defaults, as it keeps away from the file.
  Settings lastWindow;
  if (options.inputFile.empty() && !folders.save.empty()) {
    setSaveDir(folders.save);
    lastWindow = settingsInFile();
  }
  setup.display.scale = options.scale.value_or(lastWindow.windowScale);
  setup.display.fullscreen = options.fullscreen || lastWindow.fullscreen;
  // A live run without a seed gets a fresh one; headless runs are the same every time.
  const auto clockSeed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
  setup.seed = options.seed ? *options.seed : script_->seed() ? *script_->seed() : options.headless ? 1u : clockSeed;
  if (!options.inputFile.empty()) useInputScript(script_.get());
  for (const auto& [frame, file] : options.screenshots) kitCaptureFrame(frame, file);

  if (!options.traceFile.empty() && !trace_.open(options.traceFile)) {
    std::fprintf(stderr, "velmora: cannot write the trace to %s\n", kitPrintable(options.traceFile).c_str());
    status = 2;
    return false;
  }
  if (!options.recordFile.empty() && !recorder_.open(options.recordFile, setup.seed)) {
    std::fprintf(stderr, "velmora: cannot record the input to %s: %s\n", kitPrintable(options.recordFile).c_str(),
                 std::strerror(errno));
    status = 2;
    return false;
  }

  // The first start-up log line says where the save files go. Where they go only informs, and
  // leaves the screen after a few seconds; a folder that cannot be used is a problem the player
  // must be able to read.
  // Where the player never sees the folder (a page), the line is the console's alone.
  if (!folders.saveProblem.empty()) printfDx("%s\n", saveFolderLine(folders).c_str());
  else if (kitFoldersOutOfSight()) std::printf("velmora: %s\n", saveFolderLine(folders).c_str());
  else noteDx("%s\n", saveFolderLine(folders).c_str());
  if (!folders.dataProblem.empty()) printfDx("data: %s\n", folders.dataProblem.c_str());

  if (!session_.startKit(setup)) {
    status = -1;
    return false;
  }
  if (!options.recordFile.empty()) kitListenToInput(&recorder_);

  session_.loadGame(folders.save, !folders.save.empty());
  // A script plays with the assists it names and nothing else: a replay is the same run whatever
  // the player's settings file says, and playing one never rewrites that file.
  if (options.inputFile.empty()) loadSettings();
  else useSettingsWithoutFile(script_->settings());
  recorder_.noteSettings(settings);
  // What the game shows, never what it does: a run plays the same in either language.
  setGameLanguage(languageOfRun(options.language, settings));
  if (!kitAudioProblem().empty())
    printfDx("%s: %s\n", inLanguage("サウンドなし", "No sound"), kitAudioProblem().c_str());
  // The command line's loudness counts as a choice on the options screen: the file keeps it.
  if (options.volume) settings.musicVolume = settings.effectsVolume = *options.volume;
  if (options.musicVolume) settings.musicVolume = *options.musicVolume;
  SetPlayerVolume(settings.musicVolume, settings.effectsVolume);
  for (const auto& [name, value] : options.sets) {
    std::string error;
    if (!setVariable(name, value, error)) printfDx("--set: %s\n", error.c_str());
  }

  session_.beginRun(options.scene);
  frame_ = 0;
  return true;
}

bool GameRun::frame() {
  if (options_.frames >= 0 && frame_ >= options_.frames) return false;
  const long long pass = frame_++;
  if (!session_.step([&] { trace_.writePass(int(pass)); })) return false;
  // A trace or a recording cut short is worth nothing: the run ends at the first failed write.
  return !trace_.failed() && !recorder_.failed();
}

int GameRun::finish() {
  // The window as the player leaves it is the one the next start opens; the file is written only
  // when something changed.
  int scale = 0, fullscreen = 0;
  if (GetWindowShape(&scale, &fullscreen) == 0) {
    settings.windowScale = scale;
    settings.fullscreen = fullscreen != 0;
  }
  saveSettingsIfChanged();
  session_.close();
  if (!ownSaveFolder_.empty()) {
    std::error_code ignored;  // a folder in the temporary folder: the system clears what is left
    std::filesystem::remove_all(ownSaveFolder_, ignored);
  }
  useInputScript(nullptr);
  int status = 0;
  if (!trace_.close()) {
    std::fprintf(stderr, "velmora: cannot write the trace to %s: %s\n", kitPrintable(options_.traceFile).c_str(),
                 trace_.error().c_str());
    status = 1;
  }
  if (!recorder_.close()) {
    std::fprintf(stderr, "velmora: cannot record the input to %s: %s\n", kitPrintable(options_.recordFile).c_str(),
                 recorder_.error().c_str());
    status = 1;
  }
  return status;
}

int runGame(const Options& options) {
  GameRun run;
  int status = 0;
  if (!run.start(options, status)) return status;
  while (run.frame()) {
  }
  return run.finish();
}
