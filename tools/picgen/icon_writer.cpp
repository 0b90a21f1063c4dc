#include "tools/picgen/icon_writer.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaroxa::picgen {
namespace {

constexpr std::uint16_t kResourceTypeIcon = 1;
constexpr std::uint16_t kResourceTypeCursor = 2;
constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kIconDirEntrySize = 16;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 32;

// One image as the entry describes it. For icons the two 16-bit fields are the
// plane count and bit depth; for cursors they hold the hot spot.
struct EntryImage {
  const Canvas* canvas;
  std::uint16_t field1;
  std::uint16_t field2;
};

void CheckSide(int side, const char* what) {
  if (side < 1 || side > kMaxIconSide) {
    throw std::invalid_argument(std::string("image ") + what + " " + std::to_string(side) +
                                " is outside 1.." + std::to_string(kMaxIconSide));
  }
}

std::uint32_t MaskRowBytes(int width) {
  return ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
}

std::uint32_t ImageSize(const Canvas& canvas) {
  const auto width = static_cast<std::uint32_t>(canvas.width());
  const auto height = static_cast<std::uint32_t>(canvas.height());
  return kBitmapInfoHeaderSize + width * height * 4 + MaskRowBytes(canvas.width()) * height;
}

// The entry's byte fields store 256 as 0.
std::uint8_t EntrySide(int side) { return static_cast<std::uint8_t>(side == 256 ? 0 : side); }

void AppendBitmapInfoHeader(Bytes& out, const Canvas& canvas) {
  AppendU32Le(out, kBitmapInfoHeaderSize);
  AppendU32Le(out, static_cast<std::uint32_t>(canvas.width()));
  // The height counts the colour rows and the AND mask rows together.
  AppendU32Le(out, static_cast<std::uint32_t>(canvas.height()) * 2);
  AppendU16Le(out, 1);  // planes
  AppendU16Le(out, kBitsPerPixel);
  AppendU32Le(out, 0);  // BI_RGB
  AppendU32Le(out, ImageSize(canvas) - kBitmapInfoHeaderSize);
  AppendU32Le(out, 0);  // horizontal resolution
  AppendU32Le(out, 0);  // vertical resolution
  AppendU32Le(out, 0);  // colours used
  AppendU32Le(out, 0);  // important colours
}

// Rows run bottom-up. Fully transparent pixels are written black so that a
// renderer that ignores alpha and applies the AND mask leaves the screen as it was.
void AppendColourRows(Bytes& out, const Canvas& canvas) {
  for (int y = canvas.height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.pixel(x, y);
      if (p.a == 0) {
        out.insert(out.end(), {0, 0, 0, 0});
      } else {
        out.insert(out.end(), {p.b, p.g, p.r, p.a});
      }
    }
  }
}

// A set bit marks a transparent pixel; bits run from the most significant one and
// each row is padded to 32 bits.
void AppendMaskRows(Bytes& out, const Canvas& canvas) {
  const std::uint32_t row_bytes = MaskRowBytes(canvas.width());
  for (int y = canvas.height() - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(row_bytes, 0);
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y).a == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

Bytes WriteIconFile(std::uint16_t resource_type, const std::vector<EntryImage>& images) {
  if (images.empty()) throw std::invalid_argument("an icon file needs at least one image");
  if (images.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw std::invalid_argument("too many images for one icon file");
  }
  std::uint64_t file_size = kIconDirSize + kIconDirEntrySize * images.size();
  for (const EntryImage& image : images) file_size += ImageSize(*image.canvas);
  if (file_size > std::numeric_limits<std::uint32_t>::max()) {
    throw std::invalid_argument("icon file would exceed 4 GiB");
  }

  Bytes out;
  out.reserve(static_cast<std::size_t>(file_size));
  AppendU16Le(out, 0);  // reserved
  AppendU16Le(out, resource_type);
  AppendU16Le(out, static_cast<std::uint16_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(kIconDirSize + kIconDirEntrySize * images.size());
  for (const EntryImage& image : images) {
    out.push_back(EntrySide(image.canvas->width()));
    out.push_back(EntrySide(image.canvas->height()));
    out.push_back(0);  // colour count: none, the image is true colour
    out.push_back(0);  // reserved
    AppendU16Le(out, image.field1);
    AppendU16Le(out, image.field2);
    AppendU32Le(out, ImageSize(*image.canvas));
    AppendU32Le(out, offset);
    offset += ImageSize(*image.canvas);
  }
  for (const EntryImage& image : images) {
    AppendBitmapInfoHeader(out, *image.canvas);
    AppendColourRows(out, *image.canvas);
    AppendMaskRows(out, *image.canvas);
  }
  return out;
}

void CheckSize(const Canvas& canvas) {
  CheckSide(canvas.width(), "width");
  CheckSide(canvas.height(), "height");
}

}  // namespace

Bytes WriteIco(std::span<const Canvas> images) {
  std::vector<EntryImage> entries;
  for (const Canvas& canvas : images) {
    CheckSize(canvas);
    entries.push_back({&canvas, 1, kBitsPerPixel});
  }
  return WriteIconFile(kResourceTypeIcon, entries);
}

Bytes WriteCur(std::span<const Picture> images) {
  std::vector<EntryImage> entries;
  for (const Picture& picture : images) {
    CheckSize(picture.canvas);
    const HotSpot spot = picture.hot_spot;
    if (spot.x < 0 || spot.y < 0 || spot.x >= picture.canvas.width() ||
        spot.y >= picture.canvas.height()) {
      throw std::invalid_argument("hot spot (" + std::to_string(spot.x) + ", " +
                                  std::to_string(spot.y) + ") lies outside the " +
                                  std::to_string(picture.canvas.width()) + "x" +
                                  std::to_string(picture.canvas.height()) + " cursor");
    }
    entries.push_back(
        {&picture.canvas, static_cast<std::uint16_t>(spot.x), static_cast<std::uint16_t>(spot.y)});
  }
  return WriteIconFile(kResourceTypeCursor, entries);
}

}  // namespace tessaroxa::picgen
