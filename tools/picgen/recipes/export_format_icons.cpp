// The seven 16 x 16 icons of the export dialog's format list, side by side in the
// order of the formats (BMP, JPG, GIF, EMF, TIF, PNG, PCX): a page with a folded
// corner and a coloured band carrying the format's initial. White is transparent.

#include <array>
#include <string_view>

#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/bitmap_font.h"

namespace tessaroxa::picgen {

namespace {

constexpr int kIconSize = 16;
constexpr Rgba kPageEdge{96, 96, 112, 255};
constexpr Rgba kPageFace{250, 250, 246, 255};
constexpr Rgba kFold{200, 200, 208, 255};

struct FormatLook {
  std::string_view initial;
  Rgba band;
};

constexpr std::array<FormatLook, 7> kFormats = {{
    {"B", {40, 96, 200, 255}},   // BMP
    {"J", {216, 120, 24, 255}},  // JPG
    {"G", {40, 160, 72, 255}},   // GIF
    {"E", {144, 64, 176, 255}},  // EMF
    {"T", {184, 48, 56, 255}},   // TIF
    {"P", {24, 144, 160, 255}},  // PNG
    {"X", {120, 96, 48, 255}},   // PCX
}};

void FormatIcon(Canvas& canvas, int index) {
  const int left = index * kIconSize;
  // The page: 12 x 15 with its top right corner folded over.
  FillClipped(canvas, left + 2, 0, 12, 15, kPageFace);
  FrameRect(canvas, left + 2, 0, 12, 15, kPageEdge);
  for (int i = 0; i < 4; ++i) {
    FillClipped(canvas, left + 10 + i, 0, 4 - i, 1, kWhite);
    canvas.set_pixel(left + 10 + i, i, kPageEdge);
    FillClipped(canvas, left + 10, i + 1, i + 1, 1, kFold);
  }
  FillClipped(canvas, left + 10, 4, 4, 1, kPageEdge);
  // The band with the initial in white.
  const FormatLook& look = kFormats[static_cast<size_t>(index)];
  FillClipped(canvas, left + 1, 6, 11, 9, look.band);
  DrawText(canvas, left + 4, 7, look.initial, kWhite);
}

}  // namespace

Picture MakeExportFormatIcons() {
  Canvas canvas(kIconSize * static_cast<int>(kFormats.size()), kIconSize);
  canvas.FillRect(0, 0, canvas.width(), canvas.height(), kWhite);
  for (int i = 0; i < static_cast<int>(kFormats.size()); ++i) FormatIcon(canvas, i);
  return Picture{canvas, {}};
}

}  // namespace tessaroxa::picgen
