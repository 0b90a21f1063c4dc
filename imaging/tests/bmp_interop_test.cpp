// BMP files of the saver read by ImageMagick: the same pixels and the resolution
// given. Skipped when ImageMagick is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "imaging/picture_resolution.h"
#include "imaging/tests/test_pictures.h"

namespace tessaroxa::imaging {
namespace {

using test_support::RgbBytes;
namespace fs = std::filesystem;

// Runs a command and answers what it printed, or nullopt when it failed.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) text += buffer;
  return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

TEST(BmpInteropTest, ImageMagickReadsOurBmpFilesWithTheirResolution) {
  if (!Output("command -v convert")) GTEST_SKIP() << "imagemagick is not installed";
  char pattern[] = "/tmp/pixvane_bmp_interop_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  Pixmap mono;
  AllocatePixmap(mono, 13, 5, 1, 0x5A);
  mono.palette = {{0, 0, 0}, {255, 255, 255}};
  for (const Pixmap& picture : {test_support::GradientPicture(7, 4), mono}) {
    Bytes file;
    ASSERT_TRUE(WriteBmp(picture, PixelsPerMetre(300), file));
    const std::string path = (folder / "picture.bmp").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const std::string rgb = (folder / "picture.rgb").string();
    ASSERT_TRUE(Output("convert '" + path + "' -depth 8 'rgb:" + rgb + "'"));
    std::ifstream in(rgb, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), RgbBytes(picture));
    // 11812 pixels per metre is 118.12 per centimetre.
    const auto resolution = Output("identify -format '%x %y %U' '" + path + "'");
    ASSERT_TRUE(resolution);
    EXPECT_EQ(resolution->substr(0, 6), "118.12") << *resolution;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tessaroxa::imaging
