/*
 * Turns the command line and some facts about the machine into one GameFolders: where the data is
 * read, where the save files go, and a written reason when either cannot be used. chooseFolders
 * decides from its two arguments and what it finds on the disk, so made-up facts can steer it.
 * machineFolderFacts collects the real facts; two of them are callbacks, run only in the branch
 * that needs them. Problems travel as text in the result, and saveFolderLine words the save half
 * for the log.
 */
#include "app/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kit/kit_setup.h"

#ifndef VELMORA_CONFIGURED_DATA_DIR
#define VELMORA_CONFIGURED_DATA_DIR "/usr/local/share/velmora"
#endif

namespace {

bool isFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty name stays empty, since a lone slash would turn "unknown" into the root folder.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Stops at one character, so "/" stays the root, while "/a//" becomes "/a".
std::string withoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Joins by text, without resolving ".." or links: with base "/home/p", "saves/" gives
// "/home/p/saves" and "." gives "/home/p". The base must be absolute for the result to be.
std::string absolute(const std::string& dir, const std::string& base) {
  if (!dir.empty() && dir[0] == '/') return withoutSlash(dir);
  if (dir.empty() || dir == ".") return withoutSlash(base);
  return withSlash(base) + withoutSlash(dir);
}

// Why the save files cannot be written in `dir`, or "" when they can.
std::string unwritable(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 && errno == ENOENT) return dir + " does not exist";
  if (!isFolder(dir)) return dir + " is not a folder";
  // Making a file in a folder takes both write and search permission on that folder.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write in " + dir + ": " + std::strerror(errno);
  return {};
}

}  // namespace

GameFolders chooseFolders(const Options& options, const FolderFacts& facts) {
  GameFolders f;
  // Stays empty when the executable's folder is unknown; the test below then keeps a data/ in the
  // working folder from passing for a build tree.
  const std::string exe = withSlash(facts.exeDir);
  // An executable with no data/ beside it counts as installed.
  const bool buildTree = !exe.empty() && isFolder(exe + "data");

  if (!options.dataDir.empty()) {
    f.data = options.dataDir;
    // Named by hand: it has to be the game's data (its stage files at least), or nothing works.
    if (!isFolder(f.data)) f.dataProblem = "--data " + f.data + ": no such folder";
    else if (!isFolder(withSlash(f.data) + "csv"))
      f.dataProblem = "--data " + f.data + ": not the game's data (it has no csv/ folder of stage files)";
  } else if (buildTree) {
    f.data = exe + "data";
  } else {
    // <prefix>/bin/velmora reads <prefix>/share/velmora, even from a prefix moved elsewhere.
    const std::string beside =
        exe.empty() ? "" : std::filesystem::path(exe + "../share/velmora").lexically_normal().string();
    // With exe "/opt/v/bin/", `beside` is "/opt/v/share/velmora". An empty `beside` fails isFolder
    // and falls through to the configured folder.
    if (isFolder(beside)) f.data = withoutSlash(beside);
    else if (isFolder(facts.configuredDataDir)) f.data = withoutSlash(facts.configuredDataDir);
    else {
      f.dataProblem = "the game's data is neither beside the program";
      if (!beside.empty()) f.dataProblem += " (" + exe + "data, " + beside + ")";
      f.dataProblem += " nor in " + facts.configuredDataDir + "; name its folder with --data DIR";
    }
  }

  if (!options.saveDir.empty()) {
    f.save = absolute(options.saveDir, facts.workingDir);
    f.saveSource = "--save-dir";
    // The folder is only tested, not created. f.save keeps its path even with a problem, so that
    // saveFolderLine can name it.
    f.saveProblem = unwritable(f.save);
  } else if (!options.inputFile.empty() || !options.sets.empty()) {
    std::string error;
    f.save = facts.runFolder ? withoutSlash(facts.runFolder(error)) : "";
    f.saveSource = "this run's own folder, for --input or --set";
    // This flag lets GameRun::finish delete the folder with all its contents, so it must be set
    // only for a folder that runFolder has just made.
    f.saveIsTheRunsOwn = !f.save.empty();
    if (f.save.empty()) f.saveProblem = error.empty() ? "no folder could be made" : error;
  } else if (buildTree) {
    f.save = withoutSlash(facts.workingDir);
    f.saveSource = "working folder";
    f.saveProblem = unwritable(f.save);
  } else {
    std::string dir, error;
    f.saveSource = "user data folder";
    const bool ok = facts.userDataDir && facts.userDataDir(dir, error);
    f.save = dir.empty() ? "" : withoutSlash(dir);
    if (!ok) f.saveProblem = error.empty() ? "no user data folder" : error;
  }
  return f;
}

std::string saveFolderLine(const GameFolders& f) {
  // A run's own folder is named by what it is: its made-up name would make two runs' logs differ.
  if (f.saveIsTheRunsOwn) return "save files: a folder of this run's own, for --input or --set, removed as it ends";
  if (f.saveProblem.empty()) return "save files: " + f.save + " (" + f.saveSource + ")";
  // For a missing folder this gives "save files: cannot use the --save-dir /x (/x does not exist);
  // the game goes on without saving".
  std::string line = "save files: cannot use the " + f.saveSource;
  if (!f.save.empty()) line += " " + f.save;
  return line + " (" + f.saveProblem + "); the game goes on without saving";
}

FolderFacts machineFolderFacts(bool headless) {
  FolderFacts facts;
  facts.exeDir = plat::executableDir();
  char cwd[4096];
  facts.workingDir = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
  facts.configuredDataDir = VELMORA_CONFIGURED_DATA_DIR;
  facts.userDataDir = [headless](std::string& dir, std::string& error) {
    return kitUserDataDir(headless, "velmora", dir, error);
  };
  facts.runFolder = [](std::string& error) -> std::string {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "velmora-run-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` holds the real path afterwards. `ec` is
    // tested first, so no folder is tried when the temporary folder is unknown.
    if (ec || !::mkdtemp(pattern.data())) {
      error = "cannot make a folder in the temporary folder: " + std::string(std::strerror(ec ? ec.value() : errno));
      return "";
    }
    return pattern;
  };
  return facts;
}
