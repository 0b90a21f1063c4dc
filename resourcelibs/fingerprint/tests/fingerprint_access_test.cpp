/*
 * Tests the program-side access to Fingerprint.dll. Pictures come from stored codes or random
 * draws and are compared bit by bit with the library's base patterns. In a code, the low word is
 * the pattern index, the high bit inverts the picture, and bits 16 to 27 select a transform.
 * Without the library, a folder lookup gives no picture.
 */
#include "common/tests/temp_folder_win.h"
#include "imaging/fingerprint_access_win.h"

#include <gtest/gtest.h>

#include "common/module_names_win.h"
#include "imaging/dib_win.h"
#include "imaging/pixvane.h"

namespace tessaroxa::imaging {
namespace {

using test_support::TempPath;

// The base picture straight from the library, for comparison.
Pixmap BasePicture(int index) {
  // This loads the DLL directly and calls IndexFingerprint, bypassing the code under test, to get
  // an untransformed reference.
  HMODULE library = LoadLibraryW((ProgramFolder() + L"Fingerprint.dll").c_str());
  EXPECT_NE(library, nullptr);
  auto load = reinterpret_cast<HBITMAP(WINAPI*)(std::int32_t)>(
      reinterpret_cast<void*>(GetProcAddress(library, "IndexFingerprint")));
  Pixmap picture;
  HBITMAP bitmap = load != nullptr ? load(index) : nullptr;
  EXPECT_TRUE(BitmapToPixmap(bitmap, picture));
  DeleteObject(bitmap);
  FreeLibrary(library);
  return picture;
}

Pixmap TakePixels(HBITMAP bitmap) {
  Pixmap picture;
  EXPECT_TRUE(BitmapToPixmap(bitmap, picture));
  DeleteObject(bitmap);
  return picture;
}

// Rows are 1 bit per pixel with the leftmost pixel in the top bit, so x = 10 reads byte 1 shifted
// right by 5.
bool Bit(const Pixmap& p, int x, int y) { return (p.Row(y)[x / 8] >> (7 - x % 8)) & 1; }

TEST(FingerprintAccess, StoredCodeReplaysItsPicture) {
  const Pixmap base = BasePicture(7);
  ASSERT_EQ(base.width, 320);
  const Pixmap plain = TakePixels(FingerprintFromIndex(7));
  EXPECT_EQ(plain.pixels, base.pixels);

  // The set high bit must flip every sampled pixel of row 160.
  const Pixmap inverted = TakePixels(FingerprintFromIndex(static_cast<std::int32_t>(0x80000007u)));
  ASSERT_EQ(inverted.width, 320);
  for (int x = 0; x < 320; x += 7) EXPECT_NE(Bit(inverted, x, 160), Bit(base, x, 160));

  // Transform 5 on pattern 27 maps base pixel (i, 0) to (0, 239 - i).
  const Pixmap turned = TakePixels(FingerprintFromIndex(0x00050000 | 27));
  const Pixmap base27 = BasePicture(27);
  ASSERT_EQ(turned.width, 240);
  for (int i = 0; i < 240; ++i) ASSERT_EQ(Bit(turned, 0, 239 - i), Bit(base27, i, 0));

  EXPECT_EQ(FingerprintFromIndex(100), nullptr);
}

TEST(FingerprintAccess, RandomCodesCarryIndexTransformAndInvertBitsOnly) {
  for (bool first_set : {true, false}) {
    for (int i = 0; i < 8; ++i) {
      std::int32_t code = -1;
      HBITMAP picture = FingerprintRandom(&code, first_set);
      ASSERT_NE(picture, nullptr);
      const auto bits = static_cast<std::uint32_t>(code);
      // Random codes leave bits 28 to 30 clear and use transform numbers up to 8.
      EXPECT_EQ(bits & 0x70000000u, 0u);
      EXPECT_LE((bits >> 16) & 0xFFF, 8u);
      EXPECT_EQ((bits & 0xFFFF) < 20, first_set);
      EXPECT_LT(bits & 0xFFFF, 40u);
      BITMAP info{};
      GetObjectW(picture, sizeof info, &info);
      EXPECT_EQ(info.bmWidth * info.bmHeight, first_set ? 320 * 320 : 240 * 240);
      DeleteObject(picture);
    }
  }
  EXPECT_EQ(FingerprintRandom(nullptr, true), nullptr);
}

TEST(FingerprintAccess, WithoutTheLibraryThereIsNoPicture) {
  const std::wstring empty_folder = TempPath(L"pixvane_no_fingerprint\\");
  CreateDirectoryW(empty_folder.c_str(), nullptr);
  std::int32_t code = 5;
  EXPECT_EQ(RandomFingerprintFrom(empty_folder, code, true), nullptr);
  // The low word of the code is cleared even though no picture comes back.
  EXPECT_EQ(static_cast<std::uint32_t>(code) & 0xFFFF, 0u);
  EXPECT_EQ(FingerprintFromCode(empty_folder, 7), nullptr);
  RemoveDirectoryW(empty_folder.c_str());
}

TEST(FingerprintAccess, SetMonoBitmapAndWordZeroKeepTheHandle) {
  HBITMAP bitmap = Create1BitDIBitmap(4, 4);
  EXPECT_EQ(SetMonoBitmap(bitmap), bitmap);
  // A word of 0 applies nothing and returns the same handle.
  EXPECT_EQ(ApplyFingerprintWordToBitmap(bitmap, 0), bitmap);
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace tessaroxa::imaging
