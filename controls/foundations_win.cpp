/*
 * Holds the module-wide state of the controls: the screen cursor slots, the notify lock and the
 * browser mutex. These are created lazily behind a statically initialised slim lock with a
 * double-checked flag, and freed by FinalizeControls. BrowserMutex and NotifyLock each run
 * InitializeControls first, so a caller gets created objects. The rest are free routines:
 * tool-button hints from actions, grey image lists, owner-drawn menu items, folder listing with an
 * extension filter, and copying under a free name.
 */
#include "controls/foundations_win.h"

#include <algorithm>
#include <atomic>

#include "common/file_exists_win.h"
#include "common/path_parts.h"
#include "controls/unique_names.h"
#include "ctlpaint/paintvane.h"
#include "framework/comctl_controls_win.h"

namespace tessaroxa::controls {

namespace {

using framework::TComponent;

// Statically initialised, so first use from a worker thread (the folder-change
// threads take NotifyLock) cannot race the main thread into a half-made lock.
SRWLOCK gInitLock = SRWLOCK_INIT;
// Set with release only after every object exists, so a thread that reads true with acquire also
// sees them created.
std::atomic<bool> gInitialized{false};
HANDLE gBrowserMutex = nullptr;
CRITICAL_SECTION gNotifyLock;

// Listed in the order of the cursor numbers from curHand1; entry i fills slot curHand1 + i.
constexpr const char* kPaintvaneCursors[] = {
    "CURSOR_HAND_1",  "CURSOR_HAND_2",     "CURSOR_CROSS",       "CURSOR_MOVE_BEGIN",
    "CURSOR_MOVING",  "CURSOR_ZOOM",       "CURSOR_ZOOMIN",      "CURSOR_ZOOMOUT",
    "CURSOR_DRAGING", "CURSOR_DELETE",     "CURSOR_INSERT",      "CURSOR_TIPS",
    "CURSOR_DRAWING", "CURSOR_INSERTICON", "CURSOR_REPLACEICON", "CURSOR_CLKSELECT",
    "CURSOR_LOCKED",  "CURSOR_DRAGHANDLE", "CURSOR_HANDDRAWING"};
// curWait and curHand come from the platform, so the library supplies the remaining 19 slots.
static_assert(std::size(kPaintvaneCursors) == kScreenCursorCount - 2);

// The painting library's cursor export shares its name with the platform's, so it is
// bound by name rather than through the import library.
HCURSOR LoadPaintvaneCursor(const char* name) {
  using LoadCursorExport = HCURSOR(WINAPI*)(const char*);
  // Resolved once, on the first call. GetModuleHandleW does not load the library, so if it is not
  // already in the process, or lacks the export, every call returns nullptr.
  static LoadCursorExport load = [] {
    HMODULE paintvane = GetModuleHandleW(L"Paintvane.dll");
    return paintvane != nullptr ? reinterpret_cast<LoadCursorExport>(reinterpret_cast<void*>(
                                      GetProcAddress(paintvane, "LoadCursorW")))
                                : nullptr;
  }();
  return load != nullptr ? load(name) : nullptr;
}

}  // namespace

void InitializeControls() {
  // Fast path: reading true with acquire means another thread has already finished.
  if (gInitialized.load(std::memory_order_acquire)) return;
  AcquireSRWLockExclusive(&gInitLock);
  // Checked again under the lock, because another thread may have finished between the first check
  // and the lock.
  if (!gInitialized.load(std::memory_order_relaxed)) {
    LoadScreenCursors();
    InitializeCriticalSection(&gNotifyLock);
    gBrowserMutex = CreateMutexW(nullptr, FALSE, nullptr);
    gInitialized.store(true, std::memory_order_release);
  }
  ReleaseSRWLockExclusive(&gInitLock);
}

void FinalizeControls() {
  AcquireSRWLockExclusive(&gInitLock);
  if (gInitialized.load(std::memory_order_relaxed)) {
    // Cleared before the objects are freed, so a later InitializeControls creates them anew.
    gInitialized.store(false, std::memory_order_release);
    DeleteCriticalSection(&gNotifyLock);
    if (gBrowserMutex != nullptr) CloseHandle(gBrowserMutex);
    gBrowserMutex = nullptr;
  }
  ReleaseSRWLockExclusive(&gInitLock);
}

HANDLE BrowserMutex() {
  InitializeControls();
  return gBrowserMutex;
}

CRITICAL_SECTION& NotifyLock() {
  InitializeControls();
  return gNotifyLock;
}

void LoadScreenCursors() {
  framework::TScreen& screen = framework::Screen();
  screen.SetCursorHandle(curWait, LoadCursorW(nullptr, IDC_WAIT));
  screen.SetCursorHandle(curHand, LoadCursorW(nullptr, IDC_HAND));
  // Fills slots 3 to 21. A cursor the library cannot give leaves a null handle in its slot.
  for (int i = 0; i < kScreenCursorCount - 2; ++i)
    screen.SetCursorHandle(curHand1 + i, LoadPaintvaneCursor(kPaintvaneCursors[i]));
}

void SetToolButtonHints(TComponent* form) {
  if (form == nullptr) return;
  // Only components owned directly by the form are searched.
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* bar = dynamic_cast<framework::TToolBar*>(form->Components(i));
    if (bar == nullptr) continue;
    for (int b = 0; b < bar->ButtonCount(); ++b) {
      // Buttons without an action keep the hint they had.
      if (framework::TAction* action = bar->Button(b).action)
        bar->SetButtonHint(b, CleanCaption(action->Caption()));
    }
  }
}

framework::TImageList* CreateGrayImageList(TComponent* owner, const framework::TImageList* source) {
  if (source == nullptr || source->Count() == 0) return nullptr;
  return source->CreateGreyCopy(owner);
}

void DrawOwnerMenuItem(framework::TMenuItem* item, framework::TCanvas& canvas, const RECT& rect,
                       const framework::TImageList* grayImages, UINT state) {
  if (item == nullptr) return;
  const bool selected = (state & 1) != 0;
  const bool disabled = (state & 2) != 0;
  const std::wstring shortCut = framework::ShortCutToText(item->ShortCut());
  DrawMenuItem(canvas.Handle(), rect.left, rect.top, rect.right, rect.bottom,
               item->Caption().c_str(), shortCut.c_str(), RGB(255, 255, 255), 0xC66931, 0xEFD3C6,
               GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT), RGB(0, 0, 0), selected,
               disabled, item->Checked(), item->RadioItem(), item->IsLine());
  // Checked and radio items show their mark instead of an image, and items with a negative image
  // index stop here.
  if (item->Checked() || item->RadioItem() || item->ImageIndex() < 0) return;
  const framework::TImageList* images = nullptr;
  if (!disabled) {
    framework::TMenu* menu = item->Menu();
    images = menu != nullptr ? menu->Images() : nullptr;
  } else {
    images = grayImages;
  }
  if (images == nullptr) return;
  // The room beside the image, widened by 4; half of it becomes the left margin. For example,
  // SM_CXMENUSIZE 19 with 16-pixel images gives h 7 and x rect.left + 3.
  const int h = GetSystemMetrics(SM_CXMENUSIZE) + 4 - images->Width();
  int x = rect.left + h / 2;
  // Centres the image vertically, one pixel low. For example, rows 0 to 22 with 16-pixel images
  // give y (22 - 16) / 2 + 1 = 4.
  int y = (rect.top + rect.bottom - images->Height()) / 2 + 1;
  // A selected item's image moves one pixel up and left.
  if (selected) --x, --y;
  images->Draw(canvas, x, y, item->ImageIndex(), true);
}

int ListDirectory(const std::wstring& dirName, bool files, const std::vector<std::wstring>& exts,
                  TUnicodeStrings& list) {
  const std::wstring dir = IncludeBackslash(dirName);
  if (dir.empty() || !FolderExists(dir)) return 0;
  const TExtensionFilter filter = ExtensionFilterOf(exts);
  std::vector<const wchar_t*> extList;
  // The pointers point into `exts` and stay valid for this call, since FindStrW takes a C array of
  // strings.
  for (const std::wstring& ext : exts) extList.push_back(ext.c_str());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((dir + L"*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int appended = 0;
  do {
    const std::wstring name = found.cFileName;
    const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // In folder mode files are skipped, and so are the "." and ".." entries.
    if (!files) {
      if (folder && name != L"." && name != L"..") {
        list.push_back(name);
        ++appended;
      }
      continue;
    }
    // With the kNone filter, no file is ever appended.
    if (folder || filter == TExtensionFilter::kNone) continue;
    const std::wstring ext(PathExtension(name));
    if (filter == TExtensionFilter::kAll ||
        FindStrW(ext.c_str(), extList.data(), static_cast<int>(extList.size()) - 1) >= 0) {
      // Files are appended with their folder, while sub-folders above are appended by bare name.
      list.push_back(dir + name);
      ++appended;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return appended;
}

std::wstring UniqueFileName(const std::wstring& dir, const std::wstring& base,
                            const std::wstring& ext) {
  // Supplies the generic name picker with a real file-system existence check.
  return controls::UniqueFileName(dir, base, ext,
                                  [](const std::wstring& path) { return FileExists(path); });
}

std::wstring UniqueDirName(const std::wstring& dir, const std::wstring& base) {
  return controls::UniqueDirName(dir, base,
                                 [](const std::wstring& path) { return FolderExists(path); });
}

bool CopyFileUnique(const std::wstring& srcFile, const std::wstring& destDir,
                    std::wstring& newFile) {
  const std::wstring name(PathFileName(srcFile));
  // The base name and the extension go in separately, so the free name keeps the extension.
  // `newFile` is set even when the copy then fails.
  newFile =
      destDir + UniqueFileName(destDir, RemoveFileExt(name), std::wstring(PathExtension(name)));
  // Passing TRUE refuses to overwrite, so if a file with that name appears after the name was
  // chosen, the copy fails and false is returned.
  return CopyFileW(srcFile.c_str(), newFile.c_str(), TRUE) != FALSE;
}

}  // namespace tessaroxa::controls
