// Fonts, pens, brushes and a canvas over a device context. The canvas selects its
// objects lazily and puts the device context's own objects back when it lets go.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "common/gdi_holders_win.h"

namespace tessaroxa::framework {

// A COLORREF ($BBGGRR), or a system colour: kSystemColor | COLOR_xxx index.
using TColor = uint32_t;
constexpr TColor kSystemColor = 0xFF000000u;
constexpr TColor clBtnFace = kSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = kSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = kSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clGrayText = kSystemColor | COLOR_GRAYTEXT;
constexpr TColor clBtnShadow = kSystemColor | COLOR_BTNSHADOW;
constexpr TColor clHighlight = kSystemColor | COLOR_HIGHLIGHT;
constexpr TColor clHighlightText = kSystemColor | COLOR_HIGHLIGHTTEXT;
constexpr TColor clMenu = kSystemColor | COLOR_MENU;
constexpr TColor clMenuText = kSystemColor | COLOR_MENUTEXT;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
COLORREF ColorToRGB(TColor color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
 public:
  TFont();  // the framework's default face and size

  const std::wstring& Name() const { return name_; }
  void SetName(const std::wstring& name) { Change(name_, name); }
  // Pixels; negative is the character height, positive the cell height (as LOGFONT).
  int Height() const { return height_; }
  void SetHeight(int height) { Change(height_, height); }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }  // colour needs no new font handle
  unsigned Style() const { return style_; }
  void SetStyle(unsigned style) { Change(style_, style); }
  BYTE Charset() const { return charset_; }
  void SetCharset(BYTE charset) { Change(charset_, charset); }

  // The font handle, made on first use and kept until a property changes.
  HFONT Handle() const;

  bool operator==(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
           style_ == other.style_ && charset_ == other.charset_;
  }

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    handle_.reset();
  }

  std::wstring name_;
  int height_;
  TColor color_ = clWindowText;
  unsigned style_ = 0;
  BYTE charset_ = DEFAULT_CHARSET;
  mutable std::shared_ptr<std::remove_pointer_t<HFONT>> handle_;
};

struct TPen {
  TColor color = clBlack;
  int width = 1;
  int style = PS_SOLID;
  int mode = R2_COPYPEN;
  bool operator==(const TPen&) const = default;
};

struct TBrush {
  TColor color = clWhite;
  bool clear = false;  // a hollow brush: shapes are not filled, text has no background
  bool operator==(const TBrush&) const = default;
};

class TGraphic;

class TCanvas {
 public:
  TCanvas() = default;
  explicit TCanvas(HDC dc) { SetHandle(dc); }
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }
  // Takes another device context (or none); the previous one gets its objects back.
  void SetHandle(HDC dc);

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  void SetPen(const TPen& pen) { pen_ = pen; }
  void SetBrush(const TBrush& brush) { brush_ = brush; }
  void SetFont(const TFont& font) { font_ = font; }

  void FillRect(const RECT& rect);
  void FrameRect(const RECT& rect);  // one pixel in the brush colour
  void Rectangle(const RECT& rect);
  void Ellipse(const RECT& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::wstring& text);
  // DrawText with its DT_ flags; with DT_CALCRECT it measures into `rect`.
  int TextRect(RECT& rect, const std::wstring& text, UINT flags);
  SIZE TextExtent(const std::wstring& text);
  void DrawFocusRect(const RECT& rect);
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const RECT& rect, const TGraphic& graphic);
  COLORREF Pixel(int x, int y);
  void SetPixel(int x, int y, TColor color);

 private:
  void RequirePen();
  void RequireBrush();
  void RequireFont();
  void ReleaseObjects();

  HDC dc_ = nullptr;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr, oldFont_ = nullptr;
  tessaroxa::OwnedGdi<HPEN> pen_handle_;
  tessaroxa::OwnedGdi<HBRUSH> brush_handle_;  // may hold a stock brush, whose deletion does nothing
  TPen selectedPen_;
  TBrush selectedBrush_;
  TFont selectedFont_;
  bool fontSelected_ = false;
};

}  // namespace tessaroxa::framework
