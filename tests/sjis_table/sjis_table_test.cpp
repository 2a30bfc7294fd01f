// The browser build converts the game's lettering to code page 932 by a table (tools/sjis), the
// desktop by iconv: every character must come out the same, or a page would draw other glyphs.
// This executable compiles text/sjis.cpp with the table, as tableToSjis and tableFromSjis, and
// holds it to iconv character by character, the way text/sjis.cpp calls iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/sjis.h"

namespace {

// What text/sjis.cpp's iconv path gives for one character.
std::string viaIconv(const char* to, const char* from, const std::string& in, const std::string& fallback) {
  iconv_t cd = iconv_open(to, from);
  char buffer[16];
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1) && srcLeft == 0;
  iconv_close(cd);
  return ok ? std::string(buffer, size_t(dst - buffer)) : fallback;
}

std::string utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
  } else {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
  }
  s += char(0x80 | (cp & 0x3F));
  return s;
}

TEST(SjisTable, EncodesEveryCharacterAsIconvDoes) {
  for (uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string ch = utf8(cp);
    ASSERT_EQ(tableToSjis(ch), viaIconv("CP932", "UTF-8", ch, "\x81\x40")) << "U+" << std::hex << cp;
  }
}

TEST(SjisTable, DecodesEveryCodeAsIconvDoes) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    if (!sjisLeadByte((unsigned char)lead)) {
      const std::string one(1, char(lead));
      ASSERT_EQ(tableFromSjis(one), viaIconv("UTF-8", "CP932", one, "?")) << std::hex << lead;
      continue;
    }
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const std::string two{char(lead), char(trail)};
      ASSERT_EQ(tableFromSjis(two), viaIconv("UTF-8", "CP932", two, "?")) << std::hex << lead << " " << trail;
    }
  }
}

TEST(SjisTable, ConvertsLinesAsTheGameWritesThem) {
  EXPECT_EQ(tableToSjis("×10"), "\x81\x7e" "10");
  EXPECT_EQ(tableToSjis("あAい"), "\x82\xa0" "A" "\x82\xa2");
  EXPECT_EQ(tableToSjis("\xe3\x81"), "\x81\x40") << "a character cut short";
  EXPECT_EQ(tableToSjis("\xc0\x80"), "\x81\x40") << "an overlong form";
  EXPECT_EQ(tableToSjis("😀"), "\x81\x40") << "beyond code page 932";
  EXPECT_EQ(tableFromSjis("\x82\xa0" "B@"), "あB@");
  EXPECT_EQ(tableFromSjis("\x82"), "?") << "a lead byte at the end";
}

}  // namespace
