// The picture limit and the refusals of the platform-free decoders: pictures of a
// few bytes that declare too much, and records that cannot be walked.
#include <gtest/gtest.h>

#include "imaging/bmp_layout.h"
#include "imaging/bmp_rle.h"
#include "imaging/metafile_records.h"
#include "imaging/pcx_reader.h"
#include "imaging/picture_limit.h"
#include "imaging/tests/bomb_pictures.h"
#include "imaging/tiff_lzw.h"
#include "imaging/tiff_reader.h"

namespace tessaroxa::imaging {
namespace {

using test_support::BmpFile;
using test_support::EmfFile;
using test_support::EmfRecord;
using test_support::GreyTiff;
using test_support::PcxFile;

// These are short names for the three outcomes that every check below compares against.
constexpr PictureError kNone = PictureError::kNone;
constexpr PictureError kTooLarge = PictureError::kTooLarge;
constexpr PictureError kDamaged = PictureError::kDamaged;

// With the default budget the limit counts pixels, not bytes. 5000 x 7000 = 35,000,000 passes at
// 32 bits, yet one more row fails even at 1 bit. A zero side or a depth of 7 is damaged rather
// than too large.
TEST(PictureLimitTest, SizesAroundTheLimit) {
  const struct {
    std::uint64_t width, height;
    int bits;
    PictureError expected;
  } cases[] = {
      {4960, 7016, 32, kNone},  // A4 at 600 dpi
      {5000, 7000, 32, kNone},  // exactly the limit
      {5000, 7001, 1, kTooLarge},
      {35'000'000, 1, 24, kNone},
      {1, 35'000'001, 1, kTooLarge},
      {60000, 60000, 8, kTooLarge},
      {std::uint64_t{1} << 31, std::uint64_t{1} << 31, 1, kTooLarge},
      {std::uint64_t{1} << 32, 1, 8, kTooLarge},
      {0, 10, 8, kDamaged},
      {10, 0, 8, kDamaged},
      {10, 10, 7, kDamaged},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPictureSize(c.width, c.height, c.bits), c.expected)
        << c.width << " x " << c.height << " at " << c.bits;
  }
  // A smaller byte budget refuses by the rows' bytes.
  EXPECT_EQ(CheckPictureSize(1000, 1000, 24, 1000 * 3000 - 1), kTooLarge);
  EXPECT_EQ(CheckPictureSize(1000, 1000, 24, 1000 * 3000), kNone);
}

// Each file declares far more pixels than its few bytes could fill. Every failing decode must
// leave `picture.pixels` empty, showing that the size was judged before a buffer was made.
TEST(PictureLimitTest, BombsAreRefusedBeforeAnythingIsAllocated) {
  const Bytes packbits_row = {0x81, 0x00};  // PackBits: 128 zero bytes
  const struct {
    const char* what;
    Bytes file;
    // The captureless lambdas below convert to this plain function pointer.
    PictureResult (*decode)(std::span<const std::uint8_t>, Pixmap&);
    PictureError expected;
  } cases[] = {
      {"PackBits TIFF 16000 x 16000", GreyTiff(16000, 16000, 32773, packbits_row),
       [](auto b, Pixmap& p) { return ReadTiff(b, p); }, kTooLarge},
      {"TIFF 60000 x 60000", GreyTiff(60000, 60000, 1, {0}),
       [](auto b, Pixmap& p) { return ReadTiff(b, p); }, kTooLarge},
      {"TIFF 2^31 x 1", GreyTiff(0x80000000u, 1, 1, {0}),
       [](auto b, Pixmap& p) { return ReadTiff(b, p); }, kTooLarge},
      {"PCX 60000 x 60000", PcxFile(60000, 60000, Bytes(4096, 0xFF)),
       [](auto b, Pixmap& p) { return ReadPcx(b, p); }, kTooLarge},
      {"PCX rows cut short", PcxFile(64, 64, {0xC1, 0x00}),
       [](auto b, Pixmap& p) { return ReadPcx(b, p); }, kDamaged},
      {"TIFF within the limit", GreyTiff(2, 2, 1, {1, 2, 3, 4}),
       [](auto b, Pixmap& p) { return ReadTiff(b, p); }, kNone},
  };
  for (const auto& c : cases) {
    Pixmap picture;
    const PictureResult result = c.decode(c.file, picture);
    EXPECT_EQ(result.error(), c.expected) << c.what;
    if (!result) {
      EXPECT_TRUE(picture.pixels.empty()) << c.what;
    }
  }
}

// ParseBmp judges the header alone. 23168 x 23168 = 536,756,224 pixels is refused even when the
// RLE data is only an end-of-bitmap code. 5000 x 7000 RLE8 passes, but an empty run list is
// damaged.
TEST(PictureLimitTest, BmpHeadersBeyondTheLimit) {
  const Bytes end_of_bitmap = {0, 1};
  const struct {
    const char* what;
    Bytes file;
    PictureError expected;
  } cases[] = {
      {"RLE4 23168 x 23168, end of bitmap only", BmpFile(23168, 23168, 4, 2, 16, end_of_bitmap),
       kTooLarge},
      {"RLE8 23168 x 23168, end of bitmap only", BmpFile(23168, 23168, 8, 1, 256, end_of_bitmap),
       kTooLarge},
      {"24 bits 60000 x 60000", BmpFile(60000, 60000, 24, 0, 0, {0, 0, 0, 0}), kTooLarge},
      {"1 bit 2^31 - 1 square", BmpFile(0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 2, {0}), kTooLarge},
      {"RLE8 within the limit", BmpFile(5000, 7000, 8, 1, 256, end_of_bitmap), kNone},
      {"RLE8 without runs", BmpFile(4, 4, 8, 1, 256, {}), kDamaged},
  };
  for (const auto& c : cases) {
    BmpLayout layout;
    EXPECT_EQ(ParseBmp(c.file, layout).error(), c.expected) << c.what;
  }
  // The 120-byte file of the reports: header, 16 colours, end of bitmap, no more.
  EXPECT_EQ(BmpFile(23168, 23168, 4, 2, 16, end_of_bitmap).size(), 120u);
}

// Runs expanded into rows of `stride` bytes, bottom row first as in the file.
struct RleCase {
  // This names the case in failure messages.
  const char* what;
  // Width and height are in pixels; `bits` is 4 or 8 and selects RLE4 or RLE8.
  int width, height, bits;
  // These are the encoded run bytes handed to the expander.
  Bytes runs;
  Bytes rows;  // height x stride bytes
};

// In the first case, (3, 7) writes 7 7 7 and (0, 0) ends the line. (0, 3, 1, 2, 5, 0) is an
// absolute run of three bytes padded to an even count, and (0, 1) ends the bitmap. In the RLE4
// cases, a run of 5 of 0x12 alternates nibbles 1 2 1 2 1 into 0x12 0x12 0x10.
TEST(BmpRleTest, RunsAbsoluteRunsAndMoves) {
  const RleCase cases[] = {
      {"RLE8 run, end of line, absolute run",
       4,
       2,
       8,
       {3, 7, 0, 0, 0, 3, 1, 2, 5, 0, 0, 1},
       {7, 7, 7, 0, 1, 2, 5, 0}},
      {"RLE8 run past the row's end is cut", 4, 2, 8, {200, 9, 0, 1}, {9, 9, 9, 9, 0, 0, 0, 0}},
      {"RLE8 delta moves right and up",
       4,
       2,
       8,
       {0, 2, 1, 1, 2, 6, 0, 1},
       {0, 0, 0, 0, 0, 6, 6, 0}},
      {"RLE8 delta past the top stops writing", 4, 2, 8, {0, 2, 0, 200, 4, 9}, Bytes(8, 0)},
      {"RLE4 run alternates nibbles", 5, 1, 4, {5, 0x12, 0, 1}, {0x12, 0x12, 0x10, 0}},
      {"RLE4 absolute run of 3, padded",
       4,
       1,
       4,
       {0, 3, 0x34, 0x50, 1, 0xA0, 0, 1},
       {0x34, 0x5A, 0, 0}},
      {"no end of bitmap", 4, 1, 8, {2, 1}, {1, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    // Four bytes hold every row here: 4 pixels at 8 bits, or up to 5 pixels at 4 bits in 3 bytes.
    const std::size_t stride = 4;
    Bytes rows(stride * static_cast<std::size_t>(c.height), 0);
    ASSERT_TRUE(ExpandBmpRle(c.runs, c.width, c.height, c.bits, rows, stride)) << c.what;
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(BmpRleTest, AbsoluteRunsCutShortAreDamaged) {
  Bytes rows(8, 0);
  // An absolute run of 5 has only 2 bytes left, and one of 2 has only 1. In the last call the
  // 8-byte buffer holds one row although height 2 is asked for.
  EXPECT_EQ(ExpandBmpRle(Bytes{0, 5, 1, 2}, 8, 1, 8, rows, 8).error(), kDamaged);
  EXPECT_EQ(ExpandBmpRle(Bytes{0, 2, 1}, 8, 1, 8, rows, 8).error(), kDamaged);
  EXPECT_EQ(ExpandBmpRle(Bytes{0, 1}, 8, 2, 8, rows, 8).error(), kDamaged);  // rows too few
}

// An EMR_STRETCHDIBITS body of a 1-bit bitmap whose header declares width x height,
// followed by `bits_bytes` bytes of bits.
Bytes StretchDibitsBody(std::int32_t width, std::int32_t height, std::uint32_t bits_bytes) {
  Bytes body(40, 0);  // bounds, destination and source
  // The header sits at 80, just past the 8-byte record head and this 72-byte body start. Its size
  // is 40, and the bits follow at 80 + 40 = 120 with `bits_bytes` bytes. The last two words of the
  // eight are both 1.
  for (std::uint32_t v : {80u, 40u, 120u, bits_bytes, 0u, 0x00CC0020u, 1u, 1u})
    AppendU32Le(body, v);
  // This starts a 40-byte bitmap header: its size, width, height, one plane, one bit per pixel,
  // then six zero words that fill the rest.
  AppendU32Le(body, 40);
  AppendU32Le(body, static_cast<std::uint32_t>(width));
  AppendU32Le(body, static_cast<std::uint32_t>(height));
  AppendU16Le(body, 1);
  AppendU16Le(body, 1);
  for (int i = 0; i < 6; ++i) AppendU32Le(body, 0);
  body.resize(body.size() + bits_bytes, 0);
  return body;
}

// The record count includes the header and the end record. One SAVEDC therefore makes three, so 9
// is too high and 3 is too low for two SAVEDCs. A 32 x 2 1-bit bitmap needs exactly 2 rows of 4
// bytes, which matches its 8 bytes, while 32 x 3 needs 12.
TEST(MetafileRecordsTest, EnhancedMetafileRecords) {
  const EmfRecord save_dc{33, {}};
  const struct {
    const char* what;
    Bytes file;
    PictureError expected;
  } cases[] = {
      {"header and end", EmfFile({}), kNone},
      {"one drawing record", EmfFile({save_dc}), kNone},
      {"record of size 0", EmfFile({{33, {}, 0}}), kDamaged},
      {"record of size 4", EmfFile({{33, {}, 4}}), kDamaged},
      {"size not a multiple of 4", EmfFile({{33, {0, 0, 0, 0}, 10}}), kDamaged},
      {"record past the end", EmfFile({{33, {}, 4000}}), kDamaged},
      {"record count too high", EmfFile({save_dc}, 2540, 1270, 9), kDamaged},
      {"record count too low", EmfFile({save_dc, save_dc}, 2540, 1270, 3), kDamaged},
      {"record count 2^32 - 1", EmfFile({}, 2540, 1270, 0xFFFFFFFF), kDamaged},
      {"second header", EmfFile({{1, {}}}), kDamaged},
      {"bitmap record", EmfFile({{81, StretchDibitsBody(32, 2, 8)}}), kNone},
      {"bitmap of 60000 x 60000", EmfFile({{81, StretchDibitsBody(60000, 60000, 8)}}), kDamaged},
      {"bitmap bits short of its rows", EmfFile({{81, StretchDibitsBody(32, 3, 8)}}), kDamaged},
      {"bitmap header past the record",
       [] {
         Bytes body = StretchDibitsBody(32, 2, 8);
         // Offset 40 of the body is the first of the eight words, the bitmap header's offset, now
         // placed beyond the record.
         PutU32Le(body, 40, 4000);
         return EmfFile({{81, body}});
       }(),
       kDamaged},
      {"empty frame", EmfFile({}, 0, 1270), kDamaged},
      {"frame upside down", EmfFile({}, 2540, -5), kDamaged},
      {"nBytes past the file",
       [] {
         Bytes f = EmfFile({});
         PutU32Le(f, 48, static_cast<std::uint32_t>(f.size() + 4));
         return f;
       }(),
       kDamaged},
      {"header size 0",
       [] {
         Bytes f = EmfFile({});
         PutU32Le(f, 4, 0);
         return f;
       }(),
       kDamaged},
      {"description outside the header",
       [] {
         Bytes f = EmfFile({});
         PutU32Le(f, 60, 10);
         PutU32Le(f, 64, 88);
         return f;
       }(),
       kDamaged},
      {"no end record",
       [&] {
         Bytes f = EmfFile({save_dc});
         // Removing the last 20 bytes drops the end record. The size at 48 and the count at 52 are
         // then corrected to 2, so that the missing end is the only fault.
         f.resize(f.size() - 20);
         PutU32Le(f, 48, static_cast<std::uint32_t>(f.size()));
         PutU32Le(f, 52, 2);
         return f;
       }(),
       kDamaged},
      {"cut inside the header",
       [] {
         Bytes f = EmfFile({});
         // Sixty bytes stop partway into the header.
         f.resize(60);
         return f;
       }(),
       kDamaged},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckEnhancedMetafile(c.file).error(), c.expected) << c.what;
}

// The 18-byte header of a Windows metafile, then records of (words, function).
Bytes Wmf(std::vector<std::pair<std::uint32_t, std::uint16_t>> records, std::uint32_t max_words,
          std::int64_t total_words = -1) {
  // There are nine 16-bit header words, with the total size in words at byte 6 and the largest
  // record in words at byte 12.
  Bytes f;
  AppendU16Le(f, 1);
  AppendU16Le(f, 9);
  AppendU16Le(f, 0x300);
  AppendU32Le(f, 0);  // mtSize, below
  AppendU16Le(f, 0);
  AppendU32Le(f, max_words);
  AppendU16Le(f, 0);
  for (const auto& [words, function] : records) {
    AppendU32Le(f, words);
    AppendU16Le(f, function);
    // Each record is padded with zero words up to its declared length, capped at 100 words, so
    // lengths that are too long can still be declared.
    for (std::uint32_t i = 3; i < words && i < 100; ++i) AppendU16Le(f, 0);
  }
  // Without an override the total is the real length in words. The first WMF case has 9 + 4 + 3 =
  // 16 words, so 14 ends inside the records and 100 runs past the bytes.
  PutU32Le(f, 6, static_cast<std::uint32_t>(total_words >= 0 ? total_words : f.size() / 2));
  return f;
}

TEST(MetafileRecordsTest, WindowsMetafileRecords) {
  const struct {
    const char* what;
    Bytes file;
    PictureError expected;
  } cases[] = {
      {"a record and the end", Wmf({{4, 0x0103}, {3, 0}}, 4), kNone},
      {"record of 0 words", Wmf({{0, 0x0103}, {3, 0}}, 4), kDamaged},
      {"record longer than the largest", Wmf({{5, 0x0103}, {3, 0}}, 4), kDamaged},
      {"record past the end", Wmf({{4, 0x0103}, {3, 0}}, 4, 14), kDamaged},
      {"size past the bytes", Wmf({{4, 0x0103}, {3, 0}}, 4, 100), kDamaged},
      {"no end record", Wmf({{4, 0x0103}}, 4), kDamaged},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckWindowsMetafile(c.file).error(), c.expected) << c.what;
}

TEST(TiffLimitTest, SharedLzwStripsAreReadOnlyAsFarAsTheirRows) {
  // Clear codes produce nothing; input past the longest coding of a strip is dropped,
  // so the byte coded after a long run of them never arrives.
  Bytes clears;
  for (int i = 0; i < 4000; ++i)
    clears.insert(clears.end(), {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00});
  // The 4000 repeats make 36,000 bytes, more than the longest coding allowed for 4 bytes of
  // output.
  EXPECT_LT(LzwLongestCoding(4), clears.size());
  std::vector<std::uint8_t> out(4, 0xEE);
  // Only that prefix is decoded. Clear codes yield nothing, so `out` keeps its 0xEE filler.
  LzwDecode(std::span(clears).first(LzwLongestCoding(out.size())), out);
  EXPECT_EQ(out, Bytes(4, 0xEE));
}

}  // namespace
}  // namespace tessaroxa::imaging
