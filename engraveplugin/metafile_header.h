// The headers of the two metafile kinds a job file may be, read from the file's first
// bytes, and the job size in work pixels they give. Every field the size depends on is
// checked: a header that does not describe a drawing of positive size is refused, as is
// a size beyond what the compiler accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engraveplugin/job_geometry.h"

namespace tessaroxa::engraveplugin {

inline constexpr std::size_t kWmfPlaceableHeaderBytes = 22;
inline constexpr std::size_t kEmfHeaderBytes = 88;

// The placeable header of a Windows metafile: bounding box and units per inch.
struct WmfPlaceableHeader {
  std::int16_t Left = 0;
  std::int16_t Top = 0;
  std::int16_t Right = 0;
  std::int16_t Bottom = 0;
  std::uint16_t Inch = 0;
};
// Nothing unless the key D7 CD C6 9A starts the bytes and the box has right > left and
// bottom > top.
std::optional<WmfPlaceableHeader> ReadWmfHeader(const std::uint8_t* data, std::size_t size);

// What the job size needs of an enhanced metafile's header record.
struct EmfHeader {
  std::int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;  // 0.01 mm
  std::int32_t DeviceCx = 0, DeviceCy = 0;
  std::int32_t MillimetersCx = 0, MillimetersCy = 0;
};
// Nothing unless the bytes start with a header record (type 1, its size at least the
// header's) carrying the signature " EMF", with a device size above 0 and a frame of
// positive size.
std::optional<EmfHeader> ReadEmfHeader(const std::uint8_t* data, std::size_t size);

// The job size in pixels at work_dpi; units per inch 0 stands for the screen's
// resolution. Nothing when a side comes out as 0 or the picture would be larger than
// the compiler accepts.
std::optional<IntSize> WmfJobSize(const WmfPlaceableHeader& header, std::int32_t screen_dpi,
                                  std::int32_t work_dpi);
// The frame enlarged by one device pixel, at work_dpi; a side of 0 becomes 1.
std::optional<IntSize> EmfJobSize(const EmfHeader& header, std::int32_t work_dpi);

}  // namespace tessaroxa::engraveplugin
