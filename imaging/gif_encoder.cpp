/*
 * Writes a 24-bit picture as a one-image GIF in memory through giflib. QuantizeToPalette turns it
 * into 8-bit indices, using its own colours when CollectColours finds at most 256 and giflib's
 * median cut otherwise, with NearestColour matching each distinct colour once. WriteGif then emits
 * the screen descriptor with the colour table, an optional transparency control block, the image
 * descriptor and every row. WriteToVector appends giflib's output to the caller's vector.
 */
#include "imaging/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace tessaroxa::imaging {

namespace {

constexpr int kMaxGifSide = 65535;

std::uint32_t Key(const std::uint8_t* bgr) {
  // Packs the blue-green-red bytes as 0xRRGGBB so each distinct colour has one key.
  return static_cast<std::uint32_t>(bgr[2]) << 16 | bgr[1] << 8 | bgr[0];
}

// The picture's own colours, or false once there are more than 256.
bool CollectColours(const Pixmap& picture, std::unordered_map<std::uint32_t, std::uint8_t>& index,
                    std::vector<Rgb>& palette) {
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* p = picture.Row(y);
    for (int x = 0; x < picture.width; ++x, p += 3) {
      if (index.contains(Key(p))) continue;
      // Indices follow first appearance; the 257th distinct colour ends the scan with false.
      if (palette.size() == 256) return false;
      index.emplace(Key(p), static_cast<std::uint8_t>(palette.size()));
      palette.push_back({p[2], p[1], p[0]});
    }
  }
  return true;
}

bool MedianCutPalette(const Pixmap& picture, std::vector<Rgb>& palette) {
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  // giflib takes separate red, green and blue planes; its index output goes to `ignored` and is
  // not used, since pixels are mapped afterwards by NearestColour.
  std::vector<GifByteType> red(count), green(count), blue(count), ignored(count);
  std::size_t i = 0;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* p = picture.Row(y);
    for (int x = 0; x < picture.width; ++x, p += 3, ++i) {
      blue[i] = p[0];
      green[i] = p[1];
      red[i] = p[2];
    }
  }
  int size = 256;
  GifColorType colours[256]{};
  // `size` goes in as the most colours wanted and comes back as the number produced.
  if (GifQuantizeBuffer(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height),
                        &size, red.data(), green.data(), blue.data(), ignored.data(),
                        colours) != GIF_OK ||
      size <= 0 || size > 256) {
    return false;
  }
  for (int c = 0; c < size; ++c)
    palette.push_back({colours[c].Red, colours[c].Green, colours[c].Blue});
  return true;
}

std::uint8_t NearestColour(const std::vector<Rgb>& palette, const std::uint8_t* bgr) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Squared distance in RGB; on a tie the lower index wins, since only a strictly smaller
    // distance replaces the best.
    const int dr = palette[i].r - bgr[2], dg = palette[i].g - bgr[1], db = palette[i].b - bgr[0];
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
    }
  }
  return static_cast<std::uint8_t>(best);
}

int WriteToVector(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

// giflib wants a colour table of a power of two entries, at least two.
int TableSize(std::size_t colours) {
  int size = 2;
  while (static_cast<std::size_t>(size) < colours) size *= 2;
  return size;
}

bool WriteGif(GifFileType* gif, const Pixmap& indexed, bool white_transparent) {
  const int table_size = TableSize(indexed.palette.size());
  ColorMapObject* map = GifMakeMapObject(table_size, nullptr);
  if (map == nullptr) return false;
  for (std::size_t i = 0; i < indexed.palette.size(); ++i) {
    map->Colors[i] = {indexed.palette[i].r, indexed.palette[i].g, indexed.palette[i].b};
  }
  // Marks the output as GIF89 so that the graphic control extension written below is valid.
  EGifSetGifVersion(gif, true);
  bool ok =
      EGifPutScreenDesc(gif, indexed.width, indexed.height, map->BitsPerPixel, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  const auto white = std::find(indexed.palette.begin(), indexed.palette.end(), Rgb{255, 255, 255});
  if (ok && white_transparent && white != indexed.palette.end()) {
    const GifByteType control[4] = {1, 0, 0,
                                    static_cast<GifByteType>(white - indexed.palette.begin())};
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height; ++y) {
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.Row(y)), indexed.width) == GIF_OK;
  }
  return ok;
}

}  // namespace

bool QuantizeToPalette(const Pixmap& picture, Pixmap& indexed) {
  indexed = Pixmap{};
  if (picture.bits_per_pixel != 24 || picture.width <= 0 || picture.height <= 0) return false;
  std::unordered_map<std::uint32_t, std::uint8_t> index;
  std::vector<Rgb> palette;
  const bool exact = CollectColours(picture, index, palette);
  if (!exact) {
    palette.clear();
    index.clear();
    if (!MedianCutPalette(picture, palette)) return false;
  }
  if (!AllocatePixmap(indexed, static_cast<std::uint64_t>(picture.width),
                      static_cast<std::uint64_t>(picture.height), 8)) {
    return false;
  }
  indexed.palette = palette;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* p = picture.Row(y);
    std::uint8_t* out = indexed.Row(y);
    for (int x = 0; x < picture.width; ++x, p += 3) {
      // In the exact case every colour is already in `index`; otherwise each new colour is matched
      // once and cached, so repeated colours skip the palette search.
      const auto [at, added] = index.try_emplace(Key(p), 0);
      if (added) at->second = NearestColour(palette, p);
      out[x] = at->second;
    }
  }
  return true;
}

bool EncodeGif(const Pixmap& picture, bool white_transparent, std::vector<std::uint8_t>& gif) {
  gif.clear();
  Pixmap indexed;
  // GIF stores each side in 16 bits, hence the 65535 limit.
  if (picture.width > kMaxGifSide || picture.height > kMaxGifSide ||
      !QuantizeToPalette(picture, indexed)) {
    return false;
  }
  int error = 0;
  GifFileType* file = EGifOpen(&gif, WriteToVector, &error);
  if (file == nullptr) return false;
  const bool ok = WriteGif(file, indexed, white_transparent);
  // The file is closed even after a failed write, and a partial output is cleared.
  const bool closed = EGifCloseFile(file, &error) == GIF_OK;
  if (!ok || !closed) gif.clear();
  return ok && closed;
}

}  // namespace tessaroxa::imaging
