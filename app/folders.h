// Where the game reads its data and keeps its save files.
//
// Data: the folder given with --data; else data/ beside the executable (a build tree); else
// share/velmora/ of the prefix the executable is installed in (<prefix>/bin/velmora), wherever
// that prefix was moved; else share/velmora/ of the prefix the build was configured for.
//
// Save files: the folder given with --save-dir; else, for a run with --input or --set (a replay,
// a map played from the command line), a fresh folder of the run's own, removed when it ends, so
// that it never reads or writes the player's saves; else the working folder when the executable
// runs from its build tree, as the game always did; else, installed, the player's data folder
// ($XDG_DATA_HOME/velmora, ~/.local/share/velmora), so that a copy started from the desktop
// menu never scatters its files in whatever folder it was started from.
#pragma once

#include <functional>
#include <string>

#include "app/options.h"

// What the machine says, gathered once by the shell (the tests make up their own).
struct FolderFacts {
  std::string exeDir;            // the executable's folder, with or without a trailing '/'
  std::string workingDir;        // absolute
  std::string configuredDataDir; // <configured prefix>/share/velmora
  // The player's data folder: true with its path, or false with the path tried and a reason.
  std::function<bool(std::string& dir, std::string& error)> userDataDir;
  // A fresh empty folder for a run's own saves: its path, or "" with a reason.
  std::function<std::string(std::string& error)> runFolder;
};

struct GameFolders {
  std::string data;        // the data folder, "" when none was found (dataProblem says why)
  std::string dataProblem; // with --data: the folder named is not the game's data
  std::string save;        // absolute, with no trailing '/'; "" when no folder could be named
  std::string saveSource;  // "--save-dir", "this run's own folder", "working folder" or "user data folder"
  bool saveIsTheRunsOwn = false;  // made for this run: removed when it ends
  std::string saveProblem; // why the save folder cannot be used; the game goes on without saving
};

GameFolders chooseFolders(const Options& options, const FolderFacts& facts);

// The first start-up log line: which folder the save files use, or why there is none.
std::string saveFolderLine(const GameFolders& folders);

// The facts of this machine and this run.
FolderFacts machineFolderFacts(bool headless);
