/*
 * Implements a folder browser's two tile lists and the tile they share. TQelView draws one picture
 * or colour sample over a caption and tracks three states: normal, hot and checked. The directory
 * and file views stack those tiles and run at most one filling or updating worker thread at a
 * time. They refresh when a folder notifier reports a change. Clicks, drags and the in-place
 * rename reach the view through handlers wired into each tile, and a rename ends by a message
 * posted from the editor, so the editor is freed outside its own handling. A directory view tells
 * its sibling views about folder changes through WM_VIEW_FOLDERCHANGED, which a file view uses to
 * clear, re-watch or follow its folder.
 */
#include "controls/thumb_views_win.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "common/file_exists_win.h"
#include "common/path_parts.h"
#include "controls/change_notifier_win.h"
#include "controls/foundations_win.h"
#include "controls/scroll_rules.h"
#include "controls/thumb_view_workers_win.h"
#include "controls/view_rules.h"
#include "ctlpaint/paintvane.h"
#include "framework/module_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::controls {

namespace {

// One service for the whole process, made on first use; SetShellService overwrites it in place.
TShellService& Shell() {
  static TShellService service;
  return service;
}

// With no replacement set, this builds an array of pointers into the strings of `paths`, which
// stay valid while the call runs.
bool ShellDelete(HWND owner, const std::vector<std::wstring>& paths) {
  if (Shell().deleteFiles) return Shell().deleteFiles(owner, paths);
  std::vector<const wchar_t*> list;
  for (const std::wstring& path : paths) list.push_back(path.c_str());
  return ShlDeleteFilesW(owner, list.data(), static_cast<int>(list.size()) - 1) != FALSE;
}

// The replacement, when set, gets both paths in the same new-then-old order as ShlRenameFileW.
bool ShellRename(const std::wstring& newPath, const std::wstring& oldPath) {
  if (Shell().renameFile) return Shell().renameFile(newPath, oldPath);
  return ShlRenameFileW(nullptr, newPath.c_str(), oldPath.c_str()) != FALSE;
}

// The folder above a folder path without its closing backslash.
std::wstring ParentFolderOf(const std::wstring& folder) { return std::wstring(PathFolder(folder)); }

// Timer on the view's window that calls ReportRenameFailure every 50 ms while a mouse button is
// still down.
constexpr UINT_PTR kRenameFailureTimer = 0x7E4E;
constexpr UINT kRenameFailurePollMs = 50;

// The system's code for a refused name, so the box says why in the system's words.
DWORD RefusalError(TRenameRefusal refusal) {
  // Only DeviceName, TooLong and Taken get their own code; BadName and None both fall through to
  // ERROR_INVALID_NAME.
  switch (refusal) {
    case TRenameRefusal::DeviceName:
      return ERROR_BAD_DEVICE;
    case TRenameRefusal::TooLong:
      return ERROR_FILENAME_EXCED_RANGE;
    case TRenameRefusal::Taken:
      return ERROR_ALREADY_EXISTS;
    case TRenameRefusal::BadName:
    case TRenameRefusal::None:
      break;
  }
  return ERROR_INVALID_NAME;
}

// The longest name the folder leaves room for in a path of the shell's calls.
std::size_t LongestNameIn(const std::wstring& folder) {
  // Capped by both the component limit and what is left of MAX_PATH - 1 after the folder. With
  // MAX_PATH at 260, a 20-character folder gives min(255, 239) = 239, a 2-character one gives 255,
  // and a folder of 259 characters or more gives 0.
  constexpr std::size_t kLongestComponent = 255;
  const std::size_t room = folder.size() < MAX_PATH - 1 ? MAX_PATH - 1 - folder.size() : 0;
  return std::min(kLongestComponent, room);
}

// Upper case with the dot; DropFiles compares them through SameText, so ".jpg" matches ".JPG".
const std::vector<std::wstring>& PictureExtensions() {
  static const std::vector<std::wstring> list = {L".BMP", L".DIB", L".JPG", L".JPEG",
                                                 L".EMF", L".WMF", L".GIF", L".PNG",
                                                 L".TIFF", L".TIF", L".PCX", L".YZI"};
  return list;
}

}  // namespace

// The whole struct is replaced, so a member left empty brings back the default for that call.
void SetShellService(TShellService service) { Shell() = std::move(service); }

// --- TQelView ---

TQelView::TQelView(framework::TComponent* owner) : framework::TGraphicControl(owner) {
  SetColor(GetSysColor(COLOR_WINDOW));
}

TQelView::~TQelView() {
  // The bitmap is freed only when the tile owns it; the directory view adds tiles that share its
  // folder icon with ownership off.
  if (bitmap_ && delBmpIfFree_) DeleteObject(bitmap_);
}

void TQelView::SetBitmap(HBITMAP value) {
  // Setting the handle already held returns early, so a bitmap is not freed while being set again.
  if (value == bitmap_) return;
  // The ownership flag at this moment decides the outgoing bitmap's fate, and the same flag then
  // covers the incoming one.
  if (bitmap_ && delBmpIfFree_) DeleteObject(bitmap_);
  bitmap_ = value;
  // With AutoSize the tile takes the bitmap's pixel size and keeps its position; a handle
  // GetObjectW cannot read leaves the bounds as they were.
  if (AutoSize() && bitmap_) {
    BITMAP info{};
    if (GetObjectW(bitmap_, sizeof info, &info)) SetBounds(Left(), Top(), info.bmWidth, info.bmHeight);
  }
  Invalidate();
}

void TQelView::SetColorBox(bool value) {
  colorBox_ = value;
  UpdateColorHint();
  Invalidate();
}

void TQelView::ColorChanged() {
  UpdateColorHint();
  Invalidate();
}

// The hint shows only on a colour sample and is built from the control colour, e.g. RGB(255, 128,
// 0) reads "R:255 G:128 B:0".
void TQelView::UpdateColorHint() {
  SetShowHint(colorBox_);
  if (!colorBox_) return;
  const COLORREF c = static_cast<COLORREF>(Color());
  SetHint(L"R:" + std::to_wstring(GetRValue(c)) + L" G:" + std::to_wstring(GetGValue(c)) +
          L" B:" + std::to_wstring(GetBValue(c)));
}

void TQelView::SetChecked(bool value) {
  if (value == Checked()) return;
  // Unchecking goes straight to the normal state even under the mouse; Click is where the hot
  // state is restored.
  state_ = value ? 2 : 0;
  Invalidate();
}

RECT TQelView::CaptionRect() const {
  RECT rect{};
  // An empty caption gives an all-zero rect, so PictureBox then subtracts no caption height.
  if (text_.empty()) return rect;
  QelViewCaptionRect(&rect, text_.c_str(), Font().Handle(), Width(), Height());
  return rect;
}

SIZE TQelView::PictureBox() const {
  const RECT caption = CaptionRect();
  // Three pixels of margin on each side: a 144 by 144 tile with a 20-pixel caption leaves 138 by
  // 118.
  return SIZE{Width() - 6, Height() - (caption.bottom - caption.top) - 6};
}

void TQelView::Paint(framework::TCanvas& canvas) {
  QelViewPaint(canvas.Handle(), bitmap_, 0, 0, Width(), Height(), colorBox_,
               static_cast<COLORREF>(Color()), !AutoSize(), state_, text_.c_str(),
               Font().Handle());
}

void TQelView::MouseEnter() {
  // Hot tracking is off for AutoSize tiles, and a checked tile keeps state 2 while the mouse
  // passes over it.
  if (!AutoSize() && state_ == 0) {
    state_ = 1;
    Invalidate();
  }
  framework::TGraphicControl::MouseEnter();
}

void TQelView::MouseLeave() {
  if (!AutoSize() && state_ == 1) {
    state_ = 0;
    Invalidate();
  }
  framework::TGraphicControl::MouseLeave();
}

void TQelView::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                         int y) {
  // Kept because Click receives neither position nor keys; it judges the press by these.
  clickShift_ = shift;
  clickPoint_ = POINT{x, y};
  framework::TGraphicControl::MouseDown(button, shift, x, y);
}

void TQelView::Click() {
  const bool ctrl = (clickShift_ & framework::ssCtrl) != 0;
  const bool shift = (clickShift_ & framework::ssShift) != 0;
  const RECT caption = CaptionRect();
  // A press on the caption that IsCaptionClick accepts starts a rename through OnCaptionClick. It
  // then skips the check change and the inherited Click, so OnClick does not run.
  if (IsCaptionClick(Checked(), PtInRect(&caption, clickPoint_) != FALSE, shift, ctrl)) {
    if (OnCaptionClick) OnCaptionClick(this);
    return;
  }
  const bool checked = CheckedAfterClick(Checked(), ctrl, AutoSize());
  if (checked != Checked()) {
    // A tile unchecked under the mouse goes back to hot rather than normal.
    state_ = checked ? 2 : (MouseInside() ? 1 : 0);
    Invalidate();
  }
  framework::TGraphicControl::Click();
}

// --- TQelUnicodeFlatEdit ---

TQelUnicodeFlatEdit::TQelUnicodeFlatEdit(framework::TComponent* owner)
    : framework::TEdit(owner) {
  // Stays hidden until StartRename places it over a caption and shows it.
  SetVisible(false);
}

// Flat: a plain line instead of the sunken edge.
void TQelUnicodeFlatEdit::CreateParams(framework::TCreateParams& params) {
  framework::TEdit::CreateParams(params);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  params.style |= WS_BORDER;
}

void TQelUnicodeFlatEdit::WndProc(framework::TMessage& message) {
  // The edit handles the message first; the watch is then set up or dropped around the focus just
  // gained or lost.
  framework::TEdit::WndProc(message);
  switch (message.msg) {
    case WM_SETFOCUS:
      // The outside-press watch lives only while the editor has focus; a repeated WM_SETFOCUS
      // keeps the existing watch.
      if (!pressWatch_)
        pressWatch_ = std::make_unique<TPressOutsideWatch>(Handle(), [this] { AskToEndRename(); });
      break;
    case WM_KILLFOCUS:
      pressWatch_.reset();
      // WM_KILLFOCUS carries the window gaining focus in wParam; focus moving to the editor itself
      // does not end the rename.
      if (reinterpret_cast<HWND>(message.wParam) != Handle()) AskToEndRename();
      break;
    case WM_DESTROY:
      pressWatch_.reset();
      break;
  }
}

// Posted: the view frees this editor, which must not happen inside its own message.
void TQelUnicodeFlatEdit::AskToEndRename() {
  // Without a parent window that has a handle, the request is dropped and the rename stays open.
  if (Parent() && Parent()->HandleAllocated())
    PostMessageW(Parent()->Handle(), WM_VIEW_ENDRENAME, 0, 0);
}

// --- TQelUnicodeCustomview ---

TQelUnicodeCustomview::TQelUnicodeCustomview(framework::TComponent* owner)
    : TQelUnicodeCustomScrollBox(owner) {
  SetBorderStyle(TBoxBorderStyle::Single);
  SetColor(RGB(255, 255, 255));
}

TQelUnicodeCustomview::~TQelUnicodeCustomview() {
  // Workers are stopped and waited for before the watch goes.
  StopWorkers();
  ReleaseWatch();
}

void TQelUnicodeCustomview::StopWorkers() {
  // Set first so that WorkerEnded leaves both vectors alone while the loops below walk them, and
  // RefreshItems and OnFolderChange start nothing new.
  destroying_ = true;
  for (TQelCustomThread* worker : workers_) worker->Stop();
  // The handles are copies: a worker frees itself (and its own handle) when it ends.
  for (const KernelHandle& handle : workerHandles_)
    framework::WaitServingCalls(handle.get(), INFINITE);
  // Once every wait has returned, the lists hold only ended workers and can be emptied.
  workerHandles_.clear();
  workers_.clear();
  current_ = nullptr;
}

void TQelUnicodeCustomview::WorkerEnded(TQelCustomThread* worker) {
  // A worker the view no longer lists, for example after StopWorkers cleared the lists, is
  // ignored.
  const auto found = std::find(workers_.begin(), workers_.end(), worker);
  if (found == workers_.end()) return;
  const size_t index = static_cast<size_t>(found - workers_.begin());
  // While destroying, StopWorkers is still iterating the vectors, so the entries are left for it
  // to clear.
  if (!destroying_) {
    // Workers and handles are pushed together in StartWorker and share indexes, so one index
    // removes both.
    workerHandles_.erase(workerHandles_.begin() + static_cast<std::ptrdiff_t>(index));
    workers_.erase(found);
  }
  if (current_ != worker) return;
  current_ = nullptr;
  // A request kept by RequestWorker starts now, once: a pendingMode_ of 0 starts a rebuild and
  // puts the slot back to -1.
  if (destroying_ || pendingMode_ < 0) return;
  const int mode = pendingMode_;
  pendingMode_ = -1;
  StartWorker(mode);
}

void TQelUnicodeCustomview::SetViewKind(std::uint8_t kind) { viewKind_ = kind; }

bool TQelUnicodeCustomview::WatchArmed() const { return notifier_ && notifier_->Armed(); }

bool TQelUnicodeCustomview::FolderExists() const { return tessaroxa::FolderExists(folder_); }

TNotifyFilters TQelUnicodeCustomview::WatchFilters() const { return nfDirNameChange; }

void TQelUnicodeCustomview::SetDirectory(const std::wstring& dir) {
  // Compared case-insensitively, also with a backslash added, so "C:\Pics" against a folder_ of
  // "C:\Pics\" changes nothing.
  if (SameText(dir, folder_) || (!dir.empty() && SameText(IncludeBackslash(dir), folder_))) return;
  // Stored with a closing backslash so folder_ + caption is a full path; an empty dir clears the
  // folder.
  folder_ = dir.empty() ? std::wstring() : IncludeBackslash(dir);
  // The old watch goes before one is made for the new folder; WatchFolder makes none when the
  // folder is missing.
  ReleaseWatch();
  WatchFolder();
  // Only a directory view tells its siblings, with wParam 0, which a file view's FolderChanged
  // takes as a reason to clear its folder.
  if (!IsFileView()) BroadcastFolderChanged(0);
  RefreshItems(0);
}

void TQelUnicodeCustomview::WatchFolder() {
  // At most one notifier per view: ReleaseWatch must run before the folder can be watched again.
  if (notifier_ || !FolderExists()) return;
  notifier_ = new TQelUnicodeShlChangeNotifier(nullptr);
  notifier_->SetRoot(folder_);
  notifier_->SetNotifyFilters(WatchFilters());
  // A reported change reaches OnFolderChange, which asks for an update (mode 1) rather than a
  // rebuild.
  notifier_->SetOnChange([this] { OnFolderChange(); });
}

// Detached before it is freed: freeing waits for the watch thread while serving
// synchronised calls, and one of them may come back here.
void TQelUnicodeCustomview::ReleaseWatch() {
  TQelUnicodeShlChangeNotifier* notifier = notifier_;
  notifier_ = nullptr;
  delete notifier;
}

void TQelUnicodeCustomview::OnFolderChange() {
  if (destroying_) return;
  // No refresh runs while a rename is open, because RefreshItems would drop the editor and the
  // name being typed; EndRename runs the update afterwards.
  if (editor_) {
    changedDuringRename_ = true;  // caught up when the rename ends
    return;
  }
  RefreshItems(1);
}

void TQelUnicodeCustomview::RefreshItems(int mode) {
  if (destroying_) return;
  // A refresh forgets the selection anchor and any rename in progress. The editor is detached
  // before it is freed, and its text is dropped without renaming.
  anchor_ = -1;
  renamed_ = nullptr;
  if (editor_) {
    editor_->SetParent(nullptr);
    delete editor_;
    editor_ = nullptr;
  }
  RequestWorker(mode);
}

// One worker per view at a time, however fast the requests come (a folder written to
// without pause reports a change after every write). A request made while a worker
// runs is kept until that one ends (a rebuild outranks an update) and stops it at its
// next check; only a rebuild runs on through an update's request, since an update
// after a rebuild stopped halfway would start from tiles of the folder before.
void TQelUnicodeCustomview::RequestWorker(int mode) {
  if (!current_) {
    StartWorker(mode);
    return;
  }
  // The kept request is the smaller mode, so a rebuild outranks an update. With 1 pending and a 0
  // arriving, 0 is kept; with nothing pending and a 1 arriving, 1 is kept.
  pendingMode_ = pendingMode_ < 0 ? mode : std::min(pendingMode_, mode);
  // Example: with an update running, a new update stops it, and the pending one follows. With a
  // rebuild running, an update request leaves it running and the update starts after it.
  if (mode == 0 || current_->Mode() != 0) current_->Stop();
}

void TQelUnicodeCustomview::StartWorker(int mode) {
  TQelCustomThread* worker = MakeWorker(mode);
  HANDLE copy = nullptr;
  // Duplicated with SYNCHRONIZE access only, which is enough for StopWorkers to wait on a thread
  // whose worker has already freed its own handle.
  DuplicateHandle(GetCurrentProcess(), worker->Handle(), GetCurrentProcess(), &copy, SYNCHRONIZE,
                  FALSE, 0);
  // Listed before Start so that a worker ending at once is found by WorkerEnded.
  workers_.push_back(worker);
  workerHandles_.emplace_back(copy);
  current_ = worker;
  worker->Start();
}

std::vector<TQelView*> TQelUnicodeCustomview::Tiles() const {
  std::vector<TQelView*> tiles;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* tile = dynamic_cast<TQelView*>(Controls(i))) tiles.push_back(tile);
  return tiles;
}

void TQelUnicodeCustomview::SetTileSize(int width, int height) {
  tileWidth_ = width;
  tileHeight_ = height;
}

TViewSnapshot TQelUnicodeCustomview::Snapshot() const {
  TViewSnapshot snapshot;
  snapshot.folder = folder_;
  snapshot.fileView = IsFileView();
  if (auto* fileView = dynamic_cast<const TQelUnicodeFileview*>(this))
    snapshot.extensions = fileView->Extensions();
  for (TQelView* tile : Tiles()) {
    snapshot.captions.push_back(tile->Caption());
    snapshot.times.push_back(tile->FileTime());
  }
  snapshot.tileWidth = tileWidth_;
  snapshot.tileHeight = tileHeight_;
  // A throwaway tile with the view's font and tile size measures the picture room left under a
  // non-empty one-line caption.
  TQelView probe(nullptr);
  probe.SetFont(Font());
  probe.SetBounds(0, 0, tileWidth_, tileHeight_);
  probe.SetCaption(L"Ag");
  snapshot.pictureBox = probe.PictureBox();
  // Only a window that exists: asking for one here would make it.
  snapshot.window =
      HandleAllocated() ? const_cast<TQelUnicodeCustomview*>(this)->Handle() : nullptr;
  return snapshot;
}

void TQelUnicodeCustomview::ClearTiles() {
  // Only a shown window: turning drawing back on marks a window visible, and would show
  // a hidden view's window behind its back.
  const bool redraw = HandleAllocated() && IsWindowVisible(Handle());
  if (redraw) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  // Cleared because the popup tile may be deleted just below.
  popupTile_ = nullptr;
  // A tile being named (a new folder made while the listing ran) stays with its editor;
  // the rebuilt list does not bring it a second time.
  for (TQelView* tile : Tiles())
    if (tile != renamed_) delete tile;
  // Restacks the kept tile from the first position, as it would otherwise stay where it was among
  // the deleted tiles.
  if (renamed_) ArrangeControls();
  if (redraw) {
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void TQelUnicodeCustomview::WireTile(TQelView* tile) {
  // Each handler casts the sender back to TQelView; only tiles are given these handlers.
  tile->OnClick = [this](framework::TControl* sender) {
    auto* clicked = static_cast<TQelView*>(sender);
    // Uses the keys stored at the tile's last press, since a click event carries none.
    TileClicked(clicked, clicked->ClickShift());
  };
  tile->OnDblClick = [this](framework::TControl* sender) {
    if (OnObjDblClk) OnObjDblClk(sender);
  };
  tile->OnMouseDown = [this](framework::TControl* sender, framework::TMouseButton button,
                             framework::TShiftState shift, int, int) {
    TileMouseDown(static_cast<TQelView*>(sender), button, shift);
  };
  tile->OnMouseMove = [this](framework::TControl* sender, framework::TShiftState shift, int x,
                             int y) { TileMouseMove(static_cast<TQelView*>(sender), shift, x, y); };
  tile->OnMouseUp = [this](framework::TControl* sender, framework::TMouseButton button,
                           framework::TShiftState, int x, int y) {
    TileMouseUp(static_cast<TQelView*>(sender), button, x, y);
  };
  tile->OnCaptionClick = [this](framework::TControl* sender) {
    StartRename(static_cast<TQelView*>(sender));
  };
}

TQelView* TQelUnicodeCustomview::AppendTile(const std::wstring& caption, std::int64_t time,
                                            HBITMAP bitmap, bool ownsBitmap) {
  // Listed before the new tile exists, so back() is the previous last tile.
  const std::vector<TQelView*> tiles = Tiles();
  auto* tile = new TQelView(this);
  tile->SetDelBMPIfFree(ownsBitmap);
  tile->SetCaption(caption);
  tile->SetFileTime(time);
  const int spacing = ItemSpacing();
  // The first tile sits at spacing - 1; each later one sits below the last with a gap of spacing.
  // With spacing 4 and 50-pixel tiles, the tops are 3 and then 57.
  const int top = tiles.empty() ? spacing - 1 : tiles.back()->Top() + tiles.back()->Height() + spacing;
  tile->SetBounds(spacing, top, tileWidth_, tileHeight_);
  tile->SetBitmap(bitmap);
  WireTile(tile);
  // Parented last, once bounds, picture and handlers are in place.
  tile->SetParent(this);
  return tile;
}

void TQelUnicodeCustomview::RemoveTilesNamed(const std::vector<std::wstring>& names) {
  std::vector<TQelView*> tiles = Tiles();
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    TQelView* tile = *it;
    const bool gone = std::any_of(names.begin(), names.end(),
                                  [&](const std::wstring& n) { return SameText(n, tile->Caption()); });
    // The tile being renamed is kept even when named, and a deleted popup tile clears popupTile_
    // so GetPopupItem cannot return it.
    if (!gone || tile == renamed_) continue;
    if (tile == popupTile_) popupTile_ = nullptr;
    delete tile;
  }
  // Restacks the remaining tiles to close the gaps left by the deleted ones.
  ArrangeControls();
}

bool TQelUnicodeCustomview::HasTileNamed(const std::wstring& name) const {
  const std::vector<TQelView*> tiles = Tiles();
  return std::any_of(tiles.begin(), tiles.end(),
                     [&](const TQelView* tile) { return SameText(tile->Caption(), name); });
}

bool TQelUnicodeCustomview::RenameTileNamed(const std::wstring& oldName,
                                           const std::wstring& newName) {
  // Only the first tile whose caption matches case-insensitively is renamed; false when none
  // matches.
  for (TQelView* tile : Tiles()) {
    if (!SameText(tile->Caption(), oldName)) continue;
    tile->SetCaption(newName);
    return true;
  }
  return false;
}

bool TQelUnicodeCustomview::ReplaceTilePicture(const std::wstring& name, std::int64_t time,
                                              HBITMAP bitmap) {
  for (TQelView* tile : Tiles()) {
    if (!SameText(tile->Caption(), name)) continue;
    tile->SetFileTime(time);
    // The tile takes ownership of the new thumbnail and frees it when replaced or destroyed.
    tile->SetDelBMPIfFree(true);
    tile->SetBitmap(bitmap);
    return true;
  }
  return false;
}

void TQelUnicodeCustomview::SendProgress(int wParam, int lParam) {
  // Without a linked status bar, progress is dropped.
  if (LinkedStatusBar)
    LinkedStatusBar->Perform(sealmodel::WM_STATUS_PROGRESS, static_cast<WPARAM>(wParam),
                             static_cast<LPARAM>(lParam));
}

void TQelUnicodeCustomview::BroadcastFolderChanged(WPARAM wParam) {
  framework::TWinControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    framework::TControl* sibling = parent->Controls(i);
    // Every child of the parent except this view receives it; in this file only a file view acts
    // on it, and the base FolderChanged ignores it.
    if (sibling != this) sibling->Perform(WM_VIEW_FOLDERCHANGED, wParam, 0);
  }
}

void TQelUnicodeCustomview::ArrangeControls() {
  const std::vector<TQelView*> tiles = Tiles();
  if (tiles.empty()) return;
  // The first tile's old top is kept to measure how far the restacking moves it.
  const int firstTop = tiles.front()->Top();
  std::vector<int> heights;
  for (TQelView* tile : tiles) heights.push_back(tile->Height());
  const std::vector<int> tops = StackedTops(heights, ItemSpacing());
  for (size_t i = 0; i < tiles.size(); ++i)
    tiles[i]->SetBounds(ItemSpacing(), tops[i], tiles[i]->Width(), tiles[i]->Height());
  // Keeps the part that was in sight.
  ScrollDelta(0, firstTop - tops.front());
}

void TQelUnicodeCustomview::ScrollTileIntoView(TQelView* tile) {
  // Example: with a client height of 300, spacing 4 and a tile bottom of 350, the delta is 300 - 4
  // - 350 + 1 = -53; a tile above the top gets a positive delta instead.
  const int bottom = tile->Top() + tile->Height();
  if (bottom > ClientHeight())
    ScrollDelta(0, ClientHeight() - ItemSpacing() - bottom + 1);
  else if (tile->Top() < 0)
    ScrollDelta(0, ItemSpacing() - tile->Top() - 1);
}

void TQelUnicodeCustomview::TileClicked(TQelView* tile, framework::TShiftState shift) {
  std::vector<TQelView*> tiles = Tiles();
  std::vector<bool> checked;
  int clicked = -1;
  for (size_t i = 0; i < tiles.size(); ++i) {
    checked.push_back(tiles[i]->Checked());
    if (tiles[i] == tile) clicked = static_cast<int>(i);
  }
  // ApplyTileClick works on a plain list of checked flags with the anchor, the clicked index and
  // the keys; the result is then written back to every tile.
  ApplyTileClick(checked, anchor_, clicked, (shift & framework::ssShift) != 0,
                 (shift & framework::ssCtrl) != 0);
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetChecked(checked[i]);
  ScrollTileIntoView(tile);
}

void TQelUnicodeCustomview::Click() {
  std::vector<TQelView*> tiles = Tiles();
  std::vector<bool> checked(tiles.size());
  // The anchor is handed to ApplyBackgroundClick, and every tile is then unchecked.
  ApplyBackgroundClick(checked, anchor_);
  for (TQelView* tile : tiles) tile->SetChecked(false);
  TQelUnicodeCustomScrollBox::Click();
}

void TQelUnicodeCustomview::TileMouseDown(TQelView* tile, framework::TMouseButton button,
                                          framework::TShiftState shift) {
  // A press that is part of a double click cannot start a drag, so the double click does not also
  // drop the tile somewhere.
  dragAllowed_ = (shift & framework::ssDouble) == 0;
  if (button != framework::TMouseButton::Right) return;
  popupTile_ = tile;
  // A right press on an unchecked tile selects it first so the popup acts on it; a checked tile
  // keeps the whole selection.
  if (!tile->Checked()) {
    tile->SetChecked(true);
    TileClicked(tile, shift);
  }
}

void TQelUnicodeCustomview::TileMouseMove(TQelView* tile, framework::TShiftState shift, int x,
                                          int y) {
  // Dragging needs the left button held and a press that allowed it.
  if ((shift & framework::ssLeft) && dragAllowed_) DragTest(tile, x, y, OnObjDrag);
}

void TQelUnicodeCustomview::TileMouseUp(TQelView* tile, framework::TMouseButton button, int x,
                                        int y) {
  if (button != framework::TMouseButton::Left) return;
  // The drop is tested where the left button comes up; the flag is then reset for the next press
  // and the cursor restored.
  if (OnObjDrop && dragAllowed_) DragTest(tile, x, y, OnObjDrop);
  dragAllowed_ = true;
  framework::Screen().SetCursor(framework::crDefault);
}

void TQelUnicodeCustomview::DragTest(TQelView* tile, int x, int y, const TDragDrop& event) {
  const POINT screen = tile->ClientToScreen(POINT{x, y});
  const HWND target = WindowFromPoint(screen);
  // A point over this view itself, over no window, or with no handler set only shows the drag
  // cursor.
  if (target && target != Handle() && event) {
    POINT client = screen;
    ::ScreenToClient(target, &client);
    // The handler gets the target window and the point in that window's client coordinates.
    event(tile, target, client);
    return;
  }
  framework::Screen().SetCursor(curDraging);
}

TQelView* TQelUnicodeCustomview::GetPopupItem() const {
  // Null when the popup tile is no longer among the tiles.
  for (TQelView* tile : Tiles())
    if (tile == popupTile_) return tile;
  return nullptr;
}

std::wstring TQelUnicodeCustomview::GetItemPath(POINT point) const {
  for (TQelView* tile : Tiles()) {
    const RECT bounds = tile->BoundsRect();
    if (PtInRect(&bounds, point)) return folder_ + tile->Caption();
  }
  return L"";
}

void TQelUnicodeCustomview::DeleteSelected() {
  std::vector<std::wstring> paths;
  for (TQelView* tile : Tiles())
    if (tile->Checked()) paths.push_back(folder_ + tile->Caption());
  if (paths.empty()) return;
  framework::TWinControl* top = TopLevel();
  // The top-level window, when it has a handle, owns the shell's box; otherwise the call gets no
  // owner.
  const bool deleted = ShellDelete(top && top->HandleAllocated() ? top->Handle() : nullptr, paths);
  // A file view showing one of these folders may hold it open with its watch, and then
  // the system waits for that watch to close before the folder goes and the change is
  // reported: the file view is told at once.
  if (deleted && !IsFileView()) BroadcastFolderChanged(static_cast<WPARAM>(-1));
}

bool TQelUnicodeCustomview::DoKeyDown(WORD& key, framework::TShiftState shift) {
  // Delete acts on the checked tiles and is reported handled even when none is checked.
  if (key == VK_DELETE) {
    DeleteSelected();
    return true;
  }
  return TQelUnicodeCustomScrollBox::DoKeyDown(key, shift);
}

void TQelUnicodeCustomview::DoEnter() {
  TQelUnicodeCustomScrollBox::DoEnter();
  if (OnFocus) OnFocus(this);
}

void TQelUnicodeCustomview::StartRename(TQelView* tile) {
  // No drag while a name is typed; EndRename allows it again.
  dragAllowed_ = false;
  renamed_ = tile;
  changedDuringRename_ = false;
  if (!editor_) editor_ = new TQelUnicodeFlatEdit(this);
  editor_->SetParent(this);
  const RECT caption = tile->CaptionRect();
  // Placed over the tile's caption rect, moved into the view's coordinates by the tile's position.
  editor_->SetBounds(tile->Left() + caption.left, tile->Top() + caption.top,
                     caption.right - caption.left, caption.bottom - caption.top);
  editor_->SetText(tile->Caption());
  editor_->Show();
  editor_->SelectAll();
  if (OnFocus) OnFocus(this);
  // Focus is given only while the view shows; the editor's WM_SETFOCUS then arms the outside-press
  // watch.
  if (Showing()) editor_->SetFocus();
}

void TQelUnicodeCustomview::EndRename() {
  bool failed = false;
  std::wstring typed;
  DWORD error = 0;
  if (editor_ && renamed_) {
    const std::wstring oldName = renamed_->Caption();
    typed = editor_->Text();
    std::vector<std::wstring> others;
    // The other tiles' captions go to RenameTarget so it can refuse a name another tile already
    // shows.
    for (TQelView* tile : Tiles())
      if (tile != renamed_) others.push_back(tile->Caption());
    TRenameResult result =
        RenameTarget(oldName, typed, IsFileView(), others, LongestNameIn(folder_));
    // An entry the view does not show (another kind of file) holds the name too.
    if (result.verdict == TRenameVerdict::Rename &&
        GetFileAttributesW((folder_ + result.name).c_str()) != INVALID_FILE_ATTRIBUTES)
      result = {TRenameVerdict::Refused, {}, TRenameRefusal::Taken};
    // editor_ is cleared before the delete, so anything reached while the editor goes sees no
    // rename open.
    TQelUnicodeFlatEdit* editor = editor_;
    editor_ = nullptr;
    editor->SetParent(nullptr);
    delete editor;
    if (result.verdict == TRenameVerdict::Refused) {
      failed = true;
      error = RefusalError(result.refusal);
    } else if (result.verdict == TRenameVerdict::Rename) {
      // Our own rename is caught up at once: a watch re-armed late may miss it.
      if (ShellRename(folder_ + result.name, folder_ + oldName))
        changedDuringRename_ = true;
      else
        failed = true;
    }
  } else if (editor_) {
    // An editor with no renamed tile is freed without renaming anything.
    editor_->SetParent(nullptr);
    delete editor_;
    editor_ = nullptr;
  }
  dragAllowed_ = true;
  renamed_ = nullptr;
  // A change seen during the rename, or a rename just made, is caught up with an update.
  if (changedDuringRename_) {
    changedDuringRename_ = false;
    RefreshItems(1);
  }
  // Told last: the box it shows runs messages, and the rename is over by then.
  if (failed) {
    renameFailure_ = RenameFailure{typed, error};
    ReportRenameFailure();
  }
}

void TQelUnicodeCustomview::ReportRenameFailure() {
  if (!renameFailure_) return;
  // The press that ended the rename (a band begun on the page, a drag) owns the mouse
  // until it is let go; a box in its middle would leave it half done.
  const bool held = (GetKeyState(VK_LBUTTON) & 0x8000) || (GetKeyState(VK_RBUTTON) & 0x8000) ||
                    (GetKeyState(VK_MBUTTON) & 0x8000);
  // With a button held and a window, the report waits for the timer; without a window it is made
  // at once.
  if (held && HandleAllocated()) {
    SetTimer(Handle(), kRenameFailureTimer, kRenameFailurePollMs, nullptr);
    return;
  }
  if (HandleAllocated()) KillTimer(Handle(), kRenameFailureTimer);
  // Copied and reset before the callback, so a ReportRenameFailure reached from inside it reports
  // nothing twice.
  const RenameFailure failure = *renameFailure_;
  renameFailure_.reset();
  if (OnRenameFailure) OnRenameFailure(this, failure.typed, failure.error);
}

void TQelUnicodeCustomview::WndProc(framework::TMessage& message) {
  if (message.msg == WM_VIEW_ENDRENAME) {
    EndRename();
    message.result = 0;
    return;
  }
  if (message.msg == WM_TIMER && message.wParam == kRenameFailureTimer) {
    ReportRenameFailure();
    message.result = 0;
    return;
  }
  if (message.msg == WM_VIEW_FOLDERCHANGED) {
    FolderChanged(message.wParam, message.lParam);
    message.result = 0;
    return;
  }
  TQelUnicodeCustomScrollBox::WndProc(message);
}

// --- TQelUnicodeDirview ---

TQelUnicodeDirview::TQelUnicodeDirview(framework::TComponent* owner)
    : TQelUnicodeCustomview(owner) {
  SetBorders(brLeft | brRight);
  // Nothing scrolls by a band here: the tiles take the whole width.
  SetBevelEdges(0);
}

// Workers stop before the tiles go, since they add and change tiles through the view.
TQelUnicodeDirview::~TQelUnicodeDirview() {
  StopWorkers();
  ClearTiles();
}

void TQelUnicodeDirview::SetViewKind(std::uint8_t kind) {
  if (kind == ViewKind()) return;
  TQelUnicodeCustomview::SetViewKind(kind);
  // The icon is reloaded only for a new kind; the early return above keeps the current one.
  icon_.reset(QelUnicodeDirviewGetIcon(kind));
}

void TQelUnicodeDirview::Loaded() {
  TQelUnicodeCustomview::Loaded();
  if (!icon_) icon_.reset(QelUnicodeDirviewGetIcon(ViewKind()));
  // Sizes follow the screen DPI: at 96 DPI the spacing is 4 and the view is at least 72 wide, or
  // as wide as a tile is high when that is more.
  const int spacing = sealmodel::GScreenDpi / 24;
  SetItemSpacing(spacing);
  const int tileHeight = QelUnicodeDirviewObjHeight(Font().Handle(), icon_.get());
  SetWidth(std::max(sealmodel::GScreenDpi * 3 / 4, tileHeight));
  SetTileSize(ClientWidth() - 2 * spacing, tileHeight);
}

std::wstring TQelUnicodeDirview::GetItemPath(POINT point) const {
  const std::wstring path = TQelUnicodeCustomview::GetItemPath(point);
  // Directory paths end with a backslash; an empty result stays empty.
  return path.empty() ? path : path + L"\\";
}

TQelCustomThread* TQelUnicodeDirview::MakeWorker(int mode) {
  return new TQelDirviewThread(this, mode);
}

void TQelUnicodeDirview::NewFolder(const std::wstring& name) {
  EndRename();
  if (!FolderExists()) return;
  // The folder gets a name no entry uses, derived from the requested one.
  const std::wstring unique = UniqueDirName(folder_, name);
  // The tile comes only with the folder, so that no tile stands for nothing.
  if (!CreateDirectoryW((folder_ + unique).c_str(), nullptr)) return;
  // The tile shares the view's icon and does not own it.
  TQelView* tile = AppendTile(unique, 0, icon_.get(), false);
  ScrollTileIntoView(tile);
  StartRename(tile);
}

// --- TQelUnicodeFileview ---

TQelUnicodeFileview::TQelUnicodeFileview(framework::TComponent* owner)
    : TQelUnicodeCustomview(owner) {
  SetBorders(brLeft);
}

TQelUnicodeFileview::~TQelUnicodeFileview() { StopWorkers(); }

std::vector<std::wstring> TQelUnicodeFileview::Extensions() const {
  // View kind 1 shows seal files only; any other kind shows the picture extensions.
  if (ViewKind() == 1) return {L".YZL"};
  return PictureExtensions();
}

void TQelUnicodeFileview::Loaded() {
  TQelUnicodeCustomview::Loaded();
  const int spacing = sealmodel::GScreenDpi / 24;
  SetItemSpacing(spacing);
  // At 96 DPI with a bevel width of 0 the view is 144 wide, and each square tile side is the
  // client width less two spacings.
  SetWidth((3 * sealmodel::GScreenDpi + BevelWidth()) / 2);
  const int side = ClientWidth() - 2 * spacing;
  SetTileSize(side, side);
}

void TQelUnicodeFileview::CreateWnd() {
  TQelUnicodeCustomview::CreateWnd();
  // Only once the window exists can it accept dropped files, so this follows the inherited
  // CreateWnd.
  DragAcceptFiles(Handle(), TRUE);
}

TNotifyFilters TQelUnicodeFileview::WatchFilters() const {
  return nfFileNameChange | nfWriteChange;
}

TQelCustomThread* TQelUnicodeFileview::MakeWorker(int mode) {
  return new TQelFileviewThread(this, mode);
}

void TQelUnicodeFileview::FolderChanged(WPARAM wParam, LPARAM) {
  if (folder_.empty()) return;
  // wParam 0 comes from a directory view moving to another folder, and the file view empties
  // itself.
  if (wParam == 0) {
    ClearDirectory();
    return;
  }
  if (wParam == static_cast<WPARAM>(-1)) {
    // A removed folder stays (pending deletion) while any watch holds it open, ours
    // included: the watch lets go before the folder is looked for, and comes back
    // when the folder is still there. Letting go serves synchronised calls, among them
    // a directory view's own word that a folder went: that one is left to this call,
    // which looks once the watch is gone (looking earlier would watch the folder again).
    if (lookingForFolder_) return;
    lookingForFolder_ = true;
    ReleaseWatch();
    lookingForFolder_ = false;
    if (FolderExists())
      WatchFolder();
    else
      ClearDirectory();
    return;
  }
  // For any other wParam nothing happens while the folder still exists; otherwise wParam is read
  // as a pointer to the folder's new name under the same parent.
  if (FolderExists()) return;
  // The closing backslash is stripped first, as ParentFolderOf expects.
  const std::wstring parent = ParentFolderOf(folder_.substr(0, folder_.size() - 1));
  folder_ = parent + reinterpret_cast<const wchar_t*>(wParam) + L"\\";
}

void TQelUnicodeFileview::WndProc(framework::TMessage& message) {
  if (message.msg == WM_DROPFILES) {
    DropFiles(reinterpret_cast<HDROP>(message.wParam));
    message.result = 0;
    return;
  }
  TQelUnicodeCustomview::WndProc(message);
}

// The drop is finished before any copy, so a box about a failed one holds up no source.
void TQelUnicodeFileview::DropFiles(HDROP drop) {
  std::vector<std::wstring> listed;
  if (FolderExists()) {
    const std::vector<std::wstring> extensions = Extensions();
    // Passing 0xFFFFFFFF as the index makes DragQueryFileW return the number of dropped files.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      // The length excludes the terminator, so the buffer is one longer and is trimmed afterwards.
      std::wstring file(length + 1, L'\0');
      DragQueryFileW(drop, i, file.data(), length + 1);
      file.resize(length);
      const std::wstring_view ext = PathExtension(file);
      if (std::any_of(extensions.begin(), extensions.end(),
                      [&](const std::wstring& e) { return SameText(e, ext); }))
        listed.push_back(file);
    }
  }
  DragFinish(drop);
  for (const std::wstring& file : listed)
    if (!CopyIn(file)) break;
}

bool TQelUnicodeFileview::CopyIn(const std::wstring& file) {
  const std::wstring target =
      folder_ + UniqueFileName(folder_, L"TheNew", std::wstring(PathExtension(file)));
  if (CopyFileW(file.c_str(), target.c_str(), FALSE)) return true;
  // Read right after CopyFileW fails, before the handler can run other calls.
  const DWORD error = GetLastError();
  if (OnWriteFailure) OnWriteFailure(this, target, error);
  return false;
}

void TQelUnicodeFileview::ImportFiles(const std::vector<std::wstring>& files) {
  if (!FolderExists() || files.empty()) return;
  SendProgress(-10, static_cast<int>(files.size()) + 11);
  for (const std::wstring& file : files) {
    if (!CopyIn(file)) break;
    SendProgress(1, 1);
  }
  // Also sent when a copy failed and ended the loop early.
  SendProgress(-1, 0);
}

void TQelUnicodeFileview::AddSeal(const std::wstring& baseName, framework::TControl* seal) {
  EndRename();
  if (!FolderExists()) return;
  // The tile starts with no picture but owns whatever bitmap it gets later; the name is a free
  // ".YZL" name.
  TQelView* tile = AppendTile(UniqueFileName(folder_, baseName, L".YZL"), 0, nullptr, true);
  ScrollTileIntoView(tile);
  StartRename(tile);
  if (!RenamedTile() || !seal) return;
  const std::wstring path = folder_ + RenamedTile()->Caption();
  // A result of 0 from the seal counts as a failed save. The file is written under the tile's
  // first caption, and EndRename renames it once a name has been typed.
  if (seal->Perform(sealmodel::WM_SEALSAVE, reinterpret_cast<WPARAM>(path.c_str()), 1) == 0) {
    const DWORD error = GetLastError();
    // No file, no tile: the editor goes without renaming anything.
    const std::wstring caption = RenamedTile()->Caption();
    EndRename();
    RemoveTilesNamed({caption});
    if (OnWriteFailure) OnWriteFailure(this, path, error);
    return;
  }
  // The thumbnail is read back from the saved file and sized to the tile's picture room.
  const SIZE box = RenamedTile()->PictureBox();
  RenamedTile()->SetBitmap(LoadThumbFromFile(path.c_str(), kThumbMonoColor, box.cx, box.cy, nullptr));
}

}  // namespace tessaroxa::controls
