// Small 1-, 24- and 32-bit top-down DIB sections for the drawing tests, written and read
// as COLORREF values (1-bit pixels are black or white), and a memory DC to draw into one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::geometry {

// The colours the section tests paint and look for, as COLORREF.
inline constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kBlack = 0,
                          kWhite = 0xFFFFFF, kGrey = 0x808080, kMagenta = 0xFF00FF;

class Section {
 public:
  Section(int bits, int width, int height) : bits_(bits), width_(width), height_(height) {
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
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               reinterpret_cast<void**>(&pixels_), nullptr, 0);
    stride_ = ((width * bits + 31) / 32) * 4;
  }
  // A picture from rows of characters, each pixel the colour `legend` gives its character.
  Section(int bits, const std::vector<std::string>& rows, COLORREF (*legend)(char))
      : Section(bits, static_cast<int>(rows[0].size()), static_cast<int>(rows.size())) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Set(x, y, legend(rows[y][x]));
  }
  ~Section() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  HBITMAP bitmap() const { return bitmap_; }
  bool ok() const { return bitmap_ != nullptr && pixels_ != nullptr; }
  int bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Set(int x, int y, COLORREF c) {
    GdiFlush();
    Put(x, y, c);
  }
  COLORREF At(int x, int y) const {
    GdiFlush();
    return Get(x, y);
  }
  bool Inked(int x, int y) const { return At(x, y) != 0xFFFFFF; }
  void Fill(COLORREF c) {
    GdiFlush();
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Put(x, y, c);
  }
  // How many pixels differ from `c`.
  int CountNot(COLORREF c) const {
    GdiFlush();
    int count = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) count += Get(x, y) != c;
    return count;
  }
  // The rows, top-down, each padded to four bytes.
  const std::uint8_t* Pixels() const {
    GdiFlush();
    return pixels_;
  }
  int Stride() const { return stride_; }
  // The pixels as rows of characters through the inverse of a legend.
  std::vector<std::string> Rows(char (*name)(COLORREF)) const {
    std::vector<std::string> rows(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) rows[static_cast<std::size_t>(y)] += name(At(x, y));
    return rows;
  }

 private:
  COLORREF Get(int x, int y) const {
    const std::uint8_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    if (bits_ == 1) return (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFF : 0;
    const std::uint8_t* p = row + (bits_ / 8) * x;
    return RGB(p[2], p[1], p[0]);
  }
  void Put(int x, int y, COLORREF c) {
    std::uint8_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    if (bits_ == 1) {
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if ((c & 0xFFFFFF) == 0xFFFFFF)
        row[x / 8] |= bit;
      else
        row[x / 8] &= static_cast<std::uint8_t>(~bit);
      return;
    }
    std::uint8_t* p = row + (bits_ / 8) * x;
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
  }

  int bits_, width_, height_;
  int stride_ = 0;
  HBITMAP bitmap_ = nullptr;
  std::uint8_t* pixels_ = nullptr;
};

// A memory DC with a section selected while it lives.
class SectionDC {
 public:
  explicit SectionDC(const Section& section) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, section.bitmap());
  }
  ~SectionDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  SectionDC(const SectionDC&) = delete;
  SectionDC& operator=(const SectionDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A section, white at the start, with a memory DC selected on it for its whole life.
class SectionCanvas : public Section {
 public:
  SectionCanvas(int bits, int width, int height) : Section(bits, width, height), dc_(*this) {
    if (Section::ok()) Fill(0xFFFFFF);
  }
  HDC dc() const { return dc_.get(); }
  bool ok() const { return Section::ok() && dc_.get() != nullptr; }

 private:
  SectionDC dc_;
};

// The pixels of any bitmap (not selected in a DC) as rows of characters.
inline std::vector<std::string> BitmapRows(HBITMAP bitmap, char (*name)(COLORREF)) {
  BITMAP info{};
  if (GetObjectW(bitmap, sizeof(info), &info) == 0) return {};
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(header.bmiHeader);
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  const int read = GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(),
                             &header, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (read != info.bmHeight) return {};
  std::vector<std::string> rows(static_cast<std::size_t>(info.bmHeight));
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * info.bmWidth + x];
      rows[static_cast<std::size_t>(y)] += name(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
  }
  return rows;
}

// The GDI objects the process holds, up to a constant. The platform counts them with
// GetGuiResources; Wine answers that with 0, so there the count is the negative of the
// room left in the handle table, found by filling it with brushes for a moment.
inline long HeldGdiObjects() {
  if (const DWORD held = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); held != 0)
    return static_cast<long>(held);
  std::vector<HBRUSH> room;
  while (room.size() < (1u << 20)) {
    HBRUSH brush = CreateSolidBrush(0);
    if (brush == nullptr) break;
    room.push_back(brush);
  }
  for (HBRUSH brush : room) DeleteObject(brush);
  return -static_cast<long>(room.size());
}

}  // namespace tessaroxa::geometry
