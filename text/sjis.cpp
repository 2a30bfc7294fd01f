#include "text/sjis.h"

#include <iconv.h>

namespace {

constexpr char kFullWidthSpace[] = "\x81\x40";

// Converts one character with a fresh descriptor; false if iconv cannot.
bool convertOne(iconv_t cd, std::string_view in, std::string& out) {
  char buffer[16];
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a clean shift state for every character
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return false;
  out.append(buffer, size_t(dst - buffer));
  return true;
}

}  // namespace

std::string_view::size_type utf8CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

std::string toSjis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  iconv_t cd = iconv_open("CP932", "UTF-8");
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    size_t n = utf8CharLength(lead);
    if (i + n > utf8.size()) n = utf8.size() - i;
    const std::string_view ch = utf8.substr(i, n);
    i += n;
    if (lead < 0x80) {
      out += char(lead);
      continue;
    }
    if (cd == iconv_t(-1) || !convertOne(cd, ch, out)) out += kFullWidthSpace;
  }
  if (cd != iconv_t(-1)) iconv_close(cd);
  return out;
}

std::string fromSjis(std::string_view sjis) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char lead = static_cast<unsigned char>(sjis[i]);
    const bool twoBytes = sjisLeadByte(lead);
    size_t n = twoBytes && i + 1 < sjis.size() ? 2 : 1;
    const std::string_view ch = sjis.substr(i, n);
    i += n;
    if (lead < 0x80) {
      out += char(lead);
      continue;
    }
    if (cd == iconv_t(-1) || !convertOne(cd, ch, out)) out += '?';
  }
  if (cd != iconv_t(-1)) iconv_close(cd);
  return out;
}
