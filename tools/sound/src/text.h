// Reading the generator's small text formats: lines without comments, words, key=value pairs
// and errors that point at the file and line.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace snd {

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  std::string file;
  int number = 0;
  std::string text;  // comment removed, trimmed
  [[noreturn]] void fail(const std::string& message) const;
};

// Reads a whole text file; throws SourceError when it cannot be opened.
std::string readFile(const std::string& path);
// Splits a file into its non-empty lines; '#' starts a comment.
std::vector<SourceLine> readLines(const std::string& path);
std::vector<std::string> splitWords(const std::string& text);

// key=value words after the leading ones; a word without '=' is an error.
struct Params {
  std::map<std::string, std::string> values;
  const SourceLine* line = nullptr;

  bool has(const std::string& key) const { return values.count(key) != 0; }
  double number(const std::string& key, double fallback, double lo, double hi) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  // "a,b,c" lists of numbers.
  std::vector<double> numbers(const std::string& key) const;
  // Every key must be one of the allowed ones, so a typo is caught.
  void allowOnly(const std::vector<std::string>& keys) const;
};
Params parseParams(const SourceLine& line, const std::vector<std::string>& words, size_t first);

double parseNumber(const SourceLine& line, const std::string& word);
// A note name such as "c5", "f#3", "bb4" (octave 4 holds middle c = 60), or a plain number of Hz.
double parseFrequency(const SourceLine& line, const std::string& word);

}  // namespace snd
