/*
 * Checks how a picture element's width, height and pixel size follow the loaded picture's
 * proportions when its keep-aspect style is set, and which file names count as pictures by their
 * extension.
 */
#include "sealmodel/picture_rules.h"

#include <gtest/gtest.h>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/picture_extensions.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

// An image element at 254 dpi, 10 px per mm, 20 x 5 mm, with keep-aspect set or cleared in its
// style word.
ElementData Picture(bool keep_aspect) {
  ElementData e = DefaultElementData(ekImage, {});
  SetBooleanStyle(keep_aspect, GetDWordBool(1, ekImage), e.styleWord, ekImage);
  e.geometry[kGeoResolution] = 254;  // 10 pixels per mm
  e.geometry[kGeoWidth] = 20;
  e.geometry[kGeoHeight] = 5;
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
      {"width sets height", ekImage, true, {400, 100}, kGeoWidth, 20, 5, true},
      {"height sets width", ekImage, true, {400, 100}, kGeoHeight, 20, 5, true},
      {"aspect off", ekImage, false, {400, 100}, kGeoWidth, 20, 5, true},
      {"no picture size", ekImage, true, {0, 100}, kGeoWidth, 20, 5, false},
      {"not a picture", ekRectangle, true, {400, 100}, kGeoWidth, 20, 5, false},
  };
  for (const Case& c : cases) {
    ElementData e = Picture(c.keep);
    // Swaps only the kind bits, keeping the rest of the kind word.
    e.kindWord = (e.kindWord & ~kKindMask) | static_cast<std::uint32_t>(c.kind);
    e.geometry[kGeoWidth] = 20;
    e.geometry[kGeoHeight] = 5;
    // A picture four times as wide as high: the side not set follows.
    if (c.index == kGeoWidth) e.geometry[kGeoHeight] = 99;
    if (c.index == kGeoHeight) e.geometry[kGeoWidth] = 99;
    // For a 400 x 100 picture, width 20 gives height 20 * 100 / 400 = 5; without keep-aspect the
    // other side keeps its 99, and a zero picture width or a non-image kind reports false.
    const bool concerned = ApplyPictureAspect(e, c.index, c.picture);
    EXPECT_EQ(concerned, c.concerned) << c.what;
    if (c.keep && c.concerned) {
      EXPECT_DOUBLE_EQ(e.geometry[kGeoWidth], c.width) << c.what;
      EXPECT_DOUBLE_EQ(e.geometry[kGeoHeight], c.height) << c.what;
    } else {
      EXPECT_DOUBLE_EQ(e.geometry[c.index == kGeoWidth ? kGeoHeight : kGeoWidth], 99) << c.what;
    }
  }
}

TEST(PictureAspectTest, TakingOverAPictureFitsTheHeight) {
  ElementData e = Picture(true);
  // Width 20 at 100 x 300 gives height 20 * 300 / 100 = 60.
  EXPECT_TRUE(FitHeightToPicture(e, {100, 300}));
  EXPECT_DOUBLE_EQ(e.geometry[kGeoHeight], 60);
  ElementData free = Picture(false);
  EXPECT_FALSE(FitHeightToPicture(free, {100, 300}));
  EXPECT_DOUBLE_EQ(free.geometry[kGeoHeight], 5);
}

TEST(PictureAspectTest, TargetPixelSize) {
  // 20 x 5 mm at 10 px per mm is 200 x 50; a kept aspect gives 200 * 300 / 400 = 150, and a zero
  // picture width falls back to 50.
  EXPECT_EQ(TargetPixelSize(Picture(false), {400, 100}), (PixelSize{200, 50}));
  EXPECT_EQ(TargetPixelSize(Picture(true), {400, 300}), (PixelSize{200, 150}));
  EXPECT_EQ(TargetPixelSize(Picture(true), {0, 300}), (PixelSize{200, 50}));
}

TEST(PictureExtensionsTest, TheTwelveExtensionsInAnyCase) {
  struct Case {
    const wchar_t* name;
    bool picture;
  };
  // Only the last extension counts, in any case; a name with no dot or an extension on a directory
  // is no picture.
  for (const Case& c :
       {Case{L"a.jpeg", true}, Case{L"B.TIF", true}, Case{L"c.Tiff", true}, Case{L"d.yzi", true},
        Case{L"e.jpe", false}, Case{L"f.dyz", false}, Case{L"bmp", false},
        Case{L"dir.png\\file", false}, Case{L"x.png.txt", false}, Case{L"y.txt.png", true}}) {
    EXPECT_EQ(IsPictureFile(c.name), c.picture) << std::string(c.name, c.name + wcslen(c.name));
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel
