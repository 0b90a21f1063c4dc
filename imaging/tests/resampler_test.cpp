#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "imaging/resampler.h"
#include "imaging/tests/test_pictures.h"

namespace tessaroxa::imaging {
namespace {

Pixmap Uniform(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  Pixmap p;
  AllocatePixmap(p, width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.Row(y)[3 * x] = b;
      p.Row(y)[3 * x + 1] = g;
      p.Row(y)[3 * x + 2] = r;
    }
  }
  return p;
}

TEST(ResampleKernelTest, ValuesAtCentreAndSupport) {
  EXPECT_FLOAT_EQ(KernelValue(kBoxFilter, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(KernelValue(kBoxFilter, -0.5f), 0.0f);
  EXPECT_FLOAT_EQ(KernelValue(kTriangleFilter, 0.25f), 0.75f);
  EXPECT_FLOAT_EQ(KernelValue(kBellFilter, 1.0f), 0.125f);
  EXPECT_FLOAT_EQ(KernelValue(kBSplineFilter, 0.0f), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(KernelValue(kLanczos3Filter, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(KernelValue(kMitchellFilter, 0.0f), 16.0f / 18.0f);
  for (TResampleFilter f = 0; f < kFilterCount; ++f) {
    EXPECT_EQ(KernelValue(f, KernelSupport(f) + 0.01f), 0.0f) << f;
    EXPECT_FLOAT_EQ(KernelValue(f, 0.3f), KernelValue(f, -0.3f)) << f;
  }
  EXPECT_EQ(KernelValue(7, 0.0f), 0.0f);
}

TEST(ContributorTest, TriangleWeightsMirrorAtTheLeftEdge) {
  // Three pixels to two: scale 0.5, so the triangle spans two source pixels each side.
  std::vector<ContributorEntry> list;
  ASSERT_TRUE(BuildContributors(3, 2, kTriangleFilter, nullptr, list));
  ASSERT_EQ(list.size(), 2u);
  const std::vector<std::pair<int, int>> expected = {{64, 1}, {128, 0}, {64, 1}};
  ASSERT_EQ(list[0].contributions.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(list[0].contributions[k].weight, expected[k].first);
    EXPECT_EQ(list[0].contributions[k].index, expected[k].second);
  }
  EXPECT_EQ(list[0].sum, 256);
}

TEST(ContributorTest, IndicesStayInsideNarrowLinesUnderWideKernels) {
  std::vector<ContributorEntry> list;
  for (TResampleFilter f = 0; f < kFilterCount; ++f) {
    for (int n = 2; n <= 9; ++n) {
      for (int m = 2; m <= n; ++m) {
        ASSERT_TRUE(BuildContributors(n, m, f, nullptr, list));
        for (const ContributorEntry& entry : list) {
          for (const Contribution& c : entry.contributions) {
            ASSERT_GE(c.index, 0) << f << ' ' << n << ' ' << m;
            ASSERT_LT(c.index, n) << f << ' ' << n << ' ' << m;
          }
        }
      }
    }
  }
}

TEST(ResamplerTest, UniformGreyIsUnchangedByEveryKernel) {
  for (TResampleFilter f = 0; f < kFilterCount; ++f) {
    for (auto [w, h, nw, nh] : {std::array{300, 300, 100, 100}, {7, 5, 2, 2}, {40, 3, 13, 3}}) {
      Pixmap result;
      ASSERT_TRUE(Resample(Uniform(w, h, 128, 128, 128), f, nw, nh, nullptr, result)) << f;
      ASSERT_EQ(result.width, nw);
      ASSERT_EQ(result.height, nh);
      EXPECT_TRUE(test_support::SamePixels(result, Uniform(nw, nh, 128, 128, 128))) << f;
    }
  }
}

TEST(ResamplerTest, AveragesAnEdgeAndKeepsChannelsInRange) {
  // Black left half, white right half: a reduction shades the edge and keeps the
  // flat ends (Lanczos3 rings by a level or two there).
  Pixmap picture = Uniform(12, 4, 0, 0, 0);
  for (int y = 0; y < 4; ++y) std::fill(picture.Row(y) + 18, picture.Row(y) + 36, 255);
  for (TResampleFilter f = 0; f < kFilterCount; ++f) {
    Pixmap result;
    ASSERT_TRUE(Resample(picture, f, 6, 2, nullptr, result));
    EXPECT_LE(result.Row(0)[0], 2) << f;
    EXPECT_GE(result.Row(1)[3 * 5], 253) << f;
  }
  Pixmap result;
  ASSERT_TRUE(Resample(picture, kTriangleFilter, 6, 2, nullptr, result));
  EXPECT_GT(result.Row(0)[3 * 3], 0);
  EXPECT_LT(result.Row(0)[3 * 2], 255);
}

TEST(ResamplerTest, RefusesWhatItCannotDo) {
  const Pixmap picture = test_support::GradientPicture(20, 10);
  const bool set = true;
  struct Case {
    TResampleFilter filter;
    int width, height;
    const bool* abort;
  };
  for (const Case& c :
       {Case{kBoxFilter, 1, 5, nullptr}, Case{kBoxFilter, 5, 1, nullptr},
        Case{kBoxFilter, 21, 5, nullptr}, Case{kBoxFilter, 5, 11, nullptr}, Case{7, 5, 5, nullptr},
        Case{-1, 5, 5, nullptr}, Case{kBoxFilter, 5, 5, &set}}) {
    Pixmap result;
    EXPECT_FALSE(Resample(picture, c.filter, c.width, c.height, c.abort, result));
    EXPECT_TRUE(result.pixels.empty());
  }
  Pixmap result;
  EXPECT_FALSE(Resample(test_support::GradientPicture(1, 10), kBoxFilter, 1, 5, nullptr, result));
  Pixmap indexed;
  AllocatePixmap(indexed, 20, 10, 8);
  EXPECT_FALSE(Resample(indexed, kBoxFilter, 5, 5, nullptr, result));
  // Same size is no enlargement.
  EXPECT_TRUE(Resample(picture, kBoxFilter, 20, 10, nullptr, result));
}

TEST(ResamplerTest, ConcurrentCallsGiveTheSameResult) {
  const Pixmap picture = test_support::GradientPicture(240, 160);
  Pixmap expected;
  ASSERT_TRUE(Resample(picture, kLanczos3Filter, 70, 50, nullptr, expected));
  std::vector<Pixmap> results(4);
  std::vector<std::thread> threads;
  for (Pixmap& result : results) {
    threads.emplace_back(
        [&picture, &result] { Resample(picture, kLanczos3Filter, 70, 50, nullptr, result); });
  }
  for (std::thread& t : threads) t.join();
  for (const Pixmap& result : results) EXPECT_TRUE(test_support::SamePixels(result, expected));
}

TEST(ResamplerTest, AFlagSetByAnotherThreadStopsTheCall) {
  const Pixmap picture = test_support::GradientPicture(1500, 1500);
  bool abort = false;
  std::atomic<bool> started = false;
  Pixmap result;
  bool finished = true;
  std::thread worker([&] {
    started = true;
    finished = Resample(picture, kLanczos3Filter, 500, 500, &abort, result);
  });
  while (!started) std::this_thread::yield();
  __atomic_store_n(&abort, true, __ATOMIC_RELAXED);
  worker.join();
  // Either it saw the flag (no result) or it had already finished (a whole result).
  if (finished) {
    EXPECT_EQ(result.width, 500);
  } else {
    EXPECT_TRUE(result.pixels.empty());
  }
}

TEST(KernelChoiceTest, ByReductionRatio) {
  struct Case {
    int width, new_width;
    TResampleFilter expected;
  };
  for (const Case& c : {Case{300, 100, kTriangleFilter}, Case{300, 250, kBSplineFilter},
                        Case{300, 290, -1}, Case{300, 60, -1}, Case{300, 200, kBellFilter},
                        Case{400, 100, kTriangleFilter}, Case{410, 100, -1}, Case{300, 0, -1}}) {
    EXPECT_EQ(KernelForReduction(c.width, c.new_width), c.expected)
        << c.width << " -> " << c.new_width;
  }
}

TEST(ScaleSizeTest, FitsIntoTheBox) {
  struct Case {
    int max_width, max_height, width, height;
    bool reduce;
    int out_width, out_height;
  };
  for (const Case& c :
       {Case{100, 100, 400, 200, true, 100, 50}, Case{100, 100, 80, 60, false, 80, 60},
        Case{100, 100, 200, 400, true, 50, 100},
        Case{5, 100, 10, 1, true, 5, 1},  // 0.5 rounds away from zero
        Case{100, 100, 300, 200, true, 100, 67}, Case{0, 100, 300, 200, false, 300, 200},
        Case{100, 100, -3, 200, false, -3, 200}}) {
    int w = 0, h = 0;
    EXPECT_EQ(ScaleSize(c.max_width, c.max_height, c.width, c.height, w, h), c.reduce);
    EXPECT_EQ(w, c.out_width) << c.width << 'x' << c.height;
    EXPECT_EQ(h, c.out_height) << c.width << 'x' << c.height;
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
