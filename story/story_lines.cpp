/*
 * Turns a language's story file into entries that scenes look up by key. readStoryLines picks the
 * path, reads the bytes through the kit and hands them to parseStoryLines, which cuts each line
 * into key, speaker and text and checks the key. A line that fails is dropped with a message while
 * the others still load, so one typo does not cost a scene its remaining words.
 */
#include "story/story_lines.h"

#include <cstdio>
#include <string_view>

#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "text/sjis.h"

namespace {

constexpr size_t kMaxReportedProblems = 5;

// Splits off the next field up to a space; the rest of the line stays in `rest`.
std::string nextField(std::string& rest) {
  // With no space left, substr(0, npos) takes all of `rest`, which then becomes empty. Just one
  // space is consumed, so two in a row give an empty field.
  const size_t sp = rest.find(' ');
  std::string field = rest.substr(0, sp);
  rest = sp == std::string::npos ? std::string() : rest.substr(sp + 1);
  return field;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// Why a line's key is no key, or "" when it is one: "move" + the scene's digit (1 to 6) + "." +
// the line's two digits.
std::string keyProblem(const std::string& key) {
  // The size test comes first, so the indexing after it stays inside the key.
  const bool shaped = key.size() == 8 && key.compare(0, 4, "move") == 0 && digit(key[4]) && key[5] == '.' &&
                      digit(key[6]) && digit(key[7]);
  if (!shaped)
    return "expected 'moveN.NN speaker text' (N the story scene, 1 to 6; NN the line), found '" + kitPrintable(key) + "'";
  if (key[4] < '1' || key[4] > '6') return key + " names no story scene: they are move1 to move6";
  return "";
}

}  // namespace

std::vector<StoryLineEntry> parseStoryLines(const std::string& utf8, std::vector<std::string>* problems) {
  std::vector<StoryLineEntry> out;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < utf8.size()) {
    size_t eol = utf8.find('\n', pos);
    if (eol == std::string::npos) eol = utf8.size();
    std::string line = utf8.substr(pos, eol - pos);
    // After a last line without a newline this is size + 1, which ends the loop as well.
    pos = eol + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    StoryLineEntry e;
    e.lineNo = lineNo;
    std::string rest = line;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!validUtf8(line)) {
      if (problems) problems->push_back(where + "not UTF-8 text (save the file as UTF-8); the line is left out");
      continue;
    }
    e.key = nextField(rest);
    e.speaker = nextField(rest);
    // Whatever follows the second space is text, its own spaces included; it may be empty.
    e.text = rest;
    std::string problem = keyProblem(e.key);
    if (problem.empty() && e.speaker.empty()) problem = e.key + " has no speaker ('-' for none) and no text";
    if (!problem.empty()) {
      if (problems) problems->push_back(where + problem);
      continue;
    }

    if (e.speaker == "-") e.speaker.clear();
    // Repeated keys are all kept, in file order; the story runner's loops let the last one win.
    out.push_back(std::move(e));
  }
  return out;
}

const char* storyLinesPath(Language language) {
  return language == Language::English ? kEnglishStoryLinesPath : kStoryLinesPath;
}

std::vector<StoryLineEntry> readStoryLines(Language language) {
  const char* path = storyLinesPath(language);
  // Without a '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
  const char* name = path + std::string_view(path).rfind('/') + 1;
  std::string bytes, reason;
  switch (kitReadDataFile(path, kMaxStoryFileBytes, bytes, reason)) {
    case plat::FileRead::Missing: return {};
    case plat::FileRead::Unusable:
      printfDx("%s: %s; %s\n", kitResolvePath(path).c_str(), reason.c_str(),
               language == Language::English ? "the story is shown in Japanese" : "the story scenes have no words");
      return {};
    case plat::FileRead::Read: break;
  }
  std::vector<std::string> problems;
  auto lines = parseStoryLines(bytes, &problems);
  // A few are enough to find the fault; a file of garbage would otherwise fill the log for ages.
  for (size_t i = 0; i < problems.size() && i < kMaxReportedProblems; ++i) printfDx("%s %s\n", name, problems[i].c_str());
  // Eight problems print five lines, then a count of 3 more.
  if (problems.size() > kMaxReportedProblems)
    printfDx("%s: %zu more lines the game cannot use\n", name, problems.size() - kMaxReportedProblems);
  return lines;
}

std::string storyLineKey(const std::string& scene, int n) {
  // The number is padded to two digits, so 2 becomes "02"; 100 would give three, a key keyProblem
  // refuses.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s.%02d", scene.c_str(), n);
  return buffer;
}
