#include "imaging/pcx_reader.h"

#include <algorithm>
#include <optional>

#include "imaging/byte_reader.h"
#include "imaging/pcx_format.h"

namespace tessaroxa::imaging {

namespace {

using namespace pcx;

struct PcxHeader {
  std::uint8_t version = 0;
  std::uint8_t bits_per_pixel = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t planes = 0;
  std::uint16_t bytes_per_line = 0;
};

bool IsKnownDepth(std::uint8_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<PcxHeader> ReadHeader(const ByteReader& file) {
  if (!file.Fits(0, kHeaderBytes) || *file.U8(0) != kManufacturer) return std::nullopt;
  PcxHeader h;
  h.version = *file.U8(kVersion);
  h.bits_per_pixel = *file.U8(kBitsPerPixel);
  if (!IsKnownDepth(h.bits_per_pixel)) return std::nullopt;
  const int xmin = *file.U16(kWindow);
  const int ymin = *file.U16(kWindow + 2);
  const int xmax = *file.U16(kWindow + 4);
  const int ymax = *file.U16(kWindow + 6);
  if (xmax < xmin || ymax < ymin) return std::nullopt;
  h.width = static_cast<std::uint32_t>(xmax - xmin + 1);
  h.height = static_cast<std::uint32_t>(ymax - ymin + 1);
  h.planes = *file.U8(kPlanes);
  h.bytes_per_line = *file.U16(kBytesPerLine);
  return h;
}

// The 16 header colours as 6-bit components (value div 4); version 2 files keep
// 2-bit components that are scaled up first, version 3 files use the default set.
std::array<Rgb, 16> HeaderPalette(const ByteReader& file, const PcxHeader& h) {
  std::array<Rgb, 16> palette;
  for (std::size_t i = 0; i < 16; ++i) {
    std::uint8_t c[3];
    for (std::size_t k = 0; k < 3; ++k) {
      if (h.version == 3) {
        c[k] = kDefaultPalette[i][k];
        continue;
      }
      int v = *file.U8(kHeaderPalette + 3 * i + k);
      if (h.version == 2 && v < 4) v *= 85;
      c[k] = static_cast<std::uint8_t>(v / 4);
    }
    palette[i] = {c[0], c[1], c[2]};
  }
  return palette;
}

// Expands the run-length bytes of one row (all its planes) into `line`, from `pos`;
// runs do not carry over into the next row. False when the file ends first.
bool DecodeRow(const ByteReader& file, std::size_t& pos, std::span<std::uint8_t> line) {
  std::size_t filled = 0;
  while (filled < line.size()) {
    const auto byte = file.U8(pos++);
    if (!byte) return false;
    if (*byte >= kRunFlag) {
      const auto value = file.U8(pos++);
      if (!value) return false;
      const std::size_t count = std::min<std::size_t>(*byte & 0x3F, line.size() - filled);
      std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), count, *value);
      filled += count;
    } else {
      line[filled++] = *byte;
    }
  }
  return true;
}

// The 256 colours: from the last 769 bytes when they start with the marker, else
// from one byte past the end of the rows.
bool ReadWidePalette(const ByteReader& file, std::size_t rows_end, std::vector<Rgb>& palette) {
  std::size_t at = rows_end + 1;
  if (file.size() >= kHeaderBytes + kPaletteBytes + 1 &&
      *file.U8(file.size() - kPaletteBytes - 1) == kPaletteMarker) {
    at = file.size() - kPaletteBytes;
  }
  const auto bytes = file.Span(at, kPaletteBytes);
  if (!bytes) return false;
  palette.resize(256);
  for (std::size_t i = 0; i < 256; ++i) {
    palette[i] = {static_cast<std::uint8_t>((*bytes)[3 * i] / 4 * 4),
                  static_cast<std::uint8_t>((*bytes)[3 * i + 1] / 4 * 4),
                  static_cast<std::uint8_t>((*bytes)[3 * i + 2] / 4 * 4)};
  }
  return true;
}

// One decoded row (its planes one after another) into row y of the picture.
void FillRow(const PcxHeader& h, const std::uint8_t* src, std::uint8_t* dst) {
  const std::size_t bpl = h.bytes_per_line;
  if (h.planes == 1) {
    std::copy_n(src, PackedRowBytes(h.width, h.bits_per_pixel), dst);
  } else if (h.bits_per_pixel == 8) {
    for (std::uint32_t x = 0; x < h.width; ++x) {
      dst[3 * x] = src[2 * bpl + x];
      dst[3 * x + 1] = src[bpl + x];
      dst[3 * x + 2] = src[x];
    }
  } else {
    for (std::uint32_t x = 0; x < h.width; ++x) {
      int index = 0;
      for (int p = 0; p < 4; ++p) index |= ((src[p * bpl + x / 8] >> (7 - x % 8)) & 1) << p;
      dst[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  }
}

}  // namespace

PictureResult ReadPcx(std::span<const std::uint8_t> bytes, Pixmap& picture,
                      std::size_t max_pixel_bytes) {
  picture = Pixmap{};
  const ByteReader file(bytes);
  const auto header = ReadHeader(file);
  if (!header) return PictureError::kDamaged;
  const PcxHeader& h = *header;
  int depth = 0;
  if (h.bits_per_pixel == 1 && h.planes == 1)
    depth = 1;
  else if (h.bits_per_pixel == 1 && h.planes == 4)
    depth = 4;
  else if (h.bits_per_pixel == 8 && h.planes == 1)
    depth = 8;
  else if (h.bits_per_pixel == 8 && h.planes == 3)
    depth = 24;
  else
    return PictureError::kDamaged;
  // Each plane's line must hold the picture's width.
  if (h.bytes_per_line < PackedRowBytes(h.width, h.bits_per_pixel)) return PictureError::kDamaged;
  if (const PictureError e = CheckPictureSize(h.width, h.height, depth, max_pixel_bytes);
      e != PictureError::kNone) {
    return e;
  }
  const std::size_t line_bytes = std::size_t{h.bytes_per_line} * h.planes;
  // One encoded byte yields at most 63 bytes of a row and runs end with their row: a
  // file far too short for its header's size fails before anything is allocated.
  if (std::uint64_t{h.height} * ((line_bytes + kMaxRun - 1) / kMaxRun) > bytes.size())
    return PictureError::kDamaged;

  Pixmap decoded;
  if (!AllocatePixmap(decoded, h.width, h.height, depth, 0, max_pixel_bytes))
    return PictureError::kTooLarge;
  // Rows are expanded one at a time: the padding a header gives its lines costs one
  // line, never a picture's worth.
  std::vector<std::uint8_t> line(line_bytes);
  std::size_t pos = kHeaderBytes;
  for (std::uint32_t y = 0; y < h.height; ++y) {
    if (!DecodeRow(file, pos, line)) return PictureError::kDamaged;
    FillRow(h, line.data(), decoded.Row(static_cast<int>(y)));
  }

  if (depth == 1) {
    decoded.palette = {{0, 0, 0}, {255, 255, 255}};
  } else if (depth == 4) {
    for (const Rgb& c : HeaderPalette(file, h)) {
      decoded.palette.push_back({static_cast<std::uint8_t>(c.r * 4 + 3),
                                 static_cast<std::uint8_t>(c.g * 4 + 3),
                                 static_cast<std::uint8_t>(c.b * 4 + 3)});
    }
  } else if (depth == 8) {
    if (!ReadWidePalette(file, pos, decoded.palette)) return PictureError::kDamaged;
  }
  picture = std::move(decoded);
  return PictureError::kNone;
}

}  // namespace tessaroxa::imaging
