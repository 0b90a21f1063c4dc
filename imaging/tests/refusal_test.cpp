// Pictures the load exports refuse, each with its reason in the thread's last error:
// size bombs of a few bytes, damaged files, records that cannot be walked, and files
// that cannot be read.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "imaging/jpeg_decoder.h"
#include "imaging/memory_stream.h"
#include "imaging/pixvane.h"
#include "imaging/tests/bomb_pictures.h"
#include "imaging/tests/jpeg_maker.h"
#include "imaging/tests/png_maker.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::BmpFile;
using test_support::EmfFile;
using test_support::GifWithScreen;
using test_support::GreyTiff;
using test_support::OwnedBitmap;
using test_support::TempFile;

// A 16 x 16 grey progressive JPEG with `scans` scans, each coding the whole picture,
// mostly as end-of-band runs.
Bytes ManyScanJpeg(int scans) {
  return test_support::MakeJpeg({16, 16, 1, true, scans}, [](int, std::vector<unsigned char>& row) {
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<unsigned char>(x * 16);
  });
}

// The same file declaring another size in its frame header (FF C2).
Bytes WithFrameSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC2) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::string Label(const wchar_t* name) { return std::string(name, name + wcslen(name)); }

struct Refusal {
  const wchar_t* name;
  Bytes bytes;
  DWORD error;
};

std::vector<Refusal> Refusals() {
  const Bytes end_of_bitmap = {0, 1};
  const Bytes valid_png = test_support::MakePng(2, 2, 8, 0, {1, 2, 3, 4});
  return {
      {L"screen16384.gif", GifWithScreen(16384, 16384), ERROR_FILE_TOO_LARGE},
      {L"packbits16000.tif", GreyTiff(16000, 16000, 32773, {0x81, 0x00}), ERROR_FILE_TOO_LARGE},
      {L"rle4_23168.bmp", BmpFile(23168, 23168, 4, 2, 16, end_of_bitmap), ERROR_FILE_TOO_LARGE},
      {L"rle8_23168.bmp", BmpFile(23168, 23168, 8, 1, 256, end_of_bitmap), ERROR_FILE_TOO_LARGE},
      {L"side60000.bmp", BmpFile(60000, 60000, 24, 0, 0, {0, 0, 0, 0}), ERROR_FILE_TOO_LARGE},
      {L"side2g.bmp", BmpFile(0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 2, {0}), ERROR_FILE_TOO_LARGE},
      {L"side60000.png", test_support::MakePng(60000, 60000, 1, 0, {}), ERROR_FILE_TOO_LARGE},
      {L"side2g.png", test_support::MakePng(0x7FFFFFFF, 1, 8, 0, {}), ERROR_FILE_TOO_LARGE},
      {L"scans8000.jpg", WithFrameSize(ManyScanJpeg(700), 8000, 8000), ERROR_FILE_TOO_LARGE},
      {L"frame10m.emf", EmfFile({}, 1'000'000'000, 1'000'000'000), ERROR_FILE_TOO_LARGE},
      {L"scans700.jpg", ManyScanJpeg(700), ERROR_INVALID_DATA},
      {L"scans_one_over.jpg", ManyScanJpeg(kMaxJpegScans + 1), ERROR_INVALID_DATA},
      {L"size0.emf", EmfFile({{33, {}, 0}}), ERROR_INVALID_DATA},
      {L"pastend.emf", EmfFile({{33, {}, 4096}}), ERROR_INVALID_DATA},
      {L"cut.png", Cut(valid_png, valid_png.size() - 20), ERROR_INVALID_DATA},
      {L"cut.gif", Cut(GifWithScreen(4, 4), 20), ERROR_INVALID_DATA},
      {L"runs_cut.bmp", BmpFile(8, 2, 8, 1, 256, {0, 6, 1, 2}), ERROR_INVALID_DATA},
      {L"jpeg_named.png", ManyScanJpeg(3), ERROR_INVALID_DATA},
      {L"empty.tif", {}, ERROR_INVALID_DATA},
      {L"text1g.png", test_support::PngWithLyingChunk("tEXt", 0x3FFFFFF0, 16), ERROR_INVALID_DATA},
      {L"profile2g.png", test_support::PngWithLyingChunk("iCCP", 0x7FFFFFFF), ERROR_INVALID_DATA},
      {L"unknown1g.png", test_support::PngWithLyingChunk("zzZz", 0x3FFFFFF0), ERROR_INVALID_DATA},
  };
}

TEST(RefusalTest, FilesAreRefusedWithTheirReason) {
  for (const Refusal& r : Refusals()) {
    TempFile file(r.name, r.bytes);
    SetLastError(ERROR_SUCCESS);
    OwnedBitmap bitmap(ImageLoadFromFile(file.path()));
    const DWORD error = GetLastError();
    EXPECT_FALSE(bitmap) << Label(r.name);
    EXPECT_EQ(error, r.error) << Label(r.name);
  }
}

TEST(RefusalTest, BuffersAndStreamsAreRefusedWithTheirReason) {
  for (const Refusal& r : Refusals()) {
    // A file named for another kind is refused by its name only; its bytes decide here.
    if (std::wstring(r.name) == L"jpeg_named.png" || r.bytes.empty()) continue;
    SetLastError(ERROR_SUCCESS);
    OwnedBitmap from_buffer(ImageLoadFromBuffer(r.bytes.data(), static_cast<int>(r.bytes.size())));
    EXPECT_EQ(GetLastError(), r.error) << Label(r.name);
    MemoryStream stream(r.bytes);
    SetLastError(ERROR_SUCCESS);
    OwnedBitmap from_stream(ImageLoadFromStream(&stream));
    EXPECT_EQ(GetLastError(), r.error) << Label(r.name);
    EXPECT_FALSE(from_buffer || from_stream) << Label(r.name);
  }
}

TEST(RefusalTest, ThumbnailsAreRefusedWithTheLoadersReason) {
  TempFile bomb(L"thumb_bomb.gif", GifWithScreen(16384, 16384));
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadThumbFromFile(bomb.path(), 0, 64, 64, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadThumbFromFile(L"C:\\no such folder\\none.png", 0, 64, 64, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(RefusalTest, UnreadableFilesGiveTheFileSystemsError) {
  SetLastError(ERROR_SUCCESS);
  TempFile present(L"present.png", test_support::MakePng(2, 2, 8, 0, {1, 2, 3, 4}));
  const std::wstring missing = std::wstring(present.path()) + L".missing.png";
  EXPECT_EQ(ImageLoadFromFile(missing.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Held open by another writer that shares nothing.
  HANDLE held = CreateFileW(present.path(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ImageLoadFromFile(present.path()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(held);
  OwnedBitmap loaded(ImageLoadFromFile(present.path()));
  EXPECT_TRUE(loaded);
}

TEST(RefusalTest, PicturesWithinTheLimitStillLoad) {
  // As many scans as the decoder takes, and a picture exactly at the limit.
  const Bytes scans = ManyScanJpeg(kMaxJpegScans);
  OwnedBitmap jpeg(ImageLoadFromBuffer(scans.data(), static_cast<int>(scans.size())));
  EXPECT_TRUE(jpeg);
  const Bytes at_limit = BmpFile(5000, 7000, 8, 1, 256, {0, 1});
  OwnedBitmap bmp(ImageLoadFromBuffer(at_limit.data(), static_cast<int>(at_limit.size())));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(test_support::Facts(bmp.get()).width, 5000);
  EXPECT_EQ(test_support::Facts(bmp.get()).height, 7000);
}

}  // namespace
}  // namespace tessaroxa::imaging
