#include "sealmodel/picture_rules.h"

#include <gtest/gtest.h>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/picture_extensions.h"

namespace tessaroxa::sealmodel {
namespace {

ElementData Picture(bool keep_aspect) {
  ElementData e = DefaultElementData(geometry::ekImage, {});
  geometry::SetBooleanStyle(keep_aspect, geometry::GetDWordBool(1, geometry::ekImage), e.styleWord,
                            geometry::ekImage);
  e.geometry[geometry::kGeoResolution] = 254;  // 10 pixels per mm
  e.geometry[geometry::kGeoWidth] = 20;
  e.geometry[geometry::kGeoHeight] = 5;
  return e;
}

TEST(PictureAspectTest, TheOtherSideFollowsOnlyWhenTheAspectIsKept) {
  struct Case {
    const char* what;
    int kind;
    bool keep;
    PictureSize picture;
    int index;
    double width, height;  // after setting
    bool concerned;
  };
  const Case cases[] = {
      {"width sets height", geometry::ekImage, true, {400, 100}, geometry::kGeoWidth, 20, 5, true},
      {"height sets width", geometry::ekImage, true, {400, 100}, geometry::kGeoHeight, 20, 5, true},
      {"aspect off", geometry::ekImage, false, {400, 100}, geometry::kGeoWidth, 20, 5, true},
      {"no picture size", geometry::ekImage, true, {0, 100}, geometry::kGeoWidth, 20, 5, false},
      {"not a picture", geometry::ekRectangle, true, {400, 100}, geometry::kGeoWidth, 20, 5, false},
  };
  for (const Case& c : cases) {
    ElementData e = Picture(c.keep);
    e.kindWord = (e.kindWord & ~kKindMask) | static_cast<std::uint32_t>(c.kind);
    e.geometry[geometry::kGeoWidth] = 20;
    e.geometry[geometry::kGeoHeight] = 5;
    // A picture four times as wide as high: the side not set follows.
    if (c.index == geometry::kGeoWidth) e.geometry[geometry::kGeoHeight] = 99;
    if (c.index == geometry::kGeoHeight) e.geometry[geometry::kGeoWidth] = 99;
    const bool concerned = ApplyPictureAspect(e, c.index, c.picture);
    EXPECT_EQ(concerned, c.concerned) << c.what;
    if (c.keep && c.concerned) {
      EXPECT_DOUBLE_EQ(e.geometry[geometry::kGeoWidth], c.width) << c.what;
      EXPECT_DOUBLE_EQ(e.geometry[geometry::kGeoHeight], c.height) << c.what;
    } else {
      EXPECT_DOUBLE_EQ(
          e.geometry[c.index == geometry::kGeoWidth ? geometry::kGeoHeight : geometry::kGeoWidth],
          99)
          << c.what;
    }
  }
}

TEST(PictureAspectTest, TakingOverAPictureFitsTheHeight) {
  ElementData e = Picture(true);
  EXPECT_TRUE(FitHeightToPicture(e, {100, 300}));
  EXPECT_DOUBLE_EQ(e.geometry[geometry::kGeoHeight], 60);
  ElementData free = Picture(false);
  EXPECT_FALSE(FitHeightToPicture(free, {100, 300}));
  EXPECT_DOUBLE_EQ(free.geometry[geometry::kGeoHeight], 5);
}

TEST(PictureAspectTest, TargetPixelSize) {
  EXPECT_EQ(TargetPixelSize(Picture(false), {400, 100}), (PixelSize{200, 50}));
  EXPECT_EQ(TargetPixelSize(Picture(true), {400, 300}), (PixelSize{200, 150}));
  EXPECT_EQ(TargetPixelSize(Picture(true), {0, 300}), (PixelSize{200, 50}));
}

TEST(PictureExtensionsTest, TheTwelveExtensionsInAnyCase) {
  struct Case {
    const wchar_t* name;
    bool picture;
  };
  for (const Case& c :
       {Case{L"a.jpeg", true}, Case{L"B.TIF", true}, Case{L"c.Tiff", true}, Case{L"d.yzi", true},
        Case{L"e.jpe", false}, Case{L"f.dyz", false}, Case{L"bmp", false},
        Case{L"dir.png\\file", false}, Case{L"x.png.txt", false}, Case{L"y.txt.png", true}}) {
    EXPECT_EQ(IsPictureFile(c.name), c.picture) << std::string(c.name, c.name + wcslen(c.name));
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel
