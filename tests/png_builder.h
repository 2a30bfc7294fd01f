// PNG files built byte by byte for tests: any header, any filtered rows (each row starting with
// its filter byte, so a test can break one), the data in stored deflate blocks: no encoder needed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

inline void pngWriteChunk(std::string& out, const char* type, const std::string& body) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xff);
  };
  be32(uint32_t(body.size()));
  const std::string typed = std::string(type, 4) + body;
  out += typed;
  uint32_t crc = 0xffffffffu;
  for (unsigned char c : typed) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  be32(crc ^ 0xffffffffu);
}

// A PNG file of the given header fields and filtered rows.
inline std::string pngFile(int w, int h, int depth, int colourType, bool interlaced, const std::string& rows,
                           const std::string& palette = "", const std::string& transparency = "") {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  for (uint32_t v : {uint32_t(w), uint32_t(h)})
    for (int s = 24; s >= 0; s -= 8) ihdr += char((v >> s) & 0xff);
  ihdr += char(depth), ihdr += char(colourType), ihdr += '\0', ihdr += '\0', ihdr += char(interlaced ? 1 : 0);
  pngWriteChunk(out, "IHDR", ihdr);
  if (!palette.empty()) pngWriteChunk(out, "PLTE", palette);
  if (!transparency.empty()) pngWriteChunk(out, "tRNS", transparency);
  std::string z = "\x78\x01";
  uint32_t a = 1, b = 0;
  for (unsigned char c : rows) a = (a + c) % 65521, b = (b + a) % 65521;
  for (size_t at = 0; at < rows.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, rows.size() - at);
    z += char(at + n >= rows.size() ? 1 : 0);
    z += char(n & 0xff), z += char(n >> 8), z += char(~n & 0xff), z += char((~n >> 8) & 0xff);
    z += rows.substr(at, n);
    if (rows.empty()) break;
  }
  const uint32_t adler = (b << 16) | a;
  for (int s = 24; s >= 0; s -= 8) z += char((adler >> s) & 0xff);
  pngWriteChunk(out, "IDAT", z);
  pngWriteChunk(out, "IEND", "");
  return out;
}
