// Where the game finds its data and keeps its save files: from the build tree, installed, and as
// the command line says.
#include <gtest/gtest.h>

#include <string>

#include "app/folders.h"
#include "test_support.h"

namespace {

// A made-up machine in a temporary folder: a build tree, an installed prefix, a prefix moved
// away from its data, the prefix the build was configured for, a working folder and the player's
// data folder.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"build/data/csv", "usr/bin", "usr/share/velmora/csv", "moved/bin",
                            "configured/share/velmora/csv", "work", "xdg/velmora"})
      fs::create_directories(root.file(dir));
    root.write("not-a-folder", "x");
  }
  FolderFacts facts(const std::string& exeDir) const {
    FolderFacts f;
    f.exeDir = root.file(exeDir);
    f.workingDir = root.file("work");
    f.configuredDataDir = root.file("configured/share/velmora");
    f.userDataDir = [this](std::string& dir, std::string&) {
      dir = root.file("xdg/velmora/");
      return true;
    };
    f.runFolder = [this](std::string&) {
      fs::create_directories(root.file("tmp/run"));
      return root.file("tmp/run");
    };
    return f;
  }
  TempDir root;
};

}  // namespace

TEST_F(FoldersTest, DataAndSaveFoldersByWhereTheProgramRuns) {
  struct Case {
    const char* why;
    const char* exeDir;
    const char* dataOption;
    const char* saveOption;
    const char* data;  // under the root
    const char* save;
    const char* source;
  };
  const Case cases[] = {
      {"build tree: data beside the program, saves in the working folder", "build/", "", "", "build/data", "work",
       "working folder"},
      {"installed: the prefix's share/velmora, saves in the user data folder", "usr/bin", "", "", "usr/share/velmora",
       "xdg/velmora", "user data folder"},
      {"installed in a prefix with no data: the configured prefix's", "moved/bin/", "", "", "configured/share/velmora",
       "xdg/velmora", "user data folder"},
      {"--data wins in a build tree", "build", "usr/share/velmora", "", "usr/share/velmora", "work", "working folder"},
      {"--data wins installed; saves stay in the user data folder", "usr/bin", "build/data", "", "build/data",
       "xdg/velmora", "user data folder"},
      {"--save-dir wins in a build tree", "build", "", "saves", "build/data", "saves", "--save-dir"},
      {"--save-dir wins installed", "usr/bin", "", "saves", "usr/share/velmora", "saves", "--save-dir"},
  };
  fs::create_directories(root.file("saves"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Options o;
    if (*c.dataOption) o.dataDir = root.file(c.dataOption);
    if (*c.saveOption) o.saveDir = root.file(c.saveOption);
    const GameFolders f = chooseFolders(o, facts(c.exeDir));
    EXPECT_EQ(f.data, root.file(c.data));
    EXPECT_EQ(f.dataProblem, "");
    EXPECT_EQ(f.save, root.file(c.save));
    EXPECT_EQ(f.saveSource, c.source);
    EXPECT_EQ(f.saveProblem, "");
    EXPECT_EQ(saveFolderLine(f), "save files: " + root.file(c.save) + " (" + c.source + ")");
  }
}

// A replay (--input) or a map played from the command line (--set) keeps its saves in a folder
// of its own, never the player's: in a build tree the working folder holds the developer's game,
// installed the user data folder the player's. --save-dir still wins.
TEST_F(FoldersTest, AScriptedRunKeepsItsSavesInAFolderOfItsOwn) {
  const struct {
    const char* why;
    const char* exeDir;
    bool input, set;
    const char* saveOption;
    const char* save;
  } cases[] = {
      {"a replay in a build tree", "build/", true, false, "", "tmp/run"},
      {"a replay installed", "usr/bin", true, false, "", "tmp/run"},
      {"--set installed", "usr/bin", false, true, "", "tmp/run"},
      {"--save-dir wins over a replay's own folder", "usr/bin", true, true, "saves", "saves"},
      {"a plain run installed: the player's folder", "usr/bin", false, false, "", "xdg/velmora"},
  };
  fs::create_directories(root.file("saves"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Options o;
    if (c.input) o.inputFile = "route.txt";
    if (c.set) o.sets.push_back({"currentMap", 7});
    if (*c.saveOption) o.saveDir = root.file(c.saveOption);
    const GameFolders f = chooseFolders(o, facts(c.exeDir));
    EXPECT_EQ(f.save, root.file(c.save));
    EXPECT_EQ(f.saveIsTheRunsOwn, std::string(c.save) == "tmp/run");
    EXPECT_EQ(f.saveProblem, "");
  }
}

TEST_F(FoldersTest, ARelativeSaveDirIsTakenFromTheWorkingFolder) {
  Options o;
  o.saveDir = "sub/";
  fs::create_directories(root.file("work/sub"));
  EXPECT_EQ(chooseFolders(o, facts("usr/bin")).save, root.file("work/sub"));
  o.saveDir = ".";
  EXPECT_EQ(chooseFolders(o, facts("usr/bin")).save, root.file("work"));
}

TEST_F(FoldersTest, NoDataAnywhereSaysWhereItLookedAndHowToNameIt) {
  FolderFacts f = facts("moved/bin");
  f.configuredDataDir = root.file("nowhere/share/velmora");
  const GameFolders g = chooseFolders(Options{}, f);
  EXPECT_EQ(g.data, "");
  EXPECT_NE(g.dataProblem.find(root.file("moved/share/velmora")), std::string::npos) << g.dataProblem;
  EXPECT_NE(g.dataProblem.find(root.file("nowhere/share/velmora")), std::string::npos) << g.dataProblem;
  EXPECT_NE(g.dataProblem.find("--data DIR"), std::string::npos) << g.dataProblem;
  EXPECT_EQ(g.save, root.file("xdg/velmora")) << "the saves do not depend on the data being found";
}

TEST_F(FoldersTest, AnUnusableSaveFolderIsNamedWithItsReasonAndTheGameGoesOn) {
  // The user data folder cannot be made (its parent is a file): the folder tried is named.
  FolderFacts f = facts("usr/bin");
  f.userDataDir = [this](std::string& dir, std::string& error) {
    dir = root.file("not-a-folder/velmora/");
    error = "cannot create " + root.file("not-a-folder/velmora") + ": Not a directory";
    return false;
  };
  GameFolders g = chooseFolders(Options{}, f);
  EXPECT_EQ(g.save, root.file("not-a-folder/velmora"));
  EXPECT_EQ(saveFolderLine(g), "save files: cannot use the user data folder " + root.file("not-a-folder/velmora") +
                                   " (cannot create " + root.file("not-a-folder/velmora") +
                                   ": Not a directory); the game goes on without saving");

  // No folder could even be named (no HOME).
  f.userDataDir = [](std::string& dir, std::string& error) {
    dir.clear();
    error = "neither XDG_DATA_HOME nor HOME names a folder";
    return false;
  };
  g = chooseFolders(Options{}, f);
  EXPECT_EQ(g.save, "");
  EXPECT_EQ(saveFolderLine(g),
            "save files: cannot use the user data folder (neither XDG_DATA_HOME nor HOME names a folder); the game "
            "goes on without saving");

  // A --save-dir that is no folder, and one that is not there.
  Options o;
  o.saveDir = root.file("not-a-folder");
  g = chooseFolders(o, f);
  EXPECT_EQ(g.saveProblem, root.file("not-a-folder") + " is not a folder");
  o.saveDir = root.file("no-such-folder");
  g = chooseFolders(o, f);
  EXPECT_EQ(g.saveProblem, root.file("no-such-folder") + " does not exist");
}
