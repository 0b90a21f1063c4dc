// Plotter drawings rendered with GDI and loaded through the library's exports. Shapes and
// counts only: line ends and pen patterns are the rasteriser's.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "jobcompiler/cmdforge.h"
#include "jobcompiler/hpgl_canvas_win.h"
#include "jobcompiler/hpgl_parser.h"
#include "jobcompiler/hpgl_render_win.h"
#include "jobcompiler/hpgl_rows_win.h"
#include "jobcompiler/one_pixel_pen_win.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using tessaroxa::test_support::TempPath;

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::string> rows;  // from the top, '#' black
  int Black() const {
    int black = 0;
    for (const auto& row : rows) {
      for (const char c : row) black += c == '#';
    }
    return black;
  }
  bool At(int x, int y) const { return rows[y][x] == '#'; }
};

Pixels Read(HBITMAP bitmap) {
  Pixels pixels;
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return pixels;
  pixels.width = info.bmWidth;
  pixels.height = info.bmHeight;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } format{};
  format.header.biSize = sizeof(BITMAPINFOHEADER);
  format.header.biWidth = info.bmWidth;
  format.header.biHeight = -info.bmHeight;  // top row first
  format.header.biPlanes = 1;
  format.header.biBitCount = 1;
  const int stride = (info.bmWidth + 31) / 32 * 4;
  std::vector<unsigned char> bits(static_cast<std::size_t>(stride) * info.bmHeight);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, bitmap, 0, info.bmHeight, bits.data(), reinterpret_cast<BITMAPINFO*>(&format),
            DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  const bool zero_is_black = format.colours[0].rgbRed == 0;
  for (int y = 0; y < info.bmHeight; ++y) {
    std::string row;
    for (int x = 0; x < info.bmWidth; ++x) {
      const bool zero = (bits[y * stride + x / 8] & (0x80 >> (x % 8))) == 0;
      row += zero == zero_is_black ? '#' : '.';
    }
    pixels.rows.push_back(row);
  }
  return pixels;
}

THPGLGraphic Load(std::int32_t style, const char* text) {
  THPGLGraphic graphic(style, 1.0);
  EXPECT_TRUE(graphic.LoadFromText(text));
  return graphic;
}

TEST(HpglRenderTest, ThinLinesOfTheTriangle) {
  THPGLGraphic graphic = Load(kStyleCutDrawnLines, "IN;PU0,0;PD100,0,100,100;");
  HBITMAP bitmap = RenderThin(graphic);
  const Pixels pixels = Read(bitmap);
  DeleteObject(bitmap);
  EXPECT_EQ(pixels.width, 106);
  EXPECT_EQ(pixels.height, 106);
  EXPECT_TRUE(pixels.At(2, 103));
  EXPECT_TRUE(pixels.At(60, 103));
  EXPECT_TRUE(pixels.At(102, 50));
  EXPECT_NEAR(pixels.Black(), 201, 3);
}

TEST(HpglRenderTest, PensDrawWidthAndLineType) {
  // A pen of 20 pixels (0.5 mm at 1000 dpi) and a dotted one.
  THPGLGraphic wide = Load(kStyleRaster, "PW0.5;PU0,0;PD200,0;");
  HBITMAP bitmap = RenderWithPens(wide);
  const Pixels thick = Read(bitmap);
  DeleteObject(bitmap);
  // Trimmed to the ink: about the pen's width high, the line's length wide.
  EXPECT_NEAR(thick.height, 20, 2);
  EXPECT_NEAR(thick.width, 200, 2);
  EXPECT_GT(thick.Black(), 200 * 18);

  THPGLGraphic solid = Load(kStyleRaster, "PU0,0;PD200,0,200,200;");
  THPGLGraphic dotted = Load(kStyleRaster, "PU0,0;LT1;PD200,0,200,200;");
  HBITMAP solid_bitmap = RenderWithPens(solid);
  HBITMAP dotted_bitmap = RenderWithPens(dotted);
  const int solid_black = Read(solid_bitmap).Black();
  const int dotted_black = Read(dotted_bitmap).Black();
  DeleteObject(solid_bitmap);
  DeleteObject(dotted_bitmap);
  EXPECT_GT(solid_black, 380);
  EXPECT_LT(dotted_black, solid_black * 3 / 4);
}

TEST(HpglRenderTest, TrimRemovesAtMostAStripPerSide) {
  // A pen of 3 pixels: strips of 6. The margin is 6 as well, so each side loses the
  // blank margin up to the ink.
  THPGLGraphic graphic = Load(kStyleRaster, "PW0.1;PU0,0;PD100,0,100,50;");
  ASSERT_EQ(graphic.WidestPen(), 4);
  const std::int32_t width = graphic.Width(), height = graphic.Height();
  TrimToInk(graphic);
  EXPECT_LT(graphic.Width(), width);
  EXPECT_LT(graphic.Height(), height);
  EXPECT_GE(graphic.Width(), width - 16);
  EXPECT_GE(graphic.Height(), height - 16);
}

// The drawing with every polyline in one call and its pen as the renderers make it: what
// the runs of the wide-line drawing must reproduce pixel for pixel.
// Thin, every polyline is drawn one pixel wide with the thin pen.
Pixels DrawnInOneCall(const THPGLGraphic& graphic, std::int32_t w, std::int32_t h, std::int32_t dx,
                      std::int32_t dy, bool with_pens = true) {
  MonoCanvas canvas(w, h);
  SetMiterLimit(canvas.Dc(), 3.75f, nullptr);
  HGDIOBJ old = nullptr;
  HPEN pen = nullptr;
  if (!with_pens) {
    pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    old = SelectObject(canvas.Dc(), pen);
  }
  for (const TPoints& polyline : graphic.Polylines()) {
    if (IsPenAttribute(polyline)) {
      if (!with_pens) continue;
      const HpglPen attribute = PenOf(polyline);
      const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
      HPEN next = ExtCreatePen(
          static_cast<DWORD>(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | attribute.LineType),
          static_cast<DWORD>(std::max(1, attribute.Width)), &brush, 0, nullptr);
      HGDIOBJ previous = SelectObject(canvas.Dc(), next);
      if (old == nullptr) old = previous;
      if (pen != nullptr) DeleteObject(pen);
      pen = next;
      continue;
    }
    std::vector<POINT> points;
    for (const TPoint p : polyline) points.push_back({p.X + dx, p.Y + dy});
    Polyline(canvas.Dc(), points.data(), static_cast<int>(points.size()));
  }
  if (old != nullptr) SelectObject(canvas.Dc(), old);
  if (pen != nullptr) DeleteObject(pen);
  HBITMAP bitmap = canvas.Take();
  Pixels pixels = Read(bitmap);
  DeleteObject(bitmap);
  return pixels;
}

Pixels DrawnInRuns(const THPGLGraphic& graphic, std::int32_t w, std::int32_t h, std::int32_t dx,
                   std::int32_t dy, bool with_pens = true) {
  MonoCanvas canvas(w, h);
  DrawPolylines(canvas.Dc(), graphic, with_pens, dx, dy);
  HBITMAP bitmap = canvas.Take();
  Pixels pixels = Read(bitmap);
  DeleteObject(bitmap);
  return pixels;
}

// Scribbles of many short steps (repeated points, reversals, sharp turns) with pens of
// 1 to 8 pixels, drawn whole and into a window that cuts them: the runs the drawing is
// split into give the pixels of one call.
TEST(HpglRenderTest, WidePensInRunsDrawThePixelsOfOneCall) {
  std::mt19937 random(70);
  for (const char* pen : {"PW0;", "PW0.05;", "PW0.1;", "PW0.2;"}) {
    for (const int step : {1, 3, 40}) {
      std::string text = std::string("IN;") + pen + "PU150,150;PD";
      int x = 150, y = 150;
      for (int i = 0; i < 1500; ++i) {
        x = std::clamp(x + static_cast<int>(random() % (2 * step + 1)) - step, 0, 300);
        y = std::clamp(y + static_cast<int>(random() % (2 * step + 1)) - step, 0, 300);
        text += std::to_string(x) + "," + std::to_string(y) + (i + 1 < 1500 ? "," : ";");
      }
      THPGLGraphic graphic = Load(kStyleRaster, text.c_str());
      const std::int32_t w = graphic.Width(), h = graphic.Height();
      SCOPED_TRACE(std::string(pen) + " step " + std::to_string(step));
      const Pixels whole = DrawnInOneCall(graphic, w, h, 0, 0);
      EXPECT_GT(whole.Black(), 200);
      EXPECT_EQ(DrawnInRuns(graphic, w, h, 0, 0).rows, whole.rows);
      EXPECT_EQ(DrawnInRuns(graphic, w / 3, h / 4, -w / 3, -h / 2).rows,
                DrawnInOneCall(graphic, w / 3, h / 4, -w / 3, -h / 2).rows);
    }
  }
}

std::string Points(const std::vector<std::pair<int, int>>& points) {
  std::string text;
  for (const auto& [x, y] : points) {
    text += (text.empty() ? "" : ",") + std::to_string(x) + "," + std::to_string(y);
  }
  return text + ";";
}

// Strokes that jump across a field: every one crosses many of the others.
std::string CrossingStrokes(int count, int field, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < count; ++i) {
    points.emplace_back(static_cast<int>(random() % field), static_cast<int>(random() % field));
  }
  return "PU" + Points({points.front()}) + "PD" + Points(points);
}

// Zigzags whose turns sit just inside and just outside the miter limit (a turn of about
// 31 degrees), in each direction, and a few turns sharper and blunter.
std::string MiterLimitZigzags() {
  std::string text;
  int row = 0;
  for (const int rise : {52, 53, 54, 55, 56, 57, 58, 30, 100, 200}) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 6; ++i) points.emplace_back(20 + i * rise / 2, 20 + row + (i % 2) * 100);
    text += "PU" + Points({points.front()}) + "PD" + Points(points);
    std::vector<std::pair<int, int>> sideways;
    for (const auto& [x, y] : points) sideways.emplace_back(y + 400, x + 400);
    text += "PU" + Points({sideways.front()}) + "PD" + Points(sideways);
    row += 130;
  }
  return text;
}

// The pixels of the drawing made in runs against those of one call per polyline, drawn
// whole and into windows that cut it (one inside, one across its top-left corner), with
// the drawing's pens or thin.
void ExpectOneCallPixels(const std::string& text, bool with_pens = true) {
  THPGLGraphic graphic = Load(kStyleRaster, text.c_str());
  const std::int32_t w = graphic.Width(), h = graphic.Height();
  const Pixels whole = DrawnInOneCall(graphic, w, h, 0, 0, with_pens);
  EXPECT_GT(whole.Black(), 50);
  EXPECT_EQ(DrawnInRuns(graphic, w, h, 0, 0, with_pens).rows, whole.rows);
  EXPECT_EQ(DrawnInRuns(graphic, w / 3, h / 4, -w / 3, -h / 2, with_pens).rows,
            DrawnInOneCall(graphic, w / 3, h / 4, -w / 3, -h / 2, with_pens).rows);
  EXPECT_EQ(DrawnInRuns(graphic, w / 2, h / 2, w / 5, h / 6, with_pens).rows,
            DrawnInOneCall(graphic, w / 2, h / 2, w / 5, h / 6, with_pens).rows);
}

// Drawings whose strokes cross, turn at the miter limit, repeat and continue points,
// with pens of 1 to 12 pixels, solid and dashed: the calls the drawing is split into give
// the pixels of one call per polyline.
TEST(HpglRenderTest, SplitDrawingsHaveThePixelsOfOneCallPerPolyline) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"crossing strokes", CrossingStrokes(120, 300, 1)},
      {"long crossing strokes", CrossingStrokes(40, 1000, 2)},
      {"miter limit", MiterLimitZigzags()},
      {"repeated and collinear points",
       "PU10,10;PD10,10,10,10,60,10,110,10,110,10,160,10,160,60,160,60,160,110,160,40,"
       "160,40,100,100,40,160,70,130,70,130;"},
      {"a polyline of one repeated point", "PU50,50;PD50,50,50,50;PU0,0;PD200,0;"},
      {"pens of several widths",
       "PW0.025;PU0,0;PD300,20,0,40;PW0.075;PD300,60,0,80,300,100;PW0.3;PD0,150,300,160,0,170;"
       "PW0.15;" +
           CrossingStrokes(60, 300, 3)},
      {"line types changing between strokes",
       "PW0.1;LT1;" + CrossingStrokes(40, 300, 8) + "LT3;" + CrossingStrokes(40, 300, 9) +
           "PW0.2;LT4;" + CrossingStrokes(40, 300, 10) + "LT;" + CrossingStrokes(20, 300, 11) +
           "PW0.05;LT2;" + CrossingStrokes(40, 300, 12)},
  };
  const char* const pens[] = {"",     "PW0.1;",     "PW0.3;",      "PW0.1;LT1;",
                              "LT2;", "PW0.2;LT3;", "PW0.05;LT4;", "PW0.3;LT2;"};
  for (const auto& c : cases) {
    for (const char* pen : pens) {
      SCOPED_TRACE(std::string(c.name) + " " + pen);
      ExpectOneCallPixels(std::string("IN;") + pen + c.text);
    }
    SCOPED_TRACE(std::string(c.name) + " thin");
    ExpectOneCallPixels(std::string("IN;") + c.text, false);
  }
}

// The rasteriser these tests run on gives the thin pen the one-pixel geometric pen's
// pixels, so the one-pixel drawings above were made with it, at the cost of their pixels;
// were the probe to answer no, they would still be right, only as slow as their crossings.
TEST(HpglRenderTest, OnePixelLinesAreDrawnWithTheThinPenHere) {
  EXPECT_TRUE(ThinPenDrawsOnePixelLines());
}

// A watched drawing, with its pens or thin, solid and dashed, hears how far it has come
// and is the drawing made without a watch; one whose watch answers no stops at once and
// gives no bitmap.
TEST(HpglRenderTest, AWatchedDrawingReportsItsProgressAndStopsWhenTold) {
  const std::string text = "IN;PW0.1;" + CrossingStrokes(2000, 300, 4) + "LT2;" +
                           CrossingStrokes(300, 300, 5) + "PW0.025;LT;" +
                           CrossingStrokes(1000, 300, 6);
  for (const TJobStyle style : {kStyleRaster, kStyleCutDrawnLines}) {
    SCOPED_TRACE(style);
    THPGLGraphic plain = Load(style, text.c_str());
    HBITMAP unwatched = Render(plain);
    const Pixels expected = Read(unwatched);
    DeleteObject(unwatched);

    std::vector<std::int64_t> heard;
    std::int64_t heard_total = 0;
    DrawingWatch watch([&](std::int64_t done, std::int64_t total) {
      heard.push_back(done);
      heard_total = total;
      return true;
    });
    THPGLGraphic graphic = Load(style, text.c_str());
    HBITMAP watched = Render(graphic, &watch);
    EXPECT_EQ(Read(watched).rows, expected.rows);
    DeleteObject(watched);
    // About 3,300 points, drawn five times with the pens: four trim strips, a unit a
    // point, and the whole, four units a point; thin, once. Every line here is told of
    // run by run, a report after 256 points at least.
    std::int64_t points = 0;
    for (const TPoints& polyline : plain.Polylines()) {
      if (!IsPenAttribute(polyline)) points += static_cast<std::int64_t>(polyline.size());
    }
    EXPECT_GT(points, 3300);
    const bool with_pens = style == kStyleRaster;
    EXPECT_EQ(heard_total, (with_pens ? 8 : 1) * points);
    EXPECT_GE(heard.size(), with_pens ? 5 * 2500 / 256 : 3000 / 512);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    ASSERT_FALSE(heard.empty());
    EXPECT_GT(heard.back(), heard_total - 4 * 256);
    EXPECT_LE(heard.back(), heard_total);

    int asked = 0;
    DrawingWatch stopping([&](std::int64_t, std::int64_t) {
      ++asked;
      return false;
    });
    THPGLGraphic stopped = Load(style, text.c_str());
    EXPECT_EQ(Render(stopped, &stopping), nullptr);
    EXPECT_TRUE(stopping.Stopped());
    EXPECT_EQ(asked, 1) << "asked again after it was told to stop";
  }
}

TEST(HpglRowsTest, RowsOfATurnedDrawing) {
  // An L of two lines of pen width 1, 101 x 51 pixels of ink inside a margin of 2.
  THPGLGraphic graphic = Load(kStyleRaster, "PU0,50;PD0,0,100,0;");
  graphic.Turn(false, 1);
  test_support::RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  progress.Begin(2 * graphic.Height());
  const std::optional<RowPixelLists> rows = ToRows(graphic, progress);
  ASSERT_TRUE(rows);
  // Turned a quarter clockwise: 51 wide, 101 high; the smallest x is moved to 0.
  EXPECT_NEAR(rows->Width, 51, 2);
  EXPECT_NEAR(rows->Height, 101, 2);
  ASSERT_FALSE(rows->Rows.front().empty());
  ASSERT_FALSE(rows->Rows.back().empty());
  EXPECT_EQ(*std::min_element(rows->Rows.front().begin(), rows->Rows.front().end()), 0);
  std::size_t black = 0;
  for (const auto& row : rows->Rows) black += row.size();
  EXPECT_NEAR(static_cast<double>(black), 151, 4);
}

TEST(HpglRowsTest, RasterJobOfADrawing) {
  THPGLGraphic graphic = Load(kStyleRaster, "PU0,0;PD20,0,20,20;");
  TJobSettings job;
  job.Steps = 1;
  job.Grave = true;
  test_support::RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  std::string text;
  EXPECT_EQ(CompileHpglRaster(graphic, job, RasterDevice{}, progress, sink, text),
            RasterCompileResult::kCompiled);
  EXPECT_EQ(text.rfind("IV", 0), 0u);
  EXPECT_EQ(sink.ValuesOf(eskCompilePercent).back(), 100);
  THPGLGraphic empty(kStyleRaster, 1.0);
  EXPECT_EQ(CompileHpglRaster(empty, job, RasterDevice{}, progress, sink, text),
            RasterCompileResult::kEmptyPicture);
}

class HpglExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = TempPath(L"tessaroxa_hpgl_test.plt");
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override { DeleteFileW(path_.c_str()); }
  void Write(const std::string& text) {
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  std::wstring path_;
};

// The library's live job style is raster until the host sets another: drawings are
// measured and drawn with their pens, trimmed to the ink.
TEST_F(HpglExportsTest, SizeAndBitmaps) {
  Write("IN;PU0,0;PD100,0,100,100;");
  int size[2] = {-1, -1};
  GetHPGLImageSize(size, path_.c_str());
  EXPECT_GT(size[0], 98);
  EXPECT_LT(size[0], 105);
  EXPECT_GT(size[1], 98);
  EXPECT_LT(size[1], 105);

  HBITMAP bitmap = HPGLLoadFromFile(path_.c_str(), 2.0);
  const Pixels twice = Read(bitmap);
  DeleteObject(bitmap);
  EXPECT_NEAR(twice.width, 201, 4);
  EXPECT_NEAR(twice.Black(), 401, 12);

  bitmap = HPGLLoadFromFileEx(path_.c_str());
  const Pixels screen = Read(bitmap);
  DeleteObject(bitmap);
  // Rescaled to the desktop's height, then trimmed by at most a strip of twice the
  // rescaled pen (about a hundredth of the height here) at the top and at the bottom.
  const int desktop = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(screen.height, desktop);
  EXPECT_GT(screen.height, desktop * 95 / 100);
}

// The watched load is the plain one while its progress answers yes, and null once it
// answers no.
struct HeardProgress {
  int calls = 0;
  BOOL answer = TRUE;
};

BOOL CALLBACK CountAndAnswer(INT64, INT64, void* context) {
  auto* heard = static_cast<HeardProgress*>(context);
  ++heard->calls;
  return heard->answer;
}

TEST_F(HpglExportsTest, AWatchedLoadStopsWhenItsProgressSaysSo) {
  Write("IN;PW0.1;" + CrossingStrokes(1000, 300, 7));
  const THPGLDrawingProgress progress = CountAndAnswer;
  HBITMAP plain = HPGLLoadFromFile(path_.c_str(), 2.0);
  HeardProgress yes;
  HBITMAP watched = HPGLLoadFromFileWatched(path_.c_str(), 2.0, progress, &yes);
  EXPECT_GT(yes.calls, 5);
  EXPECT_EQ(Read(watched).rows, Read(plain).rows);
  DeleteObject(plain);
  DeleteObject(watched);
  HeardProgress no{0, FALSE};
  EXPECT_EQ(HPGLLoadFromFileWatched(path_.c_str(), 2.0, progress, &no), nullptr);
  EXPECT_EQ(no.calls, 1);
}

TEST_F(HpglExportsTest, NothingForBadFilesAndScales) {
  int size[2] = {-1, -1};
  GetHPGLImageSize(size, L"Z:\\no\\such\\file.plt");
  EXPECT_EQ(size[0], 0);
  EXPECT_EQ(size[1], 0);
  EXPECT_EQ(HPGLLoadFromFile(L"Z:\\no\\such\\file.plt", 1.0), nullptr);
  Write(std::string("\x00\x01PD\xff garbage", 13));
  EXPECT_EQ(HPGLLoadFromFile(path_.c_str(), 1.0), nullptr);
  EXPECT_EQ(HPGLLoadFromFileEx(path_.c_str()), nullptr);
  Write("IN;PU0,0;PD100,0,100,100;");
  EXPECT_EQ(HPGLLoadFromFile(path_.c_str(), 0.0), nullptr);
  EXPECT_EQ(HPGLLoadFromFile(path_.c_str(), -1.0), nullptr);
  EXPECT_EQ(HPGLLoadFromFile(nullptr, 1.0), nullptr);
  GetHPGLImageSize(nullptr, path_.c_str());
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
