// Documents that hold sizes no page or seal can have are refused by the readers with
// failure code 5; everything the program itself makes stays readable, and the largest
// page lays out with a bounded number of pixels and grid lines.
#include "sealmodel/size_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "sealmodel/element_record.h"
#include "sealmodel/page_view.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Lengths are in millimetres, so a million is one kilometre.
constexpr double kOneKm = 1'000'000.0;
constexpr double kHuge = 5.68e8;
// A fixed save time keeps every written document the same from run to run.
const DateTimeCode kSavedAt = DateTimeCodesOf({2024, 5, 7, 13, 45, 9});
const PageGeometry kA4NarrowMargins{210.0, 297.0, 6.0, 6.0, 6.0, 6.0};
constexpr int kLargestZoom = 1000;  // the designer's largest zoom
// 96 screen pixels per inch divided by 25.4 mm per inch gives about 3.78 pixels per mm.
constexpr double kScreenPixelsPerMm = 96 / 25.4;

// Each seal is first encoded with SealRecordBytes, then the page document is written around those
// records.
Bytes PageWith(const PageGeometry& page, const std::vector<StoredSeal>& seals = {}) {
  std::vector<Bytes> records;
  for (const StoredSeal& s : seals) records.push_back(SealRecordBytes(s));
  return WritePageDocument(page, records, kSavedAt);
}

// The failure code the page reader gives: the opener's, else the records'.
int PageFailure(const Bytes& document) {
  // A code from the document opener is returned before any record is read.
  const ValidatedDocument opened = ValidateDocument(document, DocumentKind::kAny);
  if (opened.code != 0) return opened.code;
  // A read that fails without setting a code returns -1, which matches no expected failure.
  int failure = -1;
  const bool read = ReadPageDocument(document, opened, &failure).has_value();
  return read ? 0 : failure;
}

StoredSeal SealOf(ElementData element) {
  StoredSeal seal;
  seal.elements.push_back({std::move(element), {}});
  return seal;
}

// One element field to overwrite: the element kind, the geometry index and the value to store
// there.
struct ElementCase {
  const char* name;
  int kind;
  std::size_t index;
  double value;
};

// Each value read back through the element reader, the seal reader and a whole page.
TEST(SizeBoundsTest, ElementValuesNoSealCanHaveAreRefusedWithTheirFailureCode) {
  FillDefaultTexts();
  const ElementCase cases[] = {
      {"huge width", ekEllipse, kGeoWidth, kHuge},
      {"1 km height", ekRectangle, kGeoHeight, kOneKm},
      {"NaN width", ekEllipse, kGeoWidth, kNaN},
      {"infinite height", ekStar, kGeoHeight, kInfinity},
      {"huge x position", ekEllipse, kGeoOffsetX, kHuge},
      {"1 km y position", ekEllipse, kGeoOffsetY, -kOneKm},
      {"NaN x position", ekEllipse, kGeoOffsetX, kNaN},
      {"huge line width", ekEllipse, kGeoLineWidth, kHuge},
      {"1 km line width of a ring", ekEllipse, kGeoLineWidth, kOneKm},
      {"NaN line width", ekEllipse, kGeoLineWidth, kNaN},
      {"negative line width", ekEllipse, kGeoLineWidth, -0.5},
      {"negative scratch width", ekRectangle, kGeoScratchWidth, -1.0},
      {"huge cell width", ekLineText, kGeoParam11, kHuge},
      {"1 km cell height", ekArcText, kGeoParam12, kOneKm},
      {"NaN cell height", ekLineText, kGeoParam12, kNaN},
      {"infinite cell width", ekArcText, kGeoParam11, -kInfinity},
      {"1 km seal copy", ekEllipse, kGeoSealWidth, kOneKm},
      {"NaN resolution", ekEllipse, kGeoResolution, kNaN},
      {"1 km corner", ekRoundRect, kGeoParam12, kOneKm},
  };
  for (const ElementCase& c : cases) {
    ElementData element = DefaultElementData(c.kind, {});
    element.geometry[c.index] = c.value;
    Bytes record;
    // The record is written without pictures; the writer does not refuse the value, only the
    // readers do.
    WriteElementRecord(element, {}, record);

    SpanSource source(record);
    ElementData read;
    ElementPictures pictures;
    RecordFailure failure = RecordFailure::kNone;
    EXPECT_FALSE(ReadElementRecord(source, read, pictures, &failure)) << c.name;
    EXPECT_EQ(failure, RecordFailure::kImpossibleSize) << c.name;
    // A refused element leaves the output equal to a default ElementData.
    EXPECT_EQ(read, ElementData{}) << c.name;

    const Bytes sealRecord = SealRecordBytes(SealOf(element));
    SpanSource sealSource(sealRecord);
    SealData seal;
    std::vector<StoredElement> elements;
    // The seal reader must pass on the element's failure code, not a code of its own.
    EXPECT_FALSE(ReadSealRecord(sealSource, kGroupIdVersion, seal, elements, &failure)) << c.name;
    EXPECT_EQ(failure, RecordFailure::kImpossibleSize) << c.name;

    // At page level the same refusal surfaces as the numeric kImpossibleSizeFailure.
    EXPECT_EQ(PageFailure(PageWith(kA4NarrowMargins, {SealOf(element)})), kImpossibleSizeFailure)
        << c.name;
  }
}

TEST(SizeBoundsTest, SealValuesNoPageCanHaveAreRefusedWithTheirFailureCode) {
  struct Case {
    const char* name;
    // A pointer to member lets each row name the one seal field it overwrites.
    double SealData::*field;
    double value;
  } const cases[] = {
      {"huge left", &SealData::leftMm, kHuge},
      {"1 km top", &SealData::topMm, -kOneKm},
      {"NaN left", &SealData::leftMm, kNaN},
      {"infinite top", &SealData::topMm, kInfinity},
      {"huge width", &SealData::widthMm, kHuge},
      {"1 km height", &SealData::heightMm, kOneKm},
      {"NaN width", &SealData::widthMm, kNaN},
      {"infinite height", &SealData::heightMm, kInfinity},
  };
  for (const Case& c : cases) {
    StoredSeal seal = SealOf(DefaultElementData(ekEllipse, {}));
    seal.seal.*c.field = c.value;
    EXPECT_EQ(PageFailure(PageWith(kA4NarrowMargins, {seal})), kImpossibleSizeFailure) << c.name;
    const Bytes file = WriteSealFile(SealRecordBytes(seal), std::nullopt, kSavedAt);
    int failure = 0;
    // The seal file is opened as a seal file before its record is read.
    EXPECT_FALSE(ReadSealFile(file, ValidateDocument(file, DocumentKind::kSealFile), &failure))
        << c.name;
    EXPECT_EQ(failure, kImpossibleSizeFailure) << c.name;
  }
  // A record that does not fit keeps its own code.
  Bytes cut = PageWith(kA4NarrowMargins, {SealOf(DefaultElementData(ekEllipse, {}))});
  // The patch leaves a record that does not fit, which yields 3 rather than
  // kImpossibleSizeFailure, so the size checks do not hide other failures.
  PutU32Le(cut, 8, 2);
  EXPECT_EQ(PageFailure(cut), 3);
}

// What the program makes: its defaults, the property window's longest lengths, seals
// placed off the page, the negative cell a line text gets in a narrow seal.
TEST(SizeBoundsTest, EverythingTheProgramMakesIsRead) {
  // Every fixture element must pass ElementPossible on its own.
  for (const RecordCase& c : AllRecordCases()) EXPECT_TRUE(ElementPossible(c.element)) << c.name;

  ElementData largest = DefaultElementData(ekEllipse, {});
  // The largest allowed lengths and places are stored exactly, so the bounds must accept their own
  // limits.
  for (std::size_t i : {kGeoWidth, kGeoHeight, kGeoLineWidth, kGeoScratchWidth, kGeoParam11})
    largest.geometry[i] = kMaxLengthMm;
  largest.geometry[kGeoOffsetX] = -kMaxPlaceMm;
  largest.geometry[kGeoOffsetY] = kMaxPlaceMm;
  ElementData narrowText = DefaultElementData(ekLineText, {});
  narrowText.geometry[kGeoParam11] = -0.05;
  StoredSeal seal = SealOf(largest);
  seal.elements.push_back({narrowText, {}});
  seal.seal.leftMm = -kMaxPlaceMm;
  seal.seal.topMm = kMaxPlaceMm;
  seal.seal.widthMm = seal.seal.heightMm = kMaxLengthMm;

  const PageGeometry largestPage{kMaxPageSideMm, kMaxPageSideMm, 0, 0, 0, 0};
  // A printer page may have a small negative margin and still be read.
  const PageGeometry printerMargins{210.0, 297.0, 3.4, 3.4, -0.4, 0.2};
  for (const PageGeometry& page : {kA4NarrowMargins, largestPage, printerMargins})
    EXPECT_EQ(PageFailure(PageWith(page, {seal})), 0) << page.width << " " << page.right;
}

TEST(SizeBoundsTest, PagesNoPageCanHaveAreRefusedWithTheirFailureCode) {
  // A side whose pixels at the largest zoom come near INT_MAX.
  const double nearIntMax = (INT_MAX - 10) / PixelsPerMmAt(kScreenPixelsPerMm, kLargestZoom);
  // Margins default to 6 mm; a case passes its own only where they are the point of the test.
  const auto page = [](double w, double h, double l = 6, double t = 6, double r = 6, double b = 6) {
    return PageGeometry{w, h, l, t, r, b};
  };
  struct Case {
    const char* name;
    PageGeometry page;
  } const cases[] = {
      {"huge width", page(kHuge, 297)},
      {"near INT_MAX pixels", page(210, nearIntMax)},
      {"just beyond the largest page", page(kMaxPageSideMm + 0.001, 297)},
      {"NaN width", page(kNaN, 297)},
      {"infinite height", page(210, kInfinity)},
      {"zero width", page(0, 297)},
      {"negative height", page(210, -297)},
      {"NaN margin", page(210, 297, kNaN)},
      {"infinite margin", page(210, 297, 6, 6, 6, -kInfinity)},
      {"margins meeting", page(210, 297, 105, 6, 105)},
      {"margins crossing", page(210, 297, 6, 200, 6, 100)},
      {"margin beyond the side", page(210, 297, 6, 6, -300)},
  };
  for (const Case& c : cases) {
    const Bytes document = PageWith(c.page);
    // The opener itself refuses these pages, before any record is read.
    EXPECT_EQ(ValidateDocument(document, DocumentKind::kPageDocument).code, kImpossibleSizeFailure)
        << c.name;
    EXPECT_EQ(PageFailure(document), kImpossibleSizeFailure) << c.name;
  }
  // The same page behind an exported picture.
  const Bytes png = FakePng(1);
  // An exported picture carrying the same impossible page must be refused by the opener too.
  const Bytes embedded =
      WriteEmbeddedDocument(png, page(kHuge, 297), std::vector<Bytes>{}, 300, kSavedAt);
  EXPECT_EQ(ValidateDocument(embedded, DocumentKind::kAny).code, kImpossibleSizeFailure);
  // Seal files carry no page.
  const Bytes sealFile =
      WriteSealFile(SealRecordBytes(SealOf(DefaultElementData(0, {}))), std::nullopt, kSavedAt);
  // A seal file has no page to check, so the opener accepts it with code 0.
  EXPECT_EQ(ValidateDocument(sealFile, DocumentKind::kAny).code, 0);
}

TEST(SizeBoundsTest, TheLargestPageLaysOutWithBoundedPixelsAndGridLines) {
  PageMm largest;
  largest.width = largest.height = kMaxPageSideMm;
  const double perMm = PixelsPerMmAt(kScreenPixelsPerMm, kLargestZoom);
  // The control width is the bevel plus the page side in pixels, rounded to the nearest integer.
  const ControlExtent control = PageControlSize(vmPage, largest, perMm);
  EXPECT_EQ(control.width,
            kPageBevelWidth + static_cast<int>(std::nearbyint(kMaxPageSideMm * perMm)));
  const ControlExtent extent = LayoutExtent(vmPage, control);
  const auto lines = GridLines(true, kLargestZoom, perMm, extent.width);
  // One line every 5 mm, and the last one at the edge.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kMaxPageSideMm / GridStepMm(kLargestZoom)));
  // The last line must lie at or beyond the layout width, so the grid reaches the page edge.
  EXPECT_GE(lines.back(), extent.width);
}

// Layout arithmetic fed with what no document can hold still saturates and ends.
TEST(SizeBoundsTest, PixelConversionsSaturateAndTheGridStaysBounded) {
  PageMm absurd;
  // The width in pixels far exceeds INT_MAX and must saturate there instead of overflowing.
  absurd.width = 5.68e8;
  absurd.height = -5.68e8;
  absurd.margins[2] = -1e300;
  const double perMm = PixelsPerMmAt(kScreenPixelsPerMm, kLargestZoom);
  const ControlExtent control = PageControlSize(vmPage, absurd, perMm);
  EXPECT_EQ(control.width, INT_MAX);
  // The negative height saturates at INT_MIN before the bevel width is added.
  EXPECT_EQ(control.height, INT_MIN + kPageBevelWidth);
  EXPECT_EQ(PrintableRectOf(absurd, perMm).right, INT_MAX);
  // Even at 0.1 pixels per mm over INT_MAX pixels, the grid stays within kMaxGridLines.
  EXPECT_LE(GridLines(true, kLargestZoom, 0.1, INT_MAX).size(), kMaxGridLines);
  EXPECT_LE(GridLines(true, kLargestZoom, perMm, INT_MAX).size(), kMaxGridLines);
}

TEST(SizeBoundsTest, APrinterSheetIsKeptWithinTheLargestPage) {
  // A roll of 15 m at 600 dots per inch with 5 mm margins all round.
  const int roll = static_cast<int>(15000 / 25.4 * 600);
  const auto page = PageFromPrinterMetrics({9921, roll, 118, 118, 410, 14990, 600, 600});
  ASSERT_TRUE(page.has_value());
  // The 15 m roll is clamped to the largest page side.
  EXPECT_EQ(page->height, kMaxPageSideMm);
  // The clamped sheet, with its margins, must itself pass PagePossible.
  EXPECT_TRUE(PagePossible({page->width, page->height, page->margins[0], page->margins[1],
                            page->margins[2], page->margins[3]}));
  // A driver that reports no sheet leaves the page alone.
  EXPECT_FALSE(PageFromPrinterMetrics({0, 7016, 0, 0, 0, 297, 600, 600}).has_value());
}

}  // namespace
}  // namespace tessaroxa::sealmodel
