#include "imaging/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace tessaroxa::imaging {

namespace {

struct PngSource {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

void ReadFromSpan(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->position) png_error(png, "PNG stream cut short");
  std::memcpy(out, source->bytes.data() + source->position, count);
  source->position += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

std::uint32_t BigEndian32(std::span<const std::uint8_t, 4> bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

// libpng takes a width whose rows would not fit the address space for damage (on the
// 32-bit build, well below its own limits), so the size the header declares is held
// against the picture limit before libpng reads it. The header chunk comes first in
// every PNG; one that does not is left to libpng.
bool DeclaresTooLargeAPicture(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeaderEnd = 24;  // signature, chunk length and type, width, height
  if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
  const std::uint32_t width = BigEndian32(bytes.subspan<16, 4>());
  const std::uint32_t height = BigEndian32(bytes.subspan<20, 4>());
  return width != 0 && height != 0 && !WithinPictureLimit(width, height);
}

// Failures come back through longjmp to the caller's setjmp; nothing is printed.
void SilentWarning(png_structp, png_const_charp) {}
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void GreyPalette(Pixmap& picture, int levels) {
  picture.palette.resize(static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 255 / (levels - 1));
    picture.palette[static_cast<std::size_t>(i)] = {v, v, v};
  }
}

void PngPalette(png_structp png, png_infop info, Pixmap& picture) {
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) == 0) count = 0;
  picture.palette.assign(std::size_t{1} << std::min(picture.bits_per_pixel, 8), Rgb{});
  for (int i = 0; i < count && static_cast<std::size_t>(i) < picture.palette.size(); ++i) {
    picture.palette[static_cast<std::size_t>(i)] = {colours[i].red, colours[i].green,
                                                    colours[i].blue};
  }
}

// Two-bit indices spread to four bits, in place from the end of the row.
void SpreadTwoBitRow(std::uint8_t* row, int width) {
  for (int x = width - 1; x >= 0; --x) {
    const int index = (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
    std::uint8_t& out = row[x / 2];
    out = static_cast<std::uint8_t>(x % 2 == 0 ? (out & 0x0F) | index << 4 : (out & 0xF0) | index);
  }
}

void PremultiplyOntoBlack(Pixmap& picture) {
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* p = picture.Row(y);
    for (int x = 0; x < picture.width; ++x, p += 4) {
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * p[3] + 127) / 255);
    }
  }
}

// Everything between setjmp and the reads; no C++ object with a destructor lives in
// the frames libpng may jump over.
bool DecodeWithLibpng(png_structp png, png_infop info, Pixmap& picture, std::size_t max_pixel_bytes,
                      std::vector<png_bytep>& rows, PictureError& reason) {
  reason = PictureError::kDamaged;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  // Only the chunks the picture is made of are read (header, palette, transparency,
  // data, end); every other one, known or not, is skipped as it streams past. libpng
  // takes a text, profile or calibration chunk into a buffer of the length the chunk
  // declares, cleared, before it reads a byte of it (its chunk limit only warns when
  // reading), so a file of 57 bytes cost a gigabyte before it was refused. None of
  // them changes the pixels this decoder asks for.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int colour_type = png_get_color_type(png, info);
  const bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0;
  const bool is_palette = colour_type == PNG_COLOR_TYPE_PALETTE;

  int bits = 24;
  if (has_alpha)
    bits = 32;
  else if (depth == 1)
    bits = 1;
  else if (depth == 2 || depth == 4)
    bits = 4;
  else if (is_palette)
    bits = 8;
  reason = CheckPictureSize(width, height, bits, max_pixel_bytes);
  if (reason != PictureError::kNone) return false;
  try {
    AllocatePixmap(picture, width, height, bits, 0, max_pixel_bytes);
    rows.resize(picture.height);
  } catch (const std::bad_alloc&) {
    reason = PictureError::kNoMemory;
    return false;
  }
  reason = PictureError::kDamaged;

  if (bits >= 24) {
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (is_palette) png_set_palette_to_rgb(png);
  }
  if (bits == 8 || bits == 4 || bits == 1) {
    if (is_palette)
      PngPalette(png, info, picture);
    else
      GreyPalette(picture, 1 << depth);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) > picture.stride) return false;
  for (int y = 0; y < picture.height; ++y) rows[static_cast<std::size_t>(y)] = picture.Row(y);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  if (depth == 2) {
    for (int y = 0; y < picture.height; ++y) SpreadTwoBitRow(picture.Row(y), picture.width);
    if (!is_palette) GreyPalette(picture, 4);
  }
  if (bits == 4 && picture.palette.size() < 16) picture.palette.resize(16);
  if (bits == 32) PremultiplyOntoBlack(picture);
  reason = PictureError::kNone;
  return true;
}

bool EncodeWithLibpng(png_structp png, png_infop info, const Pixmap& picture,
                      const PngOptions& options, std::vector<png_bytep>& rows,
                      std::vector<png_color>& colours, std::vector<png_byte>& alphas) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool indexed = picture.bits_per_pixel <= 8;
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), indexed ? picture.bits_per_pixel : 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    const std::size_t count =
        std::min<std::size_t>(picture.palette.size(), std::size_t{1} << picture.bits_per_pixel);
    std::size_t last_transparent = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Rgb& c = picture.palette[i];
      colours.push_back({c.r, c.g, c.b});
      const bool white = options.white_transparent && c == Rgb{255, 255, 255};
      alphas.push_back(white ? 0 : 255);
      if (white) last_transparent = i + 1;
    }
    if (colours.empty()) colours.push_back({0, 0, 0});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (last_transparent > 0)
      png_set_tRNS(png, info, alphas.data(), static_cast<int>(last_transparent), nullptr);
  } else {
    png_color_16 white{};
    white.red = white.green = white.blue = 255;
    if (options.white_transparent) png_set_tRNS(png, info, nullptr, 0, &white);
    png_set_bgr(png);
  }
  if (options.pixels_per_metre != 0) {
    png_set_pHYs(png, info, options.pixels_per_metre, options.pixels_per_metre,
                 PNG_RESOLUTION_METER);
  }
  rows.resize(static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(picture.Row(y));
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

PictureResult DecodePng(std::span<const std::uint8_t> bytes, Pixmap& picture,
                        std::size_t max_pixel_bytes) {
  picture = Pixmap{};
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return PictureError::kDamaged;
  if (DeclaresTooLargeAPicture(bytes)) return PictureError::kTooLarge;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return PictureError::kNoMemory;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PictureError::kNoMemory;
  }
  PngSource source{bytes, 0};
  png_set_read_fn(png, &source, ReadFromSpan);
  std::vector<png_bytep> rows;
  PictureError reason = PictureError::kDamaged;
  const bool ok = DecodeWithLibpng(png, info, picture, max_pixel_bytes, rows, reason);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) picture = Pixmap{};
  return ok ? PictureError::kNone : reason;
}

bool EncodePng(const Pixmap& picture, std::vector<std::uint8_t>& out) {
  return EncodePng(picture, PngOptions{}, out);
}

bool EncodePng(const Pixmap& picture, const PngOptions& options, std::vector<std::uint8_t>& out) {
  out.clear();
  const int bits = picture.bits_per_pixel;
  if (picture.width <= 0 || picture.height <= 0 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  std::vector<png_bytep> rows;
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  const bool ok = EncodeWithLibpng(png, info, picture, options, rows, colours, alphas);
  png_destroy_write_struct(&png, &info);
  if (!ok) out.clear();
  return ok;
}

}  // namespace tessaroxa::imaging
