// The player's data folder by the XDG rule, as headless runs find and make it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "kit/platform/backend.h"
#include "tests/kit/platform_test_files.h"

namespace plat {
namespace {

using testing_files::ScratchDir;

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  // Copies the old value before changing anything, since the pointer from getenv may not outlast
  // the setenv or unsetenv below. A null `value` unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Held as a bare pointer and read again in the destructor, so the name must outlive the object;
  // the tests pass string literals.
  const char* name_;
  // Empty when the variable was unset, which differs from set to "": the destructor unsets it in
  // the first case and sets "" again in the second.
  std::optional<std::string> old_;
};

TEST(UserFolder, FollowsTheXdgRule) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  // An unset, empty or relative `xdg` falls back to `home`, and without an absolute `home` the
  // answer is empty. A trailing slash is not doubled: "/data/home/" and "/data/home" give the same
  // folder.
  const Case cases[] = {
      {"/data/home", "/home/p", "/data/home/velmora/"},
      {"/data/home/", "/home/p", "/data/home/velmora/"},
      {nullptr, "/home/p", "/home/p/.local/share/velmora/"},
      {"", "/home/p", "/home/p/.local/share/velmora/"},
      {"relative/dir", "/home/p/", "/home/p/.local/share/velmora/"},  // the rule ignores a relative one
      {nullptr, nullptr, ""},
      {nullptr, "not/absolute", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xdgDataFolder(c.xdg, c.home, "velmora"), c.want)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(UserFolder, IsCreatedWhenMissing) {
  ScratchDir dir;
  ScopedEnv xdg("XDG_DATA_HOME", dir.file("deep/data").c_str());
  std::string folder, error;
  ASSERT_TRUE(xdgUserDataDir("velmora", folder, error)) << error;
  EXPECT_EQ(folder, dir.file("deep/data") + "/velmora/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // A second start finds it as it is.
  ASSERT_TRUE(xdgUserDataDir("velmora", folder, error)) << error;
}

TEST(UserFolder, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  ScratchDir dir;
  // A plain file stands where the parent folder should be, so making "velmora" below it must fail
  // whatever rights the user has.
  testing_files::writeText(dir.file("file"), "in the way");
  ScopedEnv xdg("XDG_DATA_HOME", dir.file("file").c_str());
  std::string folder, error;
  EXPECT_FALSE(xdgUserDataDir("velmora", folder, error));
  EXPECT_EQ(folder, dir.file("file") + "/velmora/");
  EXPECT_NE(error.find(dir.file("file") + "/velmora"), std::string::npos) << error;

  // `noXdg` saves the path that `xdg` set above; destruction in reverse order puts that back first
  // and the value from before the test last.
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_FALSE(xdgUserDataDir("velmora", folder, error));
  // `folder` still held the path from the failed call above, so this shows that it gets cleared.
  EXPECT_EQ(folder, "");
  EXPECT_EQ(error, "neither XDG_DATA_HOME nor HOME names a folder");
}

TEST(UserFolder, SdlGivesTheSameFolderAndTheSameFailure) {
  ScratchDir dir;
  std::string viaSdl, viaRule, error;
  {
    ScopedEnv xdg("XDG_DATA_HOME", dir.file("data").c_str());
    ASSERT_TRUE(sdlUserDataDir("velmora", viaSdl, error)) << error;
    ASSERT_TRUE(xdgUserDataDir("velmora", viaRule, error)) << error;
    EXPECT_EQ(viaSdl, viaRule);
  }
  testing_files::writeText(dir.file("file"), "in the way");
  ScopedEnv xdg("XDG_DATA_HOME", dir.file("file").c_str());
  EXPECT_FALSE(sdlUserDataDir("velmora", viaSdl, error));
  EXPECT_EQ(viaSdl, dir.file("file") + "/velmora/");
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace plat
