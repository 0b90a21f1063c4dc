/*
 * Parses the two metafile headers from raw bytes and turns them into a job size in pixels at a
 * given work resolution. The small readers assemble little-endian fields byte by byte, so neither
 * alignment nor host byte order matters. Each header reader refuses short, unkeyed or degenerate
 * input. Both size functions pass their result through Accepted, which applies the compiler's
 * picture limit from JobPictureBytes.
 */
#include "engraveplugin/metafile_header.h"

#include "jobcompiler/band_buffer.h"

namespace tessaroxa::engraveplugin {
namespace {

constexpr std::uint32_t kWmfKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfHeaderType = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::int32_t kHundredthsPerInch = 2540;

// Low byte first: the bytes 01 02 03 04 give 0x04030201.
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
// The unsigned value read as two's complement: 0xFFFFFFFF becomes -1.
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::int16_t I16(const std::uint8_t* p) { return static_cast<std::int16_t>(U16(p)); }

// Sides of 0 or less are refused before the compiler's limit is asked.
std::optional<IntSize> Accepted(std::int32_t w, std::int32_t h) {
  if (w <= 0 || h <= 0 || !jobcompiler::JobPictureBytes(w, h)) return std::nullopt;
  return IntSize{w, h};
}

}  // namespace

std::optional<WmfPlaceableHeader> ReadWmfHeader(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kWmfPlaceableHeaderBytes || U32(data) != kWmfKey) {
    return std::nullopt;
  }
  // Offsets 6 to 13 hold the box and 14 the units per inch; no other bytes of the 22 are read.
  WmfPlaceableHeader header{I16(data + 6), I16(data + 8), I16(data + 10), I16(data + 12),
                            U16(data + 14)};
  if (header.Right <= header.Left || header.Bottom <= header.Top) return std::nullopt;
  return header;
}

std::optional<EmfHeader> ReadEmfHeader(const std::uint8_t* data, std::size_t size) {
  // The record's own size at offset 4 must cover every field read here, not only the buffer size.
  if (data == nullptr || size < kEmfHeaderBytes || U32(data) != kEmfHeaderType ||
      U32(data + 4) < kEmfHeaderBytes || U32(data + 40) != kEmfSignature) {
    return std::nullopt;
  }
  EmfHeader header{I32(data + 24), I32(data + 28), I32(data + 32), I32(data + 36),
                   I32(data + 72), I32(data + 76), I32(data + 80), I32(data + 84)};
  if (header.DeviceCx <= 0 || header.DeviceCy <= 0) return std::nullopt;
  if (std::int64_t{header.FrameRight} <= header.FrameLeft ||
      std::int64_t{header.FrameBottom} <= header.FrameTop) {
    return std::nullopt;
  }
  return header;
}

std::optional<IntSize> WmfJobSize(const WmfPlaceableHeader& header, std::int32_t screen_dpi,
                                  std::int32_t work_dpi) {
  // Example: a box 1440 wide at 1440 units per inch is 2540 hundredths of a millimetre, and at
  // work_dpi 600 it gives MulDiv(600, 2540, 2540) = 600 pixels.
  const std::int32_t inch = header.Inch != 0 ? header.Inch : screen_dpi;
  if (inch <= 0) return std::nullopt;
  const std::int32_t width = MulDiv(header.Right - header.Left, kHundredthsPerInch, inch);
  const std::int32_t height = MulDiv(header.Bottom - header.Top, kHundredthsPerInch, inch);
  // MulDiv answers -1 on overflow and rounds tiny spans to 0; both are refused here.
  if (width <= 0 || height <= 0) return std::nullopt;
  return Accepted(MulDiv(work_dpi, width, kHundredthsPerInch),
                  MulDiv(work_dpi, height, kHundredthsPerInch));
}

std::optional<IntSize> EmfJobSize(const EmfHeader& header, std::int32_t work_dpi) {
  // Summed in 64 bits because a frame from a large negative left to a large positive right exceeds
  // the 32-bit range.
  const std::int64_t w = std::int64_t{header.FrameRight} - header.FrameLeft +
                         MulDiv(25, header.MillimetersCx, header.DeviceCx);
  const std::int64_t h = std::int64_t{header.FrameBottom} - header.FrameTop +
                         MulDiv(25, header.MillimetersCy, header.DeviceCy);
  // Kept within int32 so the casts below are exact.
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return std::nullopt;
  std::int32_t pw = MulDiv(work_dpi, static_cast<std::int32_t>(w), kHundredthsPerInch);
  std::int32_t ph = MulDiv(work_dpi, static_cast<std::int32_t>(h), kHundredthsPerInch);
  if (pw < 0 || ph < 0) return std::nullopt;  // MulDiv's overflow answer
  // Rounding can bring a thin side to 0; it is kept as one pixel rather than refusing the job.
  return Accepted(pw == 0 ? 1 : pw, ph == 0 ? 1 : ph);
}

}  // namespace tessaroxa::engraveplugin
