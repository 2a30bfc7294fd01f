/*
 * Converts text between UTF-8 and code page 932 one character at a time, so a character that
 * cannot be converted costs only its own replacement. toSjis and fromSjis cut the input into
 * characters, copy ASCII straight through and hand the rest to convertOne. That function exists
 * twice, over iconv or over a lookup table; the table build supplies its own iconv_open and
 * iconv_close so that both callers stay the same. validUtf8 stands apart and is stricter than the
 * cutting done by utf8CharLength.
 */
#include "text/sjis.h"

#include <algorithm>
#include <cstdint>

#ifdef VELMORA_SJIS_TABLE
// A C library without a code page 932 encoder (the browser's) converts by the table the native
// build writes from its own iconv (tools/sjis): the same conversion, character for character.
#include VELMORA_SJIS_TABLE
#else
#include <iconv.h>
#endif

namespace {

constexpr char kFullWidthSpace[] = "\x81\x40";

#ifdef VELMORA_SJIS_TABLE
using iconv_t = int;
// Neither value is -1, so the callers' test for a failed iconv_open does not fire in the table
// build.
enum Direction : iconv_t { kToSjis = 1, kFromSjis = 2 };
iconv_t iconv_open(const char* to, const char*) { return std::string_view(to) == "CP932" ? kToSjis : kFromSjis; }
void iconv_close(iconv_t) {}

// Three bytes are the longest form written, enough up to 0xFFFF: 0x3042 becomes E3 81 82.
void appendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The code point of one whole, shortest-form UTF-8 character of at most three bytes, or -1.
long decodeUtf8(std::string_view in) {
  // Goes through uint8_t because char may be signed, and a byte such as 0xE3 would otherwise widen
  // with its upper bits set.
  const auto b = [&](size_t i) { return uint32_t(uint8_t(in[i])); };
  for (size_t i = 1; i < in.size(); ++i)
    if ((b(i) & 0xC0) != 0x80) return -1;
  if (in.size() == 2 && (b(0) & 0xE0) == 0xC0) {
    const uint32_t cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // Refuses overlong forms: C1 81 would decode to 0x41, which has a one-byte form.
    return cp >= 0x80 ? long(cp) : -1;
  }
  if (in.size() == 3 && (b(0) & 0xF0) == 0xE0) {
    const uint32_t cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? long(cp) : -1;
  }
  // Four-byte characters end here too, so toSjis turns them into a full-width space.
  return -1;
}

bool convertOne(iconv_t direction, std::string_view in, std::string& out) {
  if (direction == kToSjis) {
    const long cp = decodeUtf8(in);
    if (cp < 0) return false;
    // The binary search needs kSjisEncode sorted by point, and the one below needs kSjisDecode
    // sorted by code. The cast loses nothing, as decodeUtf8 returns at most 0xFFFF.
    const auto row = std::lower_bound(std::begin(kSjisEncode), std::end(kSjisEncode), uint16_t(cp),
                                      [](const SjisEncodeRow& r, uint16_t p) { return r.point < p; });
    if (row == std::end(kSjisEncode) || row->point != cp) return false;
    if (row->code > 0xFF) out += char(row->code >> 8);
    out += char(row->code & 0xFF);
    return true;
  }
  if (in.empty() || in.size() > 2) return false;
  // Joins the lead byte as the high half: 82 A0 is looked up as 0x82A0.
  const uint16_t code = in.size() == 2 ? uint16_t(uint8_t(in[0]) << 8 | uint8_t(in[1])) : uint8_t(in[0]);
  const auto row = std::lower_bound(std::begin(kSjisDecode), std::end(kSjisDecode), code,
                                    [](const SjisDecodeRow& r, uint16_t c) { return r.code < c; });
  if (row == std::end(kSjisDecode) || row->code != code) return false;
  appendUtf8(row->point, out);
  return true;
}
#else

// Converts one character with a fresh descriptor; false if iconv cannot.
bool convertOne(iconv_t cd, std::string_view in, std::string& out) {
  char buffer[16];
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a clean shift state for every character
  // Leftover input counts as failure as well. `out` is touched only on success, so the caller can
  // append its replacement without undoing anything.
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return false;
  out.append(buffer, size_t(dst - buffer));
  return true;
}
#endif

}  // namespace

// Looks at the lead byte alone and does not validate it. The result is at least 1, so a loop
// stepping by it always advances.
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
    // A character cut off by the end of the text is shortened to what is there; it then fails to
    // convert and becomes one full-width space.
    if (i + n > utf8.size()) n = utf8.size() - i;
    const std::string_view ch = utf8.substr(i, n);
    i += n;
    if (lead < 0x80) {
      out += char(lead);
      continue;
    }
    // If no converter could be opened, every non-ASCII character takes this path and the ASCII
    // part still survives.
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
    // A lead byte at the very end is taken alone. A pair that fails to convert gives a single "?"
    // for both bytes.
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

bool validUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // C0, C1 and F5 upwards get length 0, since no well-formed character starts with them.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                     : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    // The fallback index only keeps the read in bounds for a one-byte character at the end. The
    // four leads tested next have already been shown to have their second byte. ED A0 80, for
    // instance, would be the surrogate U+D800 and is refused.
    const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
      return false;  // overlong, a surrogate, or past U+10FFFF
    i += n;
  }
  return true;
}
