/*
 * Tests the Brandmint library's exports through its C header. The digest calls fill a 16-byte
 * buffer the caller passes in and return that same pointer, or null on failure. The picture calls
 * return GDI handles that the tests delete. The tests check digests against hex text, and pictures
 * by their size and by single pixels.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tests/temp_folder_win.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace {

using tessaroxa::test_support::TempPath;

using Digest16 = std::uint8_t[16];

// Turns the 16 bytes into 32 lowercase hex digits, high nibble first, so a byte 0x9A gives "9a".
std::string Hex(const std::uint8_t* digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

// The digest that the tests below expect for empty input, for an empty file, for a tail that
// covers the whole file and for a missing file.
constexpr const char* kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

// A file in the temporary folder, deleted at the end of the scope.
class TempFile {
 public:
  // CREATE_ALWAYS replaces a file left over from an earlier run. The create and write results go
  // unchecked, so a failure only shows up in the assertions that follow.
  explicit TempFile(const std::string& bytes) {
    path_ = TempPath(L"brandmint_test.bin");
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  ~TempFile() { DeleteFileW(path_.c_str()); }
  const wchar_t* path() const { return path_.c_str(); }

 private:
  std::wstring path_;
};

// A null digest buffer gives null instead of a digest.
TEST(BrandmintDigests, StringAndStreamDigestTheirBytes) {
  Digest16 digest{};
  EXPECT_EQ(DataCheckString(digest, "abc"), digest);
  EXPECT_EQ(Hex(digest), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(DataCheckString(digest, ""), digest);
  EXPECT_EQ(Hex(digest), kEmptyDigest);
  EXPECT_EQ(DataCheckString(nullptr, "abc"), nullptr);

  // Block 1 of a 256-byte buffer: bytes 128-255, here all 'x'.
  std::string buffer(128, 'a');
  buffer += std::string(128, 'x');
  Digest16 block{};
  Digest16 expected{};
  // The result is compared with the digest of those 128 bytes alone, so the stream call digests
  // only the chosen block and not everything up to it.
  DataCheckStream(block, buffer.data(), 1);
  DataCheckString(expected, std::string(128, 'x').c_str());
  EXPECT_EQ(Hex(block), Hex(expected));
}

// The file holds 16 bytes. A tail of 2 drops "!!" and leaves the 14 bytes "message digest"; a tail
// of 0 digests all 16.
TEST(BrandmintDigests, FileDigestSkipsItsTail) {
  TempFile file("message digest!!");
  Digest16 digest{};
  EXPECT_EQ(DataCheckFile(digest, file.path(), 2), digest);
  EXPECT_EQ(Hex(digest), "f96b697d7cb7938d525a2f31aaf161d0");  // "message digest"
  EXPECT_EQ(DataCheckFile(digest, file.path(), 0), digest);
  Digest16 whole{};
  DataCheckString(whole, "message digest!!");
  EXPECT_EQ(Hex(digest), Hex(whole));
  // A tail as long as the file or longer leaves nothing to digest.
  for (int tail : {16, 17, 1000000}) {
    SCOPED_TRACE(tail);
    // Filling the buffer with 0xAA first proves that the call writes the empty digest rather than
    // leaving the buffer as it was.
    std::memset(digest, 0xAA, sizeof digest);
    EXPECT_EQ(DataCheckFile(digest, file.path(), tail), digest);
    EXPECT_EQ(Hex(digest), kEmptyDigest);
  }
}

TEST(BrandmintDigests, EmptyFileDigestsAsEmptyInput) {
  TempFile file("");
  Digest16 digest{};
  EXPECT_EQ(DataCheckFile(digest, file.path(), 0), digest);
  EXPECT_EQ(Hex(digest), kEmptyDigest);
}

// Even on failure, the buffer is set to the empty digest before null comes back.
TEST(BrandmintDigests, MissingFileIsAFailureWithTheEmptyDigest) {
  Digest16 digest{};
  std::memset(digest, 0xAA, sizeof digest);
  EXPECT_EQ(DataCheckFile(digest, L"Z:\\no such folder\\no such file.bin", 0), nullptr);
  EXPECT_EQ(Hex(digest), kEmptyDigest);
  EXPECT_EQ(DataCheckFile(digest, nullptr, 0), nullptr);
}

// Zero bytes become their one-based position XOR 0xEE: index 2 is position 3, and 3 ^ 0xEE = 0xED;
// index 15 gives 16 ^ 0xEE = 0xFE. No zero is left inside, so strlen reaches all 16. HexToDWord
// starts again after a non-hex character, so "1G2" reads as 2.
TEST(BrandmintDigests, DigestTextAndHexNumbers) {
  std::uint8_t digest[16];
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(0x40 + i);
  digest[2] = 0;
  digest[15] = 0;
  char text[17];
  std::memset(text, 0, sizeof text);
  EXPECT_EQ(DataCheckDCDStr(text, digest), text);
  EXPECT_EQ(static_cast<std::uint8_t>(text[2]), 0xED);
  EXPECT_EQ(static_cast<std::uint8_t>(text[15]), 0xFE);
  EXPECT_EQ(std::strlen(text), 16u);
  EXPECT_EQ(HexToDWord("1F"), 31u);
  EXPECT_EQ(HexToDWord("1G2"), 2u);
}

struct Size {
  int width;
  int height;
  int bits;
};

// Gives zeros when the handle is null or GetObjectW fails, so a missing picture fails the size
// checks instead of crashing.
Size BitmapSize(HANDLE handle) {
  BITMAP info{};
  if (handle == nullptr || GetObjectW(handle, sizeof info, &info) == 0) return {0, 0, 0};
  return {info.bmWidth, info.bmHeight, info.bmBitsPixel};
}

TEST(BrandmintPictures, EachKindHasItsSize) {
  struct Case {
    int kind;
    int width;
    int height;
  };
  const Case cases[] = {{0, 134, 258}, {1, 92, 93},   {2, 218, 42},  {3, 62, 63},
                        {4, 43, 64},   {5, 340, 208}, {6, 420, 400}, {7, 3151, 218}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    HANDLE picture = GetBrandmint(c.kind);
    ASSERT_NE(picture, nullptr);
    const Size size = BitmapSize(picture);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    // Only kind 7 has its depth checked: 1 bit per pixel.
    if (c.kind == 7) {
      EXPECT_EQ(size.bits, 1);
    }
    EXPECT_TRUE(DeleteObject(picture));
  }
}

TEST(BrandmintPictures, UnknownKindsGiveNothing) {
  EXPECT_EQ(GetBrandmint(9), nullptr);
  EXPECT_EQ(GetBrandmint(-1), nullptr);
}

TEST(BrandmintPictures, TrayIconIsA16PixelCopyTheCallerDestroys) {
  // GetIconInfo creates copies of the mask and colour bitmaps, which this test must delete. A
  // monochrome icon has no colour bitmap, so the width is then read from the mask.
  HICON icon = static_cast<HICON>(GetBrandmint(8));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  const Size size = BitmapSize(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask);
  EXPECT_EQ(size.width, 16);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // Destroying this copy must not affect the next request.
  EXPECT_TRUE(DestroyIcon(icon));
  // A second request is a new copy, usable after the first was destroyed.
  HICON again = static_cast<HICON>(GetBrandmint(8));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(DestroyIcon(again));
}

// The banner is the splash's area at (59, 118): its corner pixel matches.
TEST(BrandmintPictures, BannerIsCutFromTheSplash) {
  HANDLE splash = GetBrandmint(5);
  HANDLE banner = GetBrandmint(2);
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(banner, nullptr);
  // A memory DC lets GetPixel read each bitmap in turn. The original selection is put back before
  // the DC is deleted, so neither bitmap stays selected when it is deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, splash);
  // The same offset of (100, 20) in both pictures checks a second point, not only the corner.
  const COLORREF splash_pixels[2] = {GetPixel(dc, 59, 118), GetPixel(dc, 59 + 100, 118 + 20)};
  SelectObject(dc, banner);
  const COLORREF banner_pixels[2] = {GetPixel(dc, 0, 0), GetPixel(dc, 100, 20)};
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(splash_pixels[0], banner_pixels[0]);
  EXPECT_EQ(splash_pixels[1], banner_pixels[1]);
  DeleteObject(splash);
  DeleteObject(banner);
}

}  // namespace
