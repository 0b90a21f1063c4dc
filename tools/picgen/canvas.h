#pragma once

#include <cstdint>
#include <vector>

namespace tessaroxa::picgen {

// Straight (not premultiplied) alpha, as both PNG and icon DIBs store it.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

// Resource pictures are small; the cap keeps width * height * 4 far from overflow.
inline constexpr int kMaxCanvasSide = 16384;

// A picture in memory, 8 bits a channel. Starts fully transparent. Out-of-range
// sizes or coordinates are programming errors and throw.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  Rgba pixel(int x, int y) const;
  void set_pixel(int x, int y, Rgba colour);
  // The rectangle must lie inside the canvas.
  void FillRect(int x, int y, int width, int height, Rgba colour);

  bool IsOpaque() const;

 private:
  std::size_t IndexOf(int x, int y) const;

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace tessaroxa::picgen
