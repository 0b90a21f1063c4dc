// A text element for drawing tests under the platform: its arrays sized and initialised
// as the seal model does, drawn through the exports, with fonts the tests install from
// the system's font files for this process only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "geometry/shapecore.h"

namespace tessaroxa::geometry {

inline constexpr wchar_t kLatinFace[] = L"DejaVu Sans";
inline constexpr wchar_t kCjkFace[] = L"Droid Sans Fallback";

// Makes the two test fonts available to this process; false when a font file is missing.
inline bool InstallTestFonts() {
  static const bool installed = [] {
    const wchar_t* files[] = {L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf",
                              L"Z:\\usr\\share\\fonts\\truetype\\droid\\DroidSansFallbackFull.ttf"};
    bool all = true;
    for (const wchar_t* file : files)
      all = AddFontResourceExW(file, FR_PRIVATE, nullptr) > 0 && all;
    return all;
  }();
  return installed;
}

inline constexpr DWORD kStyleActive = 0x1000;
inline constexpr DWORD kStyleSelected = 0x10000000;
inline constexpr DWORD kStylePrint = 0x20000000;
inline constexpr DWORD kStyleRebuild = 0x80000000;

inline DWORD TextMode(int mode, int rotation = 0) {
  return static_cast<DWORD>(mode) << 6 | static_cast<DWORD>(rotation) << 2;
}

class TextElementWin {
 public:
  // A text of `kind` in a seal of `size` mm at (left, top) mm, cells of `cell` mm, drawn
  // at `dpi`; guide points in 1/1000 mm for kind 22.
  TextElementWin(std::wstring text, int kind, DWORD style, const wchar_t* face = kLatinFace,
                 double size = 40, double cell = 6, double dpi = 96)
      : text_(std::move(text)), face_(face), kind_(kind), style_(style), geometry_(16, 0.0) {
    geometry_[0] = dpi;
    geometry_[3] = geometry_[4] = geometry_[7] = geometry_[8] = size;
    geometry_[11] = geometry_[12] = cell;
    colors_ = {0, RGB(20, 40, 140), RGB(255, 255, 255), 0};
  }
  ~TextElementWin() { DeleteGDIObject(reinterpret_cast<HGDIOBJ*>(&rgn_)); }
  TextElementWin(const TextElementWin&) = delete;
  TextElementWin& operator=(const TextElementWin&) = delete;

  std::vector<double>& geometry() { return geometry_; }
  std::vector<POINT>& points() { return points_; }
  std::vector<DWORD>& colors() { return colors_; }
  DWORD& style() { return style_; }
  HRGN rgn() const { return rgn_; }
  int high() const { return static_cast<int>(points_.size()) - 1; }

  void MoveTo(double left_mm, double top_mm) {
    geometry_[1] = left_mm;
    geometry_[2] = top_mm;
  }

  // Sizes and initialises the buffer; field5/field6 are the arc span and angle.
  bool Init(const std::vector<POINT>& guide = {}, int field5 = 0, int field6 = 0) {
    const int extra = kind_ == 22 ? static_cast<int>(guide.size()) : 0;
    points_.assign(static_cast<std::size_t>(DataSize(text_.c_str(), extra, style_, kind_)),
                   POINT{});
    const int f5 = kind_ == 22 ? extra : field5;
    return TextDataInit(text_.c_str(), points_.data(), high(),
                        guide.empty() ? nullptr : guide.data(), static_cast<int>(guide.size()) - 1,
                        f5, field6, &rgn_, &style_, kind_);
  }

  bool Draw(HDC dc, HBITMAP pattern = nullptr) {
    return TextDraw(dc, geometry_.data(), static_cast<int>(geometry_.size()) - 1, points_.data(),
                    high(), colors_.data(), static_cast<int>(colors_.size()) - 1, pattern,
                    text_.c_str(), face_, &rgn_, &style_, kind_);
  }

  int M() const { return points_[0].y; }
  RECT Bounds(int c) const { return GetCharBounds(points_.data(), high(), c); }
  POINT Map(int g) const {
    const std::size_t n = text_.size();
    return points_[13 * n + 8 + static_cast<std::size_t>(g)];
  }

 private:
  std::wstring text_;
  const wchar_t* face_;
  int kind_;
  DWORD style_;
  std::vector<double> geometry_;
  std::vector<DWORD> colors_;
  std::vector<POINT> points_;
  HRGN rgn_ = nullptr;
};

}  // namespace tessaroxa::geometry
