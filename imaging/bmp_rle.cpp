/*
 * Decodes BMP RLE8 and RLE4 streams into a row buffer the caller has zeroed. ExpandBmpRle reads
 * two-byte commands and passes each run, end of line and delta to RleCanvas. RleCanvas keeps the
 * cursor and cuts each write to the width and height, so no write leaves the buffer. Decoding
 * stops at end of bitmap, at the end of the runs, or once the cursor passes the last row.
 */
#include "imaging/bmp_rle.h"

#include <algorithm>

namespace tessaroxa::imaging {

namespace {

// Where the next pixel goes, and the pixels it writes cut to the picture.
class RleCanvas {
 public:
  RleCanvas(int width, int height, int bits, std::span<std::uint8_t> rows, std::size_t stride)
      : width_(width), height_(height), bits_(bits), rows_(rows), stride_(stride) {}

  bool Done() const { return y_ >= height_; }
  void EndOfLine() {
    x_ = 0;
    ++y_;
  }
  void Move(int dx, int dy) {
    // Caps x at the width, so the rest of that row takes nothing. Caps y at the height, which
    // makes Done true.
    x_ = std::min(x_ + dx, width_);
    y_ = std::min(y_ + dy, height_);
  }
  // `count` pixels taking `value(i)` for i = 0..count-1; those past the row are dropped.
  template <class Value>
  void Put(int count, Value value) {
    if (Done()) return;
    // Example: width 10, x_ 7 and count 5 write 3 pixels.
    const int visible = std::clamp(width_ - x_, 0, count);
    std::uint8_t* row = rows_.data() + stride_ * static_cast<std::size_t>(y_);
    for (int i = 0; i < visible; ++i) {
      const int x = x_ + i;
      const std::uint8_t v = value(i);
      if (bits_ == 8) {
        row[x] = v;
      } else {
        std::uint8_t& b = row[x / 2];
        // An even x takes the high nibble and an odd x the low; the other nibble of the byte is
        // kept.
        b = static_cast<std::uint8_t>(x % 2 == 0 ? (b & 0x0F) | v << 4 : (b & 0xF0) | (v & 0x0F));
      }
    }
    // A run that overflows the row leaves the cursor at the width.
    x_ = count > width_ - x_ ? width_ : x_ + count;
  }

 private:
  int width_, height_, bits_;
  std::span<std::uint8_t> rows_;
  std::size_t stride_;
  int x_ = 0, y_ = 0;
};

}  // namespace

PictureResult ExpandBmpRle(std::span<const std::uint8_t> runs, int width, int height,
                           int bits_per_pixel, std::span<std::uint8_t> rows, std::size_t stride) {
  // These checks make sure each row fits in a stride and `rows` holds `height` strides, so Put's
  // row pointer stays inside the buffer.
  if ((bits_per_pixel != 4 && bits_per_pixel != 8) || width <= 0 || height <= 0 ||
      stride < (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel) + 7) / 8 ||
      rows.size() / stride < static_cast<std::size_t>(height)) {
    return PictureError::kDamaged;
  }
  const bool four = bits_per_pixel == 4;
  RleCanvas canvas(width, height, bits_per_pixel, rows, stride);
  std::size_t at = 0;
  // Each pass consumes at least two bytes, so the loop is bounded by the size of the runs.
  while (at + 2 <= runs.size() && !canvas.Done()) {
    const int count = runs[at];
    const std::uint8_t second = runs[at + 1];
    at += 2;
    if (count > 0) {
      // A repeated run: RLE4 alternates the two nibbles of its byte.
      canvas.Put(count, [&](int i) -> std::uint8_t {
        return four ? (i % 2 == 0 ? second >> 4 : second & 0x0F) : second;
      });
    } else if (second == 0) {
      canvas.EndOfLine();
    } else if (second == 1) {
      break;
    } else if (second == 2) {
      if (at + 2 > runs.size()) return PictureError::kDamaged;
      canvas.Move(runs[at], runs[at + 1]);
      at += 2;
    } else {
      // Absolute run of `second` pixels, padded to a whole 16-bit word.
      const std::size_t bytes = four ? (second + 1u) / 2 : second;
      if (bytes > runs.size() - at) return PictureError::kDamaged;
      const std::uint8_t* data = runs.data() + at;
      canvas.Put(second, [&](int i) -> std::uint8_t {
        return four ? (i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 0x0F) : data[i];
      });
      // Rounds up to an even byte count: 3 becomes 4, and 4 stays 4.
      at += (bytes + 1) / 2 * 2;
    }
  }
  return PictureError::kNone;
}

}  // namespace tessaroxa::imaging
