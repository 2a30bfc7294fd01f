// The English lines of the story, laid out for the dialogue box. English is written in the
// half-width letters of the glyph sheet, 36 to a line of the box (as wide as 18 kana), and the
// writer does not break lines: the box wraps them at spaces. In the English story file "|"
// waits for a press and goes on in the same line, and "@" breaks the line where the writer
// wants it; "B" is a letter there.
#pragma once

#include <string>
#include <vector>

#include "story/dialogue_box.h"
#include "story/story_lines.h"

inline constexpr int kEnglishBoxColumns = 36;
inline constexpr char kEnglishWait = '|';
inline constexpr char kEnglishBreak = '@';

// The parts of a line (Shift-JIS) between its waits, each with "\n" where the box starts a new
// line. A wait at the very end makes no part of its own (it is the end's wait), so an empty text
// is one empty part. A word longer than a line is cut at the line's end; a full-width character
// (a "♪") takes two cells of a line.
std::vector<std::string> layOutEnglish(const std::string& text, int columns = kEnglishBoxColumns);
// The characters a part shows: its line breaks left out, a full-width character counted once.
size_t letterCount(const std::string& part);

// A line of the English story as its box shows it: the text, paced by the Japanese line, and the
// speaker's name plate (Shift-JIS, as the box takes it).
struct EnglishLine {
  C_serihu::PacedText text;
  std::string speaker;
};

// The English line of `entry`, paced by `japanese` (the Shift-JIS line it translates). When the
// two do not wait as often, the English line keeps its own pace (a step a letter) and `problem`
// says so; a replay then plays differently in English.
EnglishLine englishLine(const StoryLineEntry& entry, const std::string& japanese, std::string& problem);

// A speaker as the name plate shows it: "_" stands for a space, which the file's fields cannot
// hold ("Kaede_&_Hiiragi").
std::string speakerPlate(const std::string& speaker);
