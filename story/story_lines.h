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

#include <cstddef>
#include <string>
#include <vector>

#include "state/language.h"

struct StoryLineEntry {
  std::string key;      // "move1.02"
  std::string speaker;  // UTF-8, empty for narration
  std::string text;     // UTF-8 with the "B" and "@" markers
  int lineNo = 0;       // line of the file, for messages
};

inline constexpr const char* kStoryLinesPath = "./story/story.txt";
// The English translation, in the same form (story/english_layout.h says how its text differs).
inline constexpr const char* kEnglishStoryLinesPath = "./story/story.en.txt";
// The story file of a language.
const char* storyLinesPath(Language language);
// The longest story file read; the game's own is about 10 KiB. A longer one is refused unread.
inline constexpr size_t kMaxStoryFileBytes = 1 << 20;

// Parses the file's text. Malformed lines are skipped and described in `problems`.
std::vector<StoryLineEntry> parseStoryLines(const std::string& utf8, std::vector<std::string>* problems = nullptr);
// Reads and parses a language's file through the kit (the data folder). Empty when it is missing; when it
// is there but cannot be read (no regular file, longer than kMaxStoryFileBytes), too, with a line
// on the log naming it and why.
std::vector<StoryLineEntry> readStoryLines(Language language = Language::Japanese);
// The key of line `n` (from 1) of a scene: storyLineKey("move1", 2) is "move1.02".
std::string storyLineKey(const std::string& scene, int n);
