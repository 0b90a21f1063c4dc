// The folder browser of the library panel: a directory view with one tile per
// sub-folder and a file view with one thumbnail tile per picture or seal file. Both
// stack TQelView tiles in a flat scroll box, fill and refresh themselves in worker
// threads (thumb_view_workers_win.h) and follow the folder through a change notifier.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "common/kernel_handle_win.h"
#include "controls/change_notifier_win.h"
#include "controls/press_watch_win.h"
#include "controls/scroll_box_win.h"
#include "controls/status_bar_win.h"
#include "controls/text_routines.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::controls {

inline constexpr UINT WM_VIEW_ENDRENAME = WM_USER + 27;
inline constexpr UINT WM_VIEW_FOLDERCHANGED = WM_USER + 28;
inline constexpr COLORREF kThumbMonoColor = 0x0000E8;

// The shell's delete (to the recycle bin) and rename, replaceable so that no shell box
// can block a test. Both return whether the shell reported success.
struct TShellService {
  std::function<bool(HWND owner, const std::vector<std::wstring>& paths)> deleteFiles;
  std::function<bool(const std::wstring& newPath, const std::wstring& oldPath)> renameFile;
};
// Empty members keep the default (Paintvane's ShlDeleteFilesW and ShlRenameFileW).
void SetShellService(TShellService service);

class TQelView;
class TQelUnicodeShlChangeNotifier;
class TQelCustomThread;

// One tile: a picture (or a colour sample) above its caption.
class TQelView : public framework::TGraphicControl {
 public:
  explicit TQelView(framework::TComponent* owner);
  ~TQelView() override;

  std::uint8_t State() const { return state_; }  // 0 normal, 1 hot, 2 checked
  HBITMAP Bitmap() const { return bitmap_; }
  void SetBitmap(HBITMAP value);
  bool DelBMPIfFree() const { return delBmpIfFree_; }
  void SetDelBMPIfFree(bool value) { delBmpIfFree_ = value; }
  bool ColorBox() const { return colorBox_; }
  void SetColorBox(bool value);
  bool Checked() const { return state_ == 2; }
  void SetChecked(bool value);
  // The last-write time of a file tile at full resolution; 0 for folders.
  std::int64_t FileTime() const { return fileTime_; }
  void SetFileTime(std::int64_t value) { fileTime_ = value; }

  const std::wstring& Caption() const { return text_; }
  void SetCaption(const std::wstring& value) { SetText(value); }
  // Empty for an empty caption.
  RECT CaptionRect() const;
  // The room for a thumbnail.
  SIZE PictureBox() const;
  // The keys held at the last press, which the click obeys.
  framework::TShiftState ClickShift() const { return clickShift_; }

  framework::TNotifyEvent OnCaptionClick;

 protected:
  void Paint(framework::TCanvas& canvas) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void Click() override;
  void TextChanged() override { Invalidate(); }
  void ColorChanged() override;

 private:
  void UpdateColorHint();

  std::uint8_t state_ = 0;
  HBITMAP bitmap_ = nullptr;
  bool delBmpIfFree_ = true;
  bool colorBox_ = false;
  std::int64_t fileTime_ = 0;
  framework::TShiftState clickShift_ = 0;
  POINT clickPoint_{};
};

// The in-place rename editor: asks its view to end the rename when it loses the focus,
// and while it has the focus, when a mouse button is pressed elsewhere in its window.
class TQelUnicodeFlatEdit : public framework::TEdit {
 public:
  explicit TQelUnicodeFlatEdit(framework::TComponent* owner);

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;

 private:
  void AskToEndRename();

  std::unique_ptr<TPressOutsideWatch> pressWatch_;
};

using TDragDrop = std::function<void(framework::TControl* sender, HWND hwndDest, POINT pos)>;

// What a worker needs of its view, taken in one call on the main thread.
struct TViewSnapshot {
  std::wstring folder;
  bool fileView = false;
  std::vector<std::wstring> extensions;
  std::vector<std::wstring> captions;
  std::vector<std::int64_t> times;
  int tileWidth = 0;
  int tileHeight = 0;
  SIZE pictureBox{};
  HWND window = nullptr;  // none while the view has no window: nothing of it shows
};

class TQelUnicodeCustomview : public TQelUnicodeCustomScrollBox {
 public:
  explicit TQelUnicodeCustomview(framework::TComponent* owner);
  ~TQelUnicodeCustomview() override;

  std::uint8_t ViewKind() const { return viewKind_; }
  virtual void SetViewKind(std::uint8_t kind);
  const std::wstring& Directory() const { return folder_; }
  void SetDirectory(const std::wstring& dir);
  void ClearDirectory() { SetDirectory(L""); }
  // 0 rebuilds every tile, 1 brings them up to date.
  void RefreshItems(int mode);
  void DeleteSelected();
  TQelView* GetPopupItem() const;
  // Folder + caption of the tile under the client point; empty when none.
  virtual std::wstring GetItemPath(POINT point) const;

  int TileCount() const { return static_cast<int>(Tiles().size()); }
  TQelView* Tile(int index) const { return Tiles().at(static_cast<size_t>(index)); }
  int AnchorIndex() const { return anchor_; }
  TQelUnicodeFlatEdit* RenameEditor() const { return editor_; }
  TQelView* RenamedTile() const { return renamed_; }
  int TileWidth() const { return tileWidth_; }
  int TileHeight() const { return tileHeight_; }
  void SetTileSize(int width, int height);
  // Whether any worker of this view is still running.
  bool Busy() const { return !workers_.empty(); }
  // The workers of this view that have not ended yet.
  int WorkerCount() const { return static_cast<int>(workers_.size()); }
  bool Destroying() const { return destroying_; }
  bool HasNotifier() const { return notifier_ != nullptr; }
  // The notifier's system watch is set up (it is made in the watch thread).
  bool WatchArmed() const;

  TQelUnicodeStatusBar* LinkedStatusBar = nullptr;
  framework::TNotifyEvent OnObjDblClk, OnFocus;
  TDragDrop OnObjDrag, OnObjDrop;
  // A rename that was refused or that the shell could not make, with the typed name
  // and the system's code for why (0 when the shell gave none): the owner says so,
  // the view shows no box. The tile has its old caption again and nothing changed.
  std::function<void(framework::TControl* sender, const std::wstring& typed, DWORD error)>
      OnRenameFailure;

  // --- Called by the workers on the main thread. ---
  virtual bool IsFileView() const = 0;
  TViewSnapshot Snapshot() const;
  // Every tile but the one being renamed.
  void ClearTiles();
  // A tile placed at the end; it owns `bitmap` when `ownsBitmap`.
  TQelView* AppendTile(const std::wstring& caption, std::int64_t time, HBITMAP bitmap,
                       bool ownsBitmap);
  void RemoveTilesNamed(const std::vector<std::wstring>& names);
  bool HasTileNamed(const std::wstring& name) const;
  bool RenameTileNamed(const std::wstring& oldName, const std::wstring& newName);
  bool ReplaceTilePicture(const std::wstring& name, std::int64_t time, HBITMAP bitmap);
  virtual HBITMAP FolderIcon() const { return nullptr; }
  // The tile moves and the worker is forgotten; the last to go completes the wait.
  void WorkerEnded(TQelCustomThread* worker);
  void SendProgress(int wParam, int lParam);
  // A directory view tells its siblings about its folders.
  void BroadcastFolderChanged(WPARAM wParam);

  void ScrollTileIntoView(TQelView* tile);
  void ArrangeControls() override;

 protected:
  void WndProc(framework::TMessage& message) override;
  void Click() override;
  bool DoKeyDown(WORD& key, framework::TShiftState shift) override;
  void DoEnter() override;
  virtual TQelCustomThread* MakeWorker(int mode) = 0;
  virtual framework::TControl* NewTileOwner() { return this; }
  virtual void FolderChanged(WPARAM wParam, LPARAM lParam) { (void)wParam, (void)lParam; }
  virtual TNotifyFilters WatchFilters() const;
  // Stops every live worker and waits for all; derived destructors call it first.
  void StopWorkers();
  // The notifier on the folder, when it exists and none watches it yet.
  void WatchFolder();
  void ReleaseWatch();
  void StartRename(TQelView* tile);
  void EndRename();
  // Tells OnRenameFailure once no mouse button is held any more.
  void ReportRenameFailure();
  bool FolderExists() const;

  std::wstring folder_;

 private:
  std::vector<TQelView*> Tiles() const;
  void OnFolderChange();
  void TileClicked(TQelView* tile, framework::TShiftState shift);
  void TileMouseDown(TQelView* tile, framework::TMouseButton button, framework::TShiftState shift);
  void TileMouseMove(TQelView* tile, framework::TShiftState shift, int x, int y);
  void TileMouseUp(TQelView* tile, framework::TMouseButton button, int x, int y);
  void DragTest(TQelView* tile, int x, int y, const TDragDrop& event);
  void WireTile(TQelView* tile);
  void RequestWorker(int mode);
  void StartWorker(int mode);

  std::uint8_t viewKind_ = 0;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  int anchor_ = -1;
  TQelView* renamed_ = nullptr;
  TQelUnicodeFlatEdit* editor_ = nullptr;
  bool dragAllowed_ = true;
  TQelView* popupTile_ = nullptr;
  bool changedDuringRename_ = false;
  struct RenameFailure {
    std::wstring typed;
    DWORD error = 0;
  };
  std::optional<RenameFailure> renameFailure_;  // not told yet
  TQelCustomThread* current_ = nullptr;
  int pendingMode_ = -1;  // the refresh to start when the current worker ends; -1 none
  std::vector<TQelCustomThread*> workers_;
  std::vector<KernelHandle> workerHandles_;
  TQelUnicodeShlChangeNotifier* notifier_ = nullptr;
  std::atomic<bool> destroying_{false};
};

class TQelUnicodeDirview : public TQelUnicodeCustomview {
 public:
  explicit TQelUnicodeDirview(framework::TComponent* owner);
  ~TQelUnicodeDirview() override;

  void SetViewKind(std::uint8_t kind) override;
  std::wstring GetItemPath(POINT point) const override;
  // A new sub-folder with a free name, its tile opened for renaming.
  void NewFolder(const std::wstring& name);
  bool IsFileView() const override { return false; }
  HBITMAP FolderIcon() const override { return icon_.get(); }

 protected:
  void Loaded() override;
  TQelCustomThread* MakeWorker(int mode) override;

 private:
  OwnedGdi<HBITMAP> icon_;
};

class TQelUnicodeFileview : public TQelUnicodeCustomview {
 public:
  explicit TQelUnicodeFileview(framework::TComponent* owner);
  ~TQelUnicodeFileview() override;

  // Copies the files into the folder as "TheNew" with their own extensions; the first
  // copy that fails ends the import.
  void ImportFiles(const std::vector<std::wstring>& files);
  // A tile for a new seal file; once named, the seal saves itself there. A seal that
  // could not be saved leaves no tile.
  void AddSeal(const std::wstring& baseName, framework::TControl* seal);
  bool IsFileView() const override { return true; }
  // The picture extensions (or the seal extension) this view shows.
  std::vector<std::wstring> Extensions() const;

  // A file the view could not write into its folder (an imported or dropped file, a new
  // seal), with the failing call's code: the owner says why, the view shows no box.
  std::function<void(framework::TControl* sender, const std::wstring& path, DWORD error)>
      OnWriteFailure;

 protected:
  void Loaded() override;
  void CreateWnd() override;
  void WndProc(framework::TMessage& message) override;
  TQelCustomThread* MakeWorker(int mode) override;
  void FolderChanged(WPARAM wParam, LPARAM lParam) override;
  TNotifyFilters WatchFilters() const override;

 private:
  void DropFiles(HDROP drop);
  // Copies `file` into the folder under a free "TheNew" name; false after telling
  // OnWriteFailure.
  bool CopyIn(const std::wstring& file);

  bool lookingForFolder_ = false;  // between letting go of the watch and looking
};

}  // namespace tessaroxa::controls
