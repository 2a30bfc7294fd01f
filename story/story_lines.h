// The words of the story scenes. They live in one UTF-8 text file, "./story/story.txt" in the
// data folder (copied there from story/lines/story.txt by the build), one line of dialogue per
// text line:
//
//   move1.02 桜 text of the line, with B pauses and @ breaks
//
// the key (scene and the line's number within it, from 01), the speaker as the script has it
// ("-" for narration), then the text. Blank lines and lines starting with "#" are ignored.
// The game converts the text to Shift-JIS when a story scene starts.
#pragma once

#include <string>
#include <vector>

struct StoryLineEntry {
  std::string key;      // "move1.02"
  std::string speaker;  // UTF-8, empty for narration
  std::string text;     // UTF-8 with the "B" and "@" markers
  int lineNo = 0;       // line of the file, for messages
};

inline constexpr const char* kStoryLinesPath = "./story/story.txt";

// Parses the file's text. Malformed lines are skipped and described in `problems`.
std::vector<StoryLineEntry> parseStoryLines(const std::string& utf8, std::vector<std::string>* problems = nullptr);
// Reads and parses the file through the kit (the data folder). Empty when it is missing.
std::vector<StoryLineEntry> readStoryLines();
// The key of line `n` (from 1) of a scene: storyLineKey("move1", 2) is "move1.02".
std::string storyLineKey(const std::string& scene, int n);
