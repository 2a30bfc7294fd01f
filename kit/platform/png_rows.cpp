#include "kit/platform/png_rows.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kit/platform/image.h"

namespace plat {
namespace {

// What libpng's callbacks share with the decoding function. libpng reports a fault by a long
// jump back into it, so everything that must survive the jump lives here, made before the jump
// point, and nothing with a destructor is created between the jump point and the rows.
struct Reading {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  char error[200] = "";
  std::vector<uint8_t> rgba;      // one row, or the whole picture when it is interlaced
  std::vector<uint32_t> argb;     // one row as the sink takes it
  std::vector<png_bytep> rows;    // the rows of an interlaced picture
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reading*>(png_get_io_ptr(png));
  if (r->bytes.size() - r->at < count) png_error(png, "the file ends inside the picture");
  std::memcpy(out, r->bytes.data() + r->at, count);
  r->at += count;
}

void onError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reading*>(png_get_error_ptr(png));
  std::snprintf(r->error, sizeof r->error, "%s", message ? message : "damaged picture");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// On a little-endian machine libpng is asked for blue, green, red, alpha: the bytes of 0xAARRGGBB
// as it lies in memory, so a row is handed over as it is decoded.
constexpr bool kNativeArgb = std::endian::native == std::endian::little;

const uint32_t* toArgb(const uint8_t* rgba, std::vector<uint32_t>& out, int width) {
  if constexpr (kNativeArgb) {
    std::memcpy(out.data(), rgba, size_t(width) * 4);
  } else {
    for (int x = 0; x < width; ++x, rgba += 4) out[size_t(x)] = argb(rgba[3], rgba[0], rgba[1], rgba[2]);
  }
  return out.data();
}

}  // namespace

bool decodePngRows(std::span<const uint8_t> bytes, int lastRow, const PngRowSink& sink, std::string& error) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    error = "not a PNG picture";
    return false;
  }
  auto reading = std::make_unique<Reading>();
  reading->bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reading.get(), onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory for the picture decoder";
    return false;
  }
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, reading.get(), readBytes);
    png_read_info(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    // Whatever the file holds becomes 8-bit red, green, blue, alpha.
    png_set_expand(png);  // palettes, low-depth grey, and transparency chunks to full channels
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if (kNativeArgb) png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    if (stride != size_t(width) * 4) png_error(png, "unexpected row layout");
    const int last = lastRow < height - 1 ? lastRow : height - 1;
    reading->argb.resize(size_t(width));
    bool go = true;
    if (passes == 1) {
      // Row by row, stopping after the last one asked for.
      reading->rgba.resize(stride);
      for (int y = 0; y <= last && go; ++y) {
        png_read_row(png, reading->rgba.data(), nullptr);
        go = sink(y, toArgb(reading->rgba.data(), reading->argb, width), width);
      }
    } else {
      // An interlaced picture is only whole after its last pass.
      reading->rgba.resize(stride * size_t(height));
      auto& rows = reading->rows;
      rows.resize(size_t(height));
      for (int y = 0; y < height; ++y) rows[size_t(y)] = reading->rgba.data() + stride * size_t(y);
      png_read_image(png, rows.data());
      for (int y = 0; y <= last && go; ++y) go = sink(y, toArgb(rows[size_t(y)], reading->argb, width), width);
    }
    // Read to its end, the file's checksums are checked too.
    if (go && last == height - 1) png_read_end(png, nullptr);
    ok = true;
  } else {
    error = reading->error[0] ? reading->error : "damaged picture";
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

}  // namespace plat
