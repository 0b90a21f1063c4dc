// What every control of the set stands on: the module's screen cursors and its two
// synchronisation objects (set up on first use or by InitializeControls, never at
// load), and the free-standing routines of the set.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/text_routines.h"
#include "framework/actions_win.h"
#include "framework/bitmap_win.h"
#include "framework/controls_win.h"
#include "framework/menus_win.h"

namespace tessaroxa::controls {

// The module's screen cursor numbers (framework::Screen().CursorHandle).
enum TScreenCursor : int {
  curWait = 1,
  curHand = 2,
  curHand1 = 3,
  curHand2 = 4,
  curCross = 5,
  curMoveBegin = 6,
  curMoving = 7,
  curZoom = 8,
  curZoomIn = 9,
  curZoomOut = 10,
  curDraging = 11,
  curDelete = 12,
  curInsert = 13,
  curTips = 14,
  curDrawing = 15,
  curInsertIcon = 16,
  curReplaceIcon = 17,
  curClkSelect = 18,
  curLocked = 19,
  curDragHandle = 20,
  curHandDrawing = 21,
};
constexpr int kScreenCursorCount = 21;

// Fills the cursor table and creates NotifyLock and BrowserMutex; once per module,
// from the main thread. Later calls do nothing.
void InitializeControls();
// Frees the two objects; call before the module is unloaded.
void FinalizeControls();

// Held by every thumbnail-view worker for its whole run, so that the workers of all
// views of the module run one at a time.
HANDLE BrowserMutex();
// Guards the folder, subtree flag and filter of the folder-change threads.
CRITICAL_SECTION& NotifyLock();

// Fills slots 1-21 of the module's screen cursor table.
void LoadScreenCursors();

// Every tool button of the form's tool bars that is bound to an action gets the
// action's caption, cleaned, as its hint.
void SetToolButtonHints(framework::TComponent* form);

// A grey copy of the list for disabled images; nullptr for no list or an empty one.
framework::TImageList* CreateGrayImageList(framework::TComponent* owner,
                                           const framework::TImageList* source);

// Paints one owner-drawn menu item through the painting library, then its image:
// the menu's own list for an enabled item, `grayImages` for a disabled one. State bit
// 0 is selected, bit 1 disabled (ODS_SELECTED, ODS_GRAYED).
void DrawOwnerMenuItem(framework::TMenuItem* item, framework::TCanvas& canvas, const RECT& rect,
                       const framework::TImageList* grayImages, UINT state);

// On Windows 6 or later with "Segoe UI" installed, gives that face to every spin edit
// (and Unicode edit) among the form's direct children; returns whether it did.
bool ApplySegoeUIFont(framework::TWinControl* form);

// Appends the sub-folders of `dir` by bare name (files false), or its files by full
// path whose extension is in `exts` ("*.*" first: all; empty: none). Returns how many
// were appended; 0 and the list untouched when the folder does not exist.
int ListDirectory(const std::wstring& dir, bool files, const std::vector<std::wstring>& exts,
                  TUnicodeStrings& list);

// Free names in a real folder (see unique_names.h).
std::wstring UniqueFileName(const std::wstring& dir, const std::wstring& base,
                            const std::wstring& ext);
std::wstring UniqueDirName(const std::wstring& dir, const std::wstring& base);
// Copies the file into `destDir` under a free name, which `newFile` receives with its
// folder; never overwrites. False when the copy failed.
bool CopyFileUnique(const std::wstring& srcFile, const std::wstring& destDir,
                    std::wstring& newFile);

}  // namespace tessaroxa::controls
