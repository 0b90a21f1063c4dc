// A bitmap picture class that loads through the picture library, so that the picture
// dialogs open and preview every picture kind of the system and the thumbnails of its
// documents, and that draws fitted and centred rather than stretched.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "framework/bitmap_win.h"
#include "framework/stream.h"
#include "imaging/picture_limit.h"

namespace tessaroxa::sealmodel {

// Pictures above this many pixels are drawn plainly, without the halftone stretch,
// whose working copies grow with the picture. Every picture loaded from outside is
// within the picture limit and is stretched; only bitmaps handed over whole can pass it.
inline constexpr long long kMaxStretchedPixels = imaging::kMaxPicturePixels;

class TQelBitmap : public framework::TBitmap {
 public:
  bool LoadFromFile(const std::wstring& fileName);
  // The picture starting at position 0 of the stream, recognised by its first bytes.
  bool LoadFromStream(framework::TStream& stream);
  // Takes a bitmap handle of any kind; false (and empty) for none.
  bool TakeHandle(HBITMAP bitmap);

  // Fitted into `rect` keeping its aspect, never enlarged, centred; with transparency on,
  // pixels of the transparent colour leave the target as it was; a 1-bit picture is
  // drawn black on white whatever the target's colours.
  void Draw(HDC dc, const RECT& rect) const override;
  RECT FittedRect(const RECT& rect) const;

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }
  // The colour set, else the bottom-left pixel's.
  COLORREF TransparentColor() const;
  void SetTransparentColor(COLORREF color) { transparentColor_ = color; }

 private:
  bool transparent_ = false;
  std::optional<COLORREF> transparentColor_;
};

// The picture formats of the 12 picture extensions and the two document kinds.
void RegisterQelBitmap();
void UnregisterQelBitmap();

}  // namespace tessaroxa::sealmodel
