#include "imaging/metafile_win.h"

#include <cmath>
#include <limits>

#include "imaging/byte_reader.h"
#include "imaging/dib_win.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr double kEnhancedInch = 1000.0;
constexpr int kMaxSide = 32767;

struct EnhMetafile {
  HENHMETAFILE handle = nullptr;
  ~EnhMetafile() {
    if (handle != nullptr) DeleteEnhMetaFile(handle);
  }
};

// Pixels of one side: trunc(inch x hundredths of a millimetre / 2540); 0 when out of range.
int SideInPixels(double inch, double hundredths_of_mm) {
  const double pixels = std::trunc(inch * hundredths_of_mm / 2540.0);
  return pixels >= 1 && pixels <= kMaxSide ? static_cast<int>(pixels) : 0;
}

HBITMAP Play(HENHMETAFILE metafile, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  HBITMAP bitmap = CreateDibSection(width, height, 1, {{0, 0, 0}, {255, 255, 255}});
  if (bitmap == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) {
    DeleteObject(bitmap);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT area{0, 0, width, height};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayEnhMetaFile(dc, metafile, &area);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

HBITMAP LoadEnhanced(std::span<const std::uint8_t> file) {
  EnhMetafile metafile;
  metafile.handle = SetEnhMetaFileBits(static_cast<UINT>(file.size()), file.data());
  if (metafile.handle == nullptr) return nullptr;
  ENHMETAHEADER header{};
  if (GetEnhMetaFileHeader(metafile.handle, sizeof(header), &header) == 0) return nullptr;
  const double mm_width = static_cast<double>(header.rclFrame.right) - header.rclFrame.left;
  const double mm_height = static_cast<double>(header.rclFrame.bottom) - header.rclFrame.top;
  return Play(metafile.handle, SideInPixels(kEnhancedInch, mm_width),
              SideInPixels(kEnhancedInch, mm_height));
}

HBITMAP LoadPlaceable(std::span<const std::uint8_t> file) {
  const ByteReader reader(file);
  if (!reader.Fits(0, kPlaceableHeaderBytes + 18)) return nullptr;
  const auto left = static_cast<std::int16_t>(*reader.U16(6));
  const auto top = static_cast<std::int16_t>(*reader.U16(8));
  const auto right = static_cast<std::int16_t>(*reader.U16(10));
  const auto bottom = static_cast<std::int16_t>(*reader.U16(12));
  const int inch = *reader.U16(14);
  if (inch == 0) return nullptr;
  // The picture's size in hundredths of a millimetre, as whole numbers.
  const double mm_width = std::trunc((right - left) * 2540.0 / inch);
  const double mm_height = std::trunc((bottom - top) * 2540.0 / inch);
  METAFILEPICT picture{MM_ANISOTROPIC, static_cast<LONG>(mm_width), static_cast<LONG>(mm_height),
                       nullptr};
  EnhMetafile metafile;
  metafile.handle = SetWinMetaFileBits(static_cast<UINT>(file.size() - kPlaceableHeaderBytes),
                                       file.data() + kPlaceableHeaderBytes, nullptr, &picture);
  if (metafile.handle == nullptr) return nullptr;
  return Play(metafile.handle, SideInPixels(inch, mm_width), SideInPixels(inch, mm_height));
}

}  // namespace

HBITMAP LoadMetafile(std::span<const std::uint8_t> file) {
  const ByteReader reader(file);
  if (file.size() > std::numeric_limits<UINT>::max()) return nullptr;
  if (reader.U32(0) == kPlaceableKey) return LoadPlaceable(file);
  if (reader.U32(0) == 1u && reader.U32(40) == kEmfSignature) return LoadEnhanced(file);
  return nullptr;
}

}  // namespace tessaroxa::imaging
