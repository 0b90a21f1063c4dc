/*
 * Answers three questions about the screen: which font faces are installed, what font the platform
 * uses for icon titles, and how many dots per inch the screen has vertically. The font list is
 * read once and then served from the cache.
 */
#include "framework/controls_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"

namespace tessaroxa::framework {

namespace {

int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* fonts = reinterpret_cast<std::vector<std::wstring>*>(data);
  std::wstring name = font->lfFaceName;
  // Vertical variants ("@Name") are not faces a user picks.
  if (!name.empty() && name[0] != L'@') fonts->push_back(name);
  return 1;
}

}  // namespace

const std::vector<std::wstring>& TScreen::Fonts() {
  // An empty list counts as not yet read, so a machine that reports no faces is asked again on
  // every call.
  if (!fonts_.empty()) return fonts_;
  const tessaroxa::WindowDC dc;
  LOGFONTW filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  // With DEFAULT_CHARSET and no face name, the platform reports each face once for every character
  // set it supports, so the list is sorted and its duplicates removed below.
  EnumFontFamiliesExW(dc.get(), &filter, AddFontFamily, reinterpret_cast<LPARAM>(&fonts_), 0);
  std::sort(fonts_.begin(), fonts_.end());
  fonts_.erase(std::unique(fonts_.begin(), fonts_.end()), fonts_.end());
  return fonts_;
}

TFont TScreen::IconFont() const {
  TFont font;
  LOGFONTW logFont{};
  // When the platform refuses the request, the TFont keeps its own defaults.
  if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof logFont, &logFont, 0)) {
    font.SetName(logFont.lfFaceName);
    font.SetHeight(logFont.lfHeight);
    font.SetCharset(logFont.lfCharSet);
    unsigned style = 0;
    // Weights below FW_BOLD, such as 600, stay regular.
    if (logFont.lfWeight >= FW_BOLD) style |= fsBold;
    if (logFont.lfItalic) style |= fsItalic;
    font.SetStyle(style);
  }
  return font;
}

int TScreen::PixelsPerInch() const {
  // A set pixelsPerInch_ overrides the device; otherwise the screen is asked on each call, and 96
  // is returned when it reports nothing.
  if (pixelsPerInch_ > 0) return pixelsPerInch_;
  const tessaroxa::WindowDC dc;
  int ppi = GetDeviceCaps(dc.get(), LOGPIXELSY);
  return ppi > 0 ? ppi : 96;
}

}  // namespace tessaroxa::framework
