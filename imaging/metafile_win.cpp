/*
 * Turns enhanced and placeable Windows metafile bytes into a 1-bit GDI bitmap. LoadMetafile picks
 * the kind from the first bytes. LoadEnhanced and LoadPlaceable run the record checks, hand the
 * bytes to GDI and derive the pixel size from a frame in hundredths of a millimetre. Play then
 * bounds that size, creates a black-and-white DIB section, paints it white and plays the metafile
 * over it. EnhMetafile deletes the GDI handle on every return, and error carries the reason for
 * each refusal.
 */
#include "imaging/metafile_win.h"

#include <cmath>
#include <limits>

#include "common/gdi_holders_win.h"
#include "imaging/byte_reader.h"
#include "imaging/dib_win.h"
#include "imaging/metafile_records.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr double kEnhancedInch = 1000.0;

struct EnhMetafile {
  HENHMETAFILE handle = nullptr;
  ~EnhMetafile() {
    if (handle != nullptr) DeleteEnhMetaFile(handle);
  }
};

// Pixels of one side: trunc(inch x hundredths of a millimetre / 2540), kept as a
// double until it is checked against the picture limit.
double SideInPixels(double inch, double hundredths_of_mm) {
  // For example, inch 1000 and 21000 hundredths (210 mm) give 1000 × 21000 / 2540 = 8267.7,
  // truncated to 8267.
  return std::trunc(inch * hundredths_of_mm / 2540.0);
}

HBITMAP Play(HENHMETAFILE metafile, double width, double height, PictureError& error) {
  // A side under one pixel would make an empty bitmap, so it is refused as damage.
  if (width < 1 || height < 1) {
    error = PictureError::kDamaged;
    return nullptr;
  }
  // The sides are compared as doubles before the casts, so no oversized value is ever converted to
  // an integer.
  if (width > static_cast<double>(kMaxPicturePixels) ||
      height > static_cast<double>(kMaxPicturePixels) ||
      !WithinPictureLimit(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
    error = PictureError::kTooLarge;
    return nullptr;
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  // A palette of black and white only: the bitmap is 1 bit per pixel.
  OwnedGdi<HBITMAP> bitmap(CreateDibSection(w, h, 1, {{0, 0, 0}, {255, 255, 255}}));
  if (!bitmap) {
    error = PictureError::kNoMemory;
    return nullptr;
  }
  const MemoryDC dc(nullptr);
  if (!dc) {
    error = PictureError::kNoMemory;
    return nullptr;
  }
  const DcSelection bitmap_in(dc.get(), bitmap.get());
  const RECT area{0, 0, w, h};
  // Painted white first, since the records need not cover every pixel.
  FillRect(dc.get(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayEnhMetaFile(dc.get(), metafile, &area);
  // Ownership passes to the caller; bitmap_in undoes the selection as it goes out of scope.
  return bitmap.release();
}

HBITMAP LoadEnhanced(std::span<const std::uint8_t> file, PictureError& error) {
  if (const PictureResult checked = CheckEnhancedMetafile(file); !checked) {
    error = checked.error();
    return nullptr;
  }
  EnhMetafile metafile;
  metafile.handle = SetEnhMetaFileBits(static_cast<UINT>(file.size()), file.data());
  ENHMETAHEADER header{};
  if (metafile.handle == nullptr ||
      GetEnhMetaFileHeader(metafile.handle, sizeof(header), &header) == 0) {
    error = PictureError::kDamaged;
    return nullptr;
  }
  // The frame's LONG sides are subtracted as doubles, so the difference cannot overflow.
  const double mm_width = static_cast<double>(header.rclFrame.right) - header.rclFrame.left;
  const double mm_height = static_cast<double>(header.rclFrame.bottom) - header.rclFrame.top;
  return Play(metafile.handle, SideInPixels(kEnhancedInch, mm_width),
              SideInPixels(kEnhancedInch, mm_height), error);
}

HBITMAP LoadPlaceable(std::span<const std::uint8_t> file, PictureError& error) {
  error = PictureError::kDamaged;
  const ByteReader reader(file);
  // The 22-byte placeable header, then the 18-byte Windows metafile header.
  if (!reader.Fits(0, kPlaceableHeaderBytes + 18)) return nullptr;
  // The bounding box is four signed 16-bit values; the word at offset 14 is units per inch.
  const auto left = static_cast<std::int16_t>(*reader.U16(6));
  const auto top = static_cast<std::int16_t>(*reader.U16(8));
  const auto right = static_cast<std::int16_t>(*reader.U16(10));
  const auto bottom = static_cast<std::int16_t>(*reader.U16(12));
  const int inch = *reader.U16(14);
  if (inch == 0 || right <= left || bottom <= top) return nullptr;
  const auto records = file.subspan(kPlaceableHeaderBytes);
  if (const PictureResult checked = CheckWindowsMetafile(records); !checked) return nullptr;
  // The picture's size in hundredths of a millimetre, as whole numbers.
  const double mm_width = std::trunc((right - left) * 2540.0 / inch);
  const double mm_height = std::trunc((bottom - top) * 2540.0 / inch);
  METAFILEPICT picture{MM_ANISOTROPIC, static_cast<LONG>(mm_width), static_cast<LONG>(mm_height),
                       nullptr};
  EnhMetafile metafile;
  metafile.handle =
      SetWinMetaFileBits(static_cast<UINT>(records.size()), records.data(), nullptr, &picture);
  if (metafile.handle == nullptr) return nullptr;
  return Play(metafile.handle, SideInPixels(inch, mm_width), SideInPixels(inch, mm_height), error);
}

}  // namespace

HBITMAP LoadMetafile(std::span<const std::uint8_t> file, PictureError& error) {
  error = PictureError::kDamaged;
  const ByteReader reader(file);
  // SetEnhMetaFileBits and SetWinMetaFileBits take the size as a UINT, so larger inputs are
  // refused before that conversion.
  if (file.size() > std::numeric_limits<UINT>::max()) return nullptr;
  if (reader.U32(0) == kPlaceableKey) return LoadPlaceable(file, error);
  if (reader.U32(0) == 1u && reader.U32(40) == kEmfSignature) return LoadEnhanced(file, error);
  return nullptr;
}

}  // namespace tessaroxa::imaging
