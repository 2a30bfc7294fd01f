// Runs the game binary headless with a script and checks its trace and its screenshot.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "kit/platform/backend.h"
#include "test_support.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Runs the game with `args`; a run that outlives a minute is ended (exit code 124).
int run(const std::string& args) {
  return std::system(("timeout 60 " + std::string(VELMORA_BINARY) + " " + args).c_str());
}

}  // namespace

TEST(HeadlessRun, ScriptedRunEndsOnEscapeHeldWithTraceAndScreenshot) {
  TempDir dir;
  // A one-screen title with an empty map over the stage-1 sky, and the heroine in its corner.
  std::string title;
  for (int r = 0; r < 12; ++r) title += (r == 0 ? "kikuo:0" : "0") + std::string(",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
  dir.write("data/csv/stage1-1.csv", title);
  dir.write("escape.txt", "# hold Escape from frame 6 on\n6 +ESCAPE\n");
  const std::string args = "--headless --data " + dir.file("data") + " --save-dir " + dir.path() +
                           " --scene 4 --set lives=3 --input " + dir.file("escape.txt") + " --trace " +
                           dir.file("trace.jsonl") + " --screenshot 4:" + dir.file("shot.png") + " --screenshot 20:" +
                           dir.file("cue.png") + " > /dev/null 2>&1";
  ASSERT_EQ(run(args), 0);
  const auto trace = lines(dir.read("trace.jsonl"));
  ASSERT_EQ(trace.size(), 36u) << "passes 0..35; the pass of the hold's 30th frame is traced and ends the run";
  EXPECT_NE(trace[0].find("\"frame\":0,\"sceneNo\":4,\"loopState\":1"), std::string::npos) << trace[0];
  EXPECT_NE(trace[6].find("\"lives\":3"), std::string::npos);
  EXPECT_NE(trace[6].find("\"objects\":[{\"name\":\"haikei\""), std::string::npos);
  EXPECT_NE(trace[0].find("\"scrollY\":640"), std::string::npos);  // (32 - 12) * 32

  plat::Image shot;
  std::string error;
  ASSERT_TRUE(plat::decodePng(dir.file("shot.png"), shot, error)) << error;
  ASSERT_EQ(shot.w, 512);
  ASSERT_EQ(shot.h, 384);
  EXPECT_EQ(shot.at(500, 370) & 0xffffff, 0xbfffffu);  // the stage-1 sky colour (191, 255, 255)
  // While it is held, the cue covers the middle of the sky with its dark plate.
  plat::Image cue;
  ASSERT_TRUE(plat::decodePng(dir.file("cue.png"), cue, error)) << error;
  EXPECT_EQ(shot.at(170, 180) & 0xffffff, 0xbfffffu);
  EXPECT_LT(plat::blueOf(cue.at(170, 180)), 160u) << "the cue's plate";
  // Nothing is saved at exit.
  EXPECT_FALSE(fs::exists(dir.file("datasave.dat")));
  EXPECT_FALSE(fs::exists(dir.file("configsave.dat")));
}

TEST(HeadlessRun, ATapOfEscapeLeavesTheGameRunning) {
  TempDir dir;
  fs::create_directories(dir.file("data/csv"));
  dir.write("taps.txt", "6 +ESCAPE\n7 -ESCAPE\n20 +ESCAPE\n48 -ESCAPE\n");  // a tap, and a hold of 28 frames
  ASSERT_EQ(run("--headless --no-render --frames 80 --data " + dir.file("data") + " --save-dir " + dir.path() +
                " --input " + dir.file("taps.txt") + " --trace " + dir.file("trace.jsonl") + " > /dev/null 2>&1"),
            0);
  EXPECT_EQ(lines(dir.read("trace.jsonl")).size(), 80u);
}

TEST(HeadlessRun, SameSeedAndInputGiveTheSameTraceWithOrWithoutPixels) {
  TempDir dir;
  dir.write("input.txt", "seed 9\n2 +RIGHT\n5 -RIGHT\n");
  fs::create_directories(dir.file("data/csv"));
  const std::string common = "--headless --frames 30 --data " + dir.file("data") + " --save-dir " + dir.path() +
                             " --input " + dir.file("input.txt");
  ASSERT_EQ(run(common + " --trace " + dir.file("a.jsonl") + " > /dev/null 2>&1"), 0);
  ASSERT_EQ(run(common + " --no-render --trace " + dir.file("b.jsonl") + " > /dev/null 2>&1"), 0);
  EXPECT_EQ(dir.read("a.jsonl"), dir.read("b.jsonl"));
  EXPECT_EQ(lines(dir.read("a.jsonl")).size(), 30u);
}

TEST(HeadlessRun, ARecordingReplaysToTheSameRun) {
  TempDir dir;
  dir.write("input.txt", "seed 5\n3 +Z\n3 +LEFT\n4 mouse 10 20\n7 -Z\n9 +PAD4\n12 -LEFT\n");
  fs::create_directories(dir.file("data/csv"));
  const std::string common = "--headless --no-render --frames 20 --data " + dir.file("data") + " --save-dir " + dir.path();
  ASSERT_EQ(run(common + " --input " + dir.file("input.txt") + " --record " + dir.file("rec.txt") + " --trace " +
                dir.file("a.jsonl") + " > /dev/null 2>&1"),
            0);
  ASSERT_EQ(run(common + " --input " + dir.file("rec.txt") + " --trace " + dir.file("b.jsonl") + " > /dev/null 2>&1"), 0);
  EXPECT_NE(dir.read("rec.txt").find("seed 5\n"), std::string::npos) << dir.read("rec.txt");
  EXPECT_NE(dir.read("rec.txt").find("9 +PAD4\n"), std::string::npos);
  EXPECT_EQ(dir.read("a.jsonl"), dir.read("b.jsonl"));
}

// The title's last entry ends the game as Escape held does: exit code 0, no more passes.
TEST(HeadlessRun, TheTitlesLastEntryEndsTheProgramByPadAlone) {
  TempDir dir;
  dir.write("input.txt", "60 +PAD4\n63 -PAD4\n" "80 +PAD0\n83 -PAD0\n" "90 +PAD0\n93 -PAD0\n" "100 +PAD0\n103 -PAD0\n"
                         "120 +PAD6\n123 -PAD6\n");
  ASSERT_EQ(run("--headless --no-render --frames 400 --save-dir " + dir.path() + " --input " + dir.file("input.txt") +
                " --trace " + dir.file("t.jsonl") + " > /dev/null 2>&1"),
            0);
  const std::string trace = dir.read("t.jsonl");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 121) << "the pass that chose it is the last";
}

TEST(HeadlessRun, BadArgumentsAndInputsAreRefusedWithUsage) {
  TempDir dir;
  dir.write("bad.txt", "3 +NOSUCHKEY\n");
  const char* bad[] = {"--frames", "--frames -3", "--scene 27", "--scale 0", "--set lives", "--set nosuch=1",
                       "--set difficulty=4", "--set currentMap=19", "--screenshot 5", "--bogus"};
  for (const char* args : bad) {
    const int status = run(std::string(args) + " > /dev/null 2>&1");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
  }
  const int status = run("--headless --frames 1 --input " + dir.file("bad.txt") + " > /dev/null 2>&1");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

// What cannot work is refused before the game starts, with the reason and exit code 2, rather
// than a run of an empty script, a game with no pictures, or a recording that goes nowhere.
TEST(HeadlessRun, FilesNamedOnTheCommandLineThatCannotWorkAreRefused) {
  TempDir dir;
  fs::create_directories(dir.file("data/csv"));
  fs::create_directories(dir.file("folder"));
  dir.write("file", "x");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);  // no one ever writes to it
  dir.write("huge.txt", "");
  fs::resize_file(dir.file("huge.txt"), kMaxInputScriptBytes + 1);  // sparse: 8 MiB of NUL bytes and one more
  // A FIFO would block the program for ever; the time limit turns that into a failure.
  const std::string ok = "--headless --no-render --frames 2 --save-dir " + dir.path() + " ";
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"--input " + dir.file("folder"), "cannot read " + dir.file("folder") + ": a folder, not a file"},
      {"--input " + dir.file("missing.txt"), "cannot read " + dir.file("missing.txt") + ": No such file"},
      {"--input /dev/zero", "cannot read /dev/zero: not a regular file"},
      {"--input " + dir.file("fifo"), "cannot read " + dir.file("fifo") + ": not a regular file"},
      {"--input " + dir.file("huge.txt"), "cannot read " + dir.file("huge.txt") + ": longer than 8388608 bytes"},
      {"--data " + dir.file("file"), "--data " + dir.file("file") + ": no such folder"},
      {"--data " + dir.file("missing"), "--data " + dir.file("missing") + ": no such folder"},
      {"--data " + dir.file("folder"), "not the game's data"},
      {"--record " + dir.file("no/such/rec.txt"), "cannot record the input to " + dir.file("no/such/rec.txt")},
      {"--record " + dir.file("folder"), "cannot record the input to " + dir.file("folder")},
  };
  for (const auto& c : cases) {
    const int status = run(ok + c.args + " > /dev/null 2> " + dir.file("err.txt"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.args;
    EXPECT_NE(dir.read("err.txt").find(c.says), std::string::npos) << c.args << "\n" << dir.read("err.txt");
  }
  EXPECT_EQ(run(ok + "--data " + dir.file("data") + " > /dev/null 2>&1"), 0);
  EXPECT_FALSE(fs::exists(dir.file("datasave.dat"))) << "the refused runs wrote nothing";
}

// `--scene 3` plays the entry screen with start-up values: the player's game and the unlocked
// story replay are left as they were.
TEST(HeadlessRun, StartingOnTheEntryScreenKeepsThePlayersSaves) {
  TempDir dir;
  fs::create_directories(dir.file("data/csv"));
  std::string record, flag = std::string("\x01\0\0\0", 4);
  for (int32_t v : {100, 128, 2, -1, -1, 9, 7, 1, 3, 4})
    for (int i = 0; i < 4; ++i) record += char(uint32_t(v) >> (8 * i) & 0xff);
  dir.write("datasave.dat", record);
  dir.write("filesave.dat", flag);
  ASSERT_EQ(run("--headless --no-render --frames 10 --scene 3 --data " + dir.file("data") + " --save-dir " +
                dir.path() + " > /dev/null 2>&1"),
            0);
  EXPECT_EQ(dir.read("datasave.dat"), record);
  EXPECT_EQ(dir.read("filesave.dat"), flag);
}

// A map played from the command line (--set) or a replay (--input), with no --save-dir, saves in
// a folder of its own, gone when it ends: the game in the working folder (where a build tree's
// copy keeps the player's saves) is left as it was, and nothing is left in the temporary folder.
TEST(HeadlessRun, AScriptedRunWithoutASaveDirLeavesThePlayersSavesAlone) {
  TempDir work, tmp;
  work.write("datasave.dat", "the player's game");
  work.write("route.txt", "seed 1\n");
  for (const std::string scripted : {"--set currentMap=7", "--input route.txt --set currentMap=7"}) {
    SCOPED_TRACE(scripted);
    // Stage 2-1's entry screen saves the game as it starts the map.
    ASSERT_EQ(std::system(("cd " + work.path() + " && TMPDIR=" + tmp.path() + " timeout 60 " + VELMORA_BINARY +
                           " --headless --no-render --frames 240 --scene 3 " + scripted + " > out.txt 2>&1")
                              .c_str()),
              0);
    EXPECT_EQ(work.read("datasave.dat"), "the player's game");
    EXPECT_FALSE(fs::exists(work.file("filesave.dat")));
    EXPECT_NE(work.read("out.txt").find("a folder of this run's own"), std::string::npos) << work.read("out.txt");
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "the run's folder is removed as it ends";
  }
}

TEST(HeadlessRun, HelpAndVersionPrintAndEndWithZero) {
  TempDir dir;
  for (const char* option : {"--help", "--version"}) {
    const int status = run(std::string(option) + " > " + dir.file("out.txt") + " 2>&1");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option;
    EXPECT_EQ(dir.read("out.txt"), option == std::string("--help") ? usageText() : versionText()) << option;
  }
}

// A trace or a recording cut short by a full disk is a failed run: it says so and exits with 1.
TEST(HeadlessRun, AFullDiskUnderTheTraceOrTheRecordingEndsTheRunWithCodeOne) {
  TempDir dir;
  fs::create_directories(dir.file("data/csv"));
  dir.write("input.txt", "0 +RIGHT\n");
  const std::string common = "--headless --no-render --frames 600 --data " + dir.file("data") + " --save-dir " +
                             dir.path() + " --input " + dir.file("input.txt") + " ";
  const struct {
    std::string args, says;
  } cases[] = {
      {"--trace /dev/full", "velmora: cannot write the trace to /dev/full: No space left on device"},
      {"--record /dev/full", "velmora: cannot record the input to /dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    const int status = run(common + c.args + " > /dev/null 2> " + dir.file("err.txt"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.args;
    EXPECT_NE(dir.read("err.txt").find(c.says), std::string::npos) << c.args << "\n" << dir.read("err.txt");
  }
}

// A map nobody can leave (no heroine) is not played: one line names the file and the game fades
// back to the title.
TEST(HeadlessRun, AMapWithoutItsHeroineReturnsToTheTitle) {
  TempDir dir;
  std::string map;
  for (int r = 0; r < 32; ++r) map += "1,1,pink:1,1\n";
  dir.write("data/csv/stage1-1.csv", map);
  dir.write("data/csv/title.csv", "0,0,title:0\n");
  ASSERT_EQ(run("--headless --no-render --frames 120 --scene 4 --data " + dir.file("data") + " --save-dir " +
                dir.path() + " --trace " + dir.file("trace.jsonl") + " > /dev/null 2>&1"),
            0);
  const auto trace = lines(dir.read("trace.jsonl"));
  ASSERT_EQ(trace.size(), 120u);
  const std::string said = dir.file("data/csv/stage1-1.csv") + ": it has no heroine (\\\"kikuo\\\"); the game returns to the title";
  EXPECT_NE(trace[0].find(said), std::string::npos) << trace[0];
  EXPECT_NE(trace[0].find("\"sceneNo\":4"), std::string::npos);
  EXPECT_NE(trace[119].find("\"sceneNo\":0"), std::string::npos) << trace[119];
  EXPECT_NE(trace[119].find("\"name\":\"title\""), std::string::npos) << trace[119];
}

// A save's rename is flushed to the disk with its folder: seen in the system calls of a run that
// saves (the entry screen writes the story flag back as it starts).
TEST(HeadlessRun, ASaveFlushesItsFolderAfterTheRename) {
  if (std::system("strace -o /dev/null true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strace to watch the calls";
  TempDir dir;
  dir.write("data/csv/entora.csv", "entora:0\n");
  fs::create_directories(dir.file("saves"));
  // The leak checker cannot work under strace: it is left out of this run.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=rename,renameat,renameat2,openat,fsync -o " + dir.file("calls.txt") +
                          " " + VELMORA_BINARY + " --headless --no-render --frames 10 --scene 3 --data " +
                          dir.file("data") + " --save-dir " + dir.file("saves") + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_TRUE(fs::exists(dir.file("saves/filesave.dat")));
  const auto calls = lines(dir.read("calls.txt"));
  size_t renamed = calls.size();
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].find("rename") != std::string::npos && calls[i].find("filesave.dat.tmp.") != std::string::npos &&
        calls[i].find(" = 0") != std::string::npos)
      renamed = i;
  ASSERT_LT(renamed, calls.size()) << dir.read("calls.txt");
  // The folder opened after the rename, and that descriptor flushed.
  std::string folderFd;
  for (size_t i = renamed + 1; i < calls.size() && folderFd.empty(); ++i)
    if (calls[i].find("\"" + dir.file("saves") + "/\"") != std::string::npos &&
        calls[i].find("O_DIRECTORY") != std::string::npos)
      folderFd = calls[i].substr(calls[i].rfind("= ") + 2);
  ASSERT_FALSE(folderFd.empty()) << dir.read("calls.txt");
  bool flushed = false;
  for (size_t i = renamed + 1; i < calls.size(); ++i)
    flushed = flushed || (calls[i].find("fsync(" + folderFd + ")") != std::string::npos &&
                          calls[i].find(" = 0") != std::string::npos);
  EXPECT_TRUE(flushed) << dir.read("calls.txt");
}
