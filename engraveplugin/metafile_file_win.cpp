/*
 * Turns a job file's bytes into an enhanced metafile handle, and gives a white 1-bit bitmap that
 * such a drawing can be played into and read pixel by pixel. JobMetafile checks the bytes with the
 * header readers before handing them to GDI, and converts a placeable metafile through
 * SetWinMetaFileBits. MonoStrip selects its DIB section into its own memory DC and keeps a pointer
 * to the bits, which Black reads after GdiFlush.
 */
#include "engraveplugin/metafile_file_win.h"

#include <algorithm>

#include "common/whole_file_win.h"
#include "ctlpaint/paintvane.h"
#include "engraveplugin/metafile_header.h"
#include "imaging/pixvane.h"

namespace tessaroxa::engraveplugin {
namespace {

// Metafiles are drawings, not pictures: far below this.
constexpr std::uint64_t kMaxJobFileBytes = std::uint64_t{256} << 20;

}  // namespace

std::int32_t ScreenPixelsPerInch() { return GetDCPixelsPerInch(nullptr); }

std::vector<std::uint8_t> ReadJobFile(const std::wstring& file_name) {
  std::vector<std::uint8_t> bytes;
  ReadWholeFile(file_name.c_str(), kMaxJobFileBytes, bytes);
  return bytes;
}

JobMetafile::JobMetafile(const std::vector<std::uint8_t>& bytes, TJobFileKind kind) {
  if (kind == TJobFileKind::jfkEMF) {
    if (ReadEmfHeader(bytes.data(), bytes.size())) {
      // The header read only gates the call: the whole byte range, header included, goes to GDI.
      handle_ = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    }
    return;
  }
  const auto header = ReadWmfHeader(bytes.data(), bytes.size());
  // The placeable header is not part of the metafile records, so it is cut off below; a file no
  // longer than the header has no records to convert.
  if (kind != TJobFileKind::jfkWMF || !header || bytes.size() <= kWmfPlaceableHeaderBytes) {
    return;
  }
  // Same fallback as WmfJobSize. Example: a box 1440 wide at 1440 units per inch gives
  // MulDiv(1440, 2540, 1440) = 2540 hundredths of a millimetre, one inch.
  const std::int32_t inch = header->Inch != 0 ? header->Inch : ScreenPixelsPerInch();
  if (inch <= 0) return;
  // The drawing's size in 0.01 mm tells the conversion how to map its units.
  METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(header->Right - header->Left, 2540, inch),
                       MulDiv(header->Bottom - header->Top, 2540, inch), nullptr};
  handle_ = SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kWmfPlaceableHeaderBytes),
                               bytes.data() + kWmfPlaceableHeaderBytes, nullptr, &picture);
}

MonoStrip::MonoStrip(std::int32_t w, std::int32_t h)
    : bitmap_(Create1BitDIBitmap(w, h)), selection_(dc_.get(), bitmap_.get()), height_(h) {
  DIBSECTION section{};
  if (!selection_.ok() || GetObjectW(bitmap_.get(), sizeof(section), &section) != sizeof(section) ||
      section.dsBm.bmBits == nullptr) {
    return;
  }
  row_bytes_ = section.dsBm.bmWidthBytes;
  auto* bits = static_cast<std::uint8_t*>(section.dsBm.bmBits);
  // Setting every bit makes the strip white. bits_ is set only after all checks pass, so a strip
  // that failed one stays false.
  std::fill_n(bits, static_cast<std::size_t>(row_bytes_) * h, std::uint8_t{0xFF});
  bits_ = bits;
}

bool MonoStrip::Black(std::int32_t x, std::int32_t y) const {
  // Drawing calls may still be batched; flushing makes the played output visible in the bits.
  GdiFlush();
  // Bottom-up rows, the leftmost pixel in the highest bit, 0 black.
  const std::uint8_t byte = bits_[static_cast<std::size_t>(height_ - 1 - y) * row_bytes_ +
                                  static_cast<std::size_t>(x / 8)];
  // Example: x = 10 reads byte 1 of the row with the mask 0x80 >> 2 = 0x20.
  return (byte & (0x80 >> (x % 8))) == 0;
}

JobMetafile::~JobMetafile() {
  if (handle_ != nullptr) DeleteEnhMetaFile(handle_);
}

}  // namespace tessaroxa::engraveplugin
