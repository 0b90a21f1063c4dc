// Bitmaps, canvases, image lists and the picture-format registry, drawn into memory
// device contexts (no display needed); file streams.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "common/tests/temp_folder_win.h"
#include "framework/bitmap_win.h"
#include "framework/file_stream_win.h"

namespace tessaroxa::framework {
namespace {

using tessaroxa::test_support::TempPath;

TEST(BitmapTest, DibSectionsHaveTheirSizeFormatAndRowPadding) {
  struct Case {
    TPixelFormat format;
    int width;
    int rowBytes;
  };
  // Rows are padded to multiples of 4 bytes. At 1 bit, width 33 needs 5 bytes and pads to 8. At 24
  // bits, width 5 needs 15 and pads to 16. At 32 bits, width 3 is already 12.
  for (Case c : {Case{TPixelFormat::pf1bit, 33, 8}, Case{TPixelFormat::pf24bit, 5, 16},
                 Case{TPixelFormat::pf32bit, 3, 12}}) {
    TBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(c.width, 4, c.format));
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.RowBytes(), c.rowBytes);
    BITMAP info{};
    GetObjectW(bitmap.Handle(), sizeof info, &info);
    // The pixel format's value equals the bits per pixel that GDI reports. ScanLine gives null
    // outside rows 0 to height-1.
    EXPECT_EQ(info.bmBitsPixel, static_cast<int>(c.format));
    EXPECT_EQ(bitmap.ScanLine(4), nullptr);
    EXPECT_EQ(bitmap.ScanLine(-1), nullptr);
  }
}

TEST(BitmapTest, ImpossibleSizesAreRefused) {
  TBitmap bitmap;
  EXPECT_FALSE(bitmap.Create(0, 5, TPixelFormat::pf24bit));
  EXPECT_FALSE(bitmap.Create(5, -1, TPixelFormat::pf24bit));
  // Zero width and negative height are refused. 100000 by 100000 at 4 bytes a pixel, about 40 GB,
  // fails too, and the bitmap stays empty afterwards.
  EXPECT_FALSE(bitmap.Create(100000, 100000, TPixelFormat::pf32bit));
  EXPECT_TRUE(bitmap.Empty());
}

TEST(BitmapTest, CanvasDrawingReachesTheTopDownRows) {
  TBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(4, 3, TPixelFormat::pf24bit));
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().color = RGB(255, 0, 0);
  canvas.FillRect(RECT{0, 0, 4, 1});  // the top row only
  // GdiFlush finishes the drawing before the memory is read. ScanLine(0) is the top row, and
  // 24-bit pixels are stored blue, green, red.
  GdiFlush();
  const uint8_t* top = bitmap.ScanLine(0);
  EXPECT_EQ(top[0], 0);    // blue
  EXPECT_EQ(top[2], 255);  // red
  EXPECT_EQ(bitmap.ScanLine(1)[2], 0);
}

TEST(BitmapTest, OneBitBitmapsAreBlackAndWhite) {
  TBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(8, 2, TPixelFormat::pf1bit));
  bitmap.Canvas().Brush().color = clWhite;
  bitmap.Canvas().FillRect(RECT{0, 1, 8, 2});
  GdiFlush();
  // The untouched row 0 reads as black, all bits 0. The white fill of row 1 sets all 8 bits of the
  // first byte.
  EXPECT_EQ(bitmap.ScanLine(0)[0], 0x00);
  EXPECT_EQ(bitmap.ScanLine(1)[0], 0xFF);
}

TEST(BitmapTest, ReleasedHandlesBelongToTheCaller) {
  TBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(2, 2, TPixelFormat::pf24bit));
  bitmap.Canvas();
  // After ReleaseHandle the bitmap no longer owns the handle, so the caller must DeleteObject it.
  HBITMAP handle = bitmap.ReleaseHandle();
  EXPECT_TRUE(bitmap.Empty());
  BITMAP info{};
  EXPECT_NE(GetObjectW(handle, sizeof info, &info), 0);  // still alive, not selected anywhere
  EXPECT_TRUE(DeleteObject(handle));
}

TEST(CanvasTest, TextIsMeasuredAndDrawnWithTheCanvasFont) {
  TBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(100, 40, TPixelFormat::pf24bit));
  TCanvas& canvas = bitmap.Canvas();
  // A negative font height is a character height in pixels. The larger font gives a larger extent.
  // DT_CALCRECT only measures, and the two lines push the bottom past one line's height.
  canvas.Font().SetHeight(-12);
  SIZE small = canvas.TextExtent(L"Seal");
  canvas.Font().SetHeight(-24);
  SIZE large = canvas.TextExtent(L"Seal");
  EXPECT_GT(large.cy, small.cy);
  EXPECT_GT(large.cx, small.cx);
  RECT rect{0, 0, 100, 0};
  canvas.TextRect(rect, L"a\nb", DT_CALCRECT);
  EXPECT_GT(rect.bottom, large.cy);  // two lines
}

TEST(ImageListTest, GreyCopyUsesTheWeightsAndKeepsTheBackgroundTransparent) {
  TImageList list(nullptr, 4, 4);
  TBitmap image;
  ASSERT_TRUE(image.Create(4, 4, TPixelFormat::pf24bit));
  image.Canvas().Brush().color = clWhite;
  image.Canvas().FillRect(RECT{0, 0, 4, 4});
  image.Canvas().Brush().color = RGB(255, 0, 0);
  image.Canvas().FillRect(RECT{0, 0, 2, 2});
  // White is the mask colour, so only the red 2x2 corner is image. Everything else is transparent
  // background.
  ASSERT_EQ(list.AddMasked(image, clWhite), 0);

  TImageList* grey = list.CreateGreyCopy(&list);  // freed with its owner
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->Count(), 1);
  TBitmap out;
  ASSERT_TRUE(grey->GetBitmap(0, out));
  const uint8_t* pixel = out.ScanLine(0);
  EXPECT_EQ(pixel[0], 76);  // trunc(0.30 * 255 + 0.1)
  EXPECT_EQ(pixel[1], 76);
  EXPECT_EQ(pixel[2], 76);
  // Offset 9 is pixel 3 at 3 bytes a pixel, in the bottom-right corner, which stays white.
  const uint8_t* background = out.ScanLine(3) + 9;
  EXPECT_EQ(background[0], 255);
}

TEST(ImageListTest, AnEmptyListHasNoGreyCopy) {
  TImageList list(nullptr, 16, 16);
  EXPECT_EQ(list.CreateGreyCopy(nullptr), nullptr);
}

class FakeGraphic : public TGraphic {
 public:
  explicit FakeGraphic(int size) : size_(size) {}
  int Width() const override { return size_; }
  int Height() const override { return size_; }
  void Draw(HDC, const RECT&) const override {}

 private:
  int size_;
};

TEST(PictureFormatTest, LoadersAreFoundByExtensionIgnoringCase) {
  // The file holds the single byte 9, so the registered loader builds a 9 by 9 FakeGraphic.
  std::wstring path = TempPath(L"tessaroxa_picture.TST");
  {
    TFileStream file(path, TFileStream::kCreate);
    ASSERT_TRUE(file.IsOpen());
    uint8_t size = 9;
    file.Write(&size, 1);
  }
  RegisterPictureFormat(L"tst", L"Test pictures", [](TStream& stream) -> std::unique_ptr<TGraphic> {
    uint8_t size = 0;
    if (!stream.ReadBuffer(&size, 1)) return nullptr;
    return std::make_unique<FakeGraphic>(size);
  });
  // "tst" is registered but stored as ".tst", and the lookup ignores case. A dot in a folder name
  // is not an extension.
  ASSERT_NE(FindPictureFormat(L"C:\\x\\a.Tst"), nullptr);
  EXPECT_EQ(FindPictureFormat(L"C:\\x\\a.Tst")->extension, L".tst");
  EXPECT_EQ(FindPictureFormat(L"C:\\x.tst\\noextension"), nullptr);
  std::unique_ptr<TGraphic> picture = LoadPictureFromFile(path);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 9);

  // A later registration replaces the loader; a failing loader gives nothing.
  RegisterPictureFormat(L".tst", L"Broken", [](TStream&) -> std::unique_ptr<TGraphic> {
    throw std::runtime_error("bad file");
  });
  EXPECT_EQ(PictureFormats().size(), 1u);
  EXPECT_EQ(LoadPictureFromFile(path), nullptr);
  UnregisterPictureFormat(L".TST");
  EXPECT_EQ(FindPictureFormat(path), nullptr);
  EXPECT_EQ(LoadPictureFromFile(TempPath(L"missing.png")), nullptr);
  DeleteFileW(path.c_str());
}

TEST(FileStreamTest, WritesSeeksReadsAndResizes) {
  // The é in the name exercises wide paths.
  std::wstring path = TempPath(L"tessaroxa_stream_\u00E9.bin");
  {
    TFileStream file(path, TFileStream::kCreate);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    EXPECT_EQ(file.Size(), 10);
    // Seek returns the new position: 10 - 3 = 7. Read asks for 5 bytes but gets the 3 that remain.
    // A seek before the start returns -1, and SetSize(4) pulls the position back to 4.
    EXPECT_EQ(file.Seek(-3, TSeekOrigin::End), 7);
    char three[4] = {};
    EXPECT_EQ(file.Read(three, 5), 3u);
    EXPECT_STREQ(three, "789");
    EXPECT_EQ(file.Seek(-1, TSeekOrigin::Beginning), -1);
    EXPECT_TRUE(file.SetSize(4));
    EXPECT_EQ(file.Position(), 4);
  }
  TFileStream reader(path, TFileStream::kOpenRead);
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.Size(), 4);
  EXPECT_EQ(reader.Write("x", 1), 0u);  // opened for reading only
  TMemoryStream copy;
  // A count of 0 copies the whole stream, here all 4 bytes.
  EXPECT_EQ(copy.CopyFrom(reader, 0), 4);
  EXPECT_EQ(std::memcmp(copy.Memory(), "0123", 4), 0);
  DeleteFileW(path.c_str());

  TFileStream missing(TempPath(L"tessaroxa_no_such_file.bin"), TFileStream::kOpenRead);
  EXPECT_FALSE(missing.IsOpen());
  // A file that did not open keeps the platform's error. Read then gives 0 bytes and Size gives
  // -1.
  EXPECT_EQ(missing.OpenError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  char byte;
  EXPECT_EQ(missing.Read(&byte, 1), 0u);
  EXPECT_EQ(missing.Size(), -1);
}

}  // namespace
}  // namespace tessaroxa::framework
