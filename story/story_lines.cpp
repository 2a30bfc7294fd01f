#include "story/story_lines.h"

#include <cstdio>
#include <string_view>

#include "kit/kit.h"
#include "kit/kit_setup.h"

namespace {

constexpr size_t kMaxReportedProblems = 5;

// Splits off the next field up to a space; the rest of the line stays in `rest`.
std::string nextField(std::string& rest) {
  const size_t sp = rest.find(' ');
  std::string field = rest.substr(0, sp);
  rest = sp == std::string::npos ? std::string() : rest.substr(sp + 1);
  return field;
}

bool validKey(const std::string& key) {
  // "move" + scene digit + "." + two digits
  return key.size() == 8 && key.compare(0, 4, "move") == 0 && key[4] >= '1' && key[4] <= '6' && key[5] == '.' &&
         key[6] >= '0' && key[6] <= '9' && key[7] >= '0' && key[7] <= '9';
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
    pos = eol + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    StoryLineEntry e;
    e.lineNo = lineNo;
    std::string rest = line;
    e.key = nextField(rest);
    e.speaker = nextField(rest);
    e.text = rest;
    if (!validKey(e.key) || e.speaker.empty()) {
      if (problems) problems->push_back("line " + std::to_string(lineNo) + ": expected 'moveN.NN speaker text'");
      continue;
    }
    if (e.speaker == "-") e.speaker.clear();
    out.push_back(std::move(e));
  }
  return out;
}

const char* storyLinesPath(Language language) {
  return language == Language::English ? kEnglishStoryLinesPath : kStoryLinesPath;
}

std::vector<StoryLineEntry> readStoryLines(Language language) {
  const char* path = storyLinesPath(language);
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
  if (problems.size() > kMaxReportedProblems)
    printfDx("%s: %zu more lines the game cannot use\n", name, problems.size() - kMaxReportedProblems);
  return lines;
}

std::string storyLineKey(const std::string& scene, int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s.%02d", scene.c_str(), n);
  return buffer;
}
