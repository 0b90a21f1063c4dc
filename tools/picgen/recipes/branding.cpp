// The default branding pictures handed out by the digest and branding library:
// about-box picture, seal logo, splash with the product name in its banner area,
// dialog pictures, the two halves of the application background and the tray icon.

#include <algorithm>
#include <cmath>

#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/bitmap_font.h"

namespace tessaroxa::picgen {
namespace {

constexpr Rgba kSealRed{200, 30, 36, 255};
constexpr Rgba kNavy{40, 56, 96, 255};
constexpr Rgba kSteel{127, 157, 185, 255};
constexpr Rgba kDark{40, 40, 48, 255};

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
}

Rgba MixColour(Rgba a, Rgba b, double t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), 255};
}

// Top-to-bottom gradient over the whole canvas.
void FillGradient(Canvas& canvas, Rgba top, Rgba bottom) {
  for (int y = 0; y < canvas.height(); ++y) {
    const double t = canvas.height() > 1 ? static_cast<double>(y) / (canvas.height() - 1) : 0.0;
    canvas.FillRect(0, y, canvas.width(), 1, MixColour(top, bottom, t));
  }
}

// A ring between two radii around (cx, cy).
void DrawRing(Canvas& canvas, double cx, double cy, double outer, double inner, Rgba colour) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d <= outer && d >= inner) canvas.set_pixel(x, y, colour);
    }
  }
}

// A five-pointed star of radius r, filled by testing each pixel against its outline.
void DrawStar(Canvas& canvas, double cx, double cy, double r, Rgba colour) {
  constexpr double kPi = 3.14159265358979323846;
  double px[10];
  double py[10];
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? r : r * 0.4;
    const double angle = -kPi / 2 + i * kPi / 5;
    px[i] = cx + radius * std::cos(angle);
    py[i] = cy + radius * std::sin(angle);
  }
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      bool inside = false;
      for (int i = 0, j = 9; i < 10; j = i++) {
        if ((py[i] > y) != (py[j] > y) &&
            x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) {
          inside = !inside;
        }
      }
      if (inside) canvas.set_pixel(x, y, colour);
    }
  }
}

// A round seal stamp: double ring, star and the product name below it.
void DrawSealStamp(Canvas& canvas, double cx, double cy, double radius) {
  DrawRing(canvas, cx, cy, radius, radius - 3, kSealRed);
  DrawRing(canvas, cx, cy, radius - 6, radius - 7, kSealRed);
  DrawStar(canvas, cx, cy - radius * 0.2, radius * 0.35, kSealRed);
  DrawText(canvas, static_cast<int>(cx) - TextWidth("TESSAROXA") / 2,
           static_cast<int>(cy + radius * 0.3), "TESSAROXA", kSealRed);
}

void CentreText(Canvas& canvas, int y, std::string_view text, Rgba colour, int scale) {
  DrawText(canvas, (canvas.width() - TextWidth(text, scale)) / 2, y, text, colour, scale);
}

}  // namespace

Picture MakeAboutPicture() {
  Canvas canvas(134, 258);
  FillGradient(canvas, kSteel, kNavy);
  DrawSealStamp(canvas, 67, 80, 50);
  CentreText(canvas, 160, "TESSAROXA", kWhite, 2);
  CentreText(canvas, 190, "SEAL DESIGN", kWhite, 1);
  CentreText(canvas, 202, "AND ENGRAVING", kWhite, 1);
  return Picture{canvas, HotSpot{}};
}

Picture MakeSignatureLogo() {
  Canvas canvas(92, 93);
  canvas.FillRect(0, 0, 92, 93, kWhite);
  DrawSealStamp(canvas, 45.5, 46, 44);
  return Picture{canvas, HotSpot{}};
}

// The banner area (59, 118) of 218 x 42 carries the product name; the part that
// cuts it out relies on that position.
Picture MakeSplash() {
  Canvas canvas(340, 208);
  FillGradient(canvas, {230, 236, 244, 255}, kSteel);
  DrawSealStamp(canvas, 170, 58, 50);
  canvas.FillRect(59, 118, 218, 42, kNavy);
  DrawText(canvas, 59 + (218 - TextWidth("TESSAROXA", 3)) / 2, 118 + (42 - 7 * 3) / 2, "TESSAROXA",
           kWhite, 3);
  CentreText(canvas, 176, "SEAL DESIGN AND LASER ENGRAVING", kDark, 1);
  FrameRect(canvas, 0, 0, 340, 208, kNavy);
  return Picture{canvas, HotSpot{}};
}

Picture MakePrinterPicture() {
  Canvas canvas(62, 63);
  canvas.FillRect(0, 0, 62, 63, kWhite);
  canvas.FillRect(16, 6, 30, 18, kWhite);
  FrameRect(canvas, 16, 6, 30, 18, kDark);               // paper in
  canvas.FillRect(4, 22, 54, 24, {170, 178, 190, 255});  // body
  FrameRect(canvas, 4, 22, 54, 24, kDark);
  canvas.FillRect(46, 28, 6, 3, {0, 200, 0, 255});  // lamp
  canvas.FillRect(14, 40, 34, 18, kWhite);
  FrameRect(canvas, 14, 40, 34, 18, kDark);  // paper out
  DrawRing(canvas, 31, 49, 6, 4, kSealRed);  // a printed seal
  return Picture{canvas, HotSpot{}};
}

Picture MakePasswordPicture() {
  Canvas canvas(43, 64);
  canvas.FillRect(0, 0, 43, 64, kWhite);
  DrawRing(canvas, 21, 22, 14, 10, kDark);              // shackle
  canvas.FillRect(4, 26, 35, 32, {214, 170, 40, 255});  // lock body
  FrameRect(canvas, 4, 26, 35, 32, kDark);
  DrawRing(canvas, 21, 38, 4, 0, kDark);  // key hole
  canvas.FillRect(20, 40, 3, 9, kDark);
  return Picture{canvas, HotSpot{}};
}

// The two halves of the application background meet at x = 173; the gradient runs
// across both, so side by side they form one picture.
namespace {

Canvas BackgroundHalf(int offset, int width) {
  constexpr int kWhole = 420;
  Canvas canvas(width, 400);
  for (int x = 0; x < width; ++x) {
    const double t = static_cast<double>(x + offset) / (kWhole - 1);
    canvas.FillRect(x, 0, 1, 400, MixColour({236, 240, 246, 255}, {196, 210, 228, 255}, t));
  }
  return canvas;
}

}  // namespace

Picture MakeBackgroundLeft() {
  Canvas canvas = BackgroundHalf(0, 173);
  DrawSealStamp(canvas, 110, 200, 56);
  return Picture{canvas, HotSpot{}};
}

Picture MakeBackgroundRight() {
  Canvas canvas = BackgroundHalf(173, 247);
  DrawText(canvas, 12, 180, "TESSAROXA", kNavy, 3);
  DrawText(canvas, 12, 212, "SEAL DESIGN AND ENGRAVING", kNavy, 1);
  return Picture{canvas, HotSpot{}};
}

Picture MakeTrayIcon() {
  Canvas canvas(16, 16);
  DrawRing(canvas, 7.5, 7.5, 7.5, 5.6, kSealRed);
  DrawStar(canvas, 7.5, 7.8, 4.2, kSealRed);
  return Picture{canvas, HotSpot{}};
}

}  // namespace tessaroxa::picgen
