#include "common/path_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tessaroxa {
namespace {

struct PathPartsCase {
  std::wstring_view path, folder, name, extension;
};

// Five copies of this split once used three separator sets; the cases where they gave
// different answers are the ones with a slash or a drive's colon.
TEST(PathPartsTest, SplitsAtTheLastSeparatorOfAnyKind) {
  const PathPartsCase cases[] = {
      {L"C:\\x.d\\pic.PNG", L"C:\\x.d\\", L"pic.PNG", L".PNG"},
      {L"C:\\x.d\\pic", L"C:\\x.d\\", L"pic", L""},  // a folder's dot is not an extension
      {L"C:/seals/a.dyz", L"C:/seals/", L"a.dyz", L".dyz"},
      {L"C:\\seals/a.b\\c", L"C:\\seals/a.b\\", L"c", L""},
      {L"C:a.emf", L"C:", L"a.emf", L".emf"},  // the current folder of drive C
      {L"\\\\server\\share\\job.plt", L"\\\\server\\share\\", L"job.plt", L".plt"},
      {L"a.tar.gz", L"", L"a.tar.gz", L".gz"},
      {L"name.", L"", L"name.", L"."},
      {L".bmp", L"", L".bmp", L".bmp"},
      {L"C:\\folder\\", L"C:\\folder\\", L"", L""},
      {L"", L"", L"", L""},
  };
  for (const PathPartsCase& c : cases) {
    const std::wstring shown(c.path);
    EXPECT_EQ(PathFolder(c.path), c.folder) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(PathFileName(c.path), c.name) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(PathExtension(c.path), c.extension) << std::string(shown.begin(), shown.end());
  }
}

static_assert(PathExtension(L"C:\\a.b\\c.d") == L".d");

}  // namespace
}  // namespace tessaroxa
