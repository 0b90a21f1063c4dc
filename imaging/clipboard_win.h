// The clipboard copy of a bitmap. The clipboard is reached through a replaceable
// service so that tests never wait on another program holding it.
#pragma once

#include <windows.h>

namespace tessaroxa::imaging {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  virtual bool Open(HWND owner) = 0;
  virtual bool Empty() = 0;
  // Hands the bitmap to the clipboard; on success the clipboard owns it.
  virtual bool PlaceBitmap(HBITMAP bitmap) = 0;
  virtual void Close() = 0;
};

// The real Win32 clipboard.
ClipboardService& SystemClipboard();

// A device-dependent copy of the bitmap: monochrome for a 1-bit picture, otherwise
// compatible with the screen; 0 on failure.
HBITMAP DeviceCopy(HBITMAP bitmap);

// Empties the clipboard and places a copy of the bitmap as CF_BITMAP; the caller
// keeps its bitmap. The clipboard is closed in every case once opened.
bool CopyBitmapToClipboard(ClipboardService& clipboard, HWND owner, HBITMAP bitmap);

}  // namespace tessaroxa::imaging
