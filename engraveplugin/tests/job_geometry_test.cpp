/*
 * Checks the job-geometry helpers with fixed numbers: file kinds taken from the extension, the
 * platform-style MulDiv, pixel sizes in millimetres, the locate frame's margin and shape extents,
 * the rotary attachment's scale factors, and the size a frame trace takes when the rendering's
 * step or resolution differs from the settings. Default settings mean 1000 dpi at step 2, so the
 * work resolution here is mostly 500 dpi.
 */
#include "engraveplugin/job_geometry.h"

#include <gtest/gtest.h>

namespace tessaroxa::engraveplugin {
namespace {

TEST(JobGeometryTest, FileKindsByExtension) {
  EXPECT_EQ(JobFileKind(L"C:\\jobs\\a.PLT"), TJobFileKind::jfkHPGL);
  EXPECT_EQ(JobFileKind(L"a.wmf"), TJobFileKind::jfkWMF);
  EXPECT_EQ(JobFileKind(L"a.Emf"), TJobFileKind::jfkEMF);
  EXPECT_EQ(JobFileKind(L"a.bmp"), TJobFileKind::jfkPicture);
  // Only the last extension counts: a folder named like a metafile, or a second extension after
  // it, still gives the picture kind.
  EXPECT_EQ(JobFileKind(L"C:\\a.emf\\picture"), TJobFileKind::jfkPicture);
  EXPECT_EQ(JobFileKind(L"a.emf.png"), TJobFileKind::jfkPicture);
}

TEST(JobGeometryTest, MulDivRoundsHalvesAwayFromZeroAndFailsAsThePlatformDoes) {
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  EXPECT_EQ(MulDiv(5, 1, 2), 3);
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv(7, 1, 3), 2);
  EXPECT_EQ(MulDiv(8, 1, -3), -3);
  // A zero divisor, or a quotient that does not fit int32, gives -1; a product past int32 still
  // works when the quotient fits.
  EXPECT_EQ(MulDiv(1, 2, 0), -1);
  EXPECT_EQ(MulDiv(2147483647, 2, 1), -1);
  EXPECT_EQ(MulDiv(2147483647, 2147483647, 2147483647), 2147483647);
}

TEST(JobGeometryTest, SizeInMmAndItsHint) {
  // 1000 px × step 2 / 1000 dpi = 2 in = 50.8 mm; 600 px gives 1.2 in = 30.48 mm.
  const JobSize size = MeasuredJobSize(1000, 600, 2, 1000);
  EXPECT_DOUBLE_EQ(size.WidthMm, 50.8);
  EXPECT_DOUBLE_EQ(size.HeightMm, 30.48);
  EXPECT_EQ(JobSizeHint({0, 0, 10.5, 20.0}), L"10.5000mm x 20.0000mm");
}

TEST(JobGeometryTest, LocateFrameMarginAndExtentsByShape) {
  struct Case {
    std::int32_t frame;
    std::int32_t ext_x, ext_y;
  };
  // At 500 dpi, 1 mm is 19.7 px, rounded to 20; every shape grows 1000 × 600 to 1040 × 640 with
  // offset (-20, -20), and shapes 1 and 2 add no extents.
  const Case cases[] = {{1, 0, 0},   {2, 0, 0},  {3, 19, 3}, {4, 22, 11},
                        {5, 22, 11}, {6, 49, 7}, {7, 49, 7}};
  for (const Case& c : cases) {
    TEngraverSettings s;  // 1000 dpi, step 2: 500 dpi work resolution
    s.Grave = false;
    s.OutLine = 1.0;
    s.LocateFrame = c.frame;
    const TLocateFrameGeometry g = ComputeLocateFrame(s, 1000, 600);
    EXPECT_EQ(g, (TLocateFrameGeometry{1040, 640, c.ext_x, c.ext_y, 0, -20, -20})) << c.frame;
  }
}

TEST(JobGeometryTest, NoMarginWithoutOutLineOrOutsideRelief) {
  TEngraverSettings s;
  s.Grave = false;
  s.LocateFrame = 3;
  const TLocateFrameGeometry plain{1000, 600, 0, 0, 0, 0, 0};
  EXPECT_EQ(ComputeLocateFrame(s, 1000, 600), plain);  // OutLine 0: the picture's bounds
  s.OutLine = 1.0;
  s.Grave = true;
  // An engraved job (Grave) is not framed, so it keeps the picture's bounds just as OutLine 0
  // does.
  EXPECT_FALSE(FramesPicture(s));
  EXPECT_EQ(ComputeLocateFrame(s, 1000, 600), plain);
  s.Grave = false;
  s.Style = 1;
  EXPECT_EQ(ComputeLocateFrame(s, 1000, 600), plain);
}

TEST(JobGeometryTest, RotaryScale) {
  TEngraverSettings s;  // pulse attachment, 1600 PPR, 50 mm, 1000 dpi, step 2
  EXPECT_TRUE(ComputeRotaryScale(s, 1000, 600).Unit());
  s.RotaryWork = true;
  RotaryScale scale = ComputeRotaryScale(s, 1000, 600);
  EXPECT_EQ(scale.X, 1.0);
  // 0.25872 = 1600 pulses / (π × 50 mm) per 1/1000-inch pixel: 10.186 / 39.370.
  EXPECT_NEAR(scale.Y, 0.25872, 1e-5);

  s.RotaryRound = true;
  scale = ComputeRotaryScale(s, 1000, 600);
  // Stretched to one revolution, y = 1600 / (600 × 2) = 1.33333, and x = 1.33333 / 0.25872 =
  // 5.15353.
  EXPECT_NEAR(scale.X, 5.15353, 1e-5);
  EXPECT_NEAR(scale.Y, 1.33333, 1e-5);
  // One revolution of pulses along the revolving axis: 600 px × 2 steps × y = 1600.
  EXPECT_NEAR(600 * 2 * scale.Y, 1600.0, 1e-9);

  // Turn codes 1 and 2 are the quarter turns, 3 the half turn.
  s.RotaryRound = false;
  for (const std::int32_t turn : {1, 2}) {
    s.Rotate = turn;
    scale = ComputeRotaryScale(s, 1000, 600);
    EXPECT_NEAR(scale.X, 0.25872, 1e-5) << turn;
    EXPECT_EQ(scale.Y, 1.0) << turn;
  }
  s.Rotate = 3;
  EXPECT_EQ(ComputeRotaryScale(s, 1000, 600).X, 1.0);

  s.Rotate = 1;
  s.RotaryRound = true;
  scale = ComputeRotaryScale(s, 1000, 600);
  EXPECT_NEAR(1000 * 2 * scale.X, 1600.0, 1e-9);

  // The ratio attachment.
  s.RotaryType = 1;
  s.Rotate = 0;
  s.RotaryRound = false;
  scale = ComputeRotaryScale(s, 1000, 600);
  EXPECT_EQ(scale.X, 1.0);
  EXPECT_EQ(scale.Y, 0.5);
  s.RotaryRound = true;
  scale = ComputeRotaryScale(s, 1000, 600);
  // Stretched extent 600 × x × step 2 in inches equals π × 50 mm, so x ≈ 5.1536.
  EXPECT_NEAR(600 * scale.X * 2 * 0.0254, 3.141592653589793 * 50, 1e-9);
  EXPECT_DOUBLE_EQ(scale.Y, scale.X * 0.5);

  // A job without extent along the revolving axis is not stretched to infinity.
  scale = ComputeRotaryScale(s, 1000, 0);
  EXPECT_EQ(scale.X, 1.0);
  EXPECT_EQ(scale.Y, 0.5);
}

TEST(JobGeometryTest, TraceSizeFollowsTheStepAndResolutionOfTheRendering) {
  TEngraverSettings s;
  const RenderedAt rendered{2, 1000};
  EXPECT_FALSE(PageRenderStale(s, rendered));
  EXPECT_EQ(FrameTraceSize(s, 500, 300, {}, &rendered), (IntSize{500, 300}));
  EXPECT_EQ(FrameTraceSize(s, 500, 300, {2.0, 0.5}, nullptr), (IntSize{1000, 150}));
  s.Steps = 1;
  EXPECT_TRUE(PageRenderStale(s, rendered));
  // Rendered at step 2 and traced at step 1, each pixel covers half the distance, so the size
  // doubles.
  EXPECT_EQ(FrameTraceSize(s, 500, 300, {}, &rendered), (IntSize{1000, 600}));
  s.Steps = 2;
  s.SystemDPI = 500;  // the hardware resolution changed since the rendering
  EXPECT_TRUE(PageRenderStale(s, rendered));
  // Half the resolution halves the size: 500 × 500 / 1000 = 250.
  EXPECT_EQ(FrameTraceSize(s, 500, 300, {}, &rendered), (IntSize{250, 150}));
  s.RotaryWork = s.RotaryRound = true;  // stretched to a revolution: kept as scaled
  EXPECT_EQ(FrameTraceSize(s, 500, 300, {}, &rendered), (IntSize{500, 300}));
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
