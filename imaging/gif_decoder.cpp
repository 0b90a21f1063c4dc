/*
 * Decodes the first image of a GIF held in memory with giflib, which reads through ReadFromSpan
 * from a GifSource cursor. FindFirstImage steps over records to the first image descriptor and
 * keeps the transparent index. DecodeGif then checks sizes, allocates an 8-bit screen filled with
 * the background index, and copies each decoded line onto it, clipped to the screen. The output
 * picture is written only on success and left empty on every error.
 */
#include "imaging/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace tessaroxa::imaging {

namespace {

struct GifSource {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

int ReadFromSpan(GifFileType* gif, GifByteType* out, int count) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  if (count < 0) return 0;
  // Near the end fewer bytes than asked are given, and 0 once the span is used up.
  const std::size_t moved =
      std::min(static_cast<std::size_t>(count), source->bytes.size() - source->position);
  std::memcpy(out, source->bytes.data() + source->position, moved);
  source->position += moved;
  return static_cast<int>(moved);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Skips records up to the first image, noting the transparent colour of a graphic
// control extension on the way. False at the end of the file or on an error.
bool FindFirstImage(GifFileType* gif, int& transparent) {
  while (true) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
    if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
    if (record == TERMINATE_RECORD_TYPE) return false;
    if (record != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // block[0] is the length of the extension's data, and a graphic control block needs 4 bytes; a
    // later control block before the image overrides an earlier one.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
      GraphicsControlBlock control;
      if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_ERROR)
        transparent = control.TransparentColor;
    }
    // The remaining sub-blocks are read and dropped so the next record type starts at the right
    // byte.
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

}  // namespace

PictureResult DecodeGif(std::span<const std::uint8_t> bytes, Pixmap& picture,
                        std::size_t max_pixel_bytes) {
  picture = Pixmap{};
  GifSource source{bytes, 0};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadFromSpan, &error));
  if (!gif) return PictureError::kDamaged;
  int transparent = NO_TRANSPARENT_COLOR;
  if (!FindFirstImage(gif.get(), transparent)) return PictureError::kDamaged;
  const GifImageDesc& image = gif->Image;
  // A local colour table takes precedence over the global one.
  const ColorMapObject* colours = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
  if (colours == nullptr || image.Width <= 0 || image.Height <= 0) return PictureError::kDamaged;
  // A zero logical screen size is taken from the image's extent: Left 10 and Width 20 give a
  // screen 30 wide.
  const int screen_width = gif->SWidth > 0 ? gif->SWidth : image.Left + image.Width;
  const int screen_height = gif->SHeight > 0 ? gif->SHeight : image.Top + image.Height;
  // The image's own rows are read whole even where they leave the screen: the image
  // and the screen are both bounded by the limit.
  if (!WithinPictureLimit(static_cast<std::uint64_t>(image.Width),
                          static_cast<std::uint64_t>(image.Height))) {
    return PictureError::kTooLarge;
  }
  if (screen_width <= 0 || screen_height <= 0) return PictureError::kDamaged;
  if (const PictureError e =
          CheckPictureSize(static_cast<std::uint64_t>(screen_width),
                           static_cast<std::uint64_t>(screen_height), 8, max_pixel_bytes);
      e != PictureError::kNone) {
    return e;
  }

  // An out-of-range background index falls back to entry 0; this index also fills every pixel the
  // image leaves out.
  const int background = gif->SBackGroundColor < colours->ColorCount ? gif->SBackGroundColor : 0;
  Pixmap out;
  if (!AllocatePixmap(out, static_cast<std::uint64_t>(screen_width),
                      static_cast<std::uint64_t>(screen_height), 8,
                      static_cast<std::uint8_t>(background), max_pixel_bytes)) {
    return PictureError::kTooLarge;
  }
  // The table always has 256 entries so every index byte names an entry; unused ones stay Rgb{}.
  out.palette.assign(256, Rgb{});
  for (int i = 0; i < colours->ColorCount && i < 256; ++i) {
    out.palette[static_cast<std::size_t>(i)] = {colours->Colors[i].Red, colours->Colors[i].Green,
                                                colours->Colors[i].Blue};
  }

  std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
  auto draw_row = [&](int y) {
    const int screen_y = image.Top + y;
    if (screen_y < 0 || screen_y >= out.height) return;
    std::uint8_t* row = out.Row(screen_y);
    for (int x = 0; x < image.Width; ++x) {
      const int screen_x = image.Left + x;
      // Transparent pixels keep the background already there.
      if (screen_x >= out.width || line[static_cast<std::size_t>(x)] == transparent) continue;
      row[screen_x] = line[static_cast<std::size_t>(x)];
    }
  };
  if (image.Interlace) {
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    // Interlaced rows arrive in four passes and must all be read, since later passes fill rows
    // above earlier ones; 10 rows are read as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < image.Height; y += kStep[pass]) {
        if (DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR)
          return PictureError::kDamaged;
        draw_row(y);
      }
    }
  } else {
    // Rows below the screen are never drawn: decoding stops at its bottom.
    for (int y = 0; y < image.Height && image.Top + y < out.height; ++y) {
      if (DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR)
        return PictureError::kDamaged;
      draw_row(y);
    }
  }
  picture = std::move(out);
  return PictureError::kNone;
}

}  // namespace tessaroxa::imaging
