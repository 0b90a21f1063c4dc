/*
 * Tests RunPictool end to end. Each test gets its own empty temporary folder and runs command
 * lines through Run with captured streams. Written files are compared byte for byte with what the
 * picgen functions produce directly. Failure cases check the exit code, the single "pictool: "
 * line and that an earlier output file survives unchanged with no ".tmp" left beside it.
 */
#include "tools/pictool/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/picgen/icon_writer.h"
#include "tools/picgen/png_encoder.h"
#include "tools/picgen/recipes.h"
#include "tools/picgen/zipbitmap.h"
#include "tools/pictool/file_io.h"

namespace tessaroxa::pictool {
namespace {

namespace fs = std::filesystem;
using picgen::Bytes;

class PictoolTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep folders of concurrent test processes apart, and remove_all
    // clears leftovers of an earlier run.
    dir_ = fs::path(testing::TempDir()) /
           ("pictool_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::vector<std::string>& args) {
    // Both streams are emptied on each call, so a test that runs several commands sees only the
    // last one's output.
    out_.str("");
    err_.str("");
    const std::vector<std::string_view> views(args.begin(), args.end());
    return RunPictool(views, out_, err_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(PictoolTest, WritesEachFormatOfARecipe) {
  const picgen::Picture picture = picgen::FindRecipe("test-pattern")->make();
  const Bytes png = picgen::EncodePng(picture.canvas);
  const struct {
    const char* format;
    Bytes expected;
  } cases[] = {
      {"png", png},
      {"zipbitmap", picgen::PackZipBitmap(png)},
      {"ico", picgen::WriteIco({&picture.canvas, 1})},
      {"cur", picgen::WriteCur({&picture, 1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string out = Path(std::string("out.") + c.format);
    // An existing file at the output path shows that a successful run replaces it.
    WriteText(out, "an older file");
    ASSERT_EQ(Run({c.format, "test-pattern", out}), 0) << err_.str();
    EXPECT_EQ(ReadWholeFile(out), c.expected);
    // ".tmp" appended to the output is the temporary WriteFileAtomically uses, and none may remain
    // after success.
    EXPECT_FALSE(fs::exists(out + ".tmp"));
    EXPECT_EQ(err_.str(), "");
  }
}

TEST_F(PictoolTest, PacksAPngFile) {
  const std::string png = Path("in.png");
  ASSERT_EQ(Run({"png", "test-pattern", png}), 0) << err_.str();
  // The PNG written by the first run becomes the --from input of the second, so packing a file
  // must match packing the same bytes in memory.
  ASSERT_EQ(Run({"zipbitmap", "--from", png, Path("out.yzi")}), 0) << err_.str();
  EXPECT_EQ(ReadWholeFile(Path("out.yzi")), picgen::PackZipBitmap(ReadWholeFile(png)));
}

TEST_F(PictoolTest, ListsRecipeNames) {
  ASSERT_EQ(Run({"list"}), 0);
  std::string expected;
  for (const picgen::Recipe& recipe : picgen::AllRecipes()) {
    expected += std::string(recipe.name) + "\n";
  }
  EXPECT_EQ(out_.str(), expected);
  // Other tests depend on the "test-pattern" recipe, so it must appear in the listing.
  EXPECT_NE(expected.find("test-pattern\n"), std::string::npos);
}

// Every failure exits non-zero with one line and leaves the earlier output as it was.
TEST_F(PictoolTest, FailsWithOneLineAndKeepsTheEarlierOutput) {
  const std::string out = Path("out.bin");
  const std::string not_png = Path("not.png");
  WriteText(not_png, "GIF89a, not a PNG at all");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "usage:"},
      {{"png"}, "usage:"},
      {{"png", "test-pattern"}, "usage:"},
      {{"png", "test-pattern", out, "extra"}, "usage:"},
      {{"bmp", "test-pattern", out}, "usage:"},
      {{"list", "extra"}, "usage:"},
      {{"zipbitmap", "--from", not_png}, "usage:"},
      {{"png", "no-such-recipe", out}, "unknown recipe 'no-such-recipe'"},
      {{"zipbitmap", "--from", Path("missing.png"), out}, "cannot read"},
      {{"zipbitmap", "--from", not_png, out}, "PNG signature"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The older file is rewritten before every case, so each case shows on its own that a failed
    // run leaves it untouched.
    WriteText(out, "an older file");
    EXPECT_NE(Run(c.args), 0);
    const std::string err = err_.str();
    EXPECT_EQ(err.rfind("pictool: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // The only newline must be the last character, which makes the message exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_EQ(ReadText(out), "an older file");
    EXPECT_FALSE(fs::exists(out + ".tmp"));
  }
}

TEST_F(PictoolTest, ReportsOutputThatCannotBeWritten) {
  // The missing folder makes creating the temporary fail, which is reported as "cannot create".
  EXPECT_NE(Run({"png", "test-pattern", Path("no-such-folder/out.png")}), 0);
  EXPECT_NE(err_.str().find("cannot create"), std::string::npos) << err_.str();

  // A folder in the way of the output: the rename fails and the temporary goes.
  const std::string folder = Path("folder");
  fs::create_directories(fs::path(folder) / "content");
  EXPECT_NE(Run({"png", "test-pattern", folder}), 0);
  EXPECT_NE(err_.str().find("cannot write"), std::string::npos) << err_.str();
  // The failed rename must leave the folder in place.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder + ".tmp"));
}

}  // namespace
}  // namespace tessaroxa::pictool
