// The bodies of the designer's MDI client and frame subclasses.
#include "common/export_guard.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/mdi_frame.h"
#include "ctlpaint/paintvane.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

// Colour of the client's grid lines; the next constant is the caption text colour.
constexpr COLORREF kGridLine = RGB(146, 148, 146);
constexpr COLORREF kCaptionText = RGB(224, 32, 32);
// The undocumented caption repaint messages.
constexpr UINT kCaptionMessageA = 0xAE;
constexpr UINT kCaptionMessageB = 0xAF;

// Without a previous procedure, the default window procedure handles the message.
LRESULT CallPrevious(void* prev_proc, HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (prev_proc == nullptr) return DefWindowProcW(wnd, msg, wparam, lparam);
  return CallWindowProcW(reinterpret_cast<WNDPROC>(prev_proc), wnd, msg, wparam, lparam);
}

// The grid, with the logo centred, drawn off screen and copied to `dc`.
LRESULT EraseClient(HWND client, HDC dc, HBITMAP logo, HBRUSH brush) {
  RECT rect{};
  GetClientRect(client, &rect);
  const int width = rect.right, height = rect.bottom;
  // Returning 1 tells the system the background is erased, so default erasing never runs, even
  // when nothing could be painted.
  if (dc == nullptr || width <= 0 || height <= 0) return 1;
  const cp::MemoryDc offscreen(dc, width, height);
  if (offscreen.ok()) {
    HDC memory = offscreen.dc();
    // The brush goes first, so the grid and logo are drawn over it.
    if (brush != nullptr) FillRect(memory, &rect, brush);
    {
      const cp::ScopedPen grid_pen(memory, PS_SOLID, 1, kGridLine);
      for (const cp::GridLine& line :
           cp::GridLines(width, height, cp::GridStep(GetDeviceCaps(dc, LOGPIXELSY)))) {
        MoveToEx(memory, line.x1, line.y1, nullptr);
        LineTo(memory, line.x2, line.y2);
      }
    }
    BITMAP info{};
    if (logo != nullptr && GetObjectW(logo, sizeof(info), &info) == sizeof(info)) {
      const tessaroxa::MemoryDC source(dc);
      const tessaroxa::DcSelection logo_in(source.get(), logo);
      // The logo is centred: a client 800 wide and a logo 200 wide put it at x = 300; a logo
      // larger than the client starts at a negative offset.
      BitBlt(memory, (width - info.bmWidth) / 2, (height - info.bmHeight) / 2, info.bmWidth,
             info.bmHeight, source.get(), 0, 0, SRCCOPY);
    }
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  }
  return 1;
}

LRESULT SetClientEdge(HWND client, bool flat) {
  const LONG_PTR style = GetWindowLongPtrW(client, GWL_EXSTYLE);
  const LONG_PTR wanted = flat ? (style & ~WS_EX_CLIENTEDGE) : (style | WS_EX_CLIENTEDGE);
  if (wanted != style) {
    SetWindowLongPtrW(client, GWL_EXSTYLE, wanted);
    // SWP_FRAMECHANGED makes the system recalculate the non-client area, so the edge appears or
    // vanishes at once; nothing happens when the style is already right.
    SetWindowPos(client, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 1;
}

void RedrawAll(HWND client) {
  // Invalidates and repaints the client, its frame and all children now, instead of waiting for
  // queued paint messages.
  RedrawWindow(
      client, nullptr, nullptr,
      RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW);
}

HWND ActiveChild(HWND client) {
  return reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
}

// Layout changes with redrawing off, turned back on through the frame.
LRESULT ArrangeFrozen(HWND client, void* prev_proc, int child_count, UINT msg, WPARAM wparam,
                      LPARAM lparam) {
  SendMessageW(client, WM_SETREDRAW, FALSE, 0);
  const LRESULT result = CallPrevious(prev_proc, client, msg, wparam, lparam);
  const HWND active = ActiveChild(client);
  // Redrawing is resumed here directly when a destroy leaves an active, non-minimised child among
  // at least two; otherwise the frame is asked to resume it through WM_MDIREDRAW.
  const bool child_takes_over =
      msg == WM_MDIDESTROY && child_count >= 2 && active != nullptr && !IsIconic(active);
  if (child_takes_over) {
    // The child shown next would resume redrawing only if it asks for it; never
    // leave the client frozen on that hope.
    SendMessageW(client, WM_SETREDRAW, TRUE, 0);
    RedrawAll(client);
  } else {
    // Sent, so the frame resumes redrawing before this procedure returns.
    SendMessageW(GetParent(client), WM_MDIREDRAW, 1, 0);
  }
  return result;
}

// Activation with redrawing off while the children swap places; resumed once the
// messages the switch queues have run.
LRESULT ActivateFrozen(HWND client, void* prev_proc, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Freezes only when the target is not already active; re-activating the active child leaves
  // redrawing on.
  const bool freeze = reinterpret_cast<HWND>(wparam) != ActiveChild(client);
  if (freeze) SendMessageW(client, WM_SETREDRAW, FALSE, 0);
  const LRESULT result = CallPrevious(prev_proc, client, msg, wparam, lparam);
  // Posted rather than sent, so the resume runs after the messages the switch queued.
  if (freeze) PostMessageW(GetParent(client), WM_MDIREDRAW, 1, 0);
  return result;
}

// The product text of the caption by the system language.
const wchar_t* CaptionText() {
  // Chinese system languages get the Chinese text; every other language gets the Latin name.
  return PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_CHINESE ? L"\u5370\u7ae0\u8bbe\u8ba1"
                                                                 : L"Tessaroxa";
}

void PaintCaptionText(HWND frame, HFONT font) {
  // WS_CAPTION combines two style bits, and both must be set.
  if ((GetWindowLongPtrW(frame, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return;
  RECT window{};
  GetWindowRect(frame, &window);
  const tessaroxa::WindowDC dc(frame, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return;
  const int saved = SaveDC(dc.get());
  if (font != nullptr) SelectObject(dc.get(), font);
  const wchar_t* text = CaptionText();
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text, lstrlenW(text), &size);
  const int frame_width = GetSystemMetrics(SM_CXFRAME);
  RECT box{};
  // Places the text before the three caption buttons: a window 800 wide with a frame of 4 and
  // buttons of 36 gives right = 688, and left lies two pixels beyond the text width.
  box.right = (window.right - window.left) - frame_width - 3 * GetSystemMetrics(SM_CXSIZE);
  box.left = box.right - size.cx - 2;
  box.top = frame_width;
  box.bottom = frame_width + GetSystemMetrics(SM_CYSIZE) - 1;
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextColor(dc.get(), kCaptionText);
  DrawTextW(dc.get(), text, -1, &box, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  // Restoring the saved state removes the font, colour and mode changes from the window DC.
  RestoreDC(dc.get(), saved);
}

}  // namespace

extern "C" LRESULT WINAPI MainClientWndProc(HWND client, void* prev_proc, HBITMAP logo,
                                            HBRUSH bk_brush, bool flat, int child_count, UINT msg,
                                            WPARAM wparam, LPARAM lparam) {
  return tessaroxa::Guarded([&]() -> LRESULT {
    switch (msg) {
      case WM_ERASEBKGND:
        return EraseClient(client, reinterpret_cast<HDC>(wparam), logo, bk_brush);
      case WM_FLATCLIENT:
        return SetClientEdge(client, flat);
      case WM_HSCROLL:
      case WM_VSCROLL: {
        const LRESULT result = CallPrevious(prev_proc, client, msg, wparam, lparam);
        // After the scroll, the whole client is invalidated without flagging an erase.
        InvalidateRect(client, nullptr, FALSE);
        return result;
      }
      case WM_MDIDESTROY:
      case WM_MDITILE:
      case WM_MDICASCADE:
      case WM_MDIICONARRANGE:
        return ArrangeFrozen(client, prev_proc, child_count, msg, wparam, lparam);
      case WM_MDIACTIVATE:
      case WM_MDINEXT:
        return ActivateFrozen(client, prev_proc, msg, wparam, lparam);
      default:
        return CallPrevious(prev_proc, client, msg, wparam, lparam);
    }
  });
}

extern "C" LRESULT WINAPI MainFormWndProc(HWND frame, HWND client, void* prev_proc, bool app_active,
                                          int /*reserved*/, TMDIRedrawCallback on_mdi_redraw,
                                          TEditShortcutsCallback on_edit_shortcuts,
                                          HFONT caption_font, UINT msg, WPARAM wparam,
                                          LPARAM lparam) {
  return tessaroxa::Guarded([&]() -> LRESULT {
    switch (msg) {
      case WM_SETTEXT:
      case WM_NCPAINT:
      case WM_NCACTIVATE:
      case kCaptionMessageA:
      case kCaptionMessageB: {
        // The caption's active look follows the application's activity rather than this window's
        // own. The product text is painted after the default handling, so it lies on top.
        if (msg == WM_NCACTIVATE) wparam = app_active ? TRUE : FALSE;
        const LRESULT result = CallPrevious(prev_proc, frame, msg, wparam, lparam);
        PaintCaptionText(frame, caption_font);
        return result;
      }
      case WM_EDITSHORTCUTS: {
        // A `wparam` of 0 or less hands the callback five zero words.
        const auto words = cp::EditShortcuts(static_cast<std::intptr_t>(wparam));
        if (on_edit_shortcuts != nullptr) {
          on_edit_shortcuts(words[0], words[1], words[2], words[3], words[4]);
        }
        return 0;
      }
      case WM_MDIREDRAW:
        // A zero `wparam` is ignored. Otherwise the callback hears of it and the client resumes
        // redrawing and repaints, ending a freeze begun by ArrangeFrozen or ActivateFrozen.
        if (wparam != 0) {
          if (on_mdi_redraw != nullptr) on_mdi_redraw(1);
          if (client != nullptr) {
            SendMessageW(client, WM_SETREDRAW, TRUE, 0);
            RedrawAll(client);
          }
        }
        return 0;
      default:
        return CallPrevious(prev_proc, frame, msg, wparam, lparam);
    }
  });
}
