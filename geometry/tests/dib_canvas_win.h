// A small 32-bit top-down DIB section in a memory DC, so drawing tests read pixels back.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tessaroxa::geometry {

class DibCanvas {
 public:
  // The negative height makes the section top-down, so pixel (x, y) sits at bits_[y * width_ + x];
  // 32-bit rows need no padding. The constructor ends by filling white, so every test starts from
  // a blank page, and ok() reports whether all three GDI objects came into being.
  DibCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    Fill(0xFFFFFF);
  }
  // The previous object goes back into the DC first, because GDI will not delete a bitmap that is
  // still selected into a DC.
  ~DibCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  bool ok() const { return dc_ != nullptr && bitmap_ != nullptr && bits_ != nullptr; }

  // Pixel as 0xRRGGBB.
  std::uint32_t At(int x, int y) const {
    // GDI may batch drawing calls, so the flush makes earlier drawing land in the memory before it
    // is read; Fill and CountNot flush for the same reason.
    GdiFlush();
    return bits_[y * width_ + x] & 0xFFFFFF;
  }
  void Fill(std::uint32_t rgb) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = rgb;
  }
  int CountNot(std::uint32_t rgb) const {
    GdiFlush();
    int count = 0;
    // The top byte is masked off so only colour is compared: on a white page with one black pixel,
    // CountNot(0xFFFFFF) returns 1.
    for (int i = 0; i < width_ * height_; ++i) count += (bits_[i] & 0xFFFFFF) != rgb;
    return count;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

}  // namespace tessaroxa::geometry
