// Scoped holders of GDI objects and DCs for the Win32 glue of every subsystem: an owned
// object, a selection into a DC, pens and brushes of their own, an owned or memory DC, a
// window's DC, a DC's colours; and the filled triangle several painters draw.
#pragma once

#include <windows.h>

namespace tessaroxa {

// Owns one GDI object and deletes it when it goes.
template <typename Handle>
class OwnedGdi {
 public:
  explicit OwnedGdi(Handle handle = nullptr) : handle_(handle) {}
  ~OwnedGdi() {
    if (handle_ != nullptr) DeleteObject(handle_);
  }
  OwnedGdi(const OwnedGdi&) = delete;
  OwnedGdi& operator=(const OwnedGdi&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Hands the object over; the holder forgets it.
  Handle release() {
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  // Deletes the object held and holds `handle` instead (a pen or brush that changes
  // while it is drawn with: select the new one first).
  void reset(Handle handle = nullptr) {
    if (handle_ != nullptr && handle_ != handle) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_;
};

// Selects an object into a DC while it lives and puts the previous one back.
class DcSelection {
 public:
  DcSelection(HDC dc, HGDIOBJ object)
      : dc_(dc), old_(dc != nullptr && object != nullptr ? SelectObject(dc, object) : nullptr) {}
  ~DcSelection() {
    if (old_ != nullptr && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  DcSelection(const DcSelection&) = delete;
  DcSelection& operator=(const DcSelection&) = delete;

  bool ok() const { return old_ != nullptr && old_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A pen of its own, selected for the scope.
class ScopedPen {
 public:
  ScopedPen(HDC dc, int style, int width, COLORREF colour)
      : pen_(CreatePen(style, width, colour)), selection_(dc, pen_.get()) {}

 private:
  OwnedGdi<HPEN> pen_;
  DcSelection selection_;
};

// A solid brush of its own, or a caller's brush (left alive), selected for the scope.
class ScopedBrush {
 public:
  ScopedBrush(HDC dc, COLORREF colour)
      : owned_(CreateSolidBrush(colour)), selection_(dc, owned_.get()) {}
  ScopedBrush(HDC dc, HBRUSH borrowed) : selection_(dc, borrowed) {}

 private:
  OwnedGdi<HBRUSH> owned_;
  DcSelection selection_;
};

// A solid pen and brush selected for the scope.
class PenAndBrush {
 public:
  PenAndBrush(HDC dc, int pen_width, COLORREF pen, COLORREF brush)
      : pen_(dc, PS_SOLID, pen_width, pen), brush_(dc, brush) {}

 private:
  ScopedPen pen_;
  ScopedBrush brush_;
};

// A triangle filled and outlined in one colour (marks, pointers, arrow heads).
inline void FillTriangle(HDC dc, const POINT (&corners)[3], COLORREF colour) {
  PenAndBrush ink(dc, 1, colour, colour);
  Polygon(dc, corners, 3);
}

// Owns a DC that DeleteDC ends (a printer's or information DC from CreateDC) and
// deletes it when it goes.
class OwnedDC {
 public:
  explicit OwnedDC(HDC dc = nullptr) : dc_(dc) {}
  ~OwnedDC() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  OwnedDC(const OwnedDC&) = delete;
  OwnedDC& operator=(const OwnedDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Hands the DC over; the holder forgets it.
  HDC release() {
    HDC dc = dc_;
    dc_ = nullptr;
    return dc;
  }

 private:
  HDC dc_;
};

// A memory DC deleted when it goes.
class MemoryDC : public OwnedDC {
 public:
  explicit MemoryDC(HDC compatible_with = nullptr) : OwnedDC(CreateCompatibleDC(compatible_with)) {}
};

// Which part of a window a WindowDC draws on.
enum class DcArea { kClient, kWholeWindow };

// A window's DC from GetDC (the screen's for no window), or from GetDC's whole-window
// twin for the frame too, released when it goes.
class WindowDC {
 public:
  explicit WindowDC(HWND window = nullptr, DcArea area = DcArea::kClient)
      : window_(window), dc_(area == DcArea::kWholeWindow ? GetWindowDC(window) : GetDC(window)) {}
  ~WindowDC() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// The background and text colours of a DC (those 1-bit pixels turn into, among other
// uses) for the scope, put back when it goes.
class DcColors {
 public:
  DcColors(HDC dc, COLORREF background, COLORREF text)
      : dc_(dc), old_background_(SetBkColor(dc, background)), old_text_(SetTextColor(dc, text)) {}
  ~DcColors() {
    SetBkColor(dc_, old_background_);
    SetTextColor(dc_, old_text_);
  }
  DcColors(const DcColors&) = delete;
  DcColors& operator=(const DcColors&) = delete;

 private:
  HDC dc_;
  COLORREF old_background_;
  COLORREF old_text_;
};

}  // namespace tessaroxa
