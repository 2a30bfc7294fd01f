// The player's data folder by the XDG rule, without SDL: what headless runs and the tests use,
// and what the SDL backend names when SDL cannot give it one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/platform/backend.h"

namespace plat {
namespace {

// Creates `dir` and every missing folder above it (mode 0700 for the new ones, as SDL does for
// the same folder), then checks that files can be made in it.
bool makeFolders(const std::string& dir, std::string& error) {
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = dir + " is not a folder";
    return false;
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write in " + dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string xdgDataFolder(const char* xdgDataHome, const char* home, const std::string& app) {
  // The XDG rule ignores a relative XDG_DATA_HOME.
  auto trimmed = [](std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
  };
  if (xdgDataHome && xdgDataHome[0] == '/') return trimmed(xdgDataHome) + "/" + app + "/";
  if (home && home[0] == '/') return trimmed(home) + "/.local/share/" + app + "/";
  return {};
}

bool xdgUserDataDir(const std::string& app, std::string& dir, std::string& error) {
  dir = xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), app);
  if (dir.empty()) {
    error = "neither XDG_DATA_HOME nor HOME names a folder";
    return false;
  }
  return makeFolders(dir, error);
}

}  // namespace plat
