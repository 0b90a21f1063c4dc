/*
 * Loads Fingerprint.dll by full path and calls its two exports. IndexFingerprint reads only the
 * low word of a code. Indexes 0 to 19 give 320-pixel square 1-bit patterns and 20 to 39 give
 * 240-pixel ones. RandomFingerprint replaces only the low word of the code.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "resourcelibs/shared/library_test_support_win.h"

namespace tessaroxa::resourcelibs::test_support {
namespace {

using RandomFunction = HBITMAP(WINAPI*)(int*, bool);
using IndexFunction = HBITMAP(WINAPI*)(int);

class FingerprintTest : public testing::Test {
 protected:
  // Every test needs both exports, so a missing one stops the test before anything is called.
  void SetUp() override {
    ASSERT_TRUE(library_.loaded());
    random_ = library_.Find<RandomFunction>("RandomFingerprint");
    index_ = library_.Find<IndexFunction>("IndexFingerprint");
    ASSERT_NE(random_, nullptr);
    ASSERT_NE(index_, nullptr);
  }

  Library library_{L"Fingerprint.dll"};
  RandomFunction random_ = nullptr;
  IndexFunction index_ = nullptr;
};

TEST_F(FingerprintTest, IndexUsesTheLowWordAndKnowsFortyPatterns) {
  struct Case {
    int code;
    int side;  // 0: no picture
  };
  // Only the low word counts: 0x00030007 is index 7 and 0x80080021 is index 33. -1 has the low
  // word 0xFFFF, which is beyond 39 and gives no picture.
  const Case cases[] = {{0, 320},  {7, 320},          {19, 320},
                        {20, 240}, {39, 240},         {40, 0},
                        {100, 0},  {0x00030007, 320}, {static_cast<int>(0x80080021u), 240},
                        {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HBITMAP picture = index_(c.code);
    const BitmapSize size = SizeOf(picture);
    EXPECT_EQ(size.width, c.side);
    EXPECT_EQ(size.height, c.side);
    if (picture != nullptr) {
      EXPECT_EQ(size.bits, 1);
      DeleteObject(picture);
    }
  }
}

TEST_F(FingerprintTest, RandomPicksFromTheAskedSetAndKeepsTheHighWord) {
  for (bool first_set : {true, false}) {
    for (int i = 0; i < 10; ++i) {
      // The high word 0x8005 must come back unchanged, and the low word 0xFFFF must be
      // overwritten.
      int code = static_cast<int>(0x8005FFFFu);
      HBITMAP picture = random_(&code, first_set);
      ASSERT_NE(picture, nullptr);
      const int index = code & 0xFFFF;
      EXPECT_EQ(static_cast<unsigned>(code) >> 16, 0x8005u);
      EXPECT_EQ(index < 20, first_set) << index;
      EXPECT_LT(index, 40);
      EXPECT_EQ(SizeOf(picture).width, first_set ? 320 : 240);
      DeleteObject(picture);
    }
  }
  EXPECT_EQ(random_(nullptr, true), nullptr);
}

}  // namespace
}  // namespace tessaroxa::resourcelibs::test_support
