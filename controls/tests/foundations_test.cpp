// The set's routines on real folders, the module's cursors and objects, grey image
// lists, owner-drawn menu items and tool-button hints.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "controls/tests/temp_folder_win.h"
#include "framework/comctl_controls_win.h"
#include "framework/grey_pixel.h"
#include "framework/module_win.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempFolder;

// ListDirectory's order is not part of what is checked, so both lists are compared as sorted
// copies. The list is taken by value so the caller's copy stays as it was.
TUnicodeStrings Sorted(TUnicodeStrings list) {
  std::sort(list.begin(), list.end());
  return list;
}

// Folders come back as bare names and files as full paths. Extensions match without regard to
// case, so ".png" takes b.PNG and ".TXT" takes c.txt. "*.*" takes every file but no folder. The
// folder s2.png is never listed as a file.
TEST(ListDirectoryTest, FoldersByNameFilesByPathAndExtension) {
  TempFolder dir(L"tessaroxa_list_directory");
  for (const wchar_t* name : {L"a.png", L"b.PNG", L"c.txt", L"noext"}) dir.File(name);
  dir.Folder(L"s1");
  dir.Folder(L"s2.png");
  const std::wstring p = dir.path();
  // The folder is passed without its final separator, yet the expected files are p plus a name, so
  // ListDirectory puts the separator back itself.
  const std::wstring noSlash = p.substr(0, p.size() - 1);

  const struct {
    bool files;
    std::vector<std::wstring> exts;
    TUnicodeStrings expected;
  } cases[] = {
      {false, {}, {L"s1", L"s2.png"}},
      {true, {L".png"}, {p + L"a.png", p + L"b.PNG"}},
      {true, {L".TXT", L".gif"}, {p + L"c.txt"}},
      {true, {L"*.*"}, {p + L"a.png", p + L"b.PNG", p + L"c.txt", p + L"noext"}},
      {true, {}, {}},  // no extensions: no files (the first one is never read)
  };
  // The list starts with "kept" to show that ListDirectory appends and never clears. Its return
  // value counts only the entries it added, not the list's size.
  for (const auto& c : cases) {
    TUnicodeStrings list{L"kept"};
    const int count = ListDirectory(noSlash, c.files, c.exts, list);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), L"kept");
    list.erase(list.begin());
    EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    EXPECT_EQ(Sorted(list), Sorted(c.expected));
  }
}

// A folder that does not exist and an empty path both return 0 and leave the list as it was.
TEST(ListDirectoryTest, AMissingFolderListsNothing) {
  TUnicodeStrings list{L"kept"};
  EXPECT_EQ(ListDirectory(L"C:\\no such folder\\at all", false, {}, list), 0);
  EXPECT_EQ(ListDirectory(L"", true, {L"*.*"}, list), 0);
  EXPECT_EQ(list, TUnicodeStrings{L"kept"});
}

// With a.png and a1.png present, the first free name is a2.png: the number follows the base name
// directly. A folder named New does not block the file name New. UniqueDirName numbers with a
// space, giving "New 1".
TEST(UniqueNamesTest, FreeNamesAndCopiesInRealFolders) {
  TempFolder dir(L"tessaroxa_unique_names");
  dir.File(L"a.png");
  dir.File(L"a1.png");
  dir.Folder(L"New");
  EXPECT_EQ(UniqueFileName(dir.path(), L"a", L".png"), L"a2.png");
  EXPECT_EQ(UniqueFileName(dir.path(), L"New", L""), L"New");  // a folder is no file
  EXPECT_EQ(UniqueDirName(dir.path(), L"New"), L"New 1");
  EXPECT_EQ(UniqueDirName(dir.path(), L"Old"), L"Old");

  TempFolder source(L"tessaroxa_unique_source");
  source.File(L"a.png", "picture");
  std::wstring copied;
  // CopyFileUnique writes the chosen full destination path into copied. The second copy of the
  // same source moves on to a3, and a missing source gives false.
  ASSERT_TRUE(CopyFileUnique(source.path() + L"a.png", dir.path(), copied));
  EXPECT_EQ(copied, dir.path() + L"a2.png");
  // Reading at most 15 bytes into a zeroed 16-byte buffer keeps it terminated for EXPECT_STREQ.
  char content[16] = {};
  DWORD read = 0;
  HANDLE file = CreateFileW(copied.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ReadFile(file, content, sizeof content - 1, &read, nullptr);
  CloseHandle(file);
  EXPECT_STREQ(content, "picture");
  ASSERT_TRUE(CopyFileUnique(source.path() + L"a.png", dir.path(), copied));
  EXPECT_EQ(copied, dir.path() + L"a3.png");
  EXPECT_FALSE(CopyFileUnique(source.path() + L"missing.png", dir.path(), copied));
}

// Waiting 0 ms on an unowned mutex succeeds and makes this thread its owner, so it is released
// straight after. Every cursor slot from curWait to curHandDrawing must have a handle. After
// FinalizeControls, InitializeControls makes the mutex available again.
TEST(ModuleObjectsTest, CursorsLockAndMutexComeOnFirstUse) {
  framework::InitializeFramework();
  CRITICAL_SECTION& lock = NotifyLock();  // first use sets everything up
  EnterCriticalSection(&lock);
  LeaveCriticalSection(&lock);
  HANDLE mutex = BrowserMutex();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // unowned at first
  ReleaseMutex(mutex);
  for (int slot = curWait; slot <= curHandDrawing; ++slot)
    EXPECT_NE(framework::Screen().CursorHandle(slot), nullptr) << slot;
  EXPECT_NE(framework::Screen().CursorHandle(curZoomIn), framework::Screen().CursorHandle(curZoom));
  FinalizeControls();
  InitializeControls();
  EXPECT_NE(BrowserMutex(), nullptr);
}

// Each racer blocks on the shared event so that all of them reach NotifyLock together. It exits
// with 1 only if BrowserMutex exists as well.
DWORD WINAPI TakeLockOnStart(void* start) {
  WaitForSingleObject(static_cast<HANDLE>(start), INFINITE);
  CRITICAL_SECTION& lock = NotifyLock();
  EnterCriticalSection(&lock);
  LeaveCriticalSection(&lock);
  return BrowserMutex() != nullptr ? 1 : 0;
}

// The folder-change threads may be the first to take the lock; every racer must get
// a lock that is already made.
TEST(ModuleObjectsTest, FirstUseFromSeveralThreadsAtOnce) {
  // FinalizeControls runs first so that the racing threads, and not this one, make the first use.
  framework::InitializeFramework();
  FinalizeControls();
  constexpr int kRacers = 8;
  // A manual-reset event that starts unsignalled: the single SetEvent releases every waiting racer
  // at once.
  HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE threads[kRacers];
  for (HANDLE& thread : threads)
    thread = CreateThread(nullptr, 0, TakeLockOnStart, start, 0, nullptr);
  SetEvent(start);
  // With bWaitAll, WAIT_OBJECT_0 means all eight threads ended within 10 s, not just one of them.
  ASSERT_EQ(WaitForMultipleObjects(kRacers, threads, TRUE, 10000), WAIT_OBJECT_0);
  for (HANDLE thread : threads) {
    DWORD result = 0;
    GetExitCodeThread(thread, &result);
    EXPECT_EQ(result, 1u);
    CloseHandle(thread);
  }
  CloseHandle(start);
}

// Adds one 16 x 16 square of the given colour. White is passed as the mask colour, so the colours
// used here are never white.
void AddSolid(framework::TImageList& list, COLORREF color) {
  framework::TBitmap picture;
  picture.Create(16, 16, framework::TPixelFormat::pf24bit);
  picture.Canvas().Brush().color = color;
  picture.Canvas().FillRect(RECT{0, 0, 16, 16});
  list.AddMasked(picture, framework::clWhite);
}

// No list and an empty list both give no grey list. A one-image list gives a grey copy with one
// image whose centre pixel is GreyOf of the source colour.
TEST(GrayImageListTest, GreyCopiesOrNothing) {
  EXPECT_EQ(CreateGrayImageList(nullptr, nullptr), nullptr);
  framework::TImageList empty(nullptr, 16, 16);
  EXPECT_EQ(CreateGrayImageList(nullptr, &empty), nullptr);
  framework::TImageList images(nullptr, 16, 16);
  AddSolid(images, RGB(200, 40, 10));
  framework::TImageList* grey = CreateGrayImageList(&images, &images);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->Count(), 1);
  framework::TBitmap picture;
  ASSERT_TRUE(grey->GetBitmap(0, picture));
  const uint8_t g = framework::GreyOf(200, 40, 10);
  EXPECT_EQ(picture.Canvas().Pixel(8, 8), RGB(g, g, g));
}

TEST(OwnerMenuItemTest, TheImageComesFromTheMenuOrTheGreyListAndNotForCheckedItems) {
  framework::InitializeFramework();
  framework::TPopupMenu menu(nullptr);
  framework::TImageList images(nullptr, 16, 16);
  AddSolid(images, RGB(0, 0, 255));
  framework::TImageList grey(nullptr, 16, 16);
  AddSolid(grey, RGB(90, 90, 90));
  menu.SetImages(&images);
  auto* item = new framework::TMenuItem(&menu);
  item->SetCaption(L"&Open");
  item->SetImageIndex(0);
  menu.Items()->Add(item);

  const RECT rect{0, 0, 200, 24};
  // The image column is taken as the menu-size metric plus 4, and the 16-pixel image is centred in
  // it. If the metric is 19, for example, x = (19 + 4 - 16) / 2 = 3. y = (24 - 16) / 2 + 1 = 5.
  const int x = (GetSystemMetrics(SM_CXMENUSIZE) + 4 - 16) / 2;
  const int y = (24 - 16) / 2 + 1;
  const struct {
    UINT state;
    bool checked;
    COLORREF atImage;  // the pixel at the image's top-left corner
    bool drawn;
  } cases[] = {
      {0, false, RGB(0, 0, 255), true},
      {2, false, RGB(90, 90, 90), true},  // disabled: the grey list
      {1, false, RGB(0, 0, 255), true},   // selected: one pixel up and left
      {0, true, 0, false},
  };
  for (const auto& c : cases) {
    item->SetChecked(c.checked);
    MemoryDC dc;
    OwnedGdi<HBITMAP> bitmap(CreateBitmap(200, 24, 1, 32, nullptr));
    DcSelection selected(dc.get(), bitmap.get());
    framework::TCanvas canvas(dc.get());
    DrawOwnerMenuItem(item, canvas, rect, &grey, c.state);
    canvas.SetHandle(nullptr);
    // Bit 1 of the state is the selected case, which draws the image one pixel up and to the left,
    // so the probe moves with it.
    const int shift = (c.state & 1) ? 1 : 0;
    const COLORREF pixel = GetPixel(dc.get(), x - shift, y - shift);
    if (c.drawn) {
      EXPECT_EQ(pixel, c.atImage) << c.state;
      // The pixel just past the image's far corner must differ, which shows the colour is the
      // 16-pixel image and not a fill of the whole item.
      EXPECT_NE(GetPixel(dc.get(), x + 16 - shift, y + 16 - shift), c.atImage) << c.state;
    } else {
      EXPECT_NE(pixel, RGB(0, 0, 255));
    }
  }
}

// The action's caption loses "(&O)" and "..." to become the hint "Open". A button with no action
// keeps the hint it already has.
TEST(ToolButtonHintsTest, ActionCaptionsBecomeCleanHints) {
  framework::TComponent form(nullptr);
  auto* actions = new framework::TActionList(&form);
  auto* open = new framework::TAction(actions);
  open->SetCaption(L"Open(&O)...");
  auto* bar = new framework::TToolBar(&form);
  framework::TToolButton bound;
  bound.action = open;
  bar->AddButton(bound);
  framework::TToolButton plain;
  plain.hint = L"own hint";
  bar->AddButton(plain);
  SetToolButtonHints(&form);
  EXPECT_EQ(bar->Button(0).hint, L"Open");
  EXPECT_EQ(bar->Button(1).hint, L"own hint");
}

}  // namespace
}  // namespace tessaroxa::controls
