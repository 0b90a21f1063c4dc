// What the placement plans need from Windows: files, message boxes, the calling
// program's name and the office program itself. Finding the office program and
// showing a box go through seams, so tests give a fake automation object and answer
// the boxes; the defaults are the real calls.
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <functional>

#include "officebridge/docbridge.h"

namespace tessaroxa::officebridge {

// The running instance of the program with this ProgID, else a new one started; an
// owned reference, or null when neither can be had.
IDispatch* AcquireRunningOrNew(const wchar_t* prog_id);

struct OfficeSeams {
  std::function<IDispatch*(const wchar_t* prog_id)> acquire = AcquireRunningOrNew;
  // As MessageBoxW: 0 when no box could be shown.
  std::function<int(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)> prompt =
      MessageBoxW;
};

// The exports' work with COM initialised on the calling thread for its length; no
// exception leaves them.
void RunInterfaceForOffice(const OfficeSeams& seams, HWND owner, const wchar_t* image_file,
                           bool transparent, double x_mm, double y_mm, int target) noexcept;
void RunSaveAsOfficeDocument(const OfficeSeams& seams, HWND owner, bool use_wps,
                             const wchar_t* document_file, double page_width, double page_height,
                             double left_margin, double top_margin, double right_margin,
                             double bottom_margin, const wchar_t* const* picture_files,
                             int last_index, const TOfficePicturePos* positions) noexcept;

}  // namespace tessaroxa::officebridge
