// The saving exports and the clipboard copy, as importers call them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/clipboard_win.h"
#include "imaging/dib_win.h"
#include "imaging/memory_stream.h"
#include "imaging/pixvane.h"
#include "imaging/tests/test_pictures.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;
using test_support::PixelsOf;
using test_support::TempFile;

// White with a black block and one coloured pixel.
HBITMAP Stamp(bool mono) {
  HBITMAP bitmap = mono ? Create1BitDIBitmap(12, 8) : Create24BitDIBitmap(12, 8);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 12, 8}, block{2, 2, 6, 6};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!mono) SetPixel(dc, 9, 5, RGB(10, 200, 30));
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

std::vector<std::uint8_t> Save(HBITMAP bitmap, int type, int dpi, bool transparent) {
  MemoryStream stream;
  EXPECT_EQ(SaveToStreamAsAnyImage(&stream, bitmap, type, dpi, transparent), 0) << type;
  return stream.bytes();
}

std::uint32_t U32Le(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint32_t U32Be(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The data of the first PNG chunk of the type, or empty.
std::vector<std::uint8_t> PngChunk(const std::vector<std::uint8_t>& png, const char* type) {
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = U32Be(png, at);
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) {
      return {png.begin() + static_cast<std::ptrdiff_t>(at + 8),
              png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)};
    }
    at += 12 + length;
  }
  return {};
}

std::vector<std::uint8_t> ReadFileBytes(const wchar_t* path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD count = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr);
  CloseHandle(file);
  return bytes;
}

constexpr int kWriterTypes[] = {2, 4, 8, 16, 32, 64, 256};

TEST(SavingTest, EveryKindReadsBackAndLeavesTheCallersBitmapAlone) {
  for (bool mono : {false, true}) {
    OwnedBitmap bitmap(Stamp(mono));
    const Pixmap before = PixelsOf(bitmap.get());
    for (int type : kWriterTypes) {
      MemoryStream stream(Save(bitmap.get(), type, 300, false));
      OwnedBitmap back(ImageLoadFromStream(&stream));
      ASSERT_TRUE(back) << type;
      EXPECT_TRUE(test_support::SamePixels(PixelsOf(bitmap.get()), before)) << type;
      if (type == 4) continue;  // played at the metafile's own size
      EXPECT_EQ(Facts(back.get()).width, 12) << type;
      if (type == 32) continue;  // lossy; its density is checked below
      EXPECT_EQ(PixelOf(back.get(), 0, 0), RGB(255, 255, 255)) << type;
      EXPECT_EQ(PixelOf(back.get(), 3, 3), RGB(0, 0, 0)) << type;
      if (!mono) {
        EXPECT_EQ(PixelOf(back.get(), 9, 5), RGB(10, 200, 30)) << type;
      }
    }
  }
}

TEST(SavingTest, BmpKeepsOneBitAndCarriesPixelsPerMetre) {
  OwnedBitmap mono(Stamp(true));
  const std::vector<std::uint8_t> bmp = Save(mono.get(), 2, 300, false);
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[28], 1);  // bits per pixel
  EXPECT_EQ(U32Le(bmp, 38), 11812u);
  EXPECT_EQ(U32Le(bmp, 42), 11812u);
}

TEST(SavingTest, PngWidensOneBitAndCarriesPhysicalSize) {
  OwnedBitmap mono(Stamp(true));
  const std::vector<std::uint8_t> png = Save(mono.get(), 8, 300, false);
  const std::vector<std::uint8_t> header = PngChunk(png, "IHDR");
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(header[8], 8);  // bit depth
  EXPECT_EQ(header[9], 2);  // RGB
  const std::vector<std::uint8_t> physical = PngChunk(png, "pHYs");
  ASSERT_EQ(physical.size(), 9u);
  EXPECT_EQ(U32Be(physical, 0), 11812u);
  EXPECT_EQ(U32Be(physical, 4), 11812u);
  EXPECT_EQ(physical[8], 1);  // metre
  EXPECT_TRUE(PngChunk(png, "tRNS").empty());
}

TEST(SavingTest, TransparentPngAndGifNameWhite) {
  OwnedBitmap stamp(Stamp(false));
  const std::vector<std::uint8_t> png = Save(stamp.get(), 8, 96, true);
  EXPECT_EQ(PngChunk(png, "tRNS"), (std::vector<std::uint8_t>{0, 255, 0, 255, 0, 255}));
  const std::vector<std::uint8_t> gif = Save(stamp.get(), 16, 96, true);
  const std::vector<std::uint8_t> control = {0x21, 0xF9, 0x04, 0x01};
  const auto found = std::search(gif.begin(), gif.end(), control.begin(), control.end());
  ASSERT_NE(found, gif.end());
  // The transparent index names white in the global colour table at offset 13.
  const std::size_t index = found[7];
  EXPECT_EQ(gif[13 + 3 * index], 255);
  EXPECT_EQ(gif[13 + 3 * index + 1], 255);
  EXPECT_EQ(gif[13 + 3 * index + 2], 255);
  const std::vector<std::uint8_t> opaque = Save(stamp.get(), 16, 96, false);
  EXPECT_EQ(std::search(opaque.begin(), opaque.end(), control.begin(), control.end()),
            opaque.end());
}

TEST(SavingTest, GifOfManyColoursMapsToThePaletteNearby) {
  OwnedBitmap gradient(PixmapToBitmap(test_support::GradientPicture(64, 48)));
  MemoryStream stream(Save(gradient.get(), 16, 96, false));
  OwnedBitmap back(ImageLoadFromStream(&stream));
  ASSERT_TRUE(back);
  const Pixmap a = PixelsOf(gradient.get()), b = ExpandToRgb24(PixelsOf(back.get()));
  ASSERT_EQ(b.width, a.width);
  int worst = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < 3 * a.width; ++x) {
      worst = std::max(worst, std::abs(a.Row(y)[x] - b.Row(y)[x]));
    }
  }
  EXPECT_LT(worst, 48);
}

TEST(SavingTest, JpegCarriesTheDensityInDotsPerInch) {
  OwnedBitmap stamp(Stamp(false));
  const std::vector<std::uint8_t> jpeg = Save(stamp.get(), 32, 600, false);
  const std::vector<std::uint8_t> jfif = {'J', 'F', 'I', 'F', 0};
  const auto p = std::search(jpeg.begin(), jpeg.end(), jfif.begin(), jfif.end());
  ASSERT_NE(p, jpeg.end());
  EXPECT_EQ(p[7], 1);
  EXPECT_EQ((std::vector<std::uint8_t>(p + 8, p + 12)),
            (std::vector<std::uint8_t>{0x02, 0x58, 0x02, 0x58}));
}

TEST(SavingTest, MetafileIsRescaledAndTransparentLeavesWhiteUndrawn) {
  OwnedBitmap stamp(Stamp(false));
  HDC screen = GetDC(nullptr);
  const int pixels = GetDeviceCaps(screen, HORZRES), mm = GetDeviceCaps(screen, HORZSIZE);
  ReleaseDC(nullptr, screen);
  const std::vector<std::uint8_t> emf = Save(stamp.get(), 4, 300, true);
  ASSERT_GE(emf.size(), 88u);
  const double factor = 300.0 / static_cast<int>(pixels * 25.4 / mm);
  EXPECT_EQ(static_cast<int>(U32Le(emf, 72)), static_cast<int>(pixels * factor));

  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data());
  ASSERT_NE(metafile, nullptr);
  OwnedBitmap canvas(Create24BitDIBitmap(12, 8));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, canvas.get());
  const RECT all{0, 0, 12, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  PlayEnhMetaFile(dc, metafile, &all);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(red);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(PixelOf(canvas.get(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(canvas.get(), 3, 3), RGB(0, 0, 0));
}

TEST(SavingTest, KindsWithoutAWriterWriteNothing) {
  OwnedBitmap stamp(Stamp(false));
  for (int type : {0, 1, 3, 128, 512, 8192, -1}) {
    MemoryStream stream;
    EXPECT_NE(SaveToStreamAsAnyImage(&stream, stamp.get(), type, 300, false), 0) << type;
    EXPECT_EQ(stream.Size(), 0) << type;
  }
  MemoryStream stream;
  EXPECT_NE(SaveToStreamAsAnyImage(&stream, nullptr, 2, 300, false), 0);
  EXPECT_NE(SaveToStreamAsAnyImage(nullptr, stamp.get(), 2, 300, false), 0);
}

TEST(SavingTest, FilesTakeTheirKindFromTheExtension) {
  OwnedBitmap stamp(Stamp(false));
  struct Case {
    const wchar_t* name;
    std::vector<std::uint8_t> start;
  };
  for (const Case& c : {Case{L"a.dib", {'B', 'M'}}, Case{L"a.TIFF", {'I', 'I', 42, 0}},
                        Case{L"a.jpeg", {0xFF, 0xD8}}, Case{L"a.wmf", {1, 0, 0, 0}},
                        Case{L"a.gif", {'G', 'I', 'F', '8', '9', 'a'}}, Case{L"a.pcx", {0x0A, 5}},
                        Case{L"a.png", {0x89, 'P', 'N', 'G'}}}) {
    TempFile file(c.name, {'o', 'l', 'd'});
    ASSERT_EQ(SaveToFileAsAnyImage(file.path(), stamp.get(), 300, false), 0);
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file.path());
    ASSERT_GE(bytes.size(), c.start.size());
    EXPECT_TRUE(std::equal(c.start.begin(), c.start.end(), bytes.begin())) << c.start.size();
  }
}

TEST(SavingTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
  OwnedBitmap stamp(Stamp(false));
  for (const wchar_t* name : {L"a.yzi", L"a.dyz", L"a.plt", L"a.xyz", L"noextension"}) {
    TempFile file(name, {'o', 'l', 'd'});
    EXPECT_NE(SaveToFileAsAnyImage(file.path(), stamp.get(), 300, false), 0);
    EXPECT_EQ(ReadFileBytes(file.path()), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  }
  TempFile file(L"b.png", {'o', 'l', 'd'});
  EXPECT_NE(SaveToFileAsAnyImage(file.path(), nullptr, 300, false), 0);
  EXPECT_EQ(ReadFileBytes(file.path()), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_NE(SaveToFileAsAnyImage(L"Z:\\no\\such\\folder\\a.png", stamp.get(), 300, false), 0);
  EXPECT_NE(SaveToFileAsAnyImage(nullptr, stamp.get(), 300, false), 0);
}

TEST(SavingTest, MetafileFileResolution) {
  OwnedBitmap stamp(Stamp(false));
  TempFile file(L"page.emf", {});
  ASSERT_EQ(SaveToFileAsAnyImage(file.path(), stamp.get(), 96, false), 0);
  const std::vector<std::uint8_t> before = ReadFileBytes(file.path());
  EXPECT_FALSE(SetMetaFileResolution(file.path(), 0));
  EXPECT_EQ(ReadFileBytes(file.path()), before);
  ASSERT_TRUE(SetMetaFileResolution(file.path(), 192));
  const std::vector<std::uint8_t> after = ReadFileBytes(file.path());
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(U32Le(after, 72), 2 * U32Le(before, 72));
  EXPECT_TRUE(std::equal(after.begin() + 88, after.end(), before.begin() + 88));

  TempFile other(L"page2.emf", {'B', 'M', 0, 0});
  EXPECT_FALSE(SetMetaFileResolution(other.path(), 300));
  EXPECT_EQ(ReadFileBytes(other.path()), (std::vector<std::uint8_t>{'B', 'M', 0, 0}));
  EXPECT_FALSE(SetMetaFileResolution(L"Z:\\no\\such.emf", 300));
}

// Records what would reach the clipboard; owns what was placed.
class FakeClipboard final : public ClipboardService {
 public:
  ~FakeClipboard() override {
    if (placed != nullptr) DeleteObject(placed);
  }
  bool Open(HWND) override { return opens && ++open_count > 0; }
  bool Empty() override { return true; }
  bool PlaceBitmap(HBITMAP bitmap) override {
    if (!accepts) return false;
    placed = bitmap;
    return true;
  }
  void Close() override { ++close_count; }

  bool opens = true;
  bool accepts = true;
  int open_count = 0;
  int close_count = 0;
  HBITMAP placed = nullptr;
};

TEST(ClipboardTest, PlacesADeviceCopyAndTheCallerKeepsItsBitmap) {
  for (bool mono : {false, true}) {
    HBITMAP bitmap = Stamp(mono);
    const Pixmap before = PixelsOf(bitmap);
    FakeClipboard clipboard;
    ASSERT_TRUE(CopyBitmapToClipboard(clipboard, nullptr, bitmap));
    EXPECT_EQ(clipboard.close_count, 1);
    ASSERT_NE(clipboard.placed, nullptr);
    EXPECT_NE(clipboard.placed, bitmap);
    EXPECT_TRUE(test_support::SamePixels(PixelsOf(bitmap), before));
    DeleteObject(bitmap);
    EXPECT_EQ(Facts(clipboard.placed).width, 12);
    EXPECT_EQ(Facts(clipboard.placed).bits == 1, mono);
    EXPECT_EQ(PixelOf(clipboard.placed, 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(clipboard.placed, 0, 0), RGB(255, 255, 255));
  }
}

TEST(ClipboardTest, FailuresCloseTheClipboardAndAnswerFalse) {
  OwnedBitmap stamp(Stamp(false));
  FakeClipboard closed;
  closed.opens = false;
  EXPECT_FALSE(CopyBitmapToClipboard(closed, nullptr, stamp.get()));
  EXPECT_EQ(closed.close_count, 0);
  FakeClipboard refusing;
  refusing.accepts = false;
  EXPECT_FALSE(CopyBitmapToClipboard(refusing, nullptr, stamp.get()));
  EXPECT_EQ(refusing.close_count, 1);
  FakeClipboard clipboard;
  EXPECT_FALSE(CopyBitmapToClipboard(clipboard, nullptr, nullptr));
  EXPECT_EQ(clipboard.open_count, 0);
}

}  // namespace
}  // namespace tessaroxa::imaging
