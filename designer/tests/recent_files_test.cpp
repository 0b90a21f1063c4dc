/*
 * Tests the recent-files list against a map-backed store and a fake disk. Load reads the numbered
 * keys of the reopen section, deletes the keys whose files the disk lacks, and returns the newest
 * entry. Add puts a path at the front, keeps five entries and folds a case-insensitive duplicate
 * into one. Save writes the list back newest first, skips files the disk lacks, and writes the
 * documents still open at exit before the rest. Restart runs one program start and exit to show
 * that the order and the store stay the same across starts.
 */
#include <gtest/gtest.h>

#include "designer/recent_files.h"
#include "designer/tests/fakes.h"

namespace tessaroxa::designer {
namespace {

using test_support::FakeDisk;
using test_support::MapStore;

// A path is taken only from a drive letter followed by ":\", so a UNC path, or a colon with no
// letter before it, gives an empty string; RecentCaption builds the "&n path" form that the
// stripping undoes.
TEST(StripRecentPrefixTest, TakesThePathFromItsDriveLetter) {
  EXPECT_EQ(StripRecentPrefix(L"&1 C:\\a\\b.dyz"), L"C:\\a\\b.dyz");
  EXPECT_EQ(StripRecentPrefix(L"&5 D:\\印章\\x.dyz"), L"D:\\印章\\x.dyz");
  EXPECT_EQ(StripRecentPrefix(L"&2 \\\\server\\x.dyz"), L"");
  EXPECT_EQ(StripRecentPrefix(L":\\x"), L"");
  EXPECT_EQ(RecentCaption(3, L"C:\\x.dyz"), L"&3 C:\\x.dyz");
}

// Key 2's file is missing, so Load removes that key from the store, the remaining keys 1 and 3
// become captions &1 and &2, and key 1 is returned as the newest.
TEST(RecentFilesTest, MissingEntriesAreDeletedAndTheRestRenumbered) {
  MapStore store;
  FakeDisk disk;
  store.Write(kReopenSection, L"1", L"C:\\one.dyz");
  store.Write(kReopenSection, L"2", L"C:\\gone.dyz");
  store.Write(kReopenSection, L"3", L"C:\\three.dyz");
  disk.files = {L"C:\\one.dyz", L"C:\\three.dyz"};
  RecentFiles recent;
  const std::wstring newest = recent.Load(store, disk);
  EXPECT_EQ(newest, L"C:\\one.dyz");
  EXPECT_FALSE(store.Read(kReopenSection, L"2").has_value());
  // Menu order is the file's: key 1, the newest, is "&1".
  EXPECT_EQ(recent.Captions(), (std::vector<std::wstring>{L"&1 C:\\one.dyz", L"&2 C:\\three.dyz"}));
  EXPECT_TRUE(recent.HasSeparator());
}

// Each Add goes to the front, so after six adds d6 to d2 remain and d1, the oldest, falls off the
// five-entry list.
TEST(RecentFilesTest, SixClosedDocumentsLeaveTheFiveNewest) {
  RecentFiles recent;
  for (int i = 1; i <= 6; ++i) recent.Add(L"C:\\d" + std::to_wstring(i) + L".dyz");
  EXPECT_EQ(recent.Entries(),
            (std::vector<std::wstring>{L"C:\\d6.dyz", L"C:\\d5.dyz", L"C:\\d4.dyz", L"C:\\d3.dyz",
                                       L"C:\\d2.dyz"}));
  // A listed document closed again moves to the front instead of appearing twice.
  recent.Add(L"c:\\D3.DYZ");
  // Re-adding d3 under other letter case replaces the listed entry rather than growing the list:
  // the size stays 5, the new spelling leads, and d2 is still last.
  EXPECT_EQ(recent.Entries().size(), 5u);
  EXPECT_EQ(recent.Entries().front(), L"c:\\D3.DYZ");
  EXPECT_EQ(recent.Entries().back(), L"C:\\d2.dyz");
  // Remove reports whether it found the entry, so a second removal of the same path returns false.
  EXPECT_TRUE(recent.Remove(L"C:\\d6.dyz"));
  EXPECT_FALSE(recent.Remove(L"C:\\d6.dyz"));
  // After d6 is removed the list is D3, d5, d4, d2, so the second caption is d5's.
  EXPECT_EQ(recent.Captions()[1], L"&2 C:\\d5.dyz");
}

// Loaded from the file, then one more document closed: the newest stays "&1" after it
// and the oldest of the file drops out.
TEST(RecentFilesTest, ADocumentClosedAfterLoadingGoesBeforeTheLoadedOnes) {
  MapStore store;
  FakeDisk disk;
  // All five keys have files on disk, so nothing is dropped and k1, under key 1, is the newest.
  for (int n = 1; n <= 5; ++n) {
    const std::wstring path = L"C:\\k" + std::to_wstring(n) + L".dyz";
    store.Write(kReopenSection, std::to_wstring(n), path);
    disk.files.insert(path);
  }
  RecentFiles recent;
  EXPECT_EQ(recent.Load(store, disk), L"C:\\k1.dyz");
  EXPECT_EQ(recent.Captions().front(), L"&1 C:\\k1.dyz");
  // The new path goes in front of k1, and the five-entry cap drops k5.
  recent.Add(L"C:\\new.dyz");
  EXPECT_EQ(recent.Entries(),
            (std::vector<std::wstring>{L"C:\\new.dyz", L"C:\\k1.dyz", L"C:\\k2.dyz", L"C:\\k3.dyz",
                                       L"C:\\k4.dyz"}));
}

TEST(RecentFilesTest, SaveWritesNewestFirstAndLeavesKeysBeyondTheList) {
  MapStore store;
  FakeDisk disk;
  disk.files = {L"C:\\a.dyz", L"C:\\b.dyz", L"C:\\c.dyz"};
  // Keys 1 to 5 are filled first, so the test can show which keys Save overwrites.
  for (int n = 1; n <= 5; ++n) store.Write(kReopenSection, std::to_wstring(n), L"C:\\old.dyz");
  RecentFiles recent;
  recent.Add(L"C:\\a.dyz");
  recent.Add(L"C:\\missing.dyz");
  recent.Add(L"C:\\b.dyz");
  recent.Add(L"C:\\c.dyz");
  // missing.dyz is not on the disk, so only c, b and a are written, to keys 1 to 3, and keys 4 and
  // 5 keep their old value.
  recent.Save(store, disk, {});
  EXPECT_EQ(store.Read(kReopenSection, L"1"), L"C:\\c.dyz");
  EXPECT_EQ(store.Read(kReopenSection, L"2"), L"C:\\b.dyz");
  EXPECT_EQ(store.Read(kReopenSection, L"3"), L"C:\\a.dyz");
  EXPECT_EQ(store.Read(kReopenSection, L"4"), L"C:\\old.dyz");
  EXPECT_EQ(store.Read(kReopenSection, L"5"), L"C:\\old.dyz");
}

TEST(RecentFilesTest, TheActiveDocumentAtExitOpensNextTime) {
  MapStore store;
  FakeDisk disk;
  disk.files = {L"C:\\a.dyz", L"C:\\active.dyz", L"C:\\other.dyz"};
  RecentFiles recent;
  recent.Add(L"C:\\a.dyz");
  // Closing at exit goes in window order, the active window first.
  recent.Add(L"C:\\active.dyz");
  recent.Add(L"C:\\other.dyz");
  // The list is other, active, a; the open documents are written first in the order given, active
  // then other, so active takes key 1 and is the one Load returns next start.
  recent.Save(store, disk, {L"C:\\active.dyz", L"C:\\other.dyz"});
  EXPECT_EQ(store.Read(kReopenSection, L"1"), L"C:\\active.dyz");
  EXPECT_EQ(store.Read(kReopenSection, L"2"), L"C:\\other.dyz");
  EXPECT_EQ(store.Read(kReopenSection, L"3"), L"C:\\a.dyz");
}

// One start: the newest entry opens (and so leaves the list), and goes back to the
// front when the program closes it at exit.
std::vector<std::wstring> Restart(MapStore& store, const FakeDisk& disk) {
  RecentFiles recent;
  const std::wstring opened = recent.Load(store, disk);
  // Remove then Add moves the opened path back to the front; when Load returned nothing both are
  // skipped and Save gets no open documents.
  if (!opened.empty()) recent.Remove(opened);
  if (!opened.empty()) recent.Add(opened);
  recent.Save(store, disk,
              opened.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{opened});
  return recent.Entries();
}

// The paths include non-ASCII names; two restarts must return the first list and leave the store's
// values exactly as the first Save wrote them.
TEST(RecentFilesTest, OrderSurvivesRestarts) {
  MapStore store;
  FakeDisk disk;
  disk.files = {L"C:\\一.dyz", L"C:\\two.dyz", L"D:\\Ünïcode\\three.dyz"};
  RecentFiles recent;
  for (const auto& path : {L"C:\\一.dyz", L"C:\\two.dyz", L"D:\\Ünïcode\\three.dyz"})
    recent.Add(path);
  recent.Save(store, disk, {});
  const auto before = store.values;
  EXPECT_EQ(Restart(store, disk), recent.Entries());
  EXPECT_EQ(Restart(store, disk), recent.Entries());
  EXPECT_EQ(store.values, before);
}

}  // namespace
}  // namespace tessaroxa::designer
