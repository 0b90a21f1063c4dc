#include "ctlpaint/font_metrics_win.h"

#include "common/gdi_holders_win.h"

namespace tessaroxa::ctlpaint {

namespace {

// The screen DC with `font` selected for the scope.
class ScreenFontDc {
 public:
  explicit ScreenFontDc(HFONT font) : font_(screen_.get(), font) {}
  HDC dc() const { return screen_.get(); }

 private:
  WindowDC screen_;
  DcSelection font_;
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
