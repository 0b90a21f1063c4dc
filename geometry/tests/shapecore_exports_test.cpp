// The exports as an importer calls them: arrays as a pointer and a highest index.
#include "geometry/shapecore.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/tests/section_win.h"

namespace tessaroxa::geometry {
namespace {

// The style word the tests start from; WithScratches ORs a count into bit 16 and above of it.
constexpr DWORD kDefault = 0x2008000;
constexpr DWORD kRebuild = 0x80000000;
constexpr DWORD kActiveMark = 0x1000;
constexpr DWORD kSelected = 0x10000000;
constexpr DWORD kPrintMode = 0x20000000;
constexpr int kPathText = 22;

// Converts a vector to the pointer-plus-highest-index form the exports take; an empty vector gives
// -1, the value passed for no array.
int High(const std::vector<POINT>& v) { return static_cast<int>(v.size()) - 1; }

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// For example, WithScratches(2) is 0x2008000 | 0x20000 = 0x2028000.
DWORD WithScratches(int k) { return kDefault | (static_cast<DWORD>(k) << 16); }

TEST(ShapecoreExportsTest, DataSizeOfTextsAndShapes) {
  struct Case {
    const wchar_t* text;
    int extra;
    DWORD style;
    int kind;
    int size;
  };
  // Sizes are counted in POINTs; a negative extra count gives 0, and the same text with the same
  // style gives different sizes for kinds 22 and 0.
  const Case cases[] = {
      {L"", 0, kDefault, 20, 8},
      {nullptr, 0, kDefault, 21, 8},
      {L"AB", 5, WithScratches(2), 22, 63},
      {L"AB", 5, WithScratches(2), 0, 2 * (6 + 8) + 2},
      {L"", 0, WithScratches(7), 10, 72},
      {L"", 0, WithScratches(7) | 1, 10, 66},
      {L"", 0, WithScratches(3) | 2, 8, 46},
      {L"AB", -1, kDefault, 20, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataSize(c.text, c.extra, c.style, c.kind), c.size) << c.kind;
  }
}

TEST(ShapecoreExportsTest, StyleWordRoutines) {
  // The bit depends on both arguments: index 1 maps to 0x800 for kind 22 and 0x10 for kind 21,
  // while 27 and -1 give the same bit for kind 5.
  EXPECT_EQ(GetDWordBool(1, 22), 0x800u);
  EXPECT_EQ(GetDWordBool(1, 21), 0x10u);
  EXPECT_EQ(GetDWordBool(27, 5), 0x4000u);
  EXPECT_EQ(GetDWordBool(-1, 5), 0x4000u);
  EXPECT_TRUE(GetBooleanStyle(19, kDefault, 0));

  DWORD style = 0;
  // SetDWordStyle with index 7 stores 600 in bit 16 and above and marks the style for a rebuild;
  // GetDWordStyle with index 9 reads 5 back out of 0x50000.
  ASSERT_TRUE(SetDWordStyle(7, 600, nullptr, -1, &style));
  EXPECT_EQ(style, (600u << 16) | kRebuild);
  EXPECT_EQ(GetDWordStyle(9, nullptr, -1, 0x50000), 5);

  style = 0;
  // With a last argument of 0 the bit is set without kRebuild; with 8 kRebuild is added as well.
  SetBooleanStyle(true, 0x8, &style, 0);
  EXPECT_EQ(style, 0x8u);
  SetBooleanStyle(true, 0x8, &style, 8);
  EXPECT_EQ(style, 0x8u | kRebuild);
  // A null style pointer is accepted and ignored, and SetDWordStyle reports false for it.
  SetBooleanStyle(true, 0x8, nullptr, 8);  // nothing to write to: nothing happens
  EXPECT_FALSE(SetDWordStyle(7, 1, nullptr, -1, nullptr));
}

// The road of a path text through saving and loading: the header, the guide path and the
// offsets are what a document keeps; the rest is rebuilt.
TEST(ShapecoreExportsTest, StoredPartsOfAPathTextSurviveReloading) {
  const wchar_t* text = L"ABC";
  const std::vector<POINT> path = {{0, 0}, {10000, 2000}, {20000, 0}, {30000, -4000}};
  const int count = static_cast<int>(path.size());
  DWORD style = WithScratches(1) | 0x10;
  // The buffer size comes from the text together with the guide-path point count, and TextDataInit
  // fills it from both.
  std::vector<POINT> points(static_cast<std::size_t>(DataSize(text, count, style, kPathText)));
  HRGN rgn = nullptr;
  ASSERT_TRUE(TextDataInit(text, points.data(), High(points), path.data(), High(path), count, 0,
                           &rgn, &style, kPathText));
  // A freshly initialised text carries both the active mark and the rebuild flag.
  EXPECT_EQ(style & (kActiveMark | kRebuild), kActiveMark | kRebuild);
  ASSERT_TRUE(SetTextDelta(points.data(), High(points), 250, 1, 5, &style));
  ASSERT_TRUE(SetTextDelta(points.data(), High(points), -75, 2, 7, &style));
  ASSERT_TRUE(SetTextDelta(points.data(), High(points), 40, 0, 0, &style));
  EXPECT_EQ(GetTextDelta(points.data(), High(points), 1, 5), 250);
  // Offsets written at 7 are read at 5; the stored 250 at index 1 stays where it is.
  EXPECT_EQ(GetTextDelta(points.data(), High(points), 2, 5), -75);  // 7 is plane 2 y as well

  // Save: the first 64 bytes, the path and the offsets.
  const std::vector<POINT> header(points.begin(), points.begin() + 8);
  // The guide-path size is the four points handed in, and GetPathPoints copies all four back.
  const int path_size = PathDataSize(points.data(), High(points), style, kPathText);
  ASSERT_EQ(path_size, count);
  std::vector<POINT> saved_path(static_cast<std::size_t>(path_size));
  EXPECT_EQ(GetPathPoints(points.data(), High(points), saved_path.data(), High(saved_path), style,
                          kPathText),
            count);
  // Three characters give nine offset points here.
  const int delta_size = TextDeltaDataSize(points.data(), High(points), kPathText);
  ASSERT_EQ(delta_size, 9);
  std::vector<POINT> saved_deltas(static_cast<std::size_t>(delta_size));
  EXPECT_EQ(GetTextDeltaData(points.data(), High(points), saved_deltas.data(), High(saved_deltas)),
            delta_size);

  // Load into a fresh buffer the way the element reader does.
  DWORD loaded_style = style | kSelected;
  std::vector<POINT> loaded(static_cast<std::size_t>(DataSize(text, path_size, style, kPathText)));
  // The header is copied first because the path and offset addresses are computed from it; the
  // later test shows header point 0 holding the character count and point 3 the guide-path count.
  std::copy(header.begin(), header.end(), loaded.begin());
  const int path_addr = PathDataAddr(loaded.data(), High(loaded), loaded_style, kPathText);
  // For three characters the guide path begins at 17 * 3 + 8 + 8 = 67.
  EXPECT_EQ(path_addr, 17 * 3 + 8 + 8);
  std::copy(saved_path.begin(), saved_path.end(), loaded.begin() + path_addr);
  ASSERT_TRUE(
      SetTextDeltaData(loaded.data(), High(loaded), saved_deltas.data(), High(saved_deltas)));
  // Initialisation drops kSelected and sets the active mark and rebuild flags, which the check
  // below confirms.
  ASSERT_TRUE(GraphicInitialization(&loaded_style, loaded.data(), High(loaded), kPathText));

  EXPECT_EQ(loaded_style & (kSelected | kActiveMark | kRebuild), kActiveMark | kRebuild);
  for (int i = 0; i < 8; ++i) {
    if (i == 4 || i == 5) continue;  // selection and frame state start afresh
    EXPECT_TRUE(loaded[i] == points[i]) << "header point " << i;
  }
  EXPECT_TRUE(GetPathPoint(loaded.data(), High(loaded), 3, loaded_style, kPathText) == path[3]);
  EXPECT_EQ(GetTextDelta(loaded.data(), High(loaded), 1, 5), 250);
  EXPECT_EQ(GetTextDelta(loaded.data(), High(loaded), 0, 0), 40);
  // For three characters the offsets begin at 14 * 3 + 8 = 50.
  EXPECT_EQ(TextDeltaDataAddr(loaded.data(), High(loaded)), 14 * 3 + 8);
}

// The header claims far more data than the 20 points handed over, so each accessor must refuse:
// addresses and sizes come back 0, setters fail, getters give zero values.
TEST(ShapecoreExportsTest, InconsistentBufferIsNeitherReadNorWrittenOutside) {
  // The buffer handed over is the first 20 points; the rest must stay as it is.
  std::vector<POINT> memory(64, POINT{0x11, 0x22});
  const int high = 19;
  memory[0] = {1000, 0};  // 1000 characters claimed
  memory[3] = {500, 0};   // and 500 guide-path points
  const std::vector<POINT> before = memory;
  // A source of 20000 points would overrun the buffer if any setter copied it.
  const std::vector<POINT> source(20000, POINT{9, 9});
  DWORD style = kDefault;

  EXPECT_EQ(PathDataAddr(memory.data(), high, style, kPathText), 0);
  EXPECT_EQ(PathDataSize(memory.data(), high, style, kPathText), 0);
  EXPECT_FALSE(SetPathPoints(memory.data(), high, source.data(), High(source), &style, kPathText));
  EXPECT_FALSE(SetPathPoint(memory.data(), high, POINT{1, 1}, 0, &style, kPathText));
  EXPECT_TRUE(GetPathPoint(memory.data(), high, 0, style, kPathText) == (POINT{0, 0}));
  EXPECT_EQ(TextDeltaDataAddr(memory.data(), high), 0);
  EXPECT_EQ(TextDeltaDataSize(memory.data(), high, kPathText), 0);
  EXPECT_FALSE(SetTextDelta(memory.data(), high, 5, 999, 0, &style));
  EXPECT_EQ(GetTextDelta(memory.data(), high, 999, 0), 0);
  EXPECT_FALSE(SetTextDeltaData(memory.data(), high, source.data(), High(source)));
  std::vector<POINT> dest(3000);
  EXPECT_EQ(GetTextDeltaData(memory.data(), high, dest.data(), High(dest)), 0);
  // None of the failing setters touched the style word.
  EXPECT_EQ(style, kDefault);
  // Initialisation also fails on this buffer and sets no active mark.
  EXPECT_FALSE(GraphicInitialization(&style, memory.data(), high, kPathText));
  EXPECT_EQ(style & kActiveMark, 0u);
  // The points beyond index 19 are checked too, so a write past the handed-over range would show
  // up here.
  for (std::size_t i = 0; i < memory.size(); ++i) {
    EXPECT_TRUE(memory[i] == before[i]) << i;
  }
  // A null buffer gives 0, whatever high index comes with it.
  EXPECT_EQ(PathDataSize(nullptr, 5, style, kPathText), 0);
  EXPECT_EQ(GetTextDelta(nullptr, -1, 0, 0), 0);
}

TEST(ShapecoreExportsTest, EmptyTextDropsTheRegionAndTheSelection) {
  std::vector<POINT> points(8);
  HRGN rgn = CreateRectRgn(0, 0, 10, 10);
  DWORD style = kDefault | kSelected | kActiveMark;
  // An empty text fails, deletes and clears the caller's region, and replaces the selection and
  // active mark with kRebuild.
  EXPECT_FALSE(TextDataInit(L"", points.data(), High(points), nullptr, -1, 0, 0, &rgn, &style, 20));
  EXPECT_EQ(rgn, nullptr);
  EXPECT_EQ(style, kDefault | kRebuild);

  // A buffer too small for the text keeps the caller's region.
  HRGN kept = CreateRectRgn(0, 0, 10, 10);
  style = kDefault;
  // Eight points cannot hold "ABC", so the call fails before the region or the style is changed.
  EXPECT_FALSE(
      TextDataInit(L"ABC", points.data(), High(points), nullptr, -1, 0, 0, &kept, &style, 20));
  EXPECT_NE(kept, nullptr);
  EXPECT_EQ(style, kDefault);
  DeleteObject(kept);
}

TEST(ShapecoreExportsTest, ShapeHighlightIsXoredOnAndOff) {
  SectionCanvas canvas(32, 40, 40);
  ASSERT_TRUE(canvas.ok());
  HRGN rgn = CreateRectRgn(10, 10, 30, 30);
  DWORD style = kDefault;
  GraphicActivate(canvas.dc(), nullptr, -1, nullptr, -1, 1, rgn, &style, 0, true);
  EXPECT_NE(style & kActiveMark, 0u);
  // The highlight XORs 0xD8D8D8 onto exactly the region's 20 by 20 pixels.
  EXPECT_EQ(canvas.At(20, 20), 0xFFFFFFu ^ 0xD8D8D8u);
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 20 * 20);

  // Already shown: nothing painted twice.
  GraphicActivate(canvas.dc(), nullptr, -1, nullptr, -1, 1, rgn, &style, 0, true);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 20 * 20);
  // A repaint draws it again over a fresh surface.
  canvas.Fill(0xFFFFFF);
  // DrawStatus repaints the highlight from the style's active mark, in print mode as well.
  DrawStatus(canvas.dc(), nullptr, -1, nullptr, -1, style, rgn, 0);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 20 * 20);
  DrawStatus(canvas.dc(), nullptr, -1, nullptr, -1, style | kPrintMode, rgn, 0);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 20 * 20);

  // Turning it off XORs the same pixels again, restoring white, and clears the mark.
  GraphicActivate(canvas.dc(), nullptr, -1, nullptr, -1, 0, rgn, &style, 0, true);
  EXPECT_EQ(style & kActiveMark, 0u);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 0);

  // Selected elements keep their state; hovering paints nothing.
  style = kDefault | kSelected;
  // With kSelected set, the style word stays exactly as it was and no pixel changes.
  GraphicActivate(canvas.dc(), nullptr, -1, nullptr, -1, 1, rgn, &style, 0, true);
  EXPECT_EQ(style, kDefault | kSelected);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 0);
  DeleteObject(rgn);
}

TEST(ShapecoreExportsTest, PictureHighlightIsADashedFrameAroundItsBox) {
  SectionCanvas canvas(32, 40, 40);
  ASSERT_TRUE(canvas.ok());
  HRGN rgn = CreateRectRgn(10, 10, 30, 30);
  DWORD style = kDefault;
  // Kind 12 draws a dashed outline of the region's box instead of XOR-filling it.
  GraphicActivate(canvas.dc(), nullptr, -1, nullptr, -1, 1, rgn, &style, 12, true);
  const int changed = canvas.CountNot(0xFFFFFF);
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 20 * 8);               // a dashed outline, not a filled box
  EXPECT_EQ(canvas.At(20, 20), 0xFFFFFFu);  // the inside stays
  GraphicActivate(canvas.dc(), nullptr, -1, nullptr, -1, 0, rgn, &style, 12, true);
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 0);
  DeleteObject(rgn);
}

TEST(ShapecoreExportsTest, TextHoverKeepsItsStateInTheHeader) {
  std::vector<POINT> points(static_cast<std::size_t>(DataSize(L"A", 0, kDefault, 21)));
  DWORD style = kDefault;
  HRGN rgn = nullptr;
  ASSERT_TRUE(TextDataInit(L"A", points.data(), High(points), nullptr, -1, 0, 0, &rgn, &style, 21));
  // With no DC, the hover state of a text is kept in header point 5 instead of the style word.
  GraphicActivate(nullptr, nullptr, -1, points.data(), High(points), 1, nullptr, &style, 21, false);
  EXPECT_EQ(points[5].x, 1);
  GraphicActivate(nullptr, nullptr, -1, points.data(), High(points), 0, nullptr, &style, 21, false);
  EXPECT_EQ(points[5].x, 0);
}

}  // namespace
}  // namespace tessaroxa::geometry
