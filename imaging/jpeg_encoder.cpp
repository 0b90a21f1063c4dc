/*
 * Compresses a 24-bit Pixmap into a JPEG byte vector through libjpeg. EncodeJpeg validates the
 * picture and hooks up JpegErrors, then runs EncodeWithLibjpeg, whose setjmp catches fatal errors.
 * libjpeg's memory destination allocates the output buffer, which EncodeJpeg copies into the
 * vector and frees whatever the outcome.
 */
#include "imaging/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "imaging/jpeg_errors.h"

namespace tessaroxa::imaging {

namespace {

// Everything between setjmp and the writes; no C++ object with a destructor lives in
// the frames libjpeg may jump over.
bool EncodeWithLibjpeg(jpeg_compress_struct& info, JpegErrors& errors, const Pixmap& picture,
                       unsigned char** buffer, unsigned long* size) {
  // A longjmp from JumpOnJpegError lands here and answers false.
  if (setjmp(errors.jump)) return false;
  jpeg_create_compress(&info);
  // libjpeg allocates and grows *buffer itself; EncodeJpeg releases it with std::free.
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  // Set after in_color_space, from which jpeg_set_defaults derives its colour settings.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  info.dct_method = JDCT_ISLOW;
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // JSAMPROW is a non-const pointer type; libjpeg only reads the row.
    JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool EncodeJpeg(const Pixmap& picture, std::vector<std::uint8_t>& jpeg) {
  jpeg.clear();
  if (picture.bits_per_pixel != 24 || picture.width <= 0 || picture.height <= 0) return false;
  jpeg_compress_struct info{};
  JpegErrors errors{};
  info.err = UseJpegErrors(errors);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = EncodeWithLibjpeg(info, errors, picture, &buffer, &size);
  jpeg_destroy_compress(&info);
  // The buffer is copied only on success, so bytes written before a failure never reach the
  // vector.
  if (ok && buffer != nullptr) jpeg.assign(buffer, buffer + size);
  std::free(buffer);
  return ok && !jpeg.empty();
}

}  // namespace tessaroxa::imaging
