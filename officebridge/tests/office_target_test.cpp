/*
 * Checks the target table and its helpers: target numbers 0 to 5 with their ProgIDs and two
 * messages each, rejection of every other number, the application caption, the program name cut
 * from a path, and millimetres turned into whole points.
 */
#include "officebridge/office_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessaroxa::officebridge {
namespace {

TEST(OfficeTargetTest, EachTargetHasItsProgIdAndMessages) {
  struct Case {
    int value;
    const wchar_t* prog_id;
    const wchar_t* refused;
    const wchar_t* not_installed;
  };
  const Case cases[] = {
      {0, L"Word.Application", L"Microsoft Word has refused to call!",
       L"Microsoft Word may not be installed!"},
      {1, L"Excel.Application", L"Microsoft Excel has refused to call!",
       L"Microsoft Excel may not be installed!"},
      {2, L"PowerPoint.Application", L"Microsoft PowerPoint has refused to call!",
       L"Microsoft PowerPoint may not be installed!"},
      {3, L"WPS.Application", L"Kingsoft WPS has refused to call!",
       L"Kingsoft WPS may not be installed!"},
      {4, L"ET.Application", L"Kingsoft ET has refused to call!",
       L"Kingsoft ET may not be installed!"},
      {5, L"WPP.Application", L"Kingsoft WPP has refused to call!",
       L"Kingsoft WPP may not be installed!"},
  };
  for (const Case& c : cases) {
    const auto target = FindTarget(c.value);
    ASSERT_TRUE(target) << c.value;
    EXPECT_EQ(ProgId(*target), c.prog_id);
    EXPECT_EQ(RefusedMessage(*target), c.refused);
    EXPECT_EQ(NotInstalledMessage(*target), c.not_installed);
  }
  // Negative, just-past-the-end and extreme numbers must all give no target.
  for (int outside : {-1, 6, 255, std::numeric_limits<int>::min()}) {
    EXPECT_FALSE(FindTarget(outside)) << outside;
  }
}

TEST(OfficeTargetTest, CaptionNamesTheCallingProgram) {
  EXPECT_EQ(ApplicationCaption(*FindTarget(4), L"Tessaroxa"), L"ET for Tessaroxa");
}

TEST(OfficeTargetTest, ProgramNameDropsFolderAndExtension) {
  EXPECT_EQ(ProgramNameFromPath(L"C:\\Program Files\\Tessaroxa\\Tessaroxa.exe"), L"Tessaroxa");
  // Only the last extension is dropped, and a dot in a folder name is not taken for one:
  // C:\v1.2\NoExtension gives NoExtension.
  EXPECT_EQ(ProgramNameFromPath(L"C:\\v1.2\\seal.maker.exe"), L"seal.maker");
  EXPECT_EQ(ProgramNameFromPath(L"C:\\v1.2\\NoExtension"), L"NoExtension");
  EXPECT_EQ(ProgramNameFromPath(L"Tool.exe"), L"Tool");
  EXPECT_EQ(ProgramNameFromPath(L""), L"");
}

// 50 mm is 50 / 25.4 * 72 = 141.73 points, which rounds to 142. Exact halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4. Results beyond the int32 range clamp to its limits,
// and NaN gives 0.
TEST(OfficeTargetTest, PointsRoundHalvesToEvenAndStayInRange) {
  EXPECT_EQ(MmToOfficePoints(50), 142);  // 141.73
  EXPECT_EQ(MmToOfficePoints(-50), -142);
  EXPECT_EQ(MmToOfficePoints(25.4 * 2.5 / 72), 2);  // 2.5 points
  EXPECT_EQ(MmToOfficePoints(25.4 * 3.5 / 72), 4);  // 3.5 points
  EXPECT_EQ(MmToOfficePoints(1e300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(MmToOfficePoints(-1e300), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(MmToOfficePoints(std::nan("")), 0);
}

}  // namespace
}  // namespace tessaroxa::officebridge
