// The careful reader under every file the game reads (kit/platform/regular_file.h).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "kit/platform/regular_file.h"
#include "tests/kit/platform_test_files.h"

namespace plat {
namespace {

using testing_files::ScratchDir;

TEST(RegularFile, ReadsARegularFileUpToItsLimitAndTurnsAwayTheRest) {
  ScratchDir dir;
  testing_files::writeText(dir.file("eight.txt"), "12345678");
  testing_files::writeText(dir.file("empty.txt"), "");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);  // nobody writes to it: opening must not wait
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_directories(dir.file("folder"));
  std::filesystem::create_symlink(dir.file("loop"), dir.file("loop"));
  const struct {
    std::string name;
    size_t limit;
    FileRead result;
    std::string bytesOrReason;
  } cases[] = {
      {"eight.txt", 8, FileRead::Read, "12345678"},
      {"eight.txt", 7, FileRead::Unusable, "longer than 7 bytes"},
      {"empty.txt", 0, FileRead::Read, ""},
      {"missing", 8, FileRead::Missing, ""},
      {"fifo", 8, FileRead::Unusable, "not a regular file"},
      {"zero", 1 << 20, FileRead::Unusable, "not a regular file"},
      {"folder", 8, FileRead::Unusable, "a folder, not a file"},
      {"loop", 8, FileRead::Unusable, "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    std::string reason;
    EXPECT_EQ(readWholeFile(dir.file(c.name), c.limit, bytes, reason), c.result) << c.name;
    const std::string got = c.result == FileRead::Read ? std::string(bytes.begin(), bytes.end()) : reason;
    EXPECT_EQ(got, c.bytesOrReason) << c.name;
  }
}

// A file of unknown size costs memory as it fills it: a sparse file far past the limit is refused
// from its size alone, unread.
TEST(RegularFile, AHugeFileIsRefusedByItsSize) {
  ScratchDir dir;
  testing_files::writeText(dir.file("huge"), "");
  std::filesystem::resize_file(dir.file("huge"), uintmax_t(64) << 30);
  std::vector<uint8_t> bytes;
  std::string reason;
  EXPECT_EQ(readWholeFile(dir.file("huge"), 1 << 20, bytes, reason), FileRead::Unusable);
  EXPECT_EQ(reason, "longer than 1048576 bytes");
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace plat
