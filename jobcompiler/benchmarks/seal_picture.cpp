/*
 * Draws a fixed seal into a 1-bit job picture. Canvas starts all white (bytes 0xFF), and each
 * shape clears the bit of every pixel whose centre, in millimetres about the picture's centre,
 * passes the shape's test. MakeSealPicture lays out two rings, 22 characters along the ring, six
 * across the lower half and a star. Both the layout and the generator seed are fixed, so each call
 * with the same arguments gives the same picture.
 */
#include "seal_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "common/numeric.h"

namespace tessaroxa::jobcompiler::bench {
namespace {

struct Point {
  double x, y;
};

class Canvas {
 public:
  // A square of side pixels; the centre sits at side / 2 in both axes.
  Canvas(std::int32_t side, double pixels_per_mm)
      : picture_{side, side, std::vector<std::uint8_t>(RowStride(side) * side, 0xFF)},
        scale_(pixels_per_mm),
        centre_(side / 2.0) {}

  // Moves the picture out, so call it once, after all drawing.
  JobPicture Take() { return std::move(picture_); }

  // Everything is drawn in millimetres around the centre, y down.
  void Ring(double inner_mm, double outer_mm) {
    FillWhere({-outer_mm, -outer_mm}, {outer_mm, outer_mm}, [&](Point p) {
      const double r = std::hypot(p.x, p.y);
      return r >= inner_mm && r <= outer_mm;
    });
  }

  void Stroke(Point a, Point b, double width_mm) {
    const double half = width_mm / 2;
    FillWhere({std::min(a.x, b.x) - half, std::min(a.y, b.y) - half},
              {std::max(a.x, b.x) + half, std::max(a.y, b.y) + half}, [&](Point p) {
                const double dx = b.x - a.x, dy = b.y - a.y;
                const double length2 = dx * dx + dy * dy;
                // t projects p onto the segment and is clamped, giving round ends; a zero-length
                // stroke measures from a. For a=(0,0), b=(10,0) and p=(12,1), t=1.2 clamps to 1
                // and the distance is about 2.24.
                double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= half;
              });
  }

  void Star(double radius_mm) {
    Point corners[10];
    for (int i = 0; i < 10; ++i) {
      // Corners alternate between the full radius and 0.382 of it, 36 degrees apart, starting
      // straight up because y runs down.
      const double r = i % 2 == 0 ? radius_mm : radius_mm * 0.382;
      const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
      corners[i] = {r * std::cos(angle), r * std::sin(angle)};
    }
    FillWhere({-radius_mm, -radius_mm}, {radius_mm, radius_mm}, [&](Point p) {
      bool inside = false;
      // Even-odd test: each edge crossed by a ray running right from p flips inside.
      for (int i = 0, j = 9; i < 10; j = i++) {
        const Point& u = corners[i];
        const Point& v = corners[j];
        if ((u.y > p.y) != (v.y > p.y) && p.x < (v.x - u.x) * (p.y - u.y) / (v.y - u.y) + u.x) {
          inside = !inside;
        }
      }
      return inside;
    });
  }

 private:
  template <class Inside>
  void FillWhere(Point low, Point high, Inside inside) {
    const auto to_pixel = [&](double mm) {
      return static_cast<std::int64_t>(std::floor(mm * scale_ + centre_));
    };
    // The box gets one extra pixel on the high side and is clipped to the picture.
    const std::int64_t x0 = std::max<std::int64_t>(0, to_pixel(low.x));
    const std::int64_t x1 = std::min<std::int64_t>(picture_.Width - 1, to_pixel(high.x) + 1);
    const std::int64_t y0 = std::max<std::int64_t>(0, to_pixel(low.y));
    const std::int64_t y1 = std::min<std::int64_t>(picture_.Height - 1, to_pixel(high.y) + 1);
    for (std::int64_t y = y0; y <= y1; ++y) {
      std::uint8_t* row = TopRow(picture_, static_cast<std::int32_t>(y));
      for (std::int64_t x = x0; x <= x1; ++x) {
        const Point p{(x + 0.5 - centre_) / scale_, (y + 0.5 - centre_) / scale_};
        // Bit 7 of each byte is the leftmost pixel; x=10 clears mask 0x20 in byte 1.
        if (inside(p)) row[x / 8] &= static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
      }
    }
  }

  JobPicture picture_;
  double scale_;
  double centre_;
};

// A character of a few strokes in a box of the given size, turned by angle around its
// centre.
void Character(Canvas& canvas, std::mt19937& random, Point centre, double angle, double size) {
  std::uniform_real_distribution<double> coordinate(-size / 2, size / 2);
  std::uniform_int_distribution<int> strokes(6, 12);
  const double c = std::cos(angle), s = std::sin(angle);
  const auto place = [&](Point local) {
    return Point{centre.x + local.x * c - local.y * s, centre.y + local.x * s + local.y * c};
  };
  // Six to twelve strokes per character; even i moves the end along x, odd i along y, with a width
  // of 7% of the box.
  for (int i = strokes(random); i > 0; --i) {
    // Mostly horizontal and vertical strokes, like the characters of a seal.
    Point a{coordinate(random), coordinate(random)};
    Point b = a;
    if (i % 2 == 0) {
      b.x = coordinate(random);
    } else {
      b.y = coordinate(random);
    }
    canvas.Stroke(place(a), place(b), size * 0.07);
  }
}

}  // namespace

JobPicture MakeSealPicture(double side_mm, std::int32_t dpi) {
  const auto side = static_cast<std::int32_t>(MmToSteps(side_mm, dpi));
  Canvas canvas(side, dpi / kMmPerInch);
  const double radius = side_mm / 2;
  std::mt19937 random(1000);
  canvas.Ring(radius * 0.95, radius * 0.98);
  canvas.Ring(radius * 0.68, radius * 0.69);
  // Text along the ring, over the top from 200 to -20 degrees, upright to the centre.
  const int kRingCharacters = 22;
  for (int i = 0; i < kRingCharacters; ++i) {
    // theta runs from 10/9 pi (200 degrees) at i=0 down to -pi/9 (-20 degrees) at i=21; y is
    // negated because the canvas y runs down.
    const double theta = std::numbers::pi * (10.0 / 9 - 11.0 / 9 * i / (kRingCharacters - 1));
    const double r = radius * 0.815;
    Character(canvas, random, {r * std::cos(theta), -r * std::sin(theta)},
              std::numbers::pi / 2 - theta, radius * 0.2);
  }
  // A line of text across the lower half.
  for (int i = 0; i < 6; ++i) {
    Character(canvas, random, {radius * (-0.45 + 0.18 * i), radius * 0.42}, 0.0, radius * 0.15);
  }
  canvas.Star(radius * 0.3);
  return canvas.Take();
}

}  // namespace tessaroxa::jobcompiler::bench
