/*
 * Builds a complete PNG byte stream from a canvas: the signature, an IHDR chunk, a single IDAT
 * chunk holding the zlib-deflated scanlines, and an empty IEND chunk, always in that order.
 * EncodePng picks 8-bit RGB or RGBA depending on whether the canvas is fully opaque, while
 * EncodePng1Bit packs each pixel into one bit of grey. AppendChunk frames every chunk with its
 * big-endian length and a CRC. Both scanline builders begin each row with a filter byte, and
 * Deflate wraps zlib's compress2.
 */
#include "tools/picgen/png_encoder.h"

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaroxa::picgen {
namespace {

// Colour-type codes as the PNG standard numbers them: 0 grey, 2 truecolour, 6 truecolour with
// alpha.
constexpr std::uint8_t kColourTypeGrey = 0;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;
// PNG limits a chunk length to 2^31 - 1, so a larger payload is refused before anything is
// appended.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

void AppendChunk(Bytes& png, std::string_view type, const Bytes& data) {
  if (data.size() > kMaxChunkLength) {
    throw std::invalid_argument("PNG chunk " + std::string(type) + " is too large");
  }
  AppendU32Be(png, static_cast<std::uint32_t>(data.size()));
  // The offset is taken before the type is inserted, so the CRC range starts at the type and skips
  // the four length bytes just written.
  const std::size_t type_start = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  // The CRC covers the chunk type and data, not the length.
  uLong crc = crc32(0L, Z_NULL, 0);
  // crc32_z takes a size_t length, so the whole type-plus-data span is covered in one call.
  crc = crc32_z(crc, png.data() + type_start, png.size() - type_start);
  AppendU32Be(png, static_cast<std::uint32_t>(crc));
}

// Produces the 13-byte IHDR payload: width and height (4 bytes each, big-endian), then one byte
// each for depth, colour type, compression, filter and interlace.
Bytes HeaderData(const Canvas& canvas, std::uint8_t colour_type, std::uint8_t bit_depth = 8) {
  Bytes data;
  AppendU32Be(data, static_cast<std::uint32_t>(canvas.width()));
  AppendU32Be(data, static_cast<std::uint32_t>(canvas.height()));
  data.push_back(bit_depth);
  data.push_back(colour_type);
  data.push_back(0);  // compression: deflate
  data.push_back(0);  // filter method: adaptive
  data.push_back(0);  // no interlace
  return data;
}

// Every row uses filter None: the flat artwork these tools draw deflates well
// without prediction.
Bytes FilteredScanlines(const Canvas& canvas, bool with_alpha) {
  const std::size_t channels = with_alpha ? 4 : 3;
  Bytes rows;
  // Each row holds one filter byte plus its pixel bytes; a 16 x 16 RGBA canvas reserves 16 * (1 +
  // 64) = 1040 bytes.
  rows.reserve(static_cast<std::size_t>(canvas.height()) *
               (1 + channels * static_cast<std::size_t>(canvas.width())));
  for (int y = 0; y < canvas.height(); ++y) {
    rows.push_back(kFilterNone);
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.pixel(x, y);
      rows.insert(rows.end(), {p.r, p.g, p.b});
      if (with_alpha) rows.push_back(p.a);
    }
  }
  return rows;
}

Bytes OneBitScanlines(const Canvas& canvas) {
  // Rounds up to whole bytes: a width of 10 needs 2 bytes per row, and the last 6 bits are
  // padding.
  const std::size_t row_bytes = (static_cast<std::size_t>(canvas.width()) + 7) / 8;
  Bytes rows;
  rows.reserve(static_cast<std::size_t>(canvas.height()) * (1 + row_bytes));
  for (int y = 0; y < canvas.height(); ++y) {
    rows.push_back(kFilterNone);
    const std::size_t row_start = rows.size();
    // Zero-filling makes every pixel black by default and keeps the padding bits zero; only white
    // pixels then set their bit.
    rows.resize(row_start + row_bytes, 0);
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.pixel(x, y);
      // The channels promote to int, so the sum cannot wrap. (128, 128, 128) sums to 384 and is
      // white, while (127, 128, 128) sums to 383 and is black.
      const bool white = p.r + p.g + p.b >= 384;
      // Bits are packed most significant first: x = 0 sets 0x80 of byte 0, and x = 9 sets 0x40 of
      // byte 1.
      if (white) rows[row_start + static_cast<std::size_t>(x) / 8] |= 0x80 >> (x % 8);
    }
  }
  return rows;
}

Bytes Deflate(const Bytes& raw) {
  // compressBound gives the worst-case output size; compress2 overwrites compressed_size with the
  // real length, and the buffer is then shrunk to it.
  uLongf compressed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes compressed(compressed_size);
  const int result = compress2(compressed.data(), &compressed_size, raw.data(),
                               static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  if (result != Z_OK) {
    throw std::runtime_error("zlib compress2 failed with code " + std::to_string(result));
  }
  compressed.resize(compressed_size);
  return compressed;
}

}  // namespace

Bytes EncodePng(const Canvas& canvas) {
  if (canvas.width() == 0 || canvas.height() == 0) {
    throw std::invalid_argument("cannot encode an empty canvas as PNG");
  }
  // A fully opaque canvas drops the alpha channel and is written as colour type 2, saving one byte
  // per pixel.
  const bool with_alpha = !canvas.IsOpaque();
  Bytes png(kPngSignature.begin(), kPngSignature.end());
  AppendChunk(png, "IHDR", HeaderData(canvas, with_alpha ? kColourTypeRgba : kColourTypeRgb));
  AppendChunk(png, "IDAT", Deflate(FilteredScanlines(canvas, with_alpha)));
  AppendChunk(png, "IEND", {});
  return png;
}

Bytes EncodePng1Bit(const Canvas& canvas) {
  if (canvas.width() == 0 || canvas.height() == 0) {
    throw std::invalid_argument("cannot encode an empty canvas as PNG");
  }
  Bytes png(kPngSignature.begin(), kPngSignature.end());
  // Grey at bit depth 1, so a 0 bit decodes as black and a 1 bit as white.
  AppendChunk(png, "IHDR", HeaderData(canvas, kColourTypeGrey, 1));
  AppendChunk(png, "IDAT", Deflate(OneBitScanlines(canvas)));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace tessaroxa::picgen
