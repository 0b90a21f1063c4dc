/*
 * Checks what the resource build put into the test program's own resources. A raw data pair is
 * compared byte by byte, and a cursor and an icon are loaded through the Windows API and checked
 * for their sizes and hot spot. RcData returns an empty span when a resource is missing, so the
 * size assertions fail before any memcmp reads it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>

namespace {

std::span<const std::uint8_t> RcData(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return {};
  HGLOBAL data = LoadResource(module, info);
  if (!data) return {};
  // Resource data stays mapped for the life of the module, so the span needs no release.
  return {static_cast<const std::uint8_t*>(LockResource(data)), SizeofResource(module, info)};
}

TEST(ResourcePipelineTest, ZipBitmapIsThePngWithItsMarkerInFront) {
  auto zip_bitmap = RcData(L"TESTPATTERN");
  auto png = RcData(L"TESTPATTERNPNG");
  ASSERT_GT(png.size(), 8u);
  // Equal sizes mean the marker takes the place of the first four bytes rather than being added
  // before them.
  ASSERT_EQ(zip_bitmap.size(), png.size());
  const std::uint8_t kMarker[] = {0xE6, 0x59, 0x5A, 0x49};
  const std::uint8_t kPngStart[] = {0x89, 0x50, 0x4E, 0x47};
  EXPECT_EQ(std::memcmp(zip_bitmap.data(), kMarker, 4), 0);
  EXPECT_EQ(std::memcmp(png.data(), kPngStart, 4), 0);
  EXPECT_EQ(std::memcmp(zip_bitmap.data() + 4, png.data() + 4, png.size() - 4), 0);
}

TEST(ResourcePipelineTest, CursorLoadsWithItsSizeAndHotSpot) {
  HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), L"TESTCURSOR");
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 3u);
  EXPECT_EQ(info.yHotspot, 7u);
  BITMAP mask{};
  ASSERT_NE(GetObjectW(info.hbmMask, sizeof(mask), &mask), 0);
  EXPECT_EQ(mask.bmWidth, 32);
  // GetIconInfo creates bitmaps the caller must delete. A monochrome cursor can have no colour
  // bitmap, hence the check.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

TEST(ResourcePipelineTest, IconLoadsAtItsSize) {
  HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"TESTICON", IMAGE_ICON, 0, 0, 0);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
  EXPECT_TRUE(info.fIcon);
  BITMAP color{};
  ASSERT_NE(info.hbmColor, nullptr);
  ASSERT_NE(GetObjectW(info.hbmColor, sizeof(color), &color), 0);
  EXPECT_EQ(color.bmWidth, 32);
  EXPECT_EQ(color.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(static_cast<HICON>(icon));
}

}  // namespace
