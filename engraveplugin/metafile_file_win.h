// Metafile job files: their bytes and their drawing as an enhanced metafile handle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace tessaroxa::engraveplugin
