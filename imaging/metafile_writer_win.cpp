#include "imaging/metafile_writer_win.h"

#include "imaging/dib_win.h"
#include "imaging/picture_resolution.h"

namespace tessaroxa::imaging {

namespace {

// The picture's size in hundredths of a millimetre on the screen.
RECT ScreenFrame(const Pixmap& picture) {
  HDC screen = GetDC(nullptr);
  const int mm_x = GetDeviceCaps(screen, HORZSIZE), mm_y = GetDeviceCaps(screen, VERTSIZE);
  const int px_x = GetDeviceCaps(screen, HORZRES), px_y = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  if (px_x <= 0 || px_y <= 0) return {0, 0, 0, 0};
  return {0, 0, MulDiv(picture.width, mm_x * 100, px_x), MulDiv(picture.height, mm_y * 100, px_y)};
}

bool Draw(HDC metafile, const Pixmap& picture, bool white_transparent) {
  HBITMAP bitmap = PixmapToBitmap(picture);
  if (bitmap == nullptr) return false;
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  const BOOL drawn = white_transparent
                         ? GdiTransparentBlt(metafile, 0, 0, picture.width, picture.height, source,
                                             0, 0, picture.width, picture.height, RGB(255, 255, 255))
                         : BitBlt(metafile, 0, 0, picture.width, picture.height, source, 0, 0,
                                  SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  return drawn != FALSE;
}

}  // namespace

bool WriteMetafile(const Pixmap& picture, std::int32_t dpi, bool white_transparent,
                   std::vector<std::uint8_t>& file) {
  file.clear();
  const RECT frame = ScreenFrame(picture);
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  if (dc == nullptr) return false;
  const bool drawn = Draw(dc, picture, white_transparent);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (metafile == nullptr) return false;
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  if (drawn && size >= kMetafileHeaderBytes) {
    file.resize(size);
    GetEnhMetaFileBits(metafile, size, file.data());
  }
  DeleteEnhMetaFile(metafile);
  if (file.empty() || !CorrectMetafileResolution(file, dpi)) {
    file.clear();
    return false;
  }
  return true;
}

}  // namespace tessaroxa::imaging
