// Pictures and the log's letters where there is neither libpng nor SDL (the browser build): PNG
// files decoded and written by stb_image, compiled into the program, and the log drawn from a
// sheet of its letters made by the picture generator (velmora_picgen --log-font).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "kit/platform/backend.h"
#include "kit/platform/png_rows.h"
#include "kit/platform/regular_file.h"

namespace plat {
namespace {

// Lets unique_ptr hand the pixels back to stb_image's own release function, so every early return
// in decodeRgba frees them.
struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
using Pixels = std::unique_ptr<stbi_uc, StbFree>;

// Decodes the whole picture as red, green, blue, alpha bytes; stb_image has no row-by-row mode.
Pixels decodeRgba(std::span<const uint8_t> bytes, int& w, int& h, std::string& error) {
  // The header's size is read first, so a file refused here never reaches the full decode. This
  // return sets no message of its own and leaves error to pngSize.
  if (!pngSize(bytes, w, h, error)) return nullptr;
  int fileW = 0, fileH = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, so a grey or RGB picture also
  // arrives as RGBA. The file's own count goes into channels, which is not used.
  Pixels px(stbi_load_from_memory(bytes.data(), int(bytes.size()), &fileW, &fileH, &channels, 4));
  if (!px) {
    const char* why = stbi_failure_reason();
    error = why && *why ? why : "damaged picture";
    return nullptr;
  }
  // Callers size their buffers and row steps from w and h, so pixels of another size would be read
  // with the wrong stride or past their end.
  if (fileW != w || fileH != h) {
    error = "its pixels do not match its header";
    return nullptr;
  }
  return px;
}

void toArgb(const stbi_uc* rgba, uint32_t* out, int n) {
  for (int i = 0; i < n; ++i, rgba += 4) out[i] = argb(rgba[3], rgba[0], rgba[1], rgba[2]);
}

// The log's letters: printable ASCII in 16 columns and 6 rows of equal cells.
constexpr int kFontColumns = 16, kFontRows = 6;
constexpr const char* kLogFontFile = "/velmora/log_font.png";
// Empty while no font is open, which is how renderText knows to refuse.
Image gLetters;

}  // namespace

// The whole picture is decoded even when few rows are wanted. A sink that returns false stops the
// walk, and that still counts as success.
bool decodePngRows(std::span<const uint8_t> bytes, int lastRow, const PngRowSink& sink, std::string& error) {
  int w = 0, h = 0;
  Pixels px = decodeRgba(bytes, w, h, error);
  if (!px) return false;
  // One buffer serves all rows, so the sink must copy what it wants to keep before it returns.
  std::vector<uint32_t> row(static_cast<size_t>(w));
  // Clamped to the picture: with h = 10, a lastRow of 3 gives rows 0 to 3 and a lastRow of 50
  // gives 0 to 9. A negative lastRow gives none.
  const int last = lastRow < h - 1 ? lastRow : h - 1;
  for (int y = 0; y <= last; ++y) {
    toArgb(px.get() + size_t(y) * size_t(w) * 4, row.data(), w);
    if (!sink(y, row.data(), w)) break;
  }
  return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
  int w = 0, h = 0;
  Pixels px = decodeRgba(bytes, w, h, error);
  if (!px) return false;
  // Filled aside and moved over at the end, so a failed decode leaves the caller's picture as it
  // was.
  Image img(w, h);
  toArgb(px.get(), img.px.data(), w * h);
  out = std::move(img);
  return true;
}

bool decodePng(const std::string& path, Image& out, std::string& error) {
  std::vector<uint8_t> bytes;
  switch (readWholeFile(path, kMaxPictureFileBytes, bytes, error)) {
    case FileRead::Missing: error = "no such file"; return false;
    case FileRead::Unusable: return false;
    case FileRead::Read: break;
  }
  return decodePng(bytes, out, error);
}

bool encodePng(const std::string& path, const Image& image, std::string& error) {
  // The copy below runs over px.size() while the encoder reads w * h pixels, so the two must
  // agree.
  if (image.empty() || image.px.size() != size_t(image.w) * size_t(image.h)) {
    error = "empty picture";
    return false;
  }
  std::vector<uint8_t> rgba(image.px.size() * 4);
  for (size_t i = 0; i < image.px.size(); ++i) {
    const uint32_t p = image.px[i];
    rgba[i * 4] = uint8_t(redOf(p));
    rgba[i * 4 + 1] = uint8_t(greenOf(p));
    rgba[i * 4 + 2] = uint8_t(blueOf(p));
    rgba[i * 4 + 3] = uint8_t(alphaOf(p));
  }
  std::vector<uint8_t> file;
  // Captures nothing, so it converts to the plain function pointer stb_image_write takes; the
  // vector travels through context. Each call appends, so the data may come in several pieces.
  auto append = [](void* context, void* data, int size) {
    auto* f = static_cast<std::vector<uint8_t>*>(context);
    f->insert(f->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &file, image.w, image.h, 4, rgba.data(), image.w * 4)) {
    error = "cannot encode the picture";
    return false;
  }
  // Opened only once the encoding has succeeded, so a picture that cannot be encoded does not
  // truncate an existing file.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first in the test so that the file is closed after a short write too, and its
  // result counts because buffered bytes may fail only then.
  if (std::fclose(out) != 0 || !ok) {
    error = "cannot write it";
    return false;
  }
  return true;
}

bool openDefaultFont(int pixelSize, std::string& fontPath, std::string& error) {
  // The old letters go before any check, so after a failed open no font is left.
  closeDefaultFont();
  if (pixelSize <= 0) {
    error = "font size must be positive";
    return false;
  }
  std::string why;
  // The sheet must divide evenly into its cells. If it decodes but does not, why is still empty
  // and the message says so.
  if (!decodePng(std::string(kLogFontFile), gLetters, why) || gLetters.w % kFontColumns || gLetters.h % kFontRows) {
    gLetters = Image();
    error = std::string("no letters for the log (") + kLogFontFile + ": " + (why.empty() ? "not a sheet of letters" : why) + ")";
    return false;
  }
  fontPath = kLogFontFile;
  return true;
}

// Printable ASCII from the sheet; any other character is a box as wide as the log counts it
// (two cells for East Asian characters, which the sheet does not hold).
bool renderText(const std::string& utf8, Image& out) {
  out = Image();
  // No open font is a failure, while empty text, or text of control characters alone, succeeds
  // with an empty picture.
  if (gLetters.empty()) return false;
  if (utf8.empty()) return true;
  const int cellW = gLetters.w / kFontColumns, cellH = gLetters.h / kFontRows;
  struct Glyph {
    int letter;  // index in the sheet, -1 for a box
    int cells;
  };
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = uint8_t(utf8[i]);
    // Length of the UTF-8 sequence from its first byte: 0xe6 gives 3. A stray continuation byte
    // (0x80 to 0xbf) counts as 1, so the walk always moves on.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    // Control characters and 0x7f match neither branch and take no room.
    if (lead >= 0x20 && lead < 0x7f) glyphs.push_back({lead - 0x20, 1});
    else if (lead >= 0x80) glyphs.push_back({-1, n >= 3 ? 2 : 1});
    i += n;
  }
  int cells = 0;
  for (const Glyph& g : glyphs) cells += g.cells;
  if (cells == 0) return true;
  // Starts as transparent white, so a box shows only its outline.
  Image img(cells * cellW, cellH, 0x00ffffffu);
  int x0 = 0;
  for (const Glyph& g : glyphs) {
    const int w = g.cells * cellW;
    if (g.letter >= 0) {
      // 'A' is 0x41 - 0x20 = 33, which lies in column 33 % 16 = 1 and row 33 / 16 = 2.
      const int sx = (g.letter % kFontColumns) * cellW, sy = (g.letter / kFontColumns) * cellH;
      for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) img.at(x0 + x, y) = gLetters.at(sx + x, sy + y);
    } else {
      const int left = x0 + 1, right = x0 + w - 2, top = 3, bottom = cellH - 3;
      for (int x = left; x <= right; ++x) img.at(x, top) = img.at(x, bottom) = 0xffffffffu;
      for (int y = top; y <= bottom; ++y) img.at(left, y) = img.at(right, y) = 0xffffffffu;
    }
    x0 += w;
  }
  out = std::move(img);
  return true;
}

void closeDefaultFont() { gLetters = Image(); }

}  // namespace plat
