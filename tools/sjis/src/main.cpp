// velmora_sjis_table FILE: writes code page 932 as iconv converts it, both ways, as two sorted
// C++ tables (text/sjis.cpp converts by them where the C library cannot).
//
//   kSjisDecode: every byte sequence of one character (a byte 0x80..0xFF, or a lead byte and
//                any second byte) iconv turns into one code point, sorted by its bytes
//   kSjisEncode: every code point of the Basic Multilingual Plane above ASCII iconv turns into
//                code page 932, sorted by the code point
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One conversion with a clean state; false when iconv cannot convert all of `in`.
bool convert(iconv_t cd, const std::string& in, std::string& out) {
  char buffer[16];
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return false;
  out.assign(buffer, size_t(dst - buffer));
  return true;
}

std::string utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

// The one code point of a UTF-8 string, or -1.
long codePoint(const std::string& s) {
  const auto b = [&](size_t i) { return uint32_t(uint8_t(s[i])); };
  if (s.size() == 1 && b(0) < 0x80) return long(b(0));
  if (s.size() == 2 && (b(0) & 0xE0) == 0xC0) return long(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
  if (s.size() == 3 && (b(0) & 0xF0) == 0xE0) return long(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora_sjis_table FILE\n");
    return 2;
  }
  iconv_t decode = iconv_open("UTF-8", "CP932");
  iconv_t encode = iconv_open("CP932", "UTF-8");
  if (decode == iconv_t(-1) || encode == iconv_t(-1)) {
    std::fprintf(stderr, "velmora_sjis_table: this C library's iconv has no CP932\n");
    return 1;
  }
  std::string out;
  out += "// Code page 932 as iconv converts it; written by velmora_sjis_table (tools/sjis), never by hand.\n";
  out += "struct SjisDecodeRow { uint16_t code; uint16_t point; };\n";
  out += "struct SjisEncodeRow { uint16_t point; uint16_t code; };\n";
  out += "inline constexpr SjisDecodeRow kSjisDecode[] = {\n";
  std::string converted;
  int rows = 0;
  for (uint32_t code = 0x80; code <= 0xFFFF; ++code) {
    const uint32_t lead = code > 0xFF ? code >> 8 : code;
    const bool twoBytes = code > 0xFF;
    const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (twoBytes && !isLead) continue;
    std::string in;
    in += char(lead);
    if (twoBytes) in += char(code & 0xFF);
    if (!convert(decode, in, converted)) continue;
    const long cp = codePoint(converted);
    if (cp < 0 || cp > 0xFFFF) continue;
    char row[48];
    std::snprintf(row, sizeof row, "{0x%04x,0x%04lx},", unsigned(code), cp);
    out += row;
    if (++rows % 6 == 0) out += "\n";
  }
  out += "};\ninline constexpr SjisEncodeRow kSjisEncode[] = {\n";
  rows = 0;
  for (uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (!convert(encode, utf8(cp), converted) || converted.empty() || converted.size() > 2) continue;
    const uint32_t code = converted.size() == 1 ? uint8_t(converted[0]) : uint32_t(uint8_t(converted[0])) << 8 | uint8_t(converted[1]);
    char row[48];
    std::snprintf(row, sizeof row, "{0x%04x,0x%04x},", unsigned(cp), unsigned(code));
    out += row;
    if (++rows % 6 == 0) out += "\n";
  }
  out += "};\n";
  iconv_close(decode);
  iconv_close(encode);
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "velmora_sjis_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
