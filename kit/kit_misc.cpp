// The kit's data-file reading, on-screen log and random numbers.
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

using kit::LogLine;
using kit::state;

namespace {

// How long a line stays, in loop passes (game time: 60 a second). The log shares the screen with
// the game, so a line that only informs (where the save files go, a screenshot taken) leaves
// after four seconds: long enough to read one line, and gone by the time the title's menu is open
// or a map is under way. A line that reports a problem (a file missing or unreadable, a save
// not written) is something the player may need to act on or pass on, and it may come while the
// eyes are on the heroine, so it stays twenty seconds. Both fade out over their last second
// rather than vanish, so the eye notices a line leaving instead of wondering where it went.
constexpr int kNoteFrames = 240;
constexpr int kProblemFrames = 1200;
constexpr int kLogFadeFrames = 60;
// The log sits at the bottom of the screen, its newest line lowest, and grows upwards. The top
// of the screen belongs to the game: the title's logo, and in play the life gauge, the item
// stock, the lives and the stage timer, which reach y 68; the bottom holds only the floor in
// play, the grass under the title's menu and the lower edge of the dialogue box in a story scene.
// As many lines fit as reach up to that top band.
constexpr int kLogTop = 68;
constexpr int kLogBottom = plat::kScreenH - 2;
constexpr int kLogLineHeight = 17;
constexpr size_t kLogLines = size_t((kLogBottom - kLogTop) / kLogLineHeight);
// Character cells across the screen: the log font's half-width characters are 8 pixels wide.
constexpr int kLogColumns = (plat::kScreenW - 4) / 8;

void appendLog(const std::string& text, int lifeFrames) {
  auto& s = state();
  const int expires = s.pass + lifeFrames;
  // Text without a line feed continues the last line, as the log always did; the line then
  // stays as long as the longer-lived of its parts.
  size_t start = 0;
  bool continueLast = !s.log.empty() && !s.log.back().text.empty() && s.log.back().text.back() != '\n';
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    if (continueLast) {
      LogLine& last = s.log.back();
      last.text += piece;
      last.expiresAtPass = std::max(expires, last.expiresAtPass);
    } else {
      s.log.push_back({piece, expires});
    }
    continueLast = piece.back() != '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (s.log.size() > kLogLines) s.log.erase(s.log.begin());
}

// printfDx and noteDx: the text goes to stderr, to this pass's log lines and to the screen.
int logFormatted(int lifeFrames, const char* format, va_list args) {
  char buffer[1024];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  const std::string text = kitPrintable(buffer);
  std::fputs(text.c_str(), stderr);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
  state().logThisPass.push_back(text);
  appendLog(text, lifeFrames);
  return n;
}

void expireLogLines() {
  auto& s = state();
  std::erase_if(s.log, [&](const LogLine& l) { return l.expiresAtPass <= s.pass; });
}

int logLineAlpha(const LogLine& line) {
  const int left = line.expiresAtPass - state().pass;
  if (left >= kLogFadeFrames) return 255;
  return left <= 0 ? 0 : 255 * left / kLogFadeFrames;
}

}  // namespace

namespace kit {

void drawLogOverlay() {
  auto& s = state();
  expireLogLines();
  if (s.log.empty()) return;
  const int savedMode = s.blendMode, savedParam = s.blendParam;
  const int r = s.brightR, g = s.brightG, b = s.brightB;
  const plat::Area savedArea = s.area;
  s.area = plat::Area{};
  SetDrawBright(255, 255, 255);
  // Long lines (a path and a reason) go on over the next rows rather than off the screen; the
  // rows are laid out from the bottom up, and the oldest ones are dropped when they reach the
  // top band.
  struct Row {
    std::string text;
    int alpha;
  };
  std::vector<Row> rows;
  for (const LogLine& line : s.log) {
    std::string text = line.text;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    for (std::string& row : wrapLogLine(text, kLogColumns)) rows.push_back({std::move(row), logLineAlpha(line)});
  }
  const size_t first = rows.size() > kLogLines ? rows.size() - kLogLines : 0;
  int y = kLogBottom - int(rows.size() - first) * kLogLineHeight;
  for (size_t i = first; i < rows.size(); ++i) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, rows[i].alpha);
    DrawString(3, y + 1, rows[i].text.c_str(), GetColor(0, 0, 0));
    DrawString(2, y, rows[i].text.c_str(), GetColor(255, 255, 255));
    y += kLogLineHeight;
  }
  SetDrawBlendMode(savedMode, savedParam);
  SetDrawBright(r, g, b);
  s.area = savedArea;
}

std::vector<std::string> wrapLogLine(const std::string& text, int columns) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < text.size()) {
    int used = 0;
    size_t i = start, lastSpace = std::string::npos;
    while (i < text.size()) {
      const auto lead = uint8_t(text[i]);
      const size_t n = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
      const int width = n >= 3 ? 2 : 1;  // East Asian characters take two cells
      if (used + width > columns && i > start) break;
      if (text[i] == ' ') lastSpace = i;
      used += width;
      i += n;
    }
    if (i < text.size() && lastSpace != std::string::npos && lastSpace > start) i = lastSpace + 1;
    rows.push_back(text.substr(start, i - start));
    while (!rows.back().empty() && rows.back().back() == ' ') rows.back().pop_back();
    start = i;
  }
  return rows;
}

void saveScreenshot(const plat::Image& frame) {
  const std::string& dir = state().setup.screenshotDir;
  if (dir.empty()) {
    printfDx("screenshot: no folder to save it in\n");
    return;
  }
  // Named for the moment it was taken; a second one in the same second gets a number.
  char stamp[32] = "velmora";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "velmora-%Y%m%d-%H%M%S", &local);
  const std::string base = dir.back() == '/' ? dir + stamp : dir + "/" + stamp;
  std::string path = base + ".png";
  for (int n = 2; ::access(path.c_str(), F_OK) == 0 && n < 100; ++n) path = base + "-" + std::to_string(n) + ".png";
  std::string error;
  if (plat::encodePng(path, frame, error)) noteDx("screenshot: %s\n", path.c_str());
  else printfDx("screenshot %s: %s\n", path.c_str(), error.c_str());
}

}  // namespace kit

plat::FileRead kitReadDataFile(const char* gamePath, size_t limit, std::string& bytes, std::string& reason) {
  std::vector<uint8_t> read;
  const plat::FileRead result = plat::readWholeFile(kitResolvePath(gamePath), limit, read, reason);
  bytes.assign(read.begin(), read.end());
  return result;
}

std::string kitPrintable(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto escape = [&](size_t from, size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (size_t i = from; i < from + n; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  };
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\n') || lead == 0x7f) escape(i, 1);
      else out += char(lead);
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence: its length, the range of its second byte, its code point.
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) n = 2;
    else if (lead >= 0xe0 && lead <= 0xef) n = 3, lo = lead == 0xe0 ? 0xa0 : 0x80, hi = lead == 0xed ? 0x9f : 0xbf;
    else if (lead >= 0xf0 && lead <= 0xf4) n = 4, lo = lead == 0xf0 ? 0x90 : 0x80, hi = lead == 0xf4 ? 0x8f : 0xbf;
    bool ok = n > 0 && i + n <= bytes.size();
    uint32_t cp = n == 2 ? lead & 0x1fu : n == 3 ? lead & 0x0fu : lead & 0x07u;
    for (size_t k = 1; ok && k < n; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      ok = k == 1 ? b >= lo && b <= hi : (b & 0xc0) == 0x80;
      cp = (cp << 6) | (b & 0x3fu);
    }
    if (!ok) {
      escape(i, 1);
      ++i;
      continue;
    }
    // C1 controls, and the marks that reorder or hide the text around them.
    const bool control = cp < 0xa0 || (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
                         (cp >= 0x2066 && cp <= 0x2069) || cp == 0xfeff;
    if (control) escape(i, n);
    else out.append(bytes.substr(i, n));
    i += n;
  }
  return out;
}

int printfDx(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = logFormatted(kProblemFrames, format, args);
  va_end(args);
  return n;
}

int noteDx(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = logFormatted(kNoteFrames, format, args);
  va_end(args);
  return n;
}

int clsDx() {
  state().log.clear();
  return 0;
}

// One generator for the whole game, seeded at start-up, so a run with the same seed and the
// same input is the same run. The scaling is done here rather than with a library distribution
// so that the numbers do not depend on the standard library's implementation.
int GetRand(int max) {
  if (max <= 0) return 0;
  const uint64_t r = state().rng();
  return int((r * (uint64_t(max) + 1)) >> 32);
}

int SRand(int seed) {
  state().rng.seed(uint32_t(seed));
  return 0;
}
