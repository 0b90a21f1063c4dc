// The directory and file views on real folders, through real window messages: tiles
// that follow the files, renames, drops, selection and the workers' lifetimes.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/tests/drop_files_win.h"
#include "common/tests/real_input_win.h"
#include "controls/foundations_win.h"
#include "controls/status_bar_win.h"
#include "controls/tests/thumb_views_fixture_win.h"
#include "controls/thumb_views_win.h"
#include "framework/comctl_controls_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::controls {
namespace {

using tessaroxa::test_support::DropFilesRecord;
using test_support::TempFolder;

using test_support::At;
using test_support::Captions;
using test_support::FileExists;
using test_support::PumpUntil;
using test_support::ThumbViewsTest;
using test_support::TileNamed;

// The threads of this process as the system counts them.
int ProcessThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    count += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snapshot);
  return count;
}

// A camera or a scanner saving into the folder: new files and one rewritten over and
// over, each write a change report. The view keeps one worker, a newer report stopping
// the running one, and shows every file once the writing ends.
TEST_F(ThumbViewsTest, AFolderWrittenToWithoutPauseKeepsOneWorkerAndShowsEveryFile) {
  TempFolder dir(L"tessaroxa_view_pileup");
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {}));
  ASSERT_TRUE(PumpUntil([&] { return view->WatchArmed(); }));
  const int before = ProcessThreads();
  ASSERT_GT(before, 0);
  std::vector<std::wstring> names = {L"live.bmp"};
  int mostWorkers = 0, mostNewThreads = 0, writes = 0;
  const ULONGLONG end = GetTickCount64() + 3000;
  while (GetTickCount64() < end) {
    if (writes % 4 == 0) {
      names.push_back(L"shot" + std::to_wstring(writes / 4) + L".bmp");
      WriteBmp(dir.path() + names.back(), 64, 48, RGB(0, writes % 256, 0));
    } else {
      WriteBmp(dir.path() + L"live.bmp", 64, 48, RGB(writes % 256, 0, 0));
    }
    ++writes;
    framework::Application().ProcessMessages();
    mostWorkers = std::max(mostWorkers, view->WorkerCount());
    mostNewThreads = std::max(mostNewThreads, ProcessThreads() - before);
  }
  EXPECT_LE(mostWorkers, 1) << writes << " writes";
  // The worker and one ending, with room for a thread of the platform's own.
  EXPECT_LE(mostNewThreads, 3) << writes << " writes";
  EXPECT_TRUE(Shows(*view, names)) << view->TileCount() << " of " << names.size();
}

// The directory view has no bevel and so no band: its tiles take the whole client
// width inside the border; the file view keeps its band on the left.
TEST_F(ThumbViewsTest, TheDirectoryViewHasNoBandTheFileViewHasItsBandOnTheLeft) {
  ShowForm();
  auto* dirs = MakeView<TQelUnicodeDirview>(4);
  auto* files = MakeView<TQelUnicodeFileview>(200);
  const struct {
    const char* name;
    TQelUnicodeCustomview* view;
    TBorders bevelEdges;
    int band;
  } cases[] = {
      {"directory view", dirs, 0, 0},
      {"file view", files, brLeft, files->BevelWidth()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.view->BevelEdges(), c.bevelEdges);
    RECT client{}, window{};
    GetClientRect(c.view->Handle(), &client);
    GetWindowRect(c.view->Handle(), &window);
    // A single flat border: one pixel on each side.
    EXPECT_EQ(client.right, window.right - window.left - 2 - c.band);
    EXPECT_EQ(c.view->TileWidth(), client.right - 2 * c.view->ItemSpacing());
    int bandHits = 0;
    const int y = (window.top + window.bottom) / 2;
    for (int x = window.left; x < window.right; ++x)
      bandHits += SendMessageW(c.view->Handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTSCROLLBAND;
    EXPECT_EQ(bandHits > 0, c.band > 0);
  }
}

TEST_F(ThumbViewsTest, AFileViewFollowsFilesAddedOverwrittenRenamedAndRemoved) {
  TempFolder dir(L"tessaroxa_view_files");
  WriteBmp(dir.path() + L"red.bmp", 40, 30, RGB(255, 0, 0));
  WriteBmp(dir.path() + L"green.bmp", 30, 40, RGB(0, 255, 0));
  dir.File(L"notes.txt", "not a picture");
  dir.Folder(L"Sub.bmp");
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {L"green.bmp", L"red.bmp"}));
  // The watch is set up by its own thread; changes made before that are not seen.
  ASSERT_TRUE(PumpUntil([&] { return view->WatchArmed(); }));
  for (int i = 0; i < view->TileCount(); ++i) EXPECT_NE(view->Tile(i)->Bitmap(), nullptr);

  WriteBmp(dir.path() + L"blue.bmp", 20, 20, RGB(0, 0, 255));
  ASSERT_TRUE(Shows(*view, {L"blue.bmp", L"green.bmp", L"red.bmp"}));

  // Overwritten: the tile gets a new picture.
  TQelView* blue = nullptr;
  for (int i = 0; i < view->TileCount(); ++i)
    if (view->Tile(i)->Caption() == L"blue.bmp") blue = view->Tile(i);
  const std::int64_t before = blue->FileTime();
  FILETIME later{};
  later.dwLowDateTime = 12345;
  later.dwHighDateTime = 30000000;
  WriteBmp(dir.path() + L"blue.bmp", 24, 24, RGB(0, 0, 128));
  HANDLE handle = CreateFileW((dir.path() + L"blue.bmp").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(handle, nullptr, nullptr, &later);
  CloseHandle(handle);
  EXPECT_TRUE(PumpUntil([&] { return !view->Busy() && blue->FileTime() != before; }));

  MoveFileW((dir.path() + L"red.bmp").c_str(), (dir.path() + L"crimson.bmp").c_str());
  ASSERT_TRUE(Shows(*view, {L"blue.bmp", L"crimson.bmp", L"green.bmp"}));

  // One removed and two added in one go.
  DeleteFileW((dir.path() + L"green.bmp").c_str());
  WriteBmp(dir.path() + L"one.bmp", 8, 8, RGB(1, 1, 1));
  WriteBmp(dir.path() + L"two.bmp", 8, 8, RGB(2, 2, 2));
  ASSERT_TRUE(Shows(*view, {L"blue.bmp", L"crimson.bmp", L"one.bmp", L"two.bmp"}));

  view->ClearDirectory();
  EXPECT_TRUE(Shows(*view, {}));
  EXPECT_FALSE(view->HasNotifier());
}

TEST_F(ThumbViewsTest, TheFileViewFollowsItsFolderRenamedAndRemovedInTheDirectoryView) {
  TempFolder dir(L"tessaroxa_view_dirs");
  dir.Folder(L"Alpha");
  dir.Folder(L"Beta");
  WriteBmp(dir.path() + L"Alpha\\a.bmp", 8, 8, RGB(9, 9, 9));
  ShowForm();
  auto* dirs = MakeView<TQelUnicodeDirview>(4);
  auto* files = MakeView<TQelUnicodeFileview>(200);
  dirs->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*dirs, {L"Alpha", L"Beta"}));
  files->SetDirectory(dir.path() + L"Alpha");
  ASSERT_TRUE(Shows(*files, {L"a.bmp"}));
  ASSERT_TRUE(PumpUntil([&] { return dirs->WatchArmed() && files->WatchArmed(); }));

  ASSERT_TRUE(RenameInPlace(*dirs, L"Alpha", L"Gamma"));
  ASSERT_TRUE(Shows(*dirs, {L"Beta", L"Gamma"}));
  EXPECT_EQ(files->Directory(), dir.path() + L"Gamma\\");
  EXPECT_EQ(Captions(*files), std::vector<std::wstring>{L"a.bmp"});

  // A sibling removed by another program: the directory view drops it, the file view
  // stays where it is and keeps watching.
  ASSERT_TRUE(RemoveDirectoryW((dir.path() + L"Beta").c_str()));
  ASSERT_TRUE(Shows(*dirs, {L"Gamma"}));
  EXPECT_EQ(files->Directory(), dir.path() + L"Gamma\\");
  EXPECT_TRUE(files->HasNotifier());

  // The shown folder selected and deleted in the directory view: the folder really
  // goes (the file view's watch no longer holds it), the file view clears.
  deleteForReal = true;
  const TQelView* gamma = TileNamed(*dirs, L"Gamma");
  ASSERT_NE(gamma, nullptr);
  test_support::ClickAt(dirs->Handle(), gamma->Left() + 4, gamma->Top() + 4);
  ASSERT_TRUE(gamma->Checked());
  test_support::Press(dirs->Handle(), VK_DELETE);
  EXPECT_EQ(deleted, std::vector<std::wstring>{dir.path() + L"Gamma"});
  EXPECT_FALSE(FileExists(dir.path() + L"Gamma"));
  EXPECT_TRUE(files->Directory().empty());
  EXPECT_FALSE(files->HasNotifier());
  EXPECT_TRUE(Shows(*files, {}));
  EXPECT_TRUE(Shows(*dirs, {}));

  // A folder replaced in the directory view clears the file view too.
  dir.Folder(L"Delta");
  files->SetDirectory(dir.path() + L"Delta");
  ASSERT_TRUE(Shows(*files, {}));
  dirs->SetDirectory(dir.path() + L"Delta");
  EXPECT_TRUE(files->Directory().empty());
}

TEST_F(ThumbViewsTest, DroppedPicturesBecomeTheNewFilesAndOtherFilesAreIgnored) {
  TempFolder dir(L"tessaroxa_view_drop");
  TempFolder source(L"tessaroxa_view_drop_source");
  WriteBmp(source.path() + L"x.png", 8, 8, RGB(1, 2, 3));
  WriteBmp(source.path() + L"y.png", 8, 8, RGB(3, 2, 1));
  source.File(L"z.txt", "text");
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {}));
  ASSERT_TRUE(PumpUntil([&] { return view->WatchArmed(); }));
  SendMessageW(view->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropFilesRecord(
                   {source.path() + L"x.png", source.path() + L"z.txt", source.path() + L"y.png"})),
               0);
  EXPECT_TRUE(FileExists(dir.path() + L"TheNew.png"));
  EXPECT_TRUE(FileExists(dir.path() + L"TheNew1.png"));
  EXPECT_FALSE(FileExists(dir.path() + L"TheNew.txt"));
  EXPECT_TRUE(Shows(*view, {L"TheNew.png", L"TheNew1.png"}));
}

TEST_F(ThumbViewsTest, PlainCtrlShiftAndBackgroundClicksThroughTheWindow) {
  TempFolder dir(L"tessaroxa_view_clicks");
  for (int i = 0; i < 5; ++i) WriteBmp(dir.path() + L"p" + std::to_wstring(i) + L".bmp", 8, 8, 0);
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(PumpUntil([&] { return !view->Busy() && view->TileCount() == 5; }));
  const HWND window = view->Handle();
  auto click = [&](int tile, WPARAM keys) {
    const TQelView* t = view->Tile(tile);
    const int x = t->Left() + 4, y = t->Top() + 4;
    SendMessageW(window, WM_MOUSEMOVE, keys, At(x, y));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(x, y));
    SendMessageW(window, WM_LBUTTONUP, keys, At(x, y));
  };
  auto pattern = [&] {
    std::string result;
    for (int i = 0; i < view->TileCount(); ++i) result += view->Tile(i)->Checked() ? 'x' : '.';
    return result;
  };
  click(0, 0);
  EXPECT_EQ(pattern(), "x....");
  click(2, MK_SHIFT);
  EXPECT_EQ(pattern(), "xxx..");
  click(1, MK_CONTROL);
  EXPECT_EQ(pattern(), "x.x..");
  click(1, MK_CONTROL);
  EXPECT_EQ(pattern(), "xxx..");
  click(3, 0);
  EXPECT_EQ(pattern(), "...x.");
  EXPECT_EQ(view->AnchorIndex(), 3);

  // Delete sends the checked files to the shell; with none checked it sends nothing.
  test_support::Press(window, VK_DELETE);
  EXPECT_EQ(deleted, std::vector<std::wstring>{dir.path() + view->Tile(3)->Caption()});
  deleted.clear();
  view->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(2, view->ClientHeight() - 2));
  view->Perform(WM_LBUTTONUP, 0, At(2, view->ClientHeight() - 2));
  EXPECT_EQ(pattern(), ".....");
  EXPECT_EQ(view->AnchorIndex(), -1);
  test_support::Press(window, VK_DELETE);
  EXPECT_TRUE(deleted.empty());
}

struct RenameCase {
  std::wstring typed;
  std::wstring expected;  // the file after the rename
  DWORD failure = 0;      // the code the owner is told, 0 none
};

TEST_F(ThumbViewsTest, RenamingInPlaceKeepsThePictureTypeAndRefusesBadNames) {
  TempFolder dir(L"tessaroxa_view.rename");  // a dot in the folder path stays as it is
  WriteBmp(dir.path() + L"a.bmp", 8, 8, 0);
  WriteBmp(dir.path() + L"other.bmp", 8, 8, 0);
  // A folder the file view does not show holds a picture's name all the same.
  CreateDirectoryW((dir.path() + L"folder.bmp").c_str(), nullptr);
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  std::vector<std::pair<std::wstring, DWORD>> failures;
  view->OnRenameFailure = [&](framework::TControl*, const std::wstring& typed, DWORD error) {
    EXPECT_EQ(view->RenameEditor(), nullptr) << "the rename is over when the owner hears of it";
    failures.emplace_back(typed, error);
  };
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {L"a.bmp", L"other.bmp"}));
  ASSERT_TRUE(PumpUntil([&] { return view->WatchArmed(); }));
  const size_t room = MAX_PATH - 1 - dir.path().size();
  ASSERT_LT(room, 255u);
  const RenameCase cases[] = {
      {L"b", L"b.bmp"},
      {L"c.jpg", L"c.bmp"},
      {L"C.BMP", L"c.bmp"},
      {L"..\\up", L"c.bmp", ERROR_INVALID_NAME},
      {L"Other", L"c.bmp", ERROR_ALREADY_EXISTS},
      {L"folder", L"c.bmp", ERROR_ALREADY_EXISTS},
      {L"", L"c.bmp", ERROR_INVALID_NAME},
      {L"CON", L"c.bmp", ERROR_BAD_DEVICE},
      {L"com3.txt", L"c.bmp", ERROR_BAD_DEVICE},
      {std::wstring(300, L'n'), L"c.bmp", ERROR_FILENAME_EXCED_RANGE},
      // As long as the folder leaves room for in a path, and not one character more.
      {std::wstring(room - 3, L'n'), L"c.bmp", ERROR_FILENAME_EXCED_RANGE},
      {std::wstring(room - 4, L'n'), std::wstring(room - 4, L'n') + L".bmp"},
      {L"c", L"c.bmp"},
  };
  std::wstring current = L"a.bmp";
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed.substr(0, 20) << " (" << c.typed.size() << ")");
    failures.clear();
    ASSERT_TRUE(RenameInPlace(*view, current, c.typed));
    EXPECT_TRUE(FileExists(dir.path() + c.expected));
    EXPECT_TRUE(Shows(*view, {c.expected, L"other.bmp"}));
    if (c.failure == 0) {
      EXPECT_TRUE(failures.empty());
    } else {
      ASSERT_EQ(failures.size(), 1u) << "the owner is told once";
      EXPECT_EQ(failures[0].first, c.typed);
      EXPECT_EQ(failures[0].second, c.failure);
    }
    current = c.expected;
  }
}

TEST_F(ThumbViewsTest, ARenameTheShellRefusesIsToldWithoutAReason) {
  TempFolder dir(L"tessaroxa_view_shell_refuses");
  WriteBmp(dir.path() + L"a.bmp", 8, 8, 0);
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  std::vector<DWORD> failures;
  view->OnRenameFailure = [&](framework::TControl*, const std::wstring&, DWORD error) {
    failures.push_back(error);
  };
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {L"a.bmp"}));
  SetShellService({{}, [](const std::wstring&, const std::wstring&) { return false; }});
  ASSERT_TRUE(RenameInPlace(*view, L"a.bmp", L"b"));
  EXPECT_EQ(failures, std::vector<DWORD>{0});
  EXPECT_TRUE(FileExists(dir.path() + L"a.bmp"));
  EXPECT_TRUE(Shows(*view, {L"a.bmp"}));
}

TEST_F(ThumbViewsTest, AFileHeldOpenWithoutSharingGetsItsPictureOnceReleased) {
  TempFolder dir(L"tessaroxa_view_locked");
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {}));
  WriteBmp(dir.path() + L"busy.bmp", 16, 16, RGB(200, 0, 0));
  HANDLE held = CreateFileW((dir.path() + L"busy.bmp").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  view->RefreshItems(1);
  // The worker keeps trying while the file is held; then the picture comes.
  for (int i = 0; i < 5; ++i) framework::Application().ProcessMessages();
  CloseHandle(held);
  ASSERT_TRUE(Shows(*view, {L"busy.bmp"}));
  EXPECT_NE(view->Tile(0)->Bitmap(), nullptr);
}

TEST_F(ThumbViewsTest, ARefreshWaitsForTheMutexAndAnAbandonedOneCountsAsTaken) {
  TempFolder dir(L"tessaroxa_view_mutex");
  WriteBmp(dir.path() + L"a.bmp", 8, 8, 0);
  ShowForm();
  auto* view = MakeView<TQelUnicodeFileview>(200);
  // Another view's worker holds the mutex: this one waits.
  ASSERT_EQ(WaitForSingleObject(BrowserMutex(), 1000), WAIT_OBJECT_0);
  view->SetDirectory(dir.path());
  for (int i = 0; i < 20; ++i) {
    framework::Application().ProcessMessages();
    Sleep(0);
  }
  EXPECT_TRUE(view->Busy());
  EXPECT_EQ(view->TileCount(), 0);
  ReleaseMutex(BrowserMutex());
  ASSERT_TRUE(Shows(*view, {L"a.bmp"}));

  // A thread that ends holding the mutex leaves it abandoned; the next worker runs.
  std::thread([] { WaitForSingleObject(BrowserMutex(), 1000); }).join();
  WriteBmp(dir.path() + L"b.bmp", 8, 8, 0);
  view->RefreshItems(0);
  EXPECT_TRUE(Shows(*view, {L"a.bmp", L"b.bmp"}));
}

TEST_F(ThumbViewsTest, AViewDestroyedMidFillWithOlderWorkersAliveIsNeverTouchedAgain) {
  TempFolder dir(L"tessaroxa_view_destroy");
  for (int i = 0; i < 40; ++i)
    WriteBmp(dir.path() + L"f" + std::to_wstring(i) + L".bmp", 200, 150, RGB(i, 0, 0));
  ShowForm();
  for (int round = 0; round < 3; ++round) {
    auto* view = MakeView<TQelUnicodeFileview>(200);
    // Older workers wait for the mutex while the test holds it, then the view goes.
    ASSERT_EQ(WaitForSingleObject(BrowserMutex(), 1000), WAIT_OBJECT_0);
    view->SetDirectory(dir.path());
    view->RefreshItems(1);
    view->RefreshItems(0);
    ReleaseMutex(BrowserMutex());
    for (int i = 0; i < round * 3; ++i) framework::Application().ProcessMessages();
    delete view;
  }
  // A worker that survived its view would crash on its next call here.
  for (int i = 0; i < 20; ++i) framework::Application().ProcessMessages();
  // And the mutex is free for the next one.
  ASSERT_EQ(WaitForSingleObject(BrowserMutex(), 1000), WAIT_OBJECT_0);
  ReleaseMutex(BrowserMutex());
}

TEST_F(ThumbViewsTest, ARebuildStopsTheRunningWorkerAndCompletesItsProgress) {
  TempFolder dir(L"tessaroxa_view_rebuild");
  for (int i = 0; i < 30; ++i)
    WriteBmp(dir.path() + L"f" + std::to_wstring(i) + L".bmp", 400, 300, RGB(0, i, 0));
  ShowForm();
  auto* status = new TQelUnicodeStatusBar(&form);
  status->SetParent(&form);
  status->SetProgressBar(true);
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->LinkedStatusBar = status;
  view->SetDirectory(dir.path());
  ASSERT_TRUE(PumpUntil([&] { return view->TileCount() > 0; }));
  view->RefreshItems(0);
  ASSERT_TRUE(PumpUntil([&] { return !view->Busy(); }));
  EXPECT_EQ(view->TileCount(), 30);
  EXPECT_EQ(status->PrgBarPosition(), status->PrgBarMax());
}

TEST_F(ThumbViewsTest, NewFolderAddsItsTileOnlyOnceTheFolderExists) {
  TempFolder dir(L"tessaroxa_view_newfolder");
  ShowForm();
  auto* view = MakeView<TQelUnicodeDirview>(4);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {}));
  view->NewFolder(L"New folder");
  EXPECT_TRUE(FileExists(dir.path() + L"New folder"));
  ASSERT_EQ(view->TileCount(), 1);
  ASSERT_NE(view->RenameEditor(), nullptr);
  view->RenameEditor()->SetText(L"2011.10");
  SendMessageW(view->Handle(), WM_VIEW_ENDRENAME, 0, 0);
  EXPECT_TRUE(FileExists(dir.path() + L"2011.10"));
  EXPECT_TRUE(Shows(*view, {L"2011.10"}));

  // A folder that cannot be made gets no tile.
  view->SetDirectory(dir.path() + L"missing");
  ASSERT_TRUE(Shows(*view, {}));
  view->NewFolder(L"x");
  EXPECT_EQ(view->TileCount(), 0);
}

// A new folder named while the view still fills: the listing that clears the view keeps
// the tile being named (and its editor) and brings it only once; the rename renames
// that folder and no other.
TEST_F(ThumbViewsTest, ANewFolderMadeWhileTheViewFillsIsTheOneRenamed) {
  TempFolder dir(L"tessaroxa_view_newfolder_filling");
  for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"})
    CreateDirectoryW((dir.path() + name).c_str(), nullptr);
  ShowForm();
  auto* view = MakeView<TQelUnicodeDirview>(4);
  view->SetDirectory(dir.path());
  view->NewFolder(L"New folder");  // before the worker's first call reaches the view
  ASSERT_NE(view->RenamedTile(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !view->Busy(); }));
  ASSERT_NE(view->RenameEditor(), nullptr);
  ASSERT_NE(view->RenamedTile(), nullptr);
  EXPECT_EQ(view->RenamedTile()->Caption(), L"New folder");
  EXPECT_EQ(view->TileCount(), 4);
  view->RenameEditor()->SetText(L"Delta");
  SendMessageW(view->Handle(), WM_VIEW_ENDRENAME, 0, 0);
  EXPECT_TRUE(Shows(*view, {L"Alpha", L"Beta", L"Delta", L"Gamma"}));
  for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma", L"Delta"})
    EXPECT_TRUE(FileExists(dir.path() + name)) << name;
  EXPECT_FALSE(FileExists(dir.path() + L"New folder"));
}

TEST_F(ThumbViewsTest, TheRenameEndsWhenItsEditorLosesTheFocus) {
  TempFolder dir(L"tessaroxa_view_focus");
  WriteBmp(dir.path() + L"a.bmp", 8, 8, 0);
  ShowForm();
  auto* other = new framework::TEdit(&form);
  other->SetParent(&form);
  other->SetBounds(4, 4, 100, 24);
  auto* view = MakeView<TQelUnicodeFileview>(200);
  int focusEvents = 0;
  view->OnFocus = [&](framework::TControl*) { ++focusEvents; };
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {L"a.bmp"}));
  ASSERT_TRUE(OpenRename(*view, *view->Tile(0)));
  EXPECT_GE(focusEvents, 1);
  EXPECT_EQ(GetFocus(), view->RenameEditor()->Handle());
  view->RenameEditor()->SetText(L"moved");
  other->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return view->RenameEditor() == nullptr; }));
  EXPECT_TRUE(FileExists(dir.path() + L"moved.bmp"));
  EXPECT_TRUE(Shows(*view, {L"moved.bmp"}));
}

// The bars of a main window take no focus when pressed: the rename ends on the press.
TEST_F(ThumbViewsTest, APressOnABarThatTakesNoFocusEndsTheRename) {
  TempFolder dir(L"tessaroxa_view_bar_press");
  WriteBmp(dir.path() + L"a.bmp", 8, 8, 0);
  auto* tools = new framework::TToolBar(&form);
  tools->SetParent(&form);
  tools->SetBounds(4, 4, 120, 28);
  tools->AddButton({});
  auto* status = new TQelUnicodeStatusBar(&form);
  status->SetParent(&form);
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetBounds(200, 40, view->Width(), 300);
  ShowForm();
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {L"a.bmp"}));
  const std::pair<const char*, HWND> presses[] = {{"tool bar", tools->Handle()},
                                                  {"status bar", status->Handle()}};
  int renames = 0;
  for (const auto& [what, bar] : presses) {
    SCOPED_TRACE(what);
    const std::wstring name = L"pressed" + std::to_wstring(++renames);
    TQelView* tile = view->Tile(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(OpenRename(*view, *tile));
    const HWND editor = view->RenameEditor()->Handle();
    ASSERT_EQ(GetFocus(), editor);
    view->RenameEditor()->SetText(name);
    SetForegroundWindow(form.Handle());
    RECT r{};
    GetWindowRect(bar, &r);
    tessaroxa::test_support::RealClickAt(POINT{r.right - 6, (r.top + r.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return view->RenameEditor() == nullptr; }))
        << "the editor stayed open";
    EXPECT_TRUE(Shows(*view, {name + L".bmp"}));
  }
}

// A stand-in seal: it saves itself as a picture where the view asks.
class StandInSeal : public framework::TControl {
 public:
  using framework::TControl::TControl;
  std::wstring savedTo;
  LPARAM how = 0;

 protected:
  void WndProc(framework::TMessage& message) override {
    if (message.msg == sealmodel::WM_SEALSAVE) {
      savedTo = reinterpret_cast<const wchar_t*>(message.wParam);
      how = message.lParam;
      WriteBmp(savedTo, 30, 20, RGB(0, 0, 200));
      message.result = 1;  // written, as a seal answers
      return;
    }
    framework::TControl::WndProc(message);
  }
};

TEST_F(ThumbViewsTest, ImportedFilesReportProgressAndANewSealSavesItselfIntoTheFolder) {
  TempFolder dir(L"tessaroxa_view_import");
  TempFolder source(L"tessaroxa_view_import_source");
  WriteBmp(source.path() + L"a.png", 8, 8, 0);
  source.File(L"b.txt", "copied too: imports take any file");
  ShowForm();
  auto* status = new TQelUnicodeStatusBar(&form);
  status->SetParent(&form);
  status->SetProgressBar(true);
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->LinkedStatusBar = status;
  view->SetViewKind(1);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {}));
  view->ImportFiles({source.path() + L"a.png", source.path() + L"b.txt"});
  EXPECT_TRUE(FileExists(dir.path() + L"TheNew.png"));
  EXPECT_TRUE(FileExists(dir.path() + L"TheNew.txt"));
  EXPECT_EQ(status->PrgBarMax(), 13);
  EXPECT_EQ(status->PrgBarPosition(), 13);

  StandInSeal seal(nullptr);
  view->AddSeal(L"Seal", &seal);
  EXPECT_EQ(seal.savedTo, dir.path() + L"Seal.YZL");
  EXPECT_EQ(seal.how, 1);
  ASSERT_NE(view->RenamedTile(), nullptr);
  EXPECT_EQ(view->RenamedTile()->Caption(), L"Seal.YZL");
  SendMessageW(view->Handle(), WM_VIEW_ENDRENAME, 0, 0);
  EXPECT_TRUE(Shows(*view, {L"Seal.YZL"}));
}

}  // namespace
}  // namespace tessaroxa::controls
