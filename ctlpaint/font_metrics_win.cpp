#include "ctlpaint/font_metrics_win.h"

namespace tessaroxa::ctlpaint {

namespace {

// The screen DC with `font` selected for the scope.
class ScreenFontDc {
 public:
  explicit ScreenFontDc(HFONT font) : dc_(GetDC(nullptr)) {
    if (dc_ != nullptr && font != nullptr) old_ = SelectObject(dc_, font);
  }
  ~ScreenFontDc() {
    if (dc_ == nullptr) return;
    if (old_ != nullptr) SelectObject(dc_, old_);
    ReleaseDC(nullptr, dc_);
  }
  ScreenFontDc(const ScreenFontDc&) = delete;
  ScreenFontDc& operator=(const ScreenFontDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

bool FontMetrics(HFONT font, TEXTMETRICW* metrics) {
  ScreenFontDc screen(font);
  return screen.dc() != nullptr && GetTextMetricsW(screen.dc(), metrics) != 0;
}

SIZE TextExtentLessLeading(HFONT font, const wchar_t* text) {
  SIZE size{};
  ScreenFontDc screen(font);
  if (screen.dc() == nullptr) return size;
  if (text != nullptr) GetTextExtentPoint32W(screen.dc(), text, lstrlenW(text), &size);
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(screen.dc(), &metrics)) {
    // An empty text still has the font's height.
    if (size.cy == 0) size.cy = metrics.tmHeight;
    size.cy -= metrics.tmInternalLeading;
  }
  return size;
}

}  // namespace tessaroxa::ctlpaint
