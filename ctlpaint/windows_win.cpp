// Window helpers: full-screen switching, foreground, redraw locks and bounds.
#include <string_view>

#include "ctlpaint/paintvane.h"

namespace {

// The caption-frame and sizing-frame style bits (WS_CAPTION's WS_DLGFRAME half and
// WS_THICKFRAME) that full-screen mode takes away.
constexpr LONG_PTR kFullScreenStyleBits = 0x440000;

// One full-screen switch is active at a time; these hold what it restores.
WINDOWPLACEMENT g_frame_placement{};
// A placement's length stays 0 until the first switch to full screen, so leaving full screen
// before that restores no placement.
WINDOWPLACEMENT g_child_placement{};

WINDOWPLACEMENT PlacementOf(HWND wnd) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(wnd, &placement);
  return placement;
}

struct DialogSearch {
  std::wstring_view title;
  HWND found = nullptr;
};

// Enumeration callback: skips windows of other processes and of any class but #32770, the dialog
// class message boxes use, then compares the whole title, read up to 511 characters; FALSE stops
// the enumeration at the first match.
BOOL CALLBACK FindOwnDialog(HWND wnd, LPARAM lparam) {
  auto* search = reinterpret_cast<DialogSearch*>(lparam);
  DWORD process_id = 0;
  GetWindowThreadProcessId(wnd, &process_id);
  if (process_id != GetCurrentProcessId()) return TRUE;
  wchar_t class_name[16] = {};
  if (GetClassNameW(wnd, class_name, 16) == 0 || std::wstring_view(class_name) != L"#32770") {
    return TRUE;
  }
  wchar_t title[512] = {};
  const int length = GetWindowTextW(wnd, title, 512);
  if (std::wstring_view(title, static_cast<std::size_t>(length)) != search->title) return TRUE;
  search->found = wnd;
  return FALSE;
}

}  // namespace

extern "C" BOOL WINAPI ApplicationFullScreen(HWND frame, HWND active_child, bool full_screen) {
  if (frame == nullptr) return FALSE;
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  // Drawing of the frame is held off during the style and placement changes; the final
  // LockWindowUpdate(nullptr) releases it and is the function's result.
  LockWindowUpdate(frame);
  const LONG_PTR style = GetWindowLongPtrW(frame, GWL_STYLE);
  if (full_screen) {
    // Entering: saves the placement for later, toggles the frame bits by XOR and makes the
    // desktop's rectangle the normal position.
    g_frame_placement = PlacementOf(frame);
    SetWindowLongPtrW(frame, GWL_STYLE, style ^ kFullScreenStyleBits);
    WINDOWPLACEMENT placement = PlacementOf(frame);
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = desktop;
    SetWindowPlacement(frame, &placement);
  } else {
    // Leaving: sets the bits back, shows the frame normally and restores the saved placement if
    // there is one.
    SetWindowLongPtrW(frame, GWL_STYLE, style | kFullScreenStyleBits);
    ShowWindow(frame, SW_SHOWNORMAL);
    if (g_frame_placement.length != 0) SetWindowPlacement(frame, &g_frame_placement);
  }
  if (active_child != nullptr) {
    if (full_screen) {
      g_child_placement = PlacementOf(active_child);
      // The child is maximised unless it already is; its earlier placement is kept for leaving
      // full screen.
      if (!IsZoomed(active_child)) ShowWindow(active_child, SW_MAXIMIZE);
    } else if (g_child_placement.length != 0) {
      SetWindowPlacement(active_child, &g_child_placement);
    }
  }
  return LockWindowUpdate(nullptr);
}

// Activates wnd if given, then brings foreground to the front and restores it if minimised.
// Returns whether foreground really is the foreground window afterwards, FALSE for a null one.
extern "C" BOOL WINAPI SetApplicationForeground(HWND wnd, HWND foreground) {
  if (wnd != nullptr) SetActiveWindow(wnd);
  if (foreground == nullptr) return FALSE;
  if (GetForegroundWindow() != foreground) {
    SetForegroundWindow(foreground);
    if (IsIconic(foreground)) ShowWindow(foreground, SW_RESTORE);
  }
  return GetForegroundWindow() == foreground;
}

extern "C" int WINAPI LockShellTrayWndUpdate(int lock) {
  const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (tray == nullptr) return 0;
  // Locking turns redrawing off: the flag sent is the logical not of `lock`.
  const LRESULT result = SendMessageW(tray, WM_SETREDRAW, lock == 0 ? TRUE : FALSE, 0);
  // Locking returns the message's result; unlocking also repaints the taskbar and its children at
  // once and returns RedrawWindow's result.
  if (lock != 0) return static_cast<int>(result);
  return RedrawWindow(tray, nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
}

extern "C" HWND WINAPI CloseMessageBox(const wchar_t* title) {
  if (title == nullptr) return nullptr;
  // Only our own boxes: another program's window of the same title is not ours to close.
  DialogSearch search{title};
  EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return nullptr;
  // SendMessageW waits until the box has handled the close command; the box's handle is returned,
  // or null when none matched.
  SendMessageW(search.found, WM_SYSCOMMAND, SC_CLOSE, 0);
  return search.found;
}

extern "C" BOOL WINAPI GetWindowBoundsRect(HWND wnd, RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{};
  if (wnd == nullptr) return FALSE;
  const HWND parent = GetParent(wnd);
  if (parent == nullptr) return FALSE;
  RECT bounds{};
  if (!GetWindowRect(wnd, &bounds)) return FALSE;
  // The RECT is passed as its two corner points, turning screen coordinates into the parent's
  // client coordinates.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
  *rect = bounds;
  return TRUE;
}

extern "C" bool WINAPI WMSetRedraw(HWND wnd, bool act, int redraw) {
  // Returns act unchanged in every case, and does nothing when act is false or wnd is null.
  if (!act || wnd == nullptr) return act;
  SendMessageW(wnd, WM_SETREDRAW, static_cast<WPARAM>(redraw), 0);
  if (redraw != 0) {
    RECT bounds{};
    const HWND parent = GetParent(wnd);
    // Turning redraw back on repaints the window's area in the parent, so the parent's background
    // behind it is redrawn too; otherwise only the window itself is repainted.
    if (parent != nullptr && GetWindowBoundsRect(wnd, &bounds)) {
      RedrawWindow(
          parent, &bounds, nullptr,
          RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_ERASENOW | RDW_UPDATENOW);
    } else {
      RedrawWindow(
          wnd, nullptr, nullptr,
          RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_ERASENOW | RDW_UPDATENOW);
    }
  }
  return act;
}
