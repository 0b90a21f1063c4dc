// TIFF and PCX files exchanged with independent implementations: libtiff's tools
// and ImageMagick read what this library writes, and this library reads what they
// write, pixel for pixel (ImageMagick writes no 1-bit or 16-colour PCX, so netpbm's
// ppmtopcx makes those). Skipped when the tools are not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/pcx_reader.h"
#include "imaging/pcx_writer.h"
#include "imaging/tests/test_pictures.h"
#include "imaging/tiff_reader.h"
#include "imaging/tiff_writer.h"

namespace tessaroxa::imaging {
namespace {

using test_support::RgbBytes;
namespace fs = std::filesystem;

// `command -v` exits with 0 only when the shell finds the name; its output is discarded.
bool HasTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class InteropTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test is skipped unless all four tools are present. Otherwise each test gets a fresh
    // folder: `mkdtemp` rewrites the XXXXXX in `pattern` in place, so `pattern` then holds the
    // folder's path.
    if (!HasTool("tiffcp") || !HasTool("tiffinfo") || !HasTool("convert") || !HasTool("ppmtopcx")) {
      GTEST_SKIP() << "libtiff-tools, imagemagick and netpbm are not installed";
    }
    char pattern[] = "/tmp/pixvane_interop_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // `folder_` stays empty when SetUp skipped before creating a folder, so nothing is removed in
    // that case.
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  void Save(const std::string& name, const Bytes& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Reads the whole file; a missing file gives an empty result.
  Bytes Load(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Runs a command in the folder; true when it exits with 0.
  bool Run(const std::string& command) const {
    // Commands run inside the test folder, so they use bare file names; the folder path is
    // single-quoted, output is discarded, and only the exit status counts.
    return std::system(
               ("cd '" + folder_.string() + "' && (" + command + ") >/dev/null 2>&1").c_str()) == 0;
  }
  // The picture's pixels as R, G, B bytes, top-down, as ImageMagick decodes them.
  Bytes RgbOf(const std::string& name) const {
    // A failed conversion gives empty bytes, which then cannot equal the picture's non-empty RGB
    // bytes.
    if (!Run("convert '" + name + "' -depth 8 rgb:decoded.rgb")) return {};
    return Load("decoded.rgb");
  }

  fs::path folder_;
};

// A PPM of the picture, the common input of the other tools.
Bytes Ppm(const Pixmap& picture) {
  // Binary PPM: "P6", width, height and maximum sample 255, followed by the raw R, G, B bytes of
  // every row, top-down.
  const std::string header =
      "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  Bytes out(header.begin(), header.end());
  const Bytes rgb = RgbBytes(picture);
  out.insert(out.end(), rgb.begin(), rgb.end());
  return out;
}

TEST_F(InteropTest, TheirToolsReadOurTiffFiles) {
  const Pixmap picture = test_support::GradientPicture(211, 157);  // four strips
  for (bool compress : {false, true}) {
    Bytes file;
    ASSERT_TRUE(WriteTiff(picture, 300, compress, file));
    Save("ours.tif", file);
    // `tiffinfo -D` also reads the strip data, so a broken strip makes it fail. `tiffcp -c none`
    // rewrites the file uncompressed; that copy and the original must both decode to the same
    // pixels.
    EXPECT_TRUE(Run("tiffinfo -D ours.tif")) << compress;
    EXPECT_TRUE(Run("tiffcp -c none ours.tif copy.tif")) << compress;
    EXPECT_EQ(RgbOf("ours.tif"), RgbBytes(picture)) << compress;
    EXPECT_EQ(RgbOf("copy.tif"), RgbBytes(picture)) << compress;
  }
}

// Each case rebuilds theirs.tif from the same input.ppm. They cover LZW with and without the
// horizontal predictor (`lzw:2`), 7 rows per strip (`-r 7`), and uncompressed strips.
TEST_F(InteropTest, WeReadTheirTiffFiles) {
  const Pixmap picture = test_support::GradientPicture(150, 90);
  Save("input.ppm", Ppm(picture));
  const struct {
    const char* what;
    const char* command;
  } cases[] = {
      {"ImageMagick LZW", "convert input.ppm -type TrueColor -compress lzw theirs.tif"},
      {"ImageMagick uncompressed", "convert input.ppm -type TrueColor -compress none theirs.tif"},
      {"tiffcp LZW",
       "convert input.ppm -compress none plain.tif && tiffcp -c lzw plain.tif theirs.tif"},
      {"tiffcp LZW with predictor",
       "convert input.ppm -compress none plain.tif && tiffcp -c lzw:2 plain.tif theirs.tif"},
      {"tiffcp LZW, small strips",
       "convert input.ppm -compress none plain.tif && tiffcp -c lzw -r 7 plain.tif theirs.tif"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(c.command)) << c.what;
    Pixmap read;
    ASSERT_TRUE(ReadTiff(Load("theirs.tif"), read)) << c.what;
    EXPECT_EQ(RgbBytes(read), RgbBytes(picture)) << c.what;
  }
}

TEST_F(InteropTest, TheirToolsReadOurPcxFiles) {
  const Pixmap picture = test_support::GradientPicture(101, 33);
  Bytes file;
  ASSERT_TRUE(WritePcx(picture, 96, file));
  Save("ours.pcx", file);
  EXPECT_EQ(RgbOf("ours.pcx"), RgbBytes(picture));
}

TEST_F(InteropTest, WeReadTheirPcxFiles) {
  const Pixmap picture = test_support::GradientPicture(61, 20);
  // Palette colours in multiples of four survive the six bits this reader keeps.
  Pixmap coarse = picture;
  // `& 0xF0` leaves multiples of 16, which are also multiples of four, so this reader's six-bit
  // palette components give them back exactly; the case therefore allows tolerance 0.
  for (auto& b : coarse.pixels) b = static_cast<std::uint8_t>(b & 0xF0);
  Pixmap bilevel = picture;
  // Each byte becomes 0 or 255 by its top bit. The loop below then copies each pixel's first byte
  // into the other two, so every pixel is pure black or white, which ppmtopcx writes as 1 bit.
  for (auto& b : bilevel.pixels) b = b & 0x80 ? 255 : 0;
  for (int y = 0; y < bilevel.height; ++y) {
    for (int x = 0; x < bilevel.width; ++x) {
      std::uint8_t* px = bilevel.Row(y) + 3 * x;
      px[1] = px[2] = px[0];
    }
  }
  // Sixteen colours of 6-bit components: this reader rebuilds them as c x 4 + 3.
  Pixmap sixteen = picture;
  // Byte i belongs to pixel i / 3, so every fourth pixel is all 0xFF and the rest all 0x00: two
  // colours. These read back as 63 x 4 + 3 = 255 and 0 x 4 + 3 = 3, which is why this case allows
  // tolerance 3.
  for (std::size_t i = 0; i < sixteen.pixels.size(); ++i)
    sixteen.pixels[i] = (i / 3) % 4 == 0 ? 0xFF : 0x00;
  const struct {
    const char* what;
    const Pixmap* source;
    const char* command;
    int bits;
    int tolerance;
  } cases[] = {
      {"24-bit", &picture, "convert input.ppm -type TrueColor theirs.pcx", 24, 0},
      {"8-bit palette", &coarse, "convert input.ppm -type Palette theirs.pcx", 8, 0},
      {"1-bit", &bilevel, "ppmtopcx input.ppm > theirs.pcx", 1, 0},
      {"16 colours in 4 planes", &sixteen, "ppmtopcx -planes=4 input.ppm > theirs.pcx", 4, 3},
  };
  for (const auto& c : cases) {
    // input.ppm is rewritten for each case, because each case starts from a different source
    // picture.
    Save("input.ppm", Ppm(*c.source));
    ASSERT_TRUE(Run(c.command)) << c.what;
    Pixmap read;
    ASSERT_TRUE(ReadPcx(Load("theirs.pcx"), read)) << c.what;
    EXPECT_EQ(read.bits_per_pixel, c.bits) << c.what;
    const Bytes expected = RgbBytes(*c.source);
    const Bytes actual = RgbBytes(read);
    ASSERT_EQ(actual.size(), expected.size()) << c.what;
    // `worst` is the largest difference of any single byte; the bytes are promoted to int before
    // subtracting, so the difference can be negative before `std::abs`.
    int worst = 0;
    for (std::size_t i = 0; i < actual.size(); ++i)
      worst = std::max(worst, std::abs(actual[i] - expected[i]));
    EXPECT_LE(worst, c.tolerance) << c.what;
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
