/*
 * Decodes the first image of a TIFF stream into a Pixmap. ReadTiff reads the directory, rejects
 * layouts it does not handle, checks the picture limit at both the file's depth and the depth
 * returned, and builds a grey or colour-map palette for pictures of 8 bits or fewer. Uncompressed
 * and LZW pictures are allocated white at the file's depth, filled strip by strip by DecodeStrips,
 * then converted by FinalForm. Pictures in any other compression skip decoding and come back white
 * at their size.
 */
#include "imaging/tiff_reader.h"

#include <algorithm>
#include <utility>

#include "imaging/byte_reader.h"
#include "imaging/tiff_directory.h"
#include "imaging/tiff_lzw.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::uint32_t kNoCompression = 1;
constexpr std::uint32_t kLzwCompression = 5;
constexpr std::uint32_t kWhiteIsZero = 0;
constexpr std::uint32_t kPalette = 3;

bool IsSupportedLayout(const TiffDirectory& d) {
  // A single-sample picture is laid out the same in either planar configuration, so only
  // multi-sample planar files are refused.
  if (d.planar_configuration != 1 && d.samples_per_pixel > 1) return false;
  // Accepted: 1, 4 or 8 bits with one sample, or 24 or 32 bits made of 8-bit samples; 12 bits
  // times 2 samples also makes 24 but fails the sample check, and 16-bit grey falls to default.
  switch (d.bits_per_pixel()) {
    case 1:
    case 4:
    case 8:
      return d.samples_per_pixel == 1;
    case 24:
    case 32:
      return d.bits_per_sample == 8;
    default:
      return false;
  }
}

// After IsSupportedLayout this is true only for 1, 4 and 8 bits, the single-sample cases.
bool IsIndexed(const TiffDirectory& d) { return d.bits_per_pixel() <= 8; }

// Grey levels from black to white; reversed for white-is-zero pictures.
std::vector<Rgb> GreyPalette(const TiffDirectory& d) {
  // For 4 bits: 16 levels, and level i is i * 255 / 15, so steps of 17 from 0 to 255; 1 bit gives
  // only 0 and 255.
  const int levels = 1 << d.bits_per_pixel();
  std::vector<Rgb> palette(levels);
  for (int i = 0; i < levels; ++i) {
    const auto grey = static_cast<std::uint8_t>(i * 255 / (levels - 1));
    // For white-is-zero the index order is reversed, so index 0 gets 255, the white level.
    palette[d.photometric == kWhiteIsZero ? levels - 1 - i : i] = {grey, grey, grey};
  }
  return palette;
}

bool ColourMapPalette(const TiffDirectory& d, std::vector<Rgb>& palette) {
  const std::size_t levels = std::size_t{1} << d.bits_per_pixel();
  // The map holds all red values, then all green, then all blue, each `levels` long (768 entries
  // for 8 bits); a shorter map fails, and a longer one's extra entries are ignored.
  if (d.colour_map.size() < 3 * levels) return false;
  palette.resize(levels);
  for (std::size_t i = 0; i < levels; ++i) {
    palette[i] = {TiffColourMapComponent(d.colour_map[i]),
                  TiffColourMapComponent(d.colour_map[levels + i]),
                  TiffColourMapComponent(d.colour_map[2 * levels + i])};
  }
  return true;
}

// The byte pattern of a white row in the file's own encoding.
std::uint8_t WhiteByte(const TiffDirectory& d) {
  // Only white-is-zero grey has white at 0; otherwise 0xFF is the top grey level or full intensity
  // in every colour byte.
  if (IsIndexed(d) && d.photometric == kWhiteIsZero) return 0x00;
  return 0xFF;
}

// Each byte adds the already restored byte `step` earlier; with 24-bit pixels `step` is 3, so
// every sample adds the same sample of the pixel before it.
void UndoHorizontalDifferencing(std::uint8_t* row, std::size_t row_bytes, std::size_t step) {
  for (std::size_t i = step; i < row_bytes; ++i)
    row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
}

// The fourth byte of a 32-bit pixel stays in place; WriteTiff's GatherStrip does the same swap in
// reverse.
void SwapRedAndBlue(std::uint8_t* row, std::uint32_t width, std::size_t pixel_bytes) {
  for (std::uint32_t x = 0; x < width; ++x)
    std::swap(row[x * pixel_bytes], row[x * pixel_bytes + 2]);
}

// Decodes the strips into `picture` (already sized and white).
bool DecodeStrips(const ByteReader& file, const TiffDirectory& d, Pixmap& picture) {
  const std::size_t row_bytes = PackedRowBytes(d.width, static_cast<int>(d.bits_per_pixel()));
  // Zero or too many rows per strip mean one strip; with height 100 and 16 rows per strip 7 strips
  // are needed, the last holding 4 rows.
  const std::uint32_t rows_per_strip =
      d.rows_per_strip == 0 || d.rows_per_strip > d.height ? d.height : d.rows_per_strip;
  const std::uint64_t strips_needed =
      (std::uint64_t{d.height} + rows_per_strip - 1) / rows_per_strip;
  // Extra array entries are ignored; rows of strips the arrays do not list keep the white they
  // were allocated with.
  const std::size_t strip_count = static_cast<std::size_t>(
      std::min<std::uint64_t>({d.strip_offsets.size(), d.strip_byte_counts.size(), strips_needed}));
  if (d.strip_offsets.empty() || d.strip_byte_counts.empty()) return false;
  const std::size_t pixel_bytes = d.bits_per_pixel() / 8;
  const std::size_t step = pixel_bytes == 0 ? 1 : pixel_bytes;

  std::vector<std::uint8_t> strip;
  for (std::size_t s = 0; s < strip_count; ++s) {
    const std::uint64_t first_row = std::uint64_t{rows_per_strip} * s;
    // Only the last strip can be shorter than rows_per_strip.
    const auto rows =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(rows_per_strip, d.height - first_row));
    const auto data = file.Span(d.strip_offsets[s], d.strip_byte_counts[s]);
    if (!data) return false;
    // Prefilling with white means a short strip or an LZW stream that stops early leaves its
    // remaining rows white.
    strip.assign(row_bytes * rows, WhiteByte(d));
    if (d.compression == kLzwCompression) {
      // Strips may share their bytes; each is read only as far as its rows can need,
      // so the work stays bounded by the picture, not by the strips times the file.
      LzwDecode(data->first(std::min(data->size(), LzwLongestCoding(strip.size()))), strip);
    } else {
      // Uncompressed data shorter than the strip fills only its leading bytes.
      std::copy_n(data->begin(), std::min(data->size(), strip.size()), strip.begin());
    }
    for (std::uint32_t r = 0; r < rows; ++r) {
      std::uint8_t* row = strip.data() + row_bytes * r;
      if (d.predictor) UndoHorizontalDifferencing(row, row_bytes, step);
      if (pixel_bytes >= 3) SwapRedAndBlue(row, d.width, pixel_bytes);
      std::copy_n(row, row_bytes, picture.Row(static_cast<int>(first_row + r)));
    }
  }
  return true;
}

// The picture in the depth callers get: colour-mapped and 32-bit pictures as 24 bits.
Pixmap FinalForm(Pixmap decoded, const TiffDirectory& d) {
  // Grey indexed pictures keep their depth and palette; 24-bit pictures pass through unchanged.
  if (d.photometric == kPalette && IsIndexed(d)) return ExpandToRgb24(decoded);
  if (d.bits_per_pixel() == 32) return DropFourthByte(decoded);
  return decoded;
}

}  // namespace

// Worked: 65535 gives (131070 + 257) / 514 = 255; 128 gives 513 / 514 = 0 and 129 gives 515 / 514
// = 1, matching 128 / 257 rounding down and 129 / 257 rounding up.
std::uint8_t TiffColourMapComponent(std::uint16_t value) {
  // v / 257 never falls on a half, so adding half the divisor rounds it.
  return static_cast<std::uint8_t>((std::uint32_t{value} * 2 + 257) / 514);
}

PictureResult ReadTiff(std::span<const std::uint8_t> bytes, Pixmap& picture,
                       std::size_t max_pixel_bytes) {
  // Reset first, so every error return leaves the caller an empty picture.
  picture = Pixmap{};
  TiffDirectory d;
  if (!ReadTiffDirectory(bytes, d) || !IsSupportedLayout(d)) return PictureError::kDamaged;
  const int depth = static_cast<int>(d.bits_per_pixel());
  const bool decodable = d.compression == kNoCompression || d.compression == kLzwCompression;
  // Colour-mapped and 32-bit pictures end as 24 bits: the larger form is checked.
  const int final_depth = IsIndexed(d) && d.photometric != kPalette ? depth : 24;
  // Both depths are checked because either can be the larger buffer: 32 bits while decoding, 24
  // bits after expanding a colour map.
  for (const int bits : {depth, final_depth}) {
    if (const PictureError e = CheckPictureSize(d.width, d.height, bits, max_pixel_bytes);
        e != PictureError::kNone) {
      return e;
    }
  }
  std::vector<Rgb> palette;
  if (IsIndexed(d)) {
    if (d.photometric == kPalette) {
      if (!ColourMapPalette(d, palette)) return PictureError::kDamaged;
    } else {
      palette = GreyPalette(d);
    }
  }
  // The white picture is built at the final depth, so a colour-mapped picture here is 24 bits of
  // 0xFF rather than indexed.
  if (!decodable) {
    // Pictures in other compressions keep their size and come back white.
    Pixmap white;
    if (!AllocatePixmap(white, d.width, d.height, final_depth, 0, max_pixel_bytes))
      return PictureError::kTooLarge;
    if (final_depth == 24) {
      std::fill(white.pixels.begin(), white.pixels.end(), 0xFF);
    } else {
      white.palette = palette;
      std::fill(white.pixels.begin(), white.pixels.end(), WhiteByte(d));
    }
    picture = std::move(white);
    return PictureError::kNone;
  }
  Pixmap decoded;
  if (!AllocatePixmap(decoded, d.width, d.height, depth, WhiteByte(d), max_pixel_bytes))
    return PictureError::kTooLarge;
  decoded.palette = std::move(palette);
  if (!DecodeStrips(ByteReader(bytes), d, decoded)) return PictureError::kDamaged;
  picture = FinalForm(std::move(decoded), d);
  // An empty result from FinalForm is reported as kNoMemory.
  if (picture.pixels.empty()) return PictureError::kNoMemory;
  return PictureError::kNone;
}

}  // namespace tessaroxa::imaging
