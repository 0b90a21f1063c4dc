/*
 * Tests the table of image file types and the helpers built on it. Each row's code is expected to
 * be a distinct power of two, so a bit mask can select rows. File types are chosen from a file
 * name's extension or from a buffer's first four bytes, and anything unmatched gives
 * `kUnknownImage`. A mask of codes also builds an open-dialog filter text of description|pattern
 * pairs.
 */
#include "imaging/image_file_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaroxa::imaging {
namespace {

TEST(ImageFileTypesTest, RowCodesArePowersOfTwoInTableOrder) {
  // Row n has code 1 << n, so bit n of a filter mask selects row n. For example, mask 2 + 4
  // selects rows 1 and 2, which FilterTexts expects to be the bmp and emf rows.
  for (std::size_t n = 0; n < ImageFileTypes.size(); ++n) EXPECT_EQ(ImageFileTypes[n].code, 1 << n);
}

TEST(ImageFileTypesTest, ExtensionLookup) {
  const struct {
    const wchar_t* name;
    TImageFileType code;
  } cases[] = {
      {L"seal.bmp", kBmpImage},
      {L"C:\\pics\\scan.Dib", kBmpImage},
      {L"a.tif", kTiffImage},
      {L"a.TIFF", kTiffImage},
      {L"a.gif", kGifImage},
      {L"a.png", kPngImage},
      {L"a.emf", kMetafileImage},
      {L"a.wmf", kMetafileImage},
      {L"photo.JPEG", kJpegImage},
      {L"photo.jpg", kJpegImage},
      {L"a.pcx", kPcxImage},
      {L"logo.yzi", kZipBitmapImage},
      {L"seal.YZL", kSealFilePreview},
      {L"page.dyz", kDocumentPreview},
      {L"plot.plt", kUnknownImage},
      {L"noextension", kUnknownImage},
      {L"C:\\my.pics\\noextension", kUnknownImage},  // the dot of a folder is no extension
      {L"archive.png.bak", kUnknownImage},
      {L"", kUnknownImage},
  };
  // Each case is identified in a failure message by the length of its name.
  for (const auto& c : cases)
    EXPECT_EQ(ImageTypeFromExtension(c.name), c.code) << std::wstring(c.name).size();
}

TEST(ImageFileTypesTest, FirstBytesLookup) {
  const struct {
    std::vector<std::uint8_t> bytes;
    TImageFileType code;
  } cases[] = {
      {{'B', 'M', 0, 0}, kBmpImage},
      {{0x49, 0x49, 0x2A, 0x00}, kTiffImage},
      {{0x4D, 0x4D, 0x00, 0x2A}, kUnknownImage},  // big-endian TIFF is not read
      {{'G', 'I', 'F', '8'}, kGifImage},
      {{0x0A, 5, 1, 8}, kPcxImage},
      {{0x89, 0x50, 0x4E, 0x47}, kPngImage},
      {{0xD7, 0xCD, 0xC6, 0x9A}, kMetafileImage},
      {{0xFF, 0xD8, 0xFF, 0xE0}, kJpegImage},
      {{0x01, 0x00, 0x00, 0x00}, kMetafileImage},
      {{0xE6, 0x59, 0x5A, 0x49}, kZipBitmapImage},
      {{'.', 'Y', 'Z', 'L'}, kSealFilePreview},
      {{'.', 'D', 'Y', 'Z'}, kDocumentPreview},
      {{0x00, 0x00, 0x00, 0x00}, kUnknownImage},
      {{'B', 'M', 0}, kUnknownImage},  // shorter than four bytes
      {{}, kUnknownImage},
  };
  // Each case is identified in a failure message by the size of its byte vector.
  for (const auto& c : cases) EXPECT_EQ(ImageTypeFromFirstBytes(c.bytes), c.code) << c.bytes.size();
}

TEST(ImageFileTypesTest, FilterTexts) {
  // With two rows selected, an "All" entry joining both patterns with ";" comes first, then each
  // row's own description|pattern pair, all separated by "|".
  EXPECT_EQ(
      ImageFileFilter(2 + 4),
      L"All(*.bmp;*.emf)|*.bmp;*.emf|Windows Bitmap(*.bmp)|*.bmp|Windows32 MetaFile(*.emf)|*.emf");
  // With a single row there is no "All" entry.
  EXPECT_EQ(ImageFileFilter(8), L"Portable Network(*.png)|*.png");
  EXPECT_EQ(ImageFileFilter(0), L"");
  // 0x7FFF sets fifteen bits and selects every row; the whole text is expected to be 658
  // characters long.
  const std::wstring all = ImageFileFilter(0x7FFF);
  EXPECT_EQ(all.size(), 658u);
  EXPECT_EQ(all.rfind(L"All(*.dyz;*.bmp;", 0), 0u);
  // 37 is the length of the last description|pattern pair, so the yzl row is expected to close the
  // text.
  EXPECT_EQ(all.substr(all.size() - 37), L"Tessaroxa Vector Graphic(*.yzl)|*.yzl");
  // Bits outside the table select nothing.
  EXPECT_EQ(ImageFileFilter(0x8000 | 8), ImageFileFilter(8));
}

}  // namespace
}  // namespace tessaroxa::imaging
