// What the screen shows, written as a PNG file beside the test programs for a person to
// look at. Every window test of the program takes its screenshots here.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "framework/application_win.h"
#include "framework/bitmap_win.h"
#include "framework/controls_win.h"
#include "imaging/pixmap.h"
#include "imaging/png_codec.h"

namespace tessaroxa::controls::test_support {

// A 24-bit picture as a PNG file; white stays opaque, as the screen showed it.
inline bool WritePng(const imaging::Pixmap& picture, const std::string& path) {
  std::vector<std::uint8_t> png;
  if (!imaging::EncodePng(picture, imaging::PngOptions{false, 0}, png)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out.good();
}

// The rows of a top-down 24-bit DIB section of width × height pixels into `picture`.
inline bool CopyDibRows(const void* bits, int width, int height, imaging::Pixmap& picture) {
  if (bits == nullptr || !imaging::AllocatePixmap(picture, width, height, 24)) return false;
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  const std::size_t stride = (row + 3) & ~std::size_t{3};
  for (int y = 0; y < height; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(bits) + stride * static_cast<std::size_t>(y),
                row, picture.Row(y));
  return true;
}

// A 24-bit bitmap that a test drew or copied the screen onto, as a PNG file.
inline bool WriteBitmapPng(const framework::TBitmap& sheet, const std::string& path) {
  if (sheet.PixelFormat() != framework::TPixelFormat::pf24bit) return false;
  GdiFlush();
  imaging::Pixmap picture;
  if (!imaging::AllocatePixmap(picture, sheet.Width(), sheet.Height(), 24)) return false;
  const std::size_t row = static_cast<std::size_t>(sheet.Width()) * 3;
  for (int y = 0; y < sheet.Height(); ++y) std::copy_n(sheet.ScanLine(y), row, picture.Row(y));
  return WritePng(picture, path);
}

// The screen's pixels inside `area` (screen coordinates).
inline bool CaptureScreen(const RECT& area, imaging::Pixmap& picture) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const bool done = CopyDibRows(bits, width, height, picture);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return done;
}

// Repaints the window and its children, then writes what the screen shows of the whole
// window rectangle.
inline bool Screenshot(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  framework::Application().ProcessMessages();
  GdiFlush();
  RECT area{};
  GetWindowRect(window, &area);
  imaging::Pixmap picture;
  return CaptureScreen(area, picture) && WritePng(picture, path);
}

// A control's caption for a message, its letters outside ASCII as "?".
inline std::string CaptionForMessage(const framework::TControl& control) {
  std::string text;
  for (wchar_t c : control.Text()) text += c < 0x80 ? static_cast<char>(c) : '?';
  return "\"" + text + "\"";
}

// Two shown sibling controls with captions lying on each other, under `parent` and
// all the way down: what a person looking at a form sees at once. Empty when none.
inline std::vector<std::string> OverlappingCaptions(const framework::TWinControl& parent) {
  std::vector<std::string> faults;
  std::vector<const framework::TControl*> captioned;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const framework::TControl* control = parent.Controls(i);
    if (!control->Visible()) continue;
    if (!control->Text().empty()) {
      const RECT r = control->BoundsRect();
      for (const framework::TControl* other : captioned) {
        const RECT o = other->BoundsRect();
        RECT both{};
        if (IntersectRect(&both, &r, &o))
          faults.push_back(CaptionForMessage(*control) + " lies on " + CaptionForMessage(*other));
      }
      captioned.push_back(control);
    }
    if (const auto* container = dynamic_cast<const framework::TWinControl*>(control)) {
      const std::vector<std::string> inner = OverlappingCaptions(*container);
      faults.insert(faults.end(), inner.begin(), inner.end());
    }
  }
  return faults;
}

// The shown controls of a form that reach out of its client area.
inline std::vector<std::string> ControlsOutsideTheClient(const framework::TWinControl& form) {
  std::vector<std::string> faults;
  const RECT client = form.ClientRect();
  for (int i = 0; i < form.ControlCount(); ++i) {
    const framework::TControl* control = form.Controls(i);
    const RECT r = control->BoundsRect();
    RECT inside{};
    if (control->Visible() && (!IntersectRect(&inside, &r, &client) || !EqualRect(&inside, &r)))
      faults.push_back(CaptionForMessage(*control) + " reaches out of the client area");
  }
  return faults;
}

}  // namespace tessaroxa::controls::test_support
