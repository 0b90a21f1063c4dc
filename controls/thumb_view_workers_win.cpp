#include "controls/thumb_view_workers_win.h"

#include <atomic>

#include "common/gdi_holders_win.h"
#include "common/path_parts.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::controls {

namespace {

// How long a thumbnail waits for a file another program still writes.
constexpr ULONGLONG kReadableWaitMs = 10000;

std::int64_t WholeTime(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
}

bool InList(std::wstring_view ext, const std::vector<std::wstring>& list) {
  for (const std::wstring& item : list)
    if (SameText(item, ext)) return true;
  return false;
}

// Whether any part of the window shows inside its parents, read from the windows
// themselves: a worker must not walk the main thread's controls.
bool AnyPartShown(HWND window) {
  if (!window || !IsWindowVisible(window)) return false;
  const HWND parent = GetParent(window);
  if (!parent) return true;
  RECT bounds{};
  if (!GetWindowRect(window, &bounds)) return false;
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
  RECT visible{};
  ControlVisibleRect(&visible, parent, bounds.left, bounds.top, bounds.right, bounds.bottom);
  return visible.right > visible.left && visible.bottom > visible.top;
}

}  // namespace

TQelCustomThread::TQelCustomThread(TQelUnicodeCustomview* view, int mode)
    : view_(view), mode_(mode), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  SetFreeOnTerminate(true);
  OnTerminate = [view](framework::TThread* self) {
    view->WorkerEnded(static_cast<TQelCustomThread*>(self));
  };
}

TQelCustomThread::~TQelCustomThread() {}

void TQelCustomThread::Stop() {
  Terminate();
  std::atomic_ref<bool>(abort_).store(true);
  if (stop_) SetEvent(stop_.get());
}

bool TQelCustomThread::Alive() {
  const bool alive = !Terminated() && !view_->Destroying();
  // Looked at each time: a view hidden or scrolled away mid-run gives way.
  const int priority = !alive                           ? THREAD_PRIORITY_NORMAL
                       : AnyPartShown(snapshot_.window) ? THREAD_PRIORITY_BELOW_NORMAL
                                                        : THREAD_PRIORITY_IDLE;
  // Set only when it changes: each setting is a call into the system, several per
  // tile, some of them made on the main thread inside a synchronised call.
  if (priority != priority_) {
    SetPriority(priority);
    priority_ = priority;
  }
  return alive;
}

// An abandoned mutex is ours all the same: its last owner ended without releasing it.
bool TQelCustomThread::TakeMutex() {
  const HANDLE handles[2] = {BrowserMutex(), stop_.get()};
  const DWORD result = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
}

void TQelCustomThread::Execute() {
  if (!Alive() || !TakeMutex()) return;
  struct Release {
    ~Release() { ReleaseMutex(BrowserMutex()); }
  } release;
  if (!Alive()) return;
  Synchronize([this] { snapshot_ = view_->Snapshot(); });
  if (!Alive()) return;
  const std::vector<TViewEntry> entries = List();
  if (!Alive()) return;
  if (mode_ == 0)
    Rebuild(entries);
  else
    Update(entries);
}

void TQelCustomThread::Rebuild(const std::vector<TViewEntry>& entries) {
  Progress(0, static_cast<int>(entries.size()));
  Synchronize([this] { view_->ClearTiles(); });
  for (const TViewEntry& entry : entries)
    if (!AddItem(entry)) break;
  // Completed also when stopped, so that no progress stays open.
  Progress(-1, 0);
}

void TQelCustomThread::Update(const std::vector<TViewEntry>& entries) {
  std::vector<TViewEntry> tiles;
  for (size_t i = 0; i < snapshot_.captions.size(); ++i)
    tiles.push_back({snapshot_.captions[i], snapshot_.times[i]});
  const TRefreshPlan plan = CompareEntries(tiles, entries);
  if (!plan.removeTiles.empty()) {
    std::vector<std::wstring> names;
    for (int tile : plan.removeTiles) names.push_back(tiles[static_cast<size_t>(tile)].name);
    Synchronize([&] { view_->RemoveTilesNamed(names); });
    Removed();
  }
  if (!Alive()) return;
  if (plan.renameTile >= 0) {
    const std::wstring oldName = tiles[static_cast<size_t>(plan.renameTile)].name;
    const std::wstring newName = entries[static_cast<size_t>(plan.renameEntry)].name;
    Synchronize([&] { view_->RenameTileNamed(oldName, newName); });
    Renamed(newName);
  }
  for (int tile : plan.reloadTiles) {
    if (!Alive()) return;
    const std::wstring name = tile == plan.renameTile
                                  ? entries[static_cast<size_t>(plan.renameEntry)].name
                                  : tiles[static_cast<size_t>(tile)].name;
    std::int64_t time = 0;
    for (const TViewEntry& entry : entries)
      if (SameText(entry.name, name)) time = entry.time;
    bool owned = true;
    HBITMAP picture = Picture(name, owned);
    bool placed = false;
    Synchronize([&] { placed = Alive() && view_->ReplaceTilePicture(name, time, picture); });
    if (!placed && picture && owned) DeleteObject(picture);
  }
  for (int entry : plan.addEntries)
    if (!AddItem(entries[static_cast<size_t>(entry)])) break;
}

bool TQelCustomThread::AddItem(const TViewEntry& entry) {
  if (!Alive()) return false;
  bool owned = true;
  HBITMAP picture = Picture(entry.name, owned);
  bool placed = false;
  // The tile and its progress step in one call: every synchronised call is a round
  // trip through the main thread's message queue.
  Synchronize([&] {
    if (!Alive()) return;
    // The view may have made this one itself since the listing (a new folder).
    if (!view_->HasTileNamed(entry.name)) {
      view_->AppendTile(entry.name, entry.time, picture, owned);
      placed = true;
    }
    if (mode_ == 0) view_->SendProgress(1, 1);
  });
  if (!placed && picture && owned) DeleteObject(picture);
  return Alive();
}

void TQelCustomThread::Progress(int wParam, int lParam) {
  Synchronize([&] { view_->SendProgress(wParam, lParam); });
}

std::vector<TViewEntry> TQelDirviewThread::List() {
  std::vector<TViewEntry> entries;
  if (snapshot_.folder.empty()) return entries;
  TUnicodeStrings names;
  ListDirectory(snapshot_.folder, false, {}, names);
  for (const std::wstring& name : names) entries.push_back({name, 0});
  return entries;
}

HBITMAP TQelDirviewThread::Picture(const std::wstring& name, bool& owned) {
  (void)name;
  owned = false;
  HBITMAP icon = nullptr;
  Synchronize([&] { icon = view_->FolderIcon(); });
  return icon;
}

void TQelDirviewThread::Renamed(const std::wstring& newName) {
  Synchronize([&] {
    if (!view_->Destroying())
      view_->BroadcastFolderChanged(reinterpret_cast<WPARAM>(newName.c_str()));
  });
}

void TQelDirviewThread::Removed() {
  Synchronize([&] {
    if (!view_->Destroying()) view_->BroadcastFolderChanged(static_cast<WPARAM>(-1));
  });
}

std::vector<TViewEntry> TQelFileviewThread::List() {
  std::vector<TViewEntry> entries;
  if (snapshot_.folder.empty()) return entries;  // never the current directory
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((snapshot_.folder + L"*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring name = found.cFileName;
    if (InList(PathExtension(name), snapshot_.extensions))
      entries.push_back({name, WholeTime(found.ftLastWriteTime)});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

HBITMAP TQelFileviewThread::Picture(const std::wstring& name, bool& owned) {
  owned = true;
  const std::wstring path = snapshot_.folder + name;
  // Bounded by time, not by tries: a sleep of 1 ms may last 16 ms on some systems.
  const ULONGLONG deadline = GetTickCount64() + kReadableWaitMs;
  while (!FileCanReadW(path.c_str()) && GetTickCount64() < deadline) {
    if (!Alive()) return nullptr;
    Sleep(1);
  }
  if (!Alive()) return nullptr;
  OwnedGdi<HBITMAP> picture(LoadThumbFromFile(
      path.c_str(), kThumbMonoColor, snapshot_.pictureBox.cx, snapshot_.pictureBox.cy, &abort_));
  if (!Alive()) return nullptr;
  return picture.release();
}

}  // namespace tessaroxa::controls
