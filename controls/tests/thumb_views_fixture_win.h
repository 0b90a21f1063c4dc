// What the thumbnail view tests share: a shown form whose views work on real temporary
// folders, a shell that renames for real and records deletions (of folders, really
// deletes them when asked to), and the tiles looked up by caption.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/tests/bars_fixture_win.h"
#include "controls/tests/temp_folder_win.h"
#include "controls/thumb_views_win.h"

namespace tessaroxa::controls::test_support {

inline std::vector<std::wstring> Captions(const TQelUnicodeCustomview& view) {
  std::vector<std::wstring> result;
  for (int i = 0; i < view.TileCount(); ++i) result.push_back(view.Tile(i)->Caption());
  std::sort(result.begin(), result.end());
  return result;
}

inline bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline TQelView* TileNamed(const TQelUnicodeCustomview& view, const std::wstring& caption) {
  for (int i = 0; i < view.TileCount(); ++i)
    if (SameText(view.Tile(i)->Caption(), caption)) return view.Tile(i);
  return nullptr;
}

// The middle of a tile, in the view's client coordinates.
inline POINT TileMiddle(const TQelView& tile) {
  return POINT{tile.Left() + tile.Width() / 2, tile.Top() + tile.Height() / 2};
}

class ThumbViewsTest : public BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    form.SetBounds(40, 40, 520, 460);
    SetShellService({[this](HWND, const std::vector<std::wstring>& paths) {
                       deleted = paths;
                       if (deleteForReal)
                         for (const std::wstring& path : paths) RemoveTree(path + L"\\");
                       return true;
                     },
                     [](const std::wstring& newPath, const std::wstring& oldPath) {
                       return MoveFileW(oldPath.c_str(), newPath.c_str()) != FALSE;
                     }});
  }
  void TearDown() override {
    SetShellService({});
    BarsTest::TearDown();
  }

  template <class View>
  View* MakeView(int left) {
    auto* view = new View(&form);
    view->SetParent(&form);
    view->BeginLoading();
    view->EndLoading();
    view->SetBounds(left, 4, view->Width(), 440);
    return view;
  }

  // Waits until the view's workers are done and it shows exactly `names`.
  bool Shows(const TQelUnicodeCustomview& view, std::vector<std::wstring> names) {
    std::sort(names.begin(), names.end());
    return PumpUntil([&] { return !view.Busy() && Captions(view) == names; });
  }

  // Opens the rename editor as a user does: a click checks the tile, a second click on
  // its caption opens the editor. False when no editor opened.
  bool OpenRename(TQelUnicodeCustomview& view, const TQelView& tile) {
    const RECT caption = tile.CaptionRect();
    const int x = tile.Left() + (caption.left + caption.right) / 2;
    const int y = tile.Top() + (caption.top + caption.bottom) / 2;
    ClickAt(view.Handle(), x, y);
    ClickAt(view.Handle(), x, y);
    return view.RenameEditor() != nullptr;
  }
  // Types `typed` into the editor of the tile named `caption` and ends the rename.
  bool RenameInPlace(TQelUnicodeCustomview& view, const std::wstring& caption,
                     const std::wstring& typed) {
    TQelView* tile = TileNamed(view, caption);
    if (!tile || !OpenRename(view, *tile)) return false;
    view.RenameEditor()->SetText(typed);
    SendMessageW(view.Handle(), WM_VIEW_ENDRENAME, 0, 0);
    return view.RenameEditor() == nullptr;
  }

  std::vector<std::wstring> deleted;
  bool deleteForReal = false;
};

}  // namespace tessaroxa::controls::test_support
