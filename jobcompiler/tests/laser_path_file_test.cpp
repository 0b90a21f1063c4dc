/*
 * Tests the laser-path file format: a fixed text header, then four fields between five percent
 * signs (start X and Y, end X and Y), then the job text. It checks building a file, parsing the
 * header back, reading out the text and appending a second job. It also checks which inputs the
 * parser refuses and how it reads fields that are not 32-bit numbers. The parse result carries
 * positions such as ThirdPercent, which LaserPathText and AppendToLaserPathFile then use against
 * the same file.
 */
#include "jobcompiler/laser_path_file.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaroxa::jobcompiler {
namespace {

// The parser checks the first line of this header; changing it or leaving it unended is refused
// further down.
const std::string kFileHeader =
    "Document type : QELTRACE file\r\n"
    "File version: 1.0.01\r\n"
    "Copyright (C) the makers of Tessaroxa. All rights reserved.\r\n"
    "Creator-Software: Tessaroxa(R) Seal System\r\n"
    "\r\n";

TEST(LaserPathFileTest, LoneRasterJobIsHeaderZeroPointsAndText) {
  EXPECT_EQ(BuildLaserPathFile("IV2450321G001RS0BEaDFNSE", {0, 0}, {0, 0}),
            kFileHeader + "%0%0%0%0%IV2450321G001RS0BEaDFNSE");
  // The header holds no percent sign, so the first '%' in a built file opens the point fields.
  EXPECT_EQ(kFileHeader.find('%'), std::string::npos);
}

TEST(LaserPathFileTest, PointsAndTextReadBack) {
  const std::string file =
      BuildLaserPathFile("ICVabcFNSE", {-12, 34}, {2147483647, -2147483647 - 1});
  const auto points = ParseLaserPathHeader(file);
  ASSERT_TRUE(points);
  EXPECT_EQ(points->Start, (TPoint{-12, 34}));
  EXPECT_EQ(points->End, (TPoint{2147483647, -2147483647 - 1}));
  // ThirdPercent is the third of the five marks, the one after start X and start Y, so the ten
  // characters after it are End.X.
  EXPECT_EQ(file[points->ThirdPercent], '%');
  EXPECT_EQ(file.substr(points->ThirdPercent + 1, 10), "2147483647");
  EXPECT_EQ(LaserPathText(file, *points), "ICVabcFNSE");
}

TEST(LaserPathFileTest, ForeignOrDamagedFilesAreRefused) {
  const struct {
    const char* why;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"plotter file", "IN;PU0,0;PD100,0;%1%2%3%4%IV"},
      {"first line changed", "Document type : QELTRACE fil\r\n%0%0%0%0%IV"},
      {"first line not ended", "Document type : QELTRACE file%0%0%0%0%IV"},
      {"four marks", kFileHeader + "%0%0%0%0"},
  };
  // Each is refused: no header at all, a wrong or unended first line, or only four marks, so no
  // fifth '%' precedes the text.
  for (const auto& c : cases) EXPECT_FALSE(ParseLaserPathHeader(c.file)) << c.why;
  // A field that is not a whole number of 32 bits reads as 0, and the others stay.
  const struct {
    const char* why;
    std::string file;
  } not_numbers[] = {
      {"field not a number", kFileHeader + "%7%x%7%7%IV"},
      {"empty field", kFileHeader + "%7%%7%7%IV"},
      {"number with tail", kFileHeader + "%7%12a%7%7%IV"},
      {"beyond 32 bits", kFileHeader + "%7%2147483648%7%7%IV"},
      {"blank in field", kFileHeader + "%7% 1%7%7%IV"},
  };
  // In every case only start Y is bad; it reads as 0, the other three fields still read 7,
  // FieldsAreNumbers is cleared, and the text after the fifth mark is still found. 2147483648 is
  // one past the 32-bit maximum.
  for (const auto& c : not_numbers) {
    const auto points = ParseLaserPathHeader(c.file);
    ASSERT_TRUE(points) << c.why;
    EXPECT_FALSE(points->FieldsAreNumbers) << c.why;
    EXPECT_EQ(points->Start, (TPoint{7, 0})) << c.why;
    EXPECT_EQ(points->End, (TPoint{7, 7})) << c.why;
    EXPECT_EQ(LaserPathText(c.file, *points), "IV") << c.why;
  }
  // A line ended by LF alone and signed fields are fine.
  const auto lf = ParseLaserPathHeader("Document type : QELTRACE file\n%+5%-6%0%0%IV");
  ASSERT_TRUE(lf);
  EXPECT_EQ(lf->Start, (TPoint{5, -6}));
  EXPECT_TRUE(lf->FieldsAreNumbers);
}

TEST(LaserPathFileTest, AppendKeepsFirstStartAndTakesSecondEnd) {
  const std::string file = BuildLaserPathFile("IV2450321G001RS0BEaDFNSE", {100, 200}, {300, 400});
  const auto points = ParseLaserPathHeader(file);
  ASSERT_TRUE(points);
  const std::string joined =
      AppendToLaserPathFile(file, *points, "IV2450321G001RS0BEbDFNSE", {600, 390}, {700, 800});
  // The same join as two queued jobs: "@", the move (300, -10), "NSE", the second
  // job without its "I".
  EXPECT_EQ(joined,
            kFileHeader + "%100%200%700%800%IV2450321G001RS0BEaD@Rz|tTjNSEV2450321G001RS0BEbDFNSE");
  // Re-parsing checks that the rewritten header keeps the first start and the second end.
  const auto again = ParseLaserPathHeader(joined);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Start, (TPoint{100, 200}));
  EXPECT_EQ(again->End, (TPoint{700, 800}));
}

TEST(LaserPathFileTest, AppendNeverCutsTheHeader) {
  // A text without "F" loses nothing; the "F" of "File version" stays.
  const std::string file = BuildLaserPathFile("IVab", {0, 0}, {0, 0});
  const auto joined =
      AppendToLaserPathFile(file, *ParseLaserPathHeader(file), "IVcd", {0, 0}, {1, 1});
  // "IVab" has no "F", so nothing is cut from it. The move from (0, 0) to (0, 0) is zero and adds
  // nothing between "@" and "NSE".
  EXPECT_EQ(joined, kFileHeader + "%0%0%1%1%IVab@NSEVcd");
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
