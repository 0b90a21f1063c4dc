// The folder change notifier on real folders: what starts a watch, changes reported
// on the main thread, and a prompt end.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "controls/change_notifier_win.h"
#include "controls/tests/bars_fixture_win.h"
#include "controls/tests/temp_folder_win.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempFolder;

using test_support::PumpUntil;

// Reuses the shown form and started seal model, adding nothing.
class ChangeNotifierTest : public test_support::BarsTest {};

// An empty set maps to 0, and each flag to its own FILE_NOTIFY_CHANGE bit. Combined sets give the
// OR of those bits.
TEST_F(ChangeNotifierTest, TheSystemFilterFollowsTheSet) {
  EXPECT_EQ(SystemChangeFilter(0), 0u);
  EXPECT_EQ(SystemChangeFilter(nfDirNameChange), static_cast<DWORD>(FILE_NOTIFY_CHANGE_DIR_NAME));
  EXPECT_EQ(SystemChangeFilter(nfFileNameChange | nfWriteChange),
            static_cast<DWORD>(FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE));
  EXPECT_EQ(SystemChangeFilter(nfAttributeChange | nfSizeChange | nfSecurityChange),
            static_cast<DWORD>(FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_SECURITY));
}

// The default filter is folder names only. A watch starts only when a method is assigned while
// Root names an existing folder. Setting Root afterwards, or assigning a null method, starts none.
TEST_F(ChangeNotifierTest, OnlyAnOnChangeWriteOnAnExistingFolderStartsAWatch) {
  TempFolder dir(L"tessaroxa_notifier_start");
  TQelUnicodeShlChangeNotifier notifier(nullptr);
  EXPECT_EQ(notifier.NotifyFilters(), nfDirNameChange);
  notifier.SetOnChange([] {});
  EXPECT_FALSE(notifier.Watching()) << "no Root";
  notifier.SetRoot(dir.path() + L"missing");
  notifier.SetOnChange([] {});
  EXPECT_FALSE(notifier.Watching()) << "a missing folder";
  notifier.SetRoot(dir.path());
  EXPECT_FALSE(notifier.Watching()) << "a later Root starts nothing";

  TQelUnicodeShlChangeNotifier unassigned(nullptr);
  unassigned.SetRoot(dir.path());
  unassigned.SetOnChange(nullptr);
  EXPECT_FALSE(unassigned.Watching()) << "no method";
  unassigned.SetOnChange([] {});
  EXPECT_TRUE(unassigned.Watching());
}

TEST_F(ChangeNotifierTest, ACreatedFileReachesOnChangeOnTheMainThread) {
  TempFolder dir(L"tessaroxa_notifier_file");
  TQelUnicodeShlChangeNotifier notifier(nullptr);
  notifier.SetNotifyFilters(nfFileNameChange | nfWriteChange);
  notifier.SetRoot(dir.path());
  int calls = 0;
  // onMain starts true and, through the &&, stays false after any call made off the main thread.
  bool onMain = true;
  const DWORD mainThread = GetCurrentThreadId();
  notifier.SetOnChange([&] {
    ++calls;
    onMain = onMain && GetCurrentThreadId() == mainThread;
  });
  // The file is made only once the watch is armed, so the test does not race the watch's start.
  ASSERT_TRUE(PumpUntil([&] { return notifier.Armed(); }));
  dir.File(L"new.png");
  EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_TRUE(onMain);

  // A replaced method takes the next report.
  int replaced = 0;
  // Swapping the method while watching sends the deletion's report to the new one.
  notifier.SetOnChange([&] { ++replaced; });
  DeleteFileW((dir.path() + L"new.png").c_str());
  EXPECT_TRUE(PumpUntil([&] { return replaced > 0; }));
}

TEST_F(ChangeNotifierTest, AFolderWatchSeesSubFoldersComeAndGo) {
  TempFolder dir(L"tessaroxa_notifier_dirs");
  TQelUnicodeShlChangeNotifier notifier(nullptr);
  notifier.SetRoot(dir.path());
  int calls = 0;
  notifier.SetOnChange([&] { ++calls; });
  ASSERT_TRUE(PumpUntil([&] { return notifier.Armed(); }));
  dir.Folder(L"Sub");
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  // The rename must add at least one call beyond those the creation produced.
  const int afterCreate = calls;
  MoveFileW((dir.path() + L"Sub").c_str(), (dir.path() + L"Renamed").c_str());
  EXPECT_TRUE(PumpUntil([&] { return calls > afterCreate; }));
}

TEST_F(ChangeNotifierTest, DestroyingABlockedOrOrphanedWatchReturnsPromptly) {
  TempFolder dir(L"tessaroxa_notifier_end");
  dir.Folder(L"Gone");
  const std::wstring gone = dir.path() + L"Gone\\";
  std::atomic<int> calls{0};
  ULONGLONG destroying = 0;
  {
    // One watch just waits on a quiet folder. The other's folder is removed while it is watched.
    TQelUnicodeShlChangeNotifier blocked(nullptr);
    blocked.SetRoot(dir.path());
    blocked.SetOnChange([&] { ++calls; });
    TQelUnicodeShlChangeNotifier orphaned(nullptr);
    orphaned.SetRoot(gone);
    orphaned.SetOnChange([&] { ++calls; });
    // Both must be armed before the removal, so each watch is running when its destructor runs.
    ASSERT_TRUE(PumpUntil([&] { return blocked.Armed() && orphaned.Armed(); }));
    framework::Application().ProcessMessages();
    RemoveDirectoryW(gone.c_str());
    // Timing starts just before both destructors run at the closing brace.
    destroying = GetTickCount64();
  }
  // Both ended above. Generous: this tells an ended watch from one left to a time-out
  // (the watch thread waits without one), it does not measure.
  constexpr ULONGLONG kPromptMs = 10000;
  EXPECT_LT(GetTickCount64() - destroying, kPromptMs);
}

}  // namespace
}  // namespace tessaroxa::controls
