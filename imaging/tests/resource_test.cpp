#include <gtest/gtest.h>

#include "imaging/pixvane.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;

TEST(ResourceTest, ZipBitmapResourcesLoadByName) {
  HMODULE self = GetModuleHandleW(nullptr);
  OwnedBitmap bitmap(LoadBitmapFromResource(self, L"PIXVANETEST"));
  ASSERT_TRUE(bitmap);
  EXPECT_GT(Facts(bitmap.get()).width, 0);
  EXPECT_EQ(LoadBitmapFromResource(self, L"NOSUCHPICTURE"), nullptr);
  EXPECT_EQ(LoadBitmapFromResource(self, nullptr), nullptr);
}

}  // namespace
}  // namespace tessaroxa::imaging
