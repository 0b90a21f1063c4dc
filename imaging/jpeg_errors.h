// libjpeg reports a fatal error by calling back and expects no return: both directions
// jump back to the caller's setjmp instead, and keep libjpeg's messages off stderr.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  PictureError reason = PictureError::kDamaged;
};

[[noreturn]] inline void JumpOnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  if (errors->base.msg_code == JERR_OUT_OF_MEMORY) errors->reason = PictureError::kNoMemory;
  std::longjmp(errors->jump, 1);
}

inline void SilentJpegMessage(j_common_ptr) {}

// Points info's error manager at errors, which must outlive the libjpeg object.
inline jpeg_error_mgr* UseJpegErrors(JpegErrors& errors) {
  jpeg_error_mgr* base = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOnJpegError;
  errors.base.output_message = SilentJpegMessage;
  return base;
}

}  // namespace tessaroxa::imaging
