#include "sealmodel/picture_failure.h"

#include <gtest/gtest.h>

namespace tessaroxa::sealmodel {
namespace {

// The loader's promised codes, the file system's own, and the stray values a loader
// may leave behind from an unrelated call.
TEST(PictureFailureTest, EachCodeGivesItsReason) {
  struct Case {
    std::uint32_t error;
    PictureFailure failure;
  } const cases[] = {
      {223, PictureFailure::kTooLarge},  {13, PictureFailure::kDamaged},
      {8, PictureFailure::kOutOfMemory}, {14, PictureFailure::kOutOfMemory},
      {2, PictureFailure::kUnreadable},  {3, PictureFailure::kUnreadable},
      {5, PictureFailure::kUnreadable},  {32, PictureFailure::kUnreadable},
      {33, PictureFailure::kUnreadable}, {30, PictureFailure::kUnreadable},
      {0, PictureFailure::kDamaged},     {87, PictureFailure::kDamaged},
      {122, PictureFailure::kDamaged},   {183, PictureFailure::kDamaged},
      {38, PictureFailure::kDamaged},    {0xFFFFFFFFu, PictureFailure::kDamaged},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFailureOf(c.error), c.failure) << c.error;
}

}  // namespace
}  // namespace tessaroxa::sealmodel
