// Reading a PNG picture row by row, so a caller can keep only the parts it needs and stop once
// it has them: no buffer the size of the whole picture is ever made.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace plat {

// Receives row `y` (0 at the top) of `width` pixels 0xAARRGGBB, straight alpha. Returning false
// stops the decoding there.
using PngRowSink = std::function<bool(int y, const uint32_t* row, int width)>;

// Decodes the PNG file in `bytes` from its top row down to row `lastRow` (or the bottom, if
// that is nearer), handing each row to `sink`. Any colour type and bit depth is turned into
// 8-bit ARGB. False with the reason in `error` when the bytes are no PNG picture, are damaged,
// or end early; the rows handed over before the fault stand.
bool decodePngRows(std::span<const uint8_t> bytes, int lastRow, const PngRowSink& sink, std::string& error);

}  // namespace plat
