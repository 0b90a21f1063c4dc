/*
 * Loads Guidevault.dll by full path. Each of the thirteen pages H0 to H12 is a 570-pixel-wide
 * bitmap with its own height. Other names, null and integer resource ids give no picture.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resourcelibs/shared/library_test_support_win.h"

namespace tessaroxa::resourcelibs::test_support {
namespace {

using LoadFunction = HBITMAP(WINAPI*)(const wchar_t*);

TEST(Guidevault, HoldsThirteenPagesAtTheirSizes) {
  Library library(L"Guidevault.dll");
  ASSERT_TRUE(library.loaded());
  const auto load = library.Find<LoadFunction>("LoadGuidevault");
  ASSERT_NE(load, nullptr);
  const int heights[13] = {448, 494, 426, 480, 404, 442, 480, 460, 460, 462, 404, 384, 442};
  for (int page = 0; page < 13; ++page) {
    const std::wstring name = L"H" + std::to_wstring(page);
    SCOPED_TRACE(page);
    HBITMAP picture = load(name.c_str());
    const BitmapSize size = SizeOf(picture);
    EXPECT_EQ(size.width, 570);
    EXPECT_EQ(size.height, heights[page]);
    if (picture != nullptr) DeleteObject(picture);
  }
  // Near misses such as a page past H12, a bare "H", another library's resource name, and a
  // lowercase name with a trailing space must all fail.
  for (const wchar_t* other : {L"H13", L"H", L"", L"ZW000", L"h1 "}) {
    EXPECT_EQ(load(other), nullptr);
  }
  EXPECT_EQ(load(nullptr), nullptr);
  // An integer id is refused, although a resource lookup by id would otherwise find a bitmap.
  EXPECT_EQ(load(MAKEINTRESOURCEW(1)), nullptr);
}

}  // namespace
}  // namespace tessaroxa::resourcelibs::test_support
