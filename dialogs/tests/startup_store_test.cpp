/*
 * Tests FileDigestStore on a real file in a fresh temporary folder. A missing file reads as
 * missing, while any size other than 16 bytes, or a folder at the store path, reads as damaged. A
 * written digest reads back, replaces a damaged file and leaves no .tmp file; a write that cannot
 * replace the file returns a nonzero system error and keeps the old bytes. The system digester is
 * pinned too: known bytes for "abc", all zeros for empty text, and UTF-8 digesting of characters
 * the ANSI code page lacks.
 */
#include "common/tests/temp_folder_win.h"
#include "dialogs/startup_store_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/password_digest.h"
#include "dialogs/tests/password_fakes.h"

namespace tessaroxa::dialogs {
namespace {

using tessaroxa::test_support::TempPath;

// A fresh folder in the temporary folder for each test, removed afterwards.
class StoreFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and tick count give each test its own folder name.
    folder_ = TempPath(L"tx_store_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                       std::to_wstring(GetTickCount64()) + L"\\");
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    path_ = folder_ + kStartupDigestFileName;
  }
  void TearDown() override {
    DeleteFileW(path_.c_str());
    // Removes the folder that the damaged-store test puts at the store path.
    RemoveDirectoryW(path_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  void WriteRaw(const std::vector<std::uint8_t>& bytes) {
    // trunc makes a shorter write replace a longer earlier one completely.
    std::ofstream out(std::filesystem::path(path_), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadRaw() {
    std::ifstream in(std::filesystem::path(path_), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::wstring folder_;
  std::wstring path_;
};

TEST_F(StoreFileTest, MissingFileIsNoPassword) {
  EXPECT_EQ(FileDigestStore(path_).Read().condition, StoreCondition::kMissing);
}

TEST_F(StoreFileTest, AnythingButSixteenBytesIsDamaged) {
  // Sizes just around 16, plus empty and large, must all read as damaged.
  for (const std::size_t size : {0u, 1u, 15u, 17u, 4096u}) {
    WriteRaw(std::vector<std::uint8_t>(size, 0x41));
    EXPECT_EQ(FileDigestStore(path_).Read().condition, StoreCondition::kDamaged) << size;
  }
  DeleteFileW(path_.c_str());
  // A folder at the store path counts as damaged, not missing.
  ASSERT_TRUE(CreateDirectoryW(path_.c_str(), nullptr));
  EXPECT_EQ(FileDigestStore(path_).Read().condition, StoreCondition::kDamaged);
}

TEST_F(StoreFileTest, WrittenDigestReadsBackAndReplacesADamagedFile) {
  // A 40-byte damaged file is there first, so the write must replace it.
  WriteRaw(std::vector<std::uint8_t>(40, 1));
  StoredDigest digest{};
  // i * 17 gives the distinct bytes 0, 17, … 255, so a wrong byte order would show in the
  // read-back.
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(i * 17);
  FileDigestStore store(path_);
  // 0 means the write succeeded.
  EXPECT_EQ(store.Write(digest), 0u);
  const StoreReading reading = store.Read();
  EXPECT_EQ(reading.condition, StoreCondition::kReadable);
  EXPECT_EQ(reading.digest, digest);
  EXPECT_EQ(ReadRaw().size(), 16u);
  // No temporary file is left beside it.
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder_ + L"*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(StoreFileTest, FailedWriteKeepsTheOldDigestAndTellsWhy) {
  const std::vector<std::uint8_t> old(16, 0x5A);
  WriteRaw(old);
  // Held open without sharing deletion: it cannot be replaced while so held.
  HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::uint32_t error = FileDigestStore(path_).Write(StoredDigest{});
  CloseHandle(held);
  EXPECT_NE(error, 0u);
  EXPECT_FALSE(SystemErrorText(error).empty());
  EXPECT_EQ(ReadRaw(), old);

  // A missing parent folder makes the write fail rather than creating the folder.
  const std::uint32_t noFolder =
      FileDigestStore(folder_ + L"missing\\" + kStartupDigestFileName).Write(StoredDigest{});
  EXPECT_NE(noFolder, 0u);
}

TEST(SystemDigestTest, AbcThroughTheBrandingLibrary) {
  const StoredDigest expected = {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0,
                                 0xD6, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72};
  EXPECT_EQ(SystemPasswordDigester()(L"abc"), expected);
  // Empty text gives an all-zero digest.
  EXPECT_EQ(SystemPasswordDigester()(L""), StoredDigest{});
}

TEST(SystemDigestTest, NoBestFitForCharactersTheCodePageLacks) {
  // Under the UTF-8 code page no character falls back, so the check means nothing there.
  if (GetACP() == CP_UTF8) GTEST_SKIP() << "every text converts exactly";
  // Armenian is in none of the ANSI code pages: best fit would give "?" or a look-alike.
  const PasswordDigester digest = SystemPasswordDigester();
  const StoredDigest armenian = digest(L"\u0531b");
  EXPECT_NE(armenian, digest(L"?b"));
  EXPECT_NE(armenian, digest(L"Ab"));
  EXPECT_NE(armenian, digest(L"\u0532b"));
  EXPECT_EQ(armenian, test_support::Md5TextOf(Utf8Of(L"\u0531b"))) << "digested as its UTF-8 bytes";
}

}  // namespace
}  // namespace tessaroxa::dialogs
