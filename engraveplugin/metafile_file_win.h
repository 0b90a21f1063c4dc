// Metafile job files: their bytes and their drawing as an enhanced metafile handle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "engraveplugin/job_geometry.h"

namespace tessaroxa::engraveplugin {

// The screen's pixels per inch: the unit of a placeable metafile that gives none.
std::int32_t ScreenPixelsPerInch();

// The file's bytes; empty when it cannot be read or is larger than a metafile job may be.
std::vector<std::uint8_t> ReadJobFile(const std::wstring& file_name);

// Owns an enhanced metafile handle.
class JobMetafile {
 public:
  // The drawing of a placeable or enhanced metafile (by kind); empty when the bytes are
  // not one.
  JobMetafile(const std::vector<std::uint8_t>& bytes, TJobFileKind kind);
  ~JobMetafile();
  JobMetafile(const JobMetafile&) = delete;
  JobMetafile& operator=(const JobMetafile&) = delete;

  HENHMETAFILE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void Play(HDC dc, const RECT& rect) const { PlayEnhMetaFile(dc, handle_, &rect); }

 private:
  HENHMETAFILE handle_ = nullptr;
};

// A white 1-bit DIB section that a metafile is played into, read pixel by pixel.
class MonoStrip {
 public:
  MonoStrip(std::int32_t w, std::int32_t h);
  explicit operator bool() const { return bits_ != nullptr && dc_; }
  HDC dc() const { return dc_.get(); }
  // After the drawing has reached the bits.
  bool Black(std::int32_t x, std::int32_t y) const;
  MonoStrip(const MonoStrip&) = delete;
  MonoStrip& operator=(const MonoStrip&) = delete;

 private:
  // In this order, so the DC lets go of the bitmap, then goes, before the bitmap.
  OwnedGdi<HBITMAP> bitmap_;
  MemoryDC dc_;
  DcSelection selection_;
  const std::uint8_t* bits_ = nullptr;
  std::int32_t height_ = 0;
  std::int32_t row_bytes_ = 0;
};

}  // namespace tessaroxa::engraveplugin
