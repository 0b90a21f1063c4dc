// A top-down 1-bit (black, white) or 24-bit DIB section in a memory DC, white at the
// start, whose pixels the drawing tests read back.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tessaroxa::geometry {

class DibSurface {
 public:
  DibSurface(int width, int height, int bits) : width_(width), height_(height), bits_(bits) {
    // The two palette entries serve the 1-bit case: index 0 stays zero (black) from the value
    // initialisation and index 1 is set to white. A 24-bit BI_RGB section has no colour table, so
    // they go unused there.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    // Each row is rounded up to a whole number of 32-bit words. At width 10, 1 bit gives (10 + 31)
    // / 32 * 4 = 4 bytes, and 24 bits gives (240 + 31) / 32 * 4 = 32 bytes, of which 30 hold
    // pixels.
    stride_ = ((width * bits + 31) / 32) * 4;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               reinterpret_cast<void**>(&pixels_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    Clear();
  }
  ~DibSurface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool ok() const { return dc_ != nullptr && bitmap_ != nullptr && pixels_ != nullptr; }

  // Every byte is set to 0xFF, padding included, which is white in both formats: palette index 1
  // for 1-bit and 255 in each channel for 24-bit.
  void Clear() {
    GdiFlush();
    for (int i = 0; i < stride_ * height_; ++i) pixels_[i] = 0xFF;
  }
  // The pixel as 0xRRGGBB (1-bit: black or white).
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    const std::uint8_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    // The leftmost pixel is the high bit of its byte. For x = 10 that is byte 1, shifted by 7 - 2
    // = 5. A set bit selects palette entry 1, which is white.
    if (bits_ == 1) return (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0u;
    const std::uint8_t* p = row + 3 * x;
    // 24-bit pixels are stored blue, green, red, so the bytes are reassembled in reverse to get
    // 0xRRGGBB.
    return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
  }
  // Any colour other than pure white counts as ink, so for 24-bit surfaces grey counts too.
  bool Inked(int x, int y) const { return At(x, y) != 0xFFFFFF; }
  // The rows, top-down, each padded to four bytes.
  const std::uint8_t* Pixels() const {
    // The caller reads the rows directly, so pending drawing is flushed before the pointer is
    // handed out.
    GdiFlush();
    return pixels_;
  }
  int Stride() const { return stride_; }

 private:
  int width_, height_, bits_;
  int stride_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint8_t* pixels_ = nullptr;
};

}  // namespace tessaroxa::geometry
