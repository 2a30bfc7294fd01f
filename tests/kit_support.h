// Helpers for the kit's own tests: a temporary folder and a headless kit around a test. They
// use nothing of the game above the kit.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "kit/kit_setup.h"

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    fs::create_directories(fs::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  // Sets the times of file `name` `seconds` into the past (a file left long ago).
  void backdate(const std::string& name, int seconds) const {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, file(name).c_str(), times, 0);
  }
  std::string read(const std::string& name) const {
    std::ifstream f(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

 private:
  std::string path_;
};

// Runs the kit headless over a temporary data folder for the length of a test.
class HeadlessKit : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetup setup;
    setup.headless = true;
    setup.dataDir = data.path();
    kitConfigure(setup);
    kitUseInputDevice(nullptr);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }
  TempDir data;
};
