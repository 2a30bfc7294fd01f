/*
 * Turns small text files into trimmed lines, words, numbers and key=value settings. readLines
 * keeps the path and line number beside each text, and the parsers take that line so that a bad
 * value ends in SourceLine::fail, which throws SourceError. parseParams stores a pointer to its
 * line, not a copy, so the SourceLine must outlive the Params and must not move in memory. Values
 * stay text until number() or numbers() reads them.
 */
#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dsp.h"

namespace snd {

void SourceLine::fail(const std::string& message) const {
  throw SourceError(file + ":" + std::to_string(number) + ": " + message);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot open");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<SourceLine> readLines(const std::string& path) {
  std::string all = readFile(path);
  std::vector<SourceLine> lines;
  std::istringstream in(all);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so error positions match the file on
    // disk.
    ++number;
    // A comment starts with '#' at the start of a line or after a space; "F#m" and "c#8" stay.
    for (size_t k = 0; k < raw.size(); ++k)
      if (raw[k] == '#' && (k == 0 || raw[k - 1] == ' ' || raw[k - 1] == '\t')) {
        raw.erase(k);
        break;
      }
    // The file is read in binary mode, so a Windows line end leaves a '\r' here to be trimmed.
    size_t b = raw.find_first_not_of(" \t\r");
    if (b == std::string::npos) continue;
    size_t e = raw.find_last_not_of(" \t\r");
    lines.push_back({path, number, raw.substr(b, e - b + 1)});
  }
  return lines;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

double parseNumber(const SourceLine& line, const std::string& word) {
  if (word.empty()) line.fail("empty number");
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  // strtod stops at the first character it cannot use, so *end catches "12x"; isfinite rejects
  // "inf" and "nan", which strtod accepts.
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) line.fail("not a number: '" + word + "'");
  return v;
}

double parseFrequency(const SourceLine& line, const std::string& word) {
  if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) {
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    if (c < 'a' || c > 'g') line.fail("bad note name '" + word + "'");
    int semi = kSemis[c - 'a'];
    size_t i = 1;
    // A 'b' is a flat only when something follows it: "bb4" gives 11 - 1 = 10 in octave 4, so 12 *
    // 5 + 10 = note 70.
    if (i < word.size() && (word[i] == '#' || word[i] == '+')) semi++, i++;
    else if (i < word.size() && word[i] == 'b' && i + 1 < word.size()) semi--, i++;
    std::string oct = word.substr(i);
    // Two characters leave room for a negative octave: "c-1" is note 0.
    if (oct.empty() || oct.size() > 2 || !std::isdigit(static_cast<unsigned char>(oct.back())))
      line.fail("bad note name '" + word + "'");
    int octave = static_cast<int>(parseNumber(line, oct));
    return midiToHz(12 * (octave + 1) + semi);
  }
  double v = parseNumber(line, word);
  if (v <= 0 || v > 20000) line.fail("frequency out of range: " + word);
  return v;
}

Params parseParams(const SourceLine& line, const std::vector<std::string>& words, size_t first) {
  Params p;
  p.line = &line;
  for (size_t i = first; i < words.size(); ++i) {
    size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) line.fail("expected key=value, got '" + words[i] + "'");
    // A repeated key overwrites the earlier value. Only the first '=' splits, so the value may
    // hold another one or be empty.
    p.values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
  return p;
}

double Params::number(const std::string& key, double fallback, double lo, double hi) const {
  auto it = values.find(key);
  // The fallback is returned without a range check, so it may lie outside lo..hi.
  if (it == values.end()) return fallback;
  double v = parseNumber(*line, it->second);
  if (v < lo || v > hi)
    line->fail(key + "=" + it->second + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

std::vector<double> Params::numbers(const std::string& key) const {
  std::vector<double> out;
  auto it = values.find(key);
  // A missing key gives an empty list, whereas an empty item, as in "1,,2", fails in parseNumber.
  if (it == values.end()) return out;
  std::string item;
  std::istringstream in(it->second);
  while (std::getline(in, item, ',')) out.push_back(parseNumber(*line, item));
  return out;
}

void Params::allowOnly(const std::vector<std::string>& keys) const {
  for (const auto& kv : values) {
    bool ok = false;
    for (const auto& k : keys) ok = ok || k == kv.first;
    if (!ok) line->fail("unknown setting '" + kv.first + "'");
  }
}

}  // namespace snd
