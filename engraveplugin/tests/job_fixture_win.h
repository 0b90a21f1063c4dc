// What the job tests share: metafile and plotter files written into the test's folder, and
// the recording compiler reading handed-over bitmaps back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engraveplugin/engrave_job_win.h"
#include "jobcompiler/job_bitmap_win.h"
#include "jobcompiler/job_picture.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin::test_support {

using jobcompiler::JobPicture;
using jobcompiler::test_support::ControlCall;
using jobcompiler::test_support::RecordingControl;

inline std::wstring TestFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// A file name in the test's folder, unique to this process.
inline std::wstring TestFileName(const std::wstring& stem, const std::wstring& extension) {
  return TestFolder() + L"engrave-" + stem + L"-" + std::to_wstring(GetCurrentProcessId()) +
         extension;
}

inline bool FileExistsForTest(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline bool WriteBytes(const std::wstring& path, const void* data, std::size_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(file);
  return ok != FALSE && written == size;
}

// The seal drawing of the metafile tests in logical units of a w × h box: a thick ring
// along the edge and a filled ellipse inside, black on nothing.
inline void DrawSeal(HDC dc, int w, int h) {
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  const int t = w / 12;
  Rectangle(dc, 0, 0, w + 1, t + 1);
  Rectangle(dc, 0, h - t, w + 1, h + 1);
  Rectangle(dc, 0, 0, t + 1, h + 1);
  Rectangle(dc, w - t, 0, w + 1, h + 1);
  Ellipse(dc, w / 4, h / 4, 3 * w / 4, 3 * h / 4);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
}

// An enhanced metafile with a frame of w × h hundredths of a millimetre, drawn by `draw`
// in a logical box of 1000 × (1000 h / w) units stretched over the frame.
inline bool WriteEmf(const std::wstring& path, int w, int h,
                     const std::function<void(HDC, int, int)>& draw) {
  const RECT frame{0, 0, w, h};
  HDC reference = GetDC(nullptr);
  HDC dc = CreateEnhMetaFileW(reference, path.c_str(), &frame, nullptr);
  const int px_w =
      MulDiv(w, GetDeviceCaps(reference, HORZRES), GetDeviceCaps(reference, HORZSIZE) * 100);
  const int px_h =
      MulDiv(h, GetDeviceCaps(reference, VERTRES), GetDeviceCaps(reference, VERTSIZE) * 100);
  ReleaseDC(nullptr, reference);
  if (dc == nullptr) return false;
  const int lw = 1000, lh = MulDiv(1000, h, w);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, lw, lh, nullptr);
  SetViewportExtEx(dc, px_w, px_h, nullptr);
  draw(dc, lw, lh);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (metafile == nullptr) return false;
  DeleteEnhMetaFile(metafile);
  return true;
}

// A placeable metafile of w × h units at `inch` units per inch drawn by `draw`.
inline bool WriteWmf(const std::wstring& path, int w, int h, int inch,
                     const std::function<void(HDC, int, int)>& draw) {
  HDC dc = CreateMetaFileW(nullptr);
  if (dc == nullptr) return false;
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, w, h, nullptr);
  draw(dc, w, h);
  HMETAFILE metafile = CloseMetaFile(dc);
  if (metafile == nullptr) return false;
  const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
  std::vector<std::uint8_t> bytes(22 + size, 0);
  GetMetaFileBitsEx(metafile, size, bytes.data() + 22);
  DeleteMetaFile(metafile);
  const std::uint16_t header[10] = {0xCDD7,
                                    0x9AC6,
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint16_t>(w),
                                    static_cast<std::uint16_t>(h),
                                    static_cast<std::uint16_t>(inch),
                                    0,
                                    0};
  std::uint16_t checksum = 0;
  for (const std::uint16_t word : header) checksum ^= word;
  std::memcpy(bytes.data(), header, sizeof(header));
  std::memcpy(bytes.data() + 20, &checksum, 2);
  return WriteBytes(path, bytes.data(), bytes.size());
}

// A recording compiler that reads each handed-over bitmap during the call, as the
// compiler does.
inline RecordingControl JobCompiler() {
  RecordingControl compiler;
  compiler.read_picture = [](std::intptr_t bitmap) {
    return jobcompiler::ReadJobBitmap(reinterpret_cast<HBITMAP>(bitmap));
  };
  return compiler;
}

}  // namespace tessaroxa::engraveplugin::test_support
