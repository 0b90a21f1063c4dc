/*
 * Decodes a JPEG held in memory into a Pixmap through libjpeg. DecodeJpeg sets up the error
 * manager and a progress monitor on its own stack and hands them to DecodeWithLibjpeg, whose
 * setjmp catches every fatal libjpeg error and every stop made by StopAfterTooManyScans.
 * errors.reason carries the cause back. After the decompressor is destroyed, a failure empties the
 * picture and an 8-bit success gets a grey palette.
 */
#include "imaging/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include "imaging/jpeg_errors.h"

namespace tessaroxa::imaging {

namespace {

// Called between the rows libjpeg takes in: a file with too many scans is stopped
// there, before it has cost more than kMaxJpegScans passes over the picture.
void StopAfterTooManyScans(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  // input_scan_number counts the scans begun so far; the test is "greater than", so a file of
  // exactly kMaxJpegScans scans still decodes.
  if (decompress->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->reason = PictureError::kDamaged;
    std::longjmp(errors->jump, 1);
  }
}

bool Allocate(Pixmap& picture, const jpeg_decompress_struct& info, bool grey,
              std::size_t max_pixel_bytes, PictureError& reason) {
  // The declared size is checked before any allocation, so a header claiming huge dimensions is
  // refused without trying to allocate.
  reason = CheckPictureSize(info.image_width, info.image_height, grey ? 8 : 24, max_pixel_bytes);
  if (reason != PictureError::kNone) return false;
  // A throwing allocation becomes kNoMemory here, so no exception leaves through the frames
  // libjpeg may jump over.
  try {
    if (AllocatePixmap(picture, info.image_width, info.image_height, grey ? 8 : 24, 0,
                       max_pixel_bytes)) {
      return true;
    }
    reason = PictureError::kTooLarge;
  } catch (const std::bad_alloc&) {
    reason = PictureError::kNoMemory;
  }
  return false;
}

// Everything between setjmp and the reads; no C++ object with a destructor lives in
// the frames libjpeg may jump over.
bool DecodeWithLibjpeg(jpeg_decompress_struct& info, JpegErrors& errors,
                       jpeg_progress_mgr& progress, std::span<const std::uint8_t> bytes,
                       Pixmap& picture, std::size_t max_pixel_bytes) {
  // Non-zero when a longjmp lands here; errors.reason then holds kDamaged by default, or kNoMemory
  // for libjpeg's out-of-memory error.
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&info);
  info.progress = &progress;  // after creation, which clears it
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  if (!grey && info.num_components != 3) return false;  // CMYK and other spaces are not converted
  // JCS_EXT_BGR makes libjpeg write blue, green, red straight into the picture's rows.
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  if (!Allocate(picture, info, grey, max_pixel_bytes, errors.reason)) return false;
  // From here on any jump is reported as damage, replacing the kNone left by Allocate.
  errors.reason = PictureError::kDamaged;
  jpeg_start_decompress(&info);
  // The rows below are written into a picture sized from image_width and image_height, so output
  // of any other size is refused.
  if (info.output_width != static_cast<JDIMENSION>(picture.width) ||
      info.output_height != static_cast<JDIMENSION>(picture.height)) {
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.Row(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

PictureResult DecodeJpeg(std::span<const std::uint8_t> bytes, Pixmap& picture,
                         std::size_t max_pixel_bytes) {
  // Cleared first so every early return leaves an empty picture.
  picture = Pixmap{};
  if (bytes.empty()) return PictureError::kDamaged;
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = UseJpegErrors(errors);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = StopAfterTooManyScans;
  const bool ok = DecodeWithLibjpeg(info, errors, progress, bytes, picture, max_pixel_bytes);
  // Runs after success and after a jump alike, freeing what libjpeg allocated.
  jpeg_destroy_decompress(&info);
  if (!ok) {
    picture = Pixmap{};
    return errors.reason;
  }
  // Entry i is {i, i, i}; grey level 128, for example, maps to {128, 128, 128}.
  if (picture.bits_per_pixel == 8) {
    picture.palette.resize(256);
    for (int i = 0; i < 256; ++i) {
      const auto v = static_cast<std::uint8_t>(i);
      picture.palette[static_cast<std::size_t>(i)] = {v, v, v};
    }
  }
  return PictureError::kNone;
}

}  // namespace tessaroxa::imaging
