#include "imaging/metafile_writer_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "imaging/picture_resolution.h"

namespace tessaroxa::imaging {

namespace {

// The picture's size in hundredths of a millimetre on the screen.
RECT ScreenFrame(const Pixmap& picture) {
  const WindowDC screen;
  const int mm_x = GetDeviceCaps(screen.get(), HORZSIZE),
            mm_y = GetDeviceCaps(screen.get(), VERTSIZE);
  const int px_x = GetDeviceCaps(screen.get(), HORZRES),
            px_y = GetDeviceCaps(screen.get(), VERTRES);
  if (px_x <= 0 || px_y <= 0) return {0, 0, 0, 0};
  return {0, 0, MulDiv(picture.width, mm_x * 100, px_x), MulDiv(picture.height, mm_y * 100, px_y)};
}

void FillInfo(const Pixmap& picture, BITMAPINFO& info) {
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // rows top-down, as the Pixmap's
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
}

bool DrawPixels(HDC metafile, const Pixmap& picture, DWORD operation) {
  BITMAPINFO info{};
  FillInfo(picture, info);
  // A metafile DC answers a line count, negative for top-down rows, or merely non-zero.
  const int lines =
      StretchDIBits(metafile, 0, 0, picture.width, picture.height, 0, 0, picture.width,
                    picture.height, picture.pixels.data(), &info, DIB_RGB_COLORS, operation);
  return lines != 0 && lines != static_cast<int>(GDI_ERROR);
}

bool IsWhite(const std::uint8_t* bgr) { return bgr[0] == 255 && bgr[1] == 255 && bgr[2] == 255; }

// White left undrawn with raster operations every metafile player knows: a mask
// (white where transparent, black elsewhere) ANDed onto the page clears the opaque
// pixels, then the picture with its white made black is ORed in.
bool DrawWithoutWhite(HDC metafile, const Pixmap& picture) {
  Pixmap mask = picture;
  Pixmap colours = picture;
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* m = mask.Row(y);
    std::uint8_t* c = colours.Row(y);
    for (int x = 0; x < picture.width; ++x, m += 3, c += 3) {
      const bool white = IsWhite(m);
      std::fill(m, m + 3, white ? 255 : 0);
      if (white) std::fill(c, c + 3, 0);
    }
  }
  return DrawPixels(metafile, mask, SRCAND) && DrawPixels(metafile, colours, SRCPAINT);
}

bool Draw(HDC metafile, const Pixmap& picture, bool white_transparent) {
  return white_transparent ? DrawWithoutWhite(metafile, picture)
                           : DrawPixels(metafile, picture, SRCCOPY);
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
